#include "src/runtime/MediationRewardAD.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/RewardVideo.h"

namespace GameLogic {

using Platform::RewardVideo;

MediationRewardAD::MediationRewardAD(std::string placementId) : m_ADID(std::move(placementId)) {
    RewardVideo::Handlers h;
    h.Loaded = [this](const std::string& placement) {
        HaveAD = true;
        m_FailLoadDelay = 1;
        Platform::Log::Info("AD Load Success:{0}", placement);
    };
    h.LoadFailed = [this](const std::string& placement, const Platform::RewardVideoError& e) {
        HaveAD = false;
        // No fill is routine (the desktop has no ad network at all): the first failure of a run of
        // retries is worth a warning, the retries themselves only a debug line.
        const std::string line = Platform::Format("Developer callback onAdLoadFail :{0}--erg.code:{1}--msg:{2}",
                                                  placement, e.Code, e.Message);
        if (m_FailLoadDelay == 1) {
            Platform::Log::Warning(line);
        } else {
            Platform::Log::Debug(line);
        }
        const int wait = m_FailLoadDelay * 1000;
        m_FailLoadDelay *= 2;
        Platform::Forget(LoadAfter(wait), "MediationRewardAD.LoadFailed");
    };
    h.Started = [](const std::string&, const std::string& details) { Platform::Log::Info("广告展示：{0}", details); };
    h.Ended = [](const std::string&, const std::string& details) { Platform::Log::Info("广告播放结束：{0}", details); };
    h.PlayFailed = [this](const std::string&, const Platform::RewardVideoError& e) {
        Platform::Log::Error("广告播放失败：{0}", "\"" + e.Message + "\"");
        Platform::Forget(LoadAfter(100), "MediationRewardAD.PlayFailed");
    };
    h.Rewarded = [this](const std::string&) {
        Platform::Log::Info("广告奖励下发");
        // Cleared before it runs: one callback pays out at most once, even if it asks for a new ad.
        auto reward = std::move(m_OnADReward);
        m_OnADReward = nullptr;
        if (reward) reward();
    };
    h.Closed = [this](const std::string&) { Platform::Forget(LoadAfter(100), "MediationRewardAD.Closed"); };
    m_Token = RewardVideo::Instance().Add(std::move(h));
}

MediationRewardAD::~MediationRewardAD() {
    *m_Alive = false;
    RewardVideo::Instance().Remove(m_Token);
}

void MediationRewardAD::Load() { RewardVideo::Instance().Load(m_ADID, {}); }

void MediationRewardAD::Show() {
    HaveAD = false;
    if (RewardVideo::Instance().IsReady(m_ADID)) {
        RewardVideo::Instance().Show(m_ADID);
    } else {
        Load();
    }
}

Platform::Task<> MediationRewardAD::LoadAfter(int milliseconds) {
    std::shared_ptr<bool> alive = m_Alive;
    co_await Platform::Delay(milliseconds);
    if (*alive) Load();
}

}  // namespace GameLogic
