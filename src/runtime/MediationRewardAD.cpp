#include "src/runtime/MediationRewardAD.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/RewardVideo.h"
#include "src/data/PlayerData.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

using Platform::RewardVideo;

MediationRewardAD::MediationRewardAD(std::string placementId) : m_ADID(std::move(placementId)) {
    RewardVideo::Handlers h;
    h.Loaded = [this](const std::string& placement) {
        if (!Mine(placement, "loaded")) return;
        HaveAD = true;
        m_FailLoadDelay = 1;
        Platform::Log::Info("AD Load Success:{0}", placement);
        // Ad buttons enable themselves on it.
        Platform::EventBus::Instance().Send(Constant::GameEvent::RewardADLoadCompleteEventId);
    };
    h.LoadFailed = [this](const std::string& placement, const Platform::RewardVideoError& e) {
        if (!Mine(placement, "load failed")) return;
        HaveAD = false;
        // No fill is routine: the first failure of a run of retries is worth a warning, the
        // retries themselves only a debug line.
        const std::string line = Platform::Format("Developer callback onAdLoadFail :{0}--erg.code:{1}--msg:{2}",
                                                  placement, e.Code, e.Message);
        if (m_FailLoadDelay == 1) {
            Platform::Log::Warning(line);
        } else {
            Platform::Log::Debug(line);
        }
        const int wait = m_FailLoadDelay * 1000;
        // A placement that never fills retries once a minute or so, not ever more rarely.
        m_FailLoadDelay = std::min(m_FailLoadDelay * 2, MaxFailLoadDelay);
        Platform::EventBus::Instance().Send(Constant::GameEvent::RewardADLoadCompleteEventId);
        Platform::Forget(LoadAfter(wait), "MediationRewardAD.LoadFailed");
    };
    h.Started = [this](const std::string& placement, const std::string& details) {
        if (Mine(placement, "started")) Platform::Log::Info("广告展示：{0}", details);
    };
    h.Ended = [this](const std::string& placement, const std::string& details) {
        if (Mine(placement, "ended")) Platform::Log::Info("广告播放结束：{0}", details);
    };
    h.PlayFailed = [this](const std::string& placement, const Platform::RewardVideoError& e) {
        if (!Mine(placement, "play failed")) return;
        Platform::Log::Error("广告播放失败：{0}", "\"" + e.Message + "\"");
        // Nothing was watched: the callback must not pay for some later video.
        m_Showing = false;
        m_OnADReward = nullptr;
        Platform::Forget(LoadAfter(100), "MediationRewardAD.PlayFailed");
    };
    h.Rewarded = [this](const std::string& placement) {
        if (!Mine(placement, "reward")) return;
        if (!m_Showing) {
            Platform::Log::Warning("MediationRewardAD: a reward for {0} arrived with no video shown; nothing is paid.", placement);
            return;
        }
        Platform::Log::Info("广告奖励下发");
        // Cleared before it runs: one callback pays out at most once, even if it asks for a new ad.
        auto reward = std::move(m_OnADReward);
        m_OnADReward = nullptr;
        if (!reward) return;
        if (!PlayerData::RoleData) {
            Platform::Log::Warning("MediationRewardAD: the reward of {0} arrived with no role in play; it is dropped.", placement);
            return;
        }
        reward();
    };
    h.Closed = [this](const std::string& placement) {
        if (!Mine(placement, "closed")) return;
        // A video left before its reward pays nothing, now or later.
        m_Showing = false;
        m_OnADReward = nullptr;
        Platform::Forget(LoadAfter(100), "MediationRewardAD.Closed");
    };
    m_Token = RewardVideo::Instance().Add(std::move(h));
}

MediationRewardAD::~MediationRewardAD() {
    *m_Alive = false;
    RewardVideo::Instance().Remove(m_Token);
}

bool MediationRewardAD::Mine(const std::string& placement, const char* event) const {
    if (placement == m_ADID) return true;
    Platform::Log::Warning("MediationRewardAD {0}: a '{1}' event of another placement '{2}' is ignored.", m_ADID, event, placement);
    return false;
}

void MediationRewardAD::Load() { RewardVideo::Instance().Load(m_ADID, {}); }

void MediationRewardAD::Show() {
    HaveAD = false;
    if (RewardVideo::Instance().IsReady(m_ADID)) {
        m_Showing = true;
        RewardVideo::Instance().Show(m_ADID);
    } else {
        // Nothing shown: the player asks again once the button is enabled, with a callback of that
        // moment.
        m_OnADReward = nullptr;
        Load();
    }
}

Platform::Task<> MediationRewardAD::LoadAfter(int milliseconds) {
    std::shared_ptr<bool> alive = m_Alive;
    co_await Platform::Delay(milliseconds);
    if (*alive) Load();
}

}  // namespace GameLogic
