#pragma once
// The rewarded-video controller: keeps one video of its placement loading or ready, shows it on
// request and runs the caller's reward callback once the network reports the reward.
#include <functional>
#include <string>

#include "platform/tasks/Task.h"
#include "src/runtime/ADManager.h"

namespace GameLogic {

class MediationRewardAD : public IADController {
public:
    // A video is loaded and ready to show; shared by every controller.
    static inline bool HaveAD = false;

    explicit MediationRewardAD(std::string placementId);
    ~MediationRewardAD() override;
    MediationRewardAD(const MediationRewardAD&) = delete;
    MediationRewardAD& operator=(const MediationRewardAD&) = delete;

    const std::string& ADID() const override { return m_ADID; }
    void SetADID(std::string id) override { m_ADID = std::move(id); }
    const std::function<void()>& OnADReward() const override { return m_OnADReward; }
    void SetOnADReward(std::function<void()> callback) override { m_OnADReward = std::move(callback); }
    void Load() override;
    void Show() override;
    void ADClose() override {}

    // Seconds until the next load after a failed one (1, 2, 4, ... 64 after successive failures).
    int FailLoadDelay() const { return m_FailLoadDelay; }
    static constexpr int MaxFailLoadDelay = 64;
    // A video of this controller is on screen.
    bool IsShowing() const { return m_Showing; }

private:
    Platform::Task<> LoadAfter(int milliseconds);
    // Whether an event of that placement is this controller's; others are logged and ignored.
    bool Mine(const std::string& placement, const char* event) const;

    std::string m_ADID;
    std::function<void()> m_OnADReward;
    int m_FailLoadDelay = 1;
    int m_Token = 0;
    bool m_Showing = false;
    // Cleared on destruction so that a pending reload never touches a destroyed controller.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace GameLogic
