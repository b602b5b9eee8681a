// The rewarded-video controller over a scripted ad network: showing, reward payout, reload waits
// after failures, and the no-ads prop.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/framework/RewardVideo.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/MediationRewardAD.h"
#include "src/data/GameData.h"
#include "platform/core/Clock.h"
#include "tests/src/data/DataFixture.h"

namespace GameLogic {
namespace {

using Platform::RewardVideo;

// A network the test answers by hand: loads are recorded with the time they were asked for.
class ScriptedNetwork : public Platform::RewardVideoProvider {
public:
    struct Log {
        std::vector<double> LoadTimes;
        std::set<std::string> Ready;
        int Shows = 0;
    };
    explicit ScriptedNetwork(Log& log) : m_Log(log) {}
    void Load(const std::string&, const std::map<std::string, std::string>&) override {
        m_Log.LoadTimes.push_back(Platform::Time::SinceStart());
    }
    bool IsReady(const std::string& placement) const override { return m_Log.Ready.count(placement) != 0; }
    void Show(const std::string&) override { ++m_Log.Shows; }

private:
    Log& m_Log;
};

class RewardADTest : public DataTest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        Platform::Time::Reset();
        RewardVideo::Instance().SetProvider(std::make_unique<ScriptedNetwork>(m_Net));
        MediationRewardAD::HaveAD = false;
    }
    void TearDown() override {
        RewardVideo::Instance().SetProvider(nullptr);
        DataFixture::TearDown();
    }
    void Run(float seconds) { Platform::FrameLoop::Instance().RunFrames(static_cast<int>(seconds * 50.0f) + 1, 0.02f); }

    ScriptedNetwork::Log m_Net;
};

TEST_F(RewardADTest, AReadyVideoIsShownAndItsRewardPaysOutOnce) {
    MediationRewardAD ad("reward_video");
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });

    // Nothing ready: the show loads instead and pays nothing.
    ad.Show();
    EXPECT_EQ(m_Net.Shows, 0);
    EXPECT_EQ(m_Net.LoadTimes.size(), 1u);
    EXPECT_EQ(paid, 0);

    RewardVideo::Instance().RaiseLoaded("reward_video");
    EXPECT_TRUE(MediationRewardAD::HaveAD);
    m_Net.Ready.insert("reward_video");
    ad.Show();
    EXPECT_FALSE(MediationRewardAD::HaveAD) << "a requested show uses the video up";
    EXPECT_EQ(m_Net.Shows, 1);

    RewardVideo::Instance().RaiseRewarded("reward_video");
    RewardVideo::Instance().RaiseRewarded("reward_video");
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ad.OnADReward());

    // Closing prepares the next video 100 ms later.
    RewardVideo::Instance().RaiseClosed("reward_video");
    Run(0.2f);
    EXPECT_EQ(m_Net.LoadTimes.size(), 2u);
}

TEST_F(RewardADTest, FailedLoadsWaitOneTwoFourSecondsAndASuccessResetsTheWait) {
    MediationRewardAD ad("reward_video");
    ad.Load();
    for (int i = 0; i < 3; ++i) {
        const double failedAt = Platform::Time::SinceStart();
        RewardVideo::Instance().RaiseLoadFailed("reward_video", {3, "no fill"});
        const size_t before = m_Net.LoadTimes.size();
        Run(static_cast<float>(1 << i) + 0.1f);
        ASSERT_EQ(m_Net.LoadTimes.size(), before + 1) << "failure " << i + 1;
        EXPECT_NEAR(m_Net.LoadTimes.back() - failedAt, static_cast<double>(1 << i), 0.05);
    }
    RewardVideo::Instance().RaiseLoaded("reward_video");
    EXPECT_EQ(ad.FailLoadDelay(), 1);
}

TEST_F(RewardADTest, ShowADWithTheNoAdsPropPaysAtOnceAndAnUnknownTypeNothing) {
    auto role = std::make_shared<RoleData>();
    PlayerData::RoleData = role;
    GameData::UpdatePropCount(PropType::NoAD, 1);
    int paid = 0;
    ADManager::ShowAD(ADType::Reward, [&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(m_Net.Shows, 0);

    GameData::UpdatePropCount(PropType::NoAD, -1);
    ADManager::Reset();
    ADManager::ShowAD(ADType::Reward, [&] { ++paid; });
    EXPECT_EQ(paid, 1) << "no controller: nothing runs";
}

TEST_F(RewardADTest, ARewardWithoutACallbackOnlyLogs) {
    MediationRewardAD ad("reward_video");
    RewardVideo::Instance().RaiseRewarded("reward_video");
    EXPECT_FALSE(ad.OnADReward());
}

}  // namespace
}  // namespace GameLogic
