// The rewarded-video controller over a scripted ad network and over the placeholder network:
// showing, reward payout, reload waits after failures, the no-ads prop, the countdown overlay, early
// closes, play failures and events that are not the controller's.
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
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/sdk/PlaceholderRewardVideo.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRoot.h"
#include "src/runtime/Constant.h"
#include "tests/src/data/DataFixture.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;
using Platform::RewardVideo;

// A network the test answers by hand: loads are recorded with the time they were asked for.
class ScriptedNetwork : public Platform::RewardVideoProvider {
public:
    // Kept outside the network object because RewardVideo owns that object, while the test still
    // has to read and set these values.
    struct Log {
        std::vector<double> LoadTimes;
        std::set<std::string> Ready;
        int Shows = 0;
    };
    // Keeps a reference, so the Log must outlive the provider; TearDown removes the provider
    // before the fixture's m_Net goes.
    explicit ScriptedNetwork(Log& log) : m_Log(log) {}
    // Records the time and answers nothing. A test raises the outcome itself through RewardVideo,
    // so a load stays open until it does.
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
        // Static, and so shared by all controllers and carried from test to test unless cleared.
        MediationRewardAD::HaveAD = false;
    }
    void TearDown() override {
        RewardVideo::Instance().SetProvider(nullptr);
        DataFixture::TearDown();
    }
    // Frames last 0.02 s, 50 to a second, and one more is added so that a span ending exactly on a
    // frame is passed: 0.2 s gives 11 frames, and Run(0.0f) still runs one.
    void Run(float seconds) { Platform::FrameLoop::Instance().RunFrames(static_cast<int>(seconds * 50.0f) + 1, 0.02f); }

    ScriptedNetwork::Log m_Net;
};

TEST_F(RewardADTest, AReadyVideoIsShownAndItsRewardPaysOutOnce) {
    // A reward is paid only while a role is in play, so the test needs one before it can expect a
    // payout.
    PlayerData::RoleData = std::make_shared<RoleData>();
    MediationRewardAD ad("reward_video");
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });

    // Nothing ready: the show loads instead, pays nothing and keeps no callback for later.
    ad.Show();
    EXPECT_EQ(m_Net.Shows, 0);
    EXPECT_EQ(m_Net.LoadTimes.size(), 1u);
    EXPECT_FALSE(ad.OnADReward());

    RewardVideo::Instance().RaiseLoaded("reward_video");
    EXPECT_TRUE(MediationRewardAD::HaveAD);
    // The loaded event alone sets HaveAD; the network's own answer to IsReady comes from this set,
    // so the test has to fill it as well.
    m_Net.Ready.insert("reward_video");
    // Set again, since the show that found nothing ready dropped the first callback.
    ad.SetOnADReward([&] { ++paid; });
    ad.Show();
    EXPECT_FALSE(MediationRewardAD::HaveAD) << "a requested show uses the video up";
    EXPECT_EQ(m_Net.Shows, 1);

    RewardVideo::Instance().RaiseRewarded("reward_video");
    // The same reward is raised a second time. The first one has used up the callback, so the
    // count stays at 1.
    RewardVideo::Instance().RaiseRewarded("reward_video");
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(ad.OnADReward());

    // Closing prepares the next video 100 ms later.
    RewardVideo::Instance().RaiseClosed("reward_video");
    Run(0.2f);
    EXPECT_EQ(m_Net.LoadTimes.size(), 2u);
}

TEST_F(RewardADTest, TheWaitAfterFailedLoadsDoublesUpTo64Seconds) {
    MediationRewardAD ad("reward_video");
    std::vector<int> delays;
    for (int i = 0; i < 9; ++i) {
        // Read before the failure is raised, so the first value is the wait that the first failure
        // will use. It doubles from 1 to 64 in six steps and then stays: the seventh, eighth and
        // ninth reads give 64. No frames run, so no reload interferes.
        delays.push_back(ad.FailLoadDelay());
        RewardVideo::Instance().RaiseLoadFailed("reward_video", {3, "no fill"});
    }
    EXPECT_EQ(delays, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 64, 64}));
    RewardVideo::Instance().RaiseLoaded("reward_video");
    EXPECT_EQ(ad.FailLoadDelay(), 1);
}

TEST_F(RewardADTest, FailedLoadsWaitOneTwoFourSecondsAndASuccessResetsTheWait) {
    MediationRewardAD ad("reward_video");
    ad.Load();
    for (int i = 0; i < 3; ++i) {
        const double failedAt = Platform::Time::SinceStart();
        RewardVideo::Instance().RaiseLoadFailed("reward_video", {3, "no fill"});
        const size_t before = m_Net.LoadTimes.size();
        // The wait after failure i is 1 << i seconds, so 1, 2 and 4, and the extra 0.1 s lets it
        // end. Exactly one load must fall in that span: none would mean a lost retry, two a retry
        // scheduled twice.
        Run(static_cast<float>(1 << i) + 0.1f);
        ASSERT_EQ(m_Net.LoadTimes.size(), before + 1) << "failure " << i + 1;
        // The tolerance of 0.05 s is two and a half frames, as a reload can only start on a frame.
        EXPECT_NEAR(m_Net.LoadTimes.back() - failedAt, static_cast<double>(1 << i), 0.05);
    }
    RewardVideo::Instance().RaiseLoaded("reward_video");
    EXPECT_EQ(ad.FailLoadDelay(), 1);
}

TEST_F(RewardADTest, ShowADWithTheNoAdsPropPaysAtOnceAndAnUnknownTypeNothing) {
    auto role = std::make_shared<RoleData>();
    PlayerData::RoleData = role;
    // The count is changed by the amount given: 1 here, and -1 further down to take the prop away
    // again.
    GameData::UpdatePropCount(PropType::NoAD, 1);
    int paid = 0;
    ADManager::ShowAD(ADType::Reward, [&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(m_Net.Shows, 0);

    GameData::UpdatePropCount(PropType::NoAD, -1);
    // Leaves no controller for the reward type, so without the prop ShowAD has nothing to show and
    // must not call back.
    ADManager::Reset();
    ADManager::ShowAD(ADType::Reward, [&] { ++paid; });
    EXPECT_EQ(paid, 1) << "no controller: nothing runs";
}

TEST_F(RewardADTest, ARewardWithoutACallbackOrWithoutAShownVideoPaysNothing) {
    MediationRewardAD ad("reward_video");
    Platform::LogCapture log;
    RewardVideo::Instance().RaiseRewarded("reward_video");
    EXPECT_FALSE(ad.OnADReward());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "no video shown"));

    // A callback set, but no video of this controller on screen: a stray reward pays nothing.
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });
    RewardVideo::Instance().RaiseRewarded("reward_video");
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardADTest, EventsOfAnotherPlacementAreLoggedAndIgnored) {
    MediationRewardAD ad("reward_video");
    PlayerData::RoleData = std::make_shared<RoleData>();
    m_Net.Ready.insert("reward_video");
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });
    // The controller's own video is on screen, so an event accepted by mistake would change
    // HaveAD, pay the reward or end the showing.
    ad.Show();
    Platform::LogCapture log;
    RewardVideo::Instance().RaiseLoaded("other");
    EXPECT_FALSE(MediationRewardAD::HaveAD);
    RewardVideo::Instance().RaiseRewarded("other");
    RewardVideo::Instance().RaiseClosed("other");
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ad.IsShowing());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "another placement 'other'"));
    RewardVideo::Instance().RaiseRewarded("reward_video");
    EXPECT_EQ(paid, 1);
}

// ---- The placeholder network ----

class PlaceholderVideoTest : public RewardADTest {
protected:
    void SetUp() override {
        RewardADTest::SetUp();
        // The overlay's layout from the content, in the fixture's asset folder.
        fs::create_directories(Folder() / "assets" / "ui");
        fs::copy_file(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "ui" / "RewardVideoOverlay.json",
                      Folder() / "assets" / "ui" / "RewardVideoOverlay.json", fs::copy_options::overwrite_existing);
        WriteRewardAsset({5, 10});
        Platform::UIRoot::Instance().Reset();
        Platform::FrameLoop::Instance().Reset();
        Platform::UIRoot::Instance().Install();
        auto net = std::make_unique<Platform::PlaceholderRewardVideo>(5.0f);
        // Taken before the pointer is moved. RewardVideo owns the network from then on, so this
        // stays valid only until another provider is set; the last test therefore asks Current()
        // instead.
        m_Placeholder = net.get();
        RewardVideo::Instance().SetProvider(std::move(net));
        // These handlers write the sequence of events into m_Events beside the controller under
        // test. They capture this, so TearDown must remove them by their token.
        Platform::RewardVideo::Handlers h;
        h.Started = [this](const std::string&, const std::string&) { m_Events.push_back("started"); };
        h.Ended = [this](const std::string&, const std::string&) { m_Events.push_back("ended"); };
        h.Rewarded = [this](const std::string&) { m_Events.push_back("reward"); };
        h.Closed = [this](const std::string&) { m_Events.push_back("closed"); };
        h.PlayFailed = [this](const std::string&, const Platform::RewardVideoError& e) {
            m_Events.push_back("play failed " + std::to_string(e.Code));
        };
        h.LoadFailed = [this](const std::string&, const Platform::RewardVideoError& e) {
            m_Events.push_back("load failed " + std::to_string(e.Code));
        };
        m_Token = RewardVideo::Instance().Add(std::move(h));
        // Unsubscribe in TearDown has to use the same key, this with tag 1. The event is raised
        // after failed loads too, as the retry test shows by counting 3 for two failures and one
        // success.
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::RewardADLoadCompleteEventId, Platform::EventKey::Tagged(this, 1),
                                                 [this] { ++m_LoadEvents; });
        PlayerData::RoleData = std::make_shared<RoleData>();
    }
    void TearDown() override {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RewardADLoadCompleteEventId, Platform::EventKey::Tagged(this, 1));
        RewardVideo::Instance().Remove(m_Token);
        RewardVideo::Instance().SetProvider(nullptr);
        Platform::FrameLoop::Instance().Reset();
        Platform::UIRoot::Instance().Reset();
        // One test stops game time, and the scale is global, so it is set back here even if that
        // test ended early.
        Platform::Time::SetTimeScale(1.0f);
        RewardADTest::TearDown();
    }
    // A loaded controller: ready a frame after its load.
    void LoadReady(MediationRewardAD& ad) {
        ad.Load();
        Run(0.0f);
        // A fatal failure here ends this helper and not the calling test.
        ASSERT_TRUE(MediationRewardAD::HaveAD);
    }
    static std::string Countdown() { return Platform::UIDriver::GetText(Platform::PlaceholderRewardVideo::CountdownPath); }

    Platform::PlaceholderRewardVideo* m_Placeholder = nullptr;
    std::vector<std::string> m_Events;
    int m_LoadEvents = 0;
    int m_Token = 0;
};

TEST_F(PlaceholderVideoTest, AWatchedVideoCountsDownInRealTimeAndPaysOnceAtItsEnd) {
    MediationRewardAD ad("reward_video");
    ad.Load();
    EXPECT_FALSE(m_Placeholder->IsReady("reward_video")) << "ready a frame later, not within the call";
    Run(0.0f);
    ASSERT_TRUE(MediationRewardAD::HaveAD);
    EXPECT_EQ(m_LoadEvents, 1) << "a load tells the ad buttons";
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });
    // A paused game: the video counts real time.
    Platform::Time::SetTimeScale(0.0f);
    ad.Show();
    ASSERT_TRUE(m_Placeholder->IsPlaying());
    EXPECT_EQ(m_Events, (std::vector<std::string>{"started"}));
    EXPECT_EQ(Countdown(), "5秒后获得奖励");
    EXPECT_EQ(Platform::UIDriver::GetText("RewardVideoOverlay/Panel/m_HintTxt"), "提前关闭将无法获得奖励");
    EXPECT_EQ(Platform::UIDriver::GetText("RewardVideoOverlay/Panel/m_TitleTxt"), "奖励视频");
    // About 2.1 s of the 5 are gone; the 2.9 left are shown as 3, so the countdown rounds up.
    Run(2.1f);
    EXPECT_EQ(Countdown(), "3秒后获得奖励");
    EXPECT_EQ(paid, 0);
    Run(3.0f);
    EXPECT_FALSE(m_Placeholder->IsPlaying());
    EXPECT_EQ(Platform::UIRoot::Instance().Root().Find(Platform::PlaceholderRewardVideo::NodeName), nullptr);
    // The reward comes before the close. With the two swapped, a controller that drops its
    // callback on closing would pay nothing.
    EXPECT_EQ(m_Events, (std::vector<std::string>{"started", "ended", "reward", "closed"}));
    EXPECT_EQ(paid, 1);
    // The close loads the next one, once game time runs again.
    Platform::Time::SetTimeScale(1.0f);
    Run(0.3f);
    EXPECT_TRUE(MediationRewardAD::HaveAD);
}

TEST_F(PlaceholderVideoTest, AnEarlyCloseOrAFailedPlayPaysNothingNowOrLater) {
    MediationRewardAD ad("reward_video");
    int paid = 0;
    struct Case {
        const char* Name;
        bool FailPlay;
        std::vector<std::string> Events;
    };
    const Case cases[] = {{"closed early", false, {"started", "closed"}}, {"play failed", true, {"play failed 7"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Events.clear();
        LoadReady(ad);
        if (c.FailPlay) m_Placeholder->FailNextShows(1, 7);
        ad.SetOnADReward([&] { ++paid; });
        ad.Show();
        // One second of five, so the close that follows is an early one; the failed play has
        // nothing to close.
        Run(1.0f);
        if (!c.FailPlay) {
            ASSERT_TRUE(Platform::UIDriver::Click(Platform::PlaceholderRewardVideo::ClosePath));
        }
        EXPECT_FALSE(m_Placeholder->IsPlaying());
        EXPECT_FALSE(ad.OnADReward()) << "the callback is dropped";
        // Longer than the whole video, so a reward or end event still pending would have appeared
        // by now. It also covers the reload.
        Run(6.0f);
        EXPECT_EQ(m_Events, c.Events);
        // A reward arriving afterwards finds nothing to pay.
        RewardVideo::Instance().RaiseRewarded("reward_video");
        EXPECT_EQ(paid, 0);
        EXPECT_TRUE(MediationRewardAD::HaveAD) << "reloaded after the close";
    }
}

TEST_F(PlaceholderVideoTest, ScriptedLoadFailuresRetryAndAShowWithNothingReadyShowsNothing) {
    MediationRewardAD ad("reward_video");
    // The next two loads fail with code 9 and the third goes through. The show below starts the
    // first of them.
    m_Placeholder->FailNextLoads(2, 9);
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });
    // Nothing ready: the show loads instead.
    ad.Show();
    EXPECT_FALSE(m_Placeholder->IsPlaying());
    EXPECT_FALSE(ad.OnADReward()) << "nothing shown: the callback is dropped";
    Run(0.0f);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"load failed 9"}));
    EXPECT_FALSE(MediationRewardAD::HaveAD);
    Run(3.5f);  // the retries after 1 s and 2 s, the second one loads
    EXPECT_EQ(m_Events, (std::vector<std::string>{"load failed 9", "load failed 9"}));
    EXPECT_TRUE(MediationRewardAD::HaveAD);
    EXPECT_EQ(m_LoadEvents, 3);
    EXPECT_EQ(paid, 0);
}

TEST_F(PlaceholderVideoTest, AGrantWithNoRoleInPlayIsDropped) {
    MediationRewardAD ad("reward_video");
    LoadReady(ad);
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });
    ad.Show();
    // The role goes away while the video is playing; what counts is whether there is one when the
    // reward arrives, not when the show starts.
    PlayerData::RoleData.reset();
    Platform::LogCapture log;
    Run(5.5f);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "no role in play"));
}

TEST_F(PlaceholderVideoTest, TheNetworkSettingChoosesPlaceholderOrNone) {
    Platform::LogCapture log;
    ASSERT_TRUE(Platform::InstallRewardVideoNetwork("none", 5.0f));
    EXPECT_EQ(Platform::PlaceholderRewardVideo::Current(), nullptr);
    // The capture began just before the call, so the choice of no network is logged as one info
    // line.
    EXPECT_EQ(log.Count(Platform::LogLevel::Info), 1u);
    MediationRewardAD ad("reward_video");
    ad.Load();
    // Longer than the longest wait of 64 s, so a retry would have shown up as an event.
    Run(100.0f);
    EXPECT_TRUE(m_Events.empty()) << "no loads at all";
    int paid = 0;
    ad.SetOnADReward([&] { ++paid; });
    ad.Show();
    Run(1.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Ads.Network is none"));

    EXPECT_FALSE(Platform::InstallRewardVideoNetwork("somewhere", 5.0f));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "'somewhere'"));
    ASSERT_TRUE(Platform::InstallRewardVideoNetwork("placeholder", 2.0f));
    ASSERT_NE(Platform::PlaceholderRewardVideo::Current(), nullptr);
    EXPECT_EQ(Platform::PlaceholderRewardVideo::Current()->Seconds(), 2.0f);
}

}  // namespace
}  // namespace GameLogic
