#pragma once
// The device's rewarded-video network, as the game's ad controllers see it: load a video for a
// placement, ask whether one is ready, show it, and hear its events on the main thread.
//
// Desktop builds have no ad network: the default provider answers every load with a load failure
// (on the next frame, like a network would), so no video is ever ready and no reward is paid.
// Tests install a provider of their own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct RewardVideoError {
    int Code = 0;
    std::string Message;
};

// What a network does; the events it raises go through RewardVideo's Raise* calls.
class RewardVideoProvider {
public:
    virtual ~RewardVideoProvider() = default;
    virtual void Load(const std::string& placement, const std::map<std::string, std::string>& extra) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
};

class RewardVideo {
public:
    using PlacementHandler = std::function<void(const std::string& placement)>;
    using ErrorHandler = std::function<void(const std::string& placement, const RewardVideoError& error)>;
    using DetailHandler = std::function<void(const std::string& placement, const std::string& detailsJson)>;

    static RewardVideo& Instance();

    // Replaces the network; null goes back to the default one (no network).
    void SetProvider(std::unique_ptr<RewardVideoProvider> provider);

    void Load(const std::string& placement, const std::map<std::string, std::string>& extra = {});
    bool IsReady(const std::string& placement) const;
    void Show(const std::string& placement);

    // The shared events. Each Add returns a token for Remove.
    struct Handlers {
        PlacementHandler Loaded;
        ErrorHandler LoadFailed;
        DetailHandler Started;
        DetailHandler Ended;
        ErrorHandler PlayFailed;
        PlacementHandler Clicked;
        PlacementHandler Rewarded;
        PlacementHandler Closed;
    };
    int Add(Handlers handlers);
    void Remove(int token);

    // Raised by providers (main thread).
    void RaiseLoaded(const std::string& placement);
    void RaiseLoadFailed(const std::string& placement, const RewardVideoError& error);
    void RaiseStarted(const std::string& placement, const std::string& detailsJson);
    void RaiseEnded(const std::string& placement, const std::string& detailsJson);
    void RaisePlayFailed(const std::string& placement, const RewardVideoError& error);
    void RaiseClicked(const std::string& placement);
    void RaiseRewarded(const std::string& placement);
    void RaiseClosed(const std::string& placement);

private:
    RewardVideo();
    template <class F>
    void Each(F&& call);

    std::unique_ptr<RewardVideoProvider> m_Provider;
    std::vector<std::pair<int, Handlers>> m_Handlers;
    int m_NextToken = 1;
};

}  // namespace Platform
