// Rewarded videos over the real game and the placeholder network: a video shop item plays the
// countdown overlay and pays once at its end, a click on close pays nothing, and the no-ads prop
// pays at once without a video.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/framework/UIFormManager.h"
#include "platform/sdk/PlaceholderRewardVideo.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigSystem.h"
#include "src/data/GameData.h"
#include "src/data/RoleRecords.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/MediationRewardAD.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using GameLogic::GameData;
using GameLogic::MediationRewardAD;
using GameLogic::PropType;
using Platform::PlaceholderRewardVideo;
using Platform::UIDriver;

// The tests buy one shop row that is paid for by watching a video and compare the role's gold
// before and after. SetUp puts a new warrior in play, fetches the row and makes sure a placeholder
// network with a five-second video is in place; TearDown closes a video that is still running. A
// test that wants a video waits for VideoReady before Buy, because a purchase uses up the loaded
// one. From there the countdown moves only as the test steps frames.
class RewardVideoTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StepUntil([] { return FindForm(GameLogic::UIFormId::UIRoleSelectForm) != nullptr; }, 5.0f);
        m_Role = GameLogic::RoleData::CreateRole(GameLogic::RoleCareer::Warrior, Platform::DateTime::UtcNow());
        ASSERT_TRUE(m_Role && m_Role->ResaveData(true, true));
        GameLogic::UIRoleSelectForm::PutRoleInPlay(m_Role);
        GameLogic::UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), GameLogic::UIFormId::UIRoleSelectForm);
        m_Row = GameLogic::ConfigSystem::Instance().Tables().DRShopDataTable().GetOrDefault(1002);
        ASSERT_NE(m_Row, nullptr);
        ASSERT_EQ(m_Row->BuyType, GameLogic::BuyType::AD);
        // The in-process start installs the placeholder network; a test before this one may have
        // put its own network in and given back the default.
        if (PlaceholderRewardVideo::Current() == nullptr) {
            // Installing the network is followed by an explicit Load through the reward
            // controller, which has to exist by then. VideoReady later waits for the outcome of
            // that load.
            ASSERT_TRUE(Platform::InstallRewardVideoNetwork("placeholder", 5.0f));
            ASSERT_NE(GameLogic::ADManager::Controller(GameLogic::ADType::Reward), nullptr);
            GameLogic::ADManager::Controller(GameLogic::ADType::Reward)->Load();
        }
        // The countdown texts and step limits below are worked out for five seconds, so another
        // length stops the test here and not at a puzzling text.
        ASSERT_EQ(PlaceholderRewardVideo::Current()->Seconds(), 5.0f);
    }
    void TearDown() override {
        // A test that stops at a failed assert can leave its video playing, so it is closed while
        // the game is still up. Without a placeholder network there is nothing to close.
        if (PlaceholderRewardVideo* net = PlaceholderRewardVideo::Current()) net->CloseEarly();
        GameFixture::TearDown();
    }
    bool Buy() { return m_Role->ShopData->BuyItem(*m_Row, 1); }
    // Steps the game until a video is loaded and gives up after three seconds, so callers assert
    // the result.
    bool VideoReady() {
        return StepUntil([] { return MediationRewardAD::HaveAD; }, 3.0f);
    }
    int64_t Gold() const { return m_Role->GetPropCount(PropType::Gold); }

    const GameLogic::DRShopData* m_Row = nullptr;
};

TEST_F(RewardVideoTest, AVideoItemPlaysTheCountdownAndPaysOnceAtItsEnd) {
    ASSERT_TRUE(VideoReady());
    const int64_t gold = Gold();
    // The count of watched videos is kept both in the game's data and on the role. Both are
    // compared as differences, so earlier values do not matter.
    const int32_t videos = GameData::Load().ADNumber;
    const int32_t roleVideos = m_Role->ADNumber;
    Buy();
    ASSERT_TRUE(UIDriver::IsVisible(PlaceholderRewardVideo::CountdownPath));
    EXPECT_EQ(UIDriver::GetText(PlaceholderRewardVideo::CountdownPath), "5秒后获得奖励");
    EXPECT_FALSE(MediationRewardAD::HaveAD);
    Frames(150);  // 2.5 s
    // After 2.5 of the 5 seconds, 2.5 are left and the text reads 3, so the countdown rounds up.
    EXPECT_EQ(UIDriver::GetText(PlaceholderRewardVideo::CountdownPath), "3秒后获得奖励");
    Screenshot("reward-video-overlay.png");
    EXPECT_EQ(Gold(), gold) << "nothing is paid before the end";

    // About 2.5 seconds remain, which the limit of 4 covers with room to spare.
    StepUntil([] { return !PlaceholderRewardVideo::Current()->IsPlaying(); }, 4.0f);
    EXPECT_FALSE(UIDriver::IsVisible(PlaceholderRewardVideo::CountdownPath));
    EXPECT_EQ(Gold(), gold + m_Row->Reward + m_Row->RewardAdd);
    EXPECT_EQ(GameData::Load().ADNumber, videos + 1);
    EXPECT_EQ(m_Role->ADNumber, roleVideos + 1);
    // Two more seconds give a second payment the chance to show itself and the next video the time
    // to load.
    Frames(120);
    EXPECT_EQ(Gold(), gold + m_Row->Reward + m_Row->RewardAdd) << "paid once";
    EXPECT_TRUE(MediationRewardAD::HaveAD) << "the next video is loaded after the close";
}

TEST_F(RewardVideoTest, ClosingTheVideoEarlyPaysNothingNowOrLater) {
    ASSERT_TRUE(VideoReady());
    const int64_t gold = Gold();
    const int32_t videos = GameData::Load().ADNumber;
    Buy();
    // One second in, the video is far from its end, so the click really does cut it short.
    Frames(60);
    ASSERT_TRUE(UIDriver::Click(PlaceholderRewardVideo::ClosePath));
    Frames(2);
    EXPECT_FALSE(PlaceholderRewardVideo::Current()->IsPlaying());
    EXPECT_FALSE(UIDriver::IsVisible(PlaceholderRewardVideo::CountdownPath));
    // The next video, watched to its end, pays only its own purchase.
    ASSERT_TRUE(VideoReady());
    Buy();
    StepUntil([] { return !PlaceholderRewardVideo::Current()->IsPlaying(); }, 6.0f);
    // The abandoned video is not counted: two were started, yet the counter rises by one. A late
    // payment for the first would likewise show below as twice the reward.
    EXPECT_EQ(GameData::Load().ADNumber, videos + 1);
    EXPECT_EQ(Gold(), gold + m_Row->Reward + m_Row->RewardAdd);
}

TEST_F(RewardVideoTest, TheNoAdsPropPaysAtOnceWithoutAVideo) {
    GameData::UpdatePropCount(PropType::NoAD, 1);
    // The gold is read after the prop is granted, so the difference holds the purchase alone.
    const int64_t gold = Gold();
    Buy();
    EXPECT_FALSE(PlaceholderRewardVideo::Current()->IsPlaying());
    EXPECT_FALSE(UIDriver::IsVisible(PlaceholderRewardVideo::CountdownPath));
    EXPECT_EQ(Gold(), gold + m_Row->Reward + m_Row->RewardAdd);
    // Takes the prop back out of the game's data. The checks above are EXPECTs, which do not leave
    // the test, so a failed one still gets here.
    GameData::UpdatePropCount(PropType::NoAD, -1);
}

}  // namespace
}  // namespace Integration
