#pragma once
// The rewarded-video network of builds without an ad network: a load is ready a frame later, and
// its "video" is a countdown drawn by the UI above every screen. Watching to the end raises ended
// and reward, then closed; closing early raises closed only. Tests script load and play failures.
// Main thread only.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/framework/RewardVideo.h"
#include "platform/tasks/Task.h"

namespace Platform {

class UINode;

class PlaceholderRewardVideo : public RewardVideoProvider {
public:
    static constexpr const char* LayoutName = "RewardVideoOverlay";
    static constexpr const char* NodeName = "RewardVideoOverlay";
    // Above the game's forms, below the message boxes.
    static constexpr int SortingOrder = 29000;
    static constexpr const char* TitleText = "奖励视频";
    static constexpr const char* CountdownText = "{0}秒后获得奖励";
    static constexpr const char* HintText = "提前关闭将无法获得奖励";
    static constexpr const char* CloseText = "关闭";
    static constexpr const char* CountdownPath = "RewardVideoOverlay/Panel/m_CountdownTxt";
    static constexpr const char* ClosePath = "RewardVideoOverlay/Panel/m_CloseBtn";

    explicit PlaceholderRewardVideo(float seconds);
    ~PlaceholderRewardVideo() override;
    PlaceholderRewardVideo(const PlaceholderRewardVideo&) = delete;
    PlaceholderRewardVideo& operator=(const PlaceholderRewardVideo&) = delete;

    void Load(const std::string& placement, const std::map<std::string, std::string>& extra) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;

    // Scripting: the next `count` loads fail with that code, the next `count` shows fail to play.
    void FailNextLoads(int count, int code, std::string message = "no fill");
    void FailNextShows(int count, int code, std::string message = "the video could not be played");

    bool IsPlaying() const { return m_Overlay != nullptr; }
    float SecondsLeft() const { return m_Left; }
    float Seconds() const { return m_Seconds; }
    // What the close button does: ends the video now, without its reward.
    void CloseEarly();

    // The installed placeholder network, or null.
    static PlaceholderRewardVideo* Current() { return s_Current; }

private:
    struct Failure {
        int Code = 0;
        std::string Message;
    };
    Task<> LoadLater(std::string placement);
    Task<> Countdown();
    void Finish(bool watched);
    void ShowLeft();
    UINode* Overlay() const;

    float m_Seconds;
    float m_Left = 0.0f;
    std::set<std::string> m_Ready;
    std::deque<Failure> m_LoadFailures;
    std::deque<Failure> m_ShowFailures;
    std::string m_Playing;
    UINode* m_Overlay = nullptr;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    static inline PlaceholderRewardVideo* s_Current = nullptr;
};

// Installs the rewarded-video network a setting names: "placeholder" (the countdown, `seconds`
// long) or "none" (no loads at all, one log line). Another name is an error: logged, and no
// network. Returns whether the name was known.
bool InstallRewardVideoNetwork(std::string_view name, float seconds);
// The same with the settings "Ads.Network" (default "placeholder") and "Ads.PlaceholderSeconds"
// (default 5).
bool InstallRewardVideoNetworkFromSettings();

}  // namespace Platform
