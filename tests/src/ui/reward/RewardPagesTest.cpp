// The offline reward page, the sign-in, challenge-reward and month-card pages on a fresh data
// folder: the offline row chosen and its amounts, the refusals and the one payment per claim; the
// sign-in and challenge states; the month card for two roles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/AppConfig.h"
#include "platform/framework/ReferencePool.h"
#include "platform/ui/UIDriver.h"
#include "src/data/GameData.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/reward/RewardPages.h"
#include "src/ui/reward/UIOfflineRewardForm.h"
#include "src/ui/reward/UIRewardForm.h"
#include "tests/src/ui/menu/MenuFixture.h"

namespace GameLogic::MenuTest {
namespace {

using Platform::UIDriver;

// A video that plays until the test says it has been watched.
class HeldVideo : public IADController {
public:
    explicit HeldVideo(std::string id) : m_Id(std::move(id)) {}
    const std::string& ADID() const override { return m_Id; }
    void SetADID(std::string id) override { m_Id = std::move(id); }
    const std::function<void()>& OnADReward() const override { return m_Reward; }
    void SetOnADReward(std::function<void()> callback) override { m_Reward = std::move(callback); }
    void Load() override {}
    // Showing only counts. The stored callback does not run here, which leaves the time between
    // start and reward open for a test to act in.
    void Show() override { ++Shows; }
    void ADClose() override {}
    // Static because the controller is built through the class registry, and the count can be read
    // without a handle to that object.
    static inline int Shows = 0;

private:
    std::string m_Id;
    std::function<void()> m_Reward;
};

// Puts small prop, challenge and sound tables in place and loads the real reward asset, so tests
// can open the pages and compare them with known rows. Offline() and OpenForm bring up a page,
// UIDriver clicks it, and TextOf, Shown, PopupTexts and Has read the outcome. Video tests call
// UseHeldVideo before opening a page and WatchVideo when the reward should arrive.
class RewardPagesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        // Builds one prop row; the columns are strings, with type and quality given by name.
        auto prop = [](const char* type, const char* quality, const char* icon, const char* name) {
            return Row("DRPropDataTable", {{"Type", type}, {"Quality", quality}, {"Icon", icon}, {"Name", name}});
        };
        tables.SetDRPropDataTable(FormTest::MakeTable<DRPropDataTable>(
            {prop("Gold", "Common", "Tex_Res_Gold", "金币"), prop("Diamond", "Legend", "Tex_Res_Diamond", "钻石"),
             prop("CommonMat", "Common", "Tex_Res_Common_Mat", "普通材料"), prop("RareMat", "Rare", "Tex_Res_Rare_Mat", "稀有材料"),
             prop("EpicMat", "Epic", "Tex_Res_Epic_Mat", "史诗材料"), prop("LegendMat", "Legend", "Tex_Res_Legend_Mat", "传说材料"),
             prop("GemDebris", "Rare", "Tex_Res_GemDebris", "宝石碎片"), prop("SoulStone", "Epic", "Tex_Res_SoulStone", "魂石"),
             prop("MagicStone", "Epic", "Tex_Res_MagicStone", "魔石"), prop("SkillStone", "Epic", "Tex_Res_SkillStone", "技能石"),
             prop("PetCrystal", "Epic", "Tex_Res_PetCrystal", "宠物水晶"), prop("EpicBox", "Epic", "ItemIcon_EpicBox", "史诗宝箱")}));
        // Free and video rewards are nested objects with a type and a value, one pair for each
        // dungeon level.
        auto challenge = [](int level, const char* free, int freeValue, const char* ad, int adValue) {
            return Row("DRChallengeRewardTable", {{"DungeonLevel", level},
                                                  {"FreeReward", {{"Type", free}, {"Value", freeValue}}},
                                                  {"AdReward", {{"Type", ad}, {"Value", adValue}}}});
        };
        tables.SetDRChallengeRewardTable(FormTest::MakeTable<DRChallengeRewardTable>(
            {challenge(5, "Diamond", 25, "GemDebris", 300), challenge(10, "Diamond", 30, "SoulStone", 25),
             challenge(15, "Diamond", 35, "GemDebris", 500)}));
        tables.SetDRUISoundTable(FormTest::MakeTable<DRUISoundTable>({
            Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}),
            Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}}),
            Row("DRUISoundTable", {{"Id", 1006}, {"AssetName", "Reward"}}),
        }));
        // Expected amounts are mostly taken from this copy of the asset, so tuning its numbers
        // does not break the tests. Some levels, such as 10, must still exist in it.
        Asset = GameRewardMonoData::Load();
        ASSERT_GE(Asset.OfflineRewardCount(), 2);
    }
    void TearDown() override {
        // The controllers go before the base fixture is torn down, so a held callback does not
        // reach the next test.
        ADManager::Reset();
        MenuFixture::TearDown();
    }

    // A video controller that holds its reward until the test runs it.
    void UseHeldVideo() {
        // The registered name must equal the AdController text in the table row below, as that is
        // how the controller is found. Both the class and the row have to be in place before
        // ADInit runs.
        Platform::CodeModuleBuilder module("RewardPagesTest");
        module.Add<IADController>("GameLogic.IADController");
        module.Add<HeldVideo>("GameLogic.RewardPagesTestAD").Derives<IADController>();
        ClassRegistry::Instance().Register(module.Build());
        ConfigSystem::Instance().Tables().SetDRADConfigTable(FormTest::MakeTable<DRADConfigTable>(
            {Row("DRADConfigTable", {{"AdTyp", "Reward"}, {"AdPos", "reward_video"}, {"AdController", "GameLogic.RewardPagesTestAD"}})}));
        Platform::Forget(ADManager::ADInit(), "test");
        // Also shows that the controller is there right after ADInit, without running any frames.
        ASSERT_NE(ADManager::Controller(ADType::Reward), nullptr);
        HeldVideo::Shows = 0;
    }
    static void WatchVideo() {
        // The callback is copied before it runs, because running it may replace or clear the
        // stored one, and a std::function must not be destroyed while it executes. An empty
        // callback is skipped, so calling this with nothing pending is harmless.
        std::function<void()> reward = ADManager::Controller(ADType::Reward)->OnADReward();
        if (reward) reward();
    }

    UIOfflineRewardForm* Offline() {
        // Closing everything guarantees a newly opened page, not one left from an earlier step. It
        // takes the tip form down too, so that is opened again before the page.
        Platform::UIFormManager::Instance().CloseAllLoadedUIForms();
        UIExtension::OpenUIForm(Ui(), UIFormId::UITipForm);
        return OpenForm<UIOfflineRewardForm>(UIFormId::UIOfflineRewardForm);
    }
    static std::string TextOf(const char* name) {
        Platform::UINode* node = UIDriver::Find(name);
        Platform::Text* text = node ? node->GetComponent<Platform::Text>() : nullptr;
        // A missing node gives a marker with its name, so the comparison fails readably and is not
        // confused with an empty text.
        return text ? text->GetText() : "<missing " + std::string(name) + ">";
    }
    static bool Shown(const char* name) {
        Platform::UINode* node = UIDriver::Find(name);
        // False for a hidden node and for one that does not exist; a wrong path therefore also
        // satisfies an EXPECT_FALSE.
        return node && node->ActiveInHierarchy();
    }
    // The texts of the popup's shown entries.
    std::vector<std::string> PopupTexts() {
        // Stays empty when the popup is not open.
        std::vector<std::string> out;
        if (auto* popup = Form<UIRewardForm>(UIFormId::UIRewardForm))
            for (RewardItem* item : popup->RewardItems())
                if (item->Node().ActiveInHierarchy()) out.push_back(item->Txt()->GetText());
        return out;
    }
    int64_t Has(PropType type) const { return Role->GetPropCount(type); }
    // The index must be valid; a -1 from AssetRowOf must not be passed on, as the cast would turn
    // it into a huge index.
    const OfflineRewardConfig& AssetRow(int index) const { return Asset.m_OfflineRewardData[static_cast<size_t>(index)]; }
    // The index of the asset row of that level.
    int AssetRowOf(int level) const {
        // Returns the first match, while ChooseRow takes the last, so the two agree only where a
        // level occurs once.
        for (int i = 0; i < Asset.OfflineRewardCount(); ++i)
            if (AssetRow(i).DungeonLevel == level) return i;
        return -1;
    }

    GameRewardMonoData Asset;
};

// ---- Offline reward page ----

TEST_F(RewardPagesTest, TheClaimRowIsTheHighestClearedLevelAndTheLastOfEqualOnes) {
    auto row = [](int level) { return OfflineRewardConfig{level, 1, {}}; };
    const std::vector<OfflineRewardConfig> rows = {row(0), row(1), row(10), row(10), row(30)};
    struct Case {
        int Cleared;
        int Row;
    };
    // With 9 cleared only levels 0 and 1 are reached, giving index 1. With 10 cleared, indexes 2
    // and 3 both match and the later one wins. With 500 the top row, index 4, is taken. With 0
    // only the level 0 row is reached, which does not count, so the result is -1.
    for (const Case& c : {Case{0, -1}, Case{1, 1}, Case{9, 1}, Case{10, 3}, Case{29, 3}, Case{500, 4}}) {
        SCOPED_TRACE(c.Cleared);
        EXPECT_EQ(UIOfflineRewardForm::ChooseRow(rows, c.Cleared), c.Row);
    }
    EXPECT_EQ(UIOfflineRewardForm::ChooseRow({row(0), row(0)}, 100), -1);  // level 0 is never a claim row
}

TEST_F(RewardPagesTest, AmountsAreMultiplierTimesMinutesTimesTheRateInSinglePrecision) {
    // Ten experience and five gold a minute: 90 minutes give 900 and 450, and the doubled claim
    // gives 1800 and 900.
    const OfflineRewardConfig row{1, 10, {{PropType::Gold, 5}}};
    const int64_t gold = Has(PropType::Gold);
    // Pay credits the role at once and returns the entries for display. Experience comes first, so
    // the list is one longer than the row's rewards.
    RewardViewList plain = UIOfflineRewardForm::Pay(*Role, row, 1.0f, 90);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0]->Icon, "ItemIcon_Exp");
    EXPECT_EQ(plain[0]->Quality, EquipQuality::Legend);
    EXPECT_EQ(plain[0]->Dec, "900");
    EXPECT_EQ(plain[1]->Dec, "450");
    EXPECT_EQ(Has(PropType::Gold), gold + 450);
    RewardViewList video = UIOfflineRewardForm::Pay(*Role, row, 2.0f, 90);
    EXPECT_EQ(video[0]->Dec, "1800");
    EXPECT_EQ(Has(PropType::Gold), gold + 450 + 900);
    // Single precision, as the rule writes it: 25 × 3 × 16,777,217 rounds to the float grid.
    const OfflineRewardConfig big{1, 0, {{PropType::Gold, 16777217}}};
    const int64_t before = Has(PropType::Gold);
    RewardViewList wide = UIOfflineRewardForm::Pay(*Role, big, 25.0f, 3);
    // 16,777,217 is 2^24 + 1, which a float cannot hold, so it becomes 16,777,216. The payment is
    // then 1,258,291,200, where whole-number arithmetic would give 1,258,291,275.
    EXPECT_EQ(Has(PropType::Gold) - before, static_cast<int64_t>(25.0f * 16777217.0f * 3.0f));
    // Pay is called directly here, so no popup gives these records back and the test has to.
    for (RewardViewList* list : {&plain, &video, &wide})
        for (RewardViewData* entry : *list) Platform::ReferencePool::Release(entry);
}

TEST_F(RewardPagesTest, TimesShowTotalHoursAndSavedTimesOutsideTheCapAreReadWithinIt) {
    // Hours are not wrapped at a day, so 90,000 seconds read as 25 hours, and a negative time
    // reads as zero.
    EXPECT_EQ(UIOfflineRewardForm::TimeText(59), "00:00:59");
    EXPECT_EQ(UIOfflineRewardForm::TimeText(3 * 3600 + 62), "03:01:02");
    EXPECT_EQ(UIOfflineRewardForm::TimeText(90000), "25:00:00");
    EXPECT_EQ(UIOfflineRewardForm::TimeText(-5), "00:00:00");
    Role->OfflineTimeLimite = 7200;
    // A value below zero reads as 0, one within the cap is kept, and one above it reads as the cap
    // of 7200.
    for (auto [saved, read] : {std::pair{-30, 0}, std::pair{600, 600}, std::pair{99999, 7200}}) {
        Role->OfflineTime = saved;
        EXPECT_EQ(UIOfflineRewardForm::OfflineSeconds(*Role), read) << saved;
    }
}

TEST_F(RewardPagesTest, APlainClaimPaysTheChosenRowOnceAndResetsTheTime) {
    // Level 12 lies between asset rows, so the claim has to fall back to the row of level 10.
    Clear(12);
    Role->OfflineTimeLimite = 4 * 3600;
    // The odd 30 seconds appear on the clock as 01:30:30 but earn nothing, because payment counts
    // whole minutes: 90.
    Role->OfflineTime = 90 * 60 + 30;
    // Only the first task is marked, so the two task lines below differ in the [Pass] prefix.
    Role->DungeonRewardData.insert_or_assign(Asset.OfflineTimeTask()[0], RewardType::Claimed);
    UIOfflineRewardForm* page = Offline();
    ASSERT_NE(page, nullptr);
    const OfflineRewardConfig& row = AssetRow(AssetRowOf(10));
    ASSERT_NE(page->ClaimRow(), nullptr);
    EXPECT_EQ(page->ClaimRow()->DungeonLevel, 10);
    EXPECT_EQ(page->OfflineMinutes(), 90);
    EXPECT_EQ(TextOf("m_OfflineTimeTxt"), "01:30:30");
    EXPECT_EQ(TextOf("m_OfflineMaxTimeTxt"), "04:00:00");
    EXPECT_EQ(TextOf("m_OfflineTxt"), "每分钟可得:(<color=red>离线奖励 x1</color>)");
    EXPECT_EQ(TextOf("m_TaskTxt0"), Platform::Format("[Pass]速通关卡{0}    <color=#B2FF5E>+1小时</color>", Asset.OfflineTimeTask()[0]));
    EXPECT_EQ(TextOf("m_TaskTxt1"), Platform::Format("速通关卡{0}    <color=#B2FF5E>+1小时</color>", Asset.OfflineTimeTask()[1]));
    // The preview shows the row's rates; slots past its rewards are hidden.
    EXPECT_EQ(TextOf("m_RewardObj0/m_RewardTxt"), StaticUtility::LongToString_C(row.Exp, 3));
    // Slot 0 holds the experience, so slot n shows reward n - 1 and needs at least n rewards.
    EXPECT_EQ(Shown("m_RewardObj1"), row.Rewards.size() >= 1);
    EXPECT_EQ(Shown("m_RewardObj3"), row.Rewards.size() >= 3);

    // Another row clicked changes the preview only.
    ASSERT_TRUE(UIDriver::Click("DungeonItem_0"));
    EXPECT_EQ(TextOf("m_RewardObj0/m_RewardTxt"), StaticUtility::LongToString_C(AssetRow(0).Exp, 3));

    // The preview now stands on row 0, so the payment checked next also proves that the claim uses
    // the chosen row and not the clicked one.
    const int64_t gold = Has(PropType::Gold);
    ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
    Frames(3);
    // Relies on the row's first reward being gold. The float product is the one Pay makes, with a
    // multiplier of 1 and 90 minutes.
    EXPECT_EQ(Has(PropType::Gold), gold + static_cast<int64_t>(1.0f * static_cast<float>(row.Rewards[0].Value) * 90.0f));
    EXPECT_EQ(Role->OfflineTime, 0);
    // A successful claim closes the page by itself and leaves the popup with the result.
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIOfflineRewardForm));
    // One entry for the experience and one for each reward of the row.
    ASSERT_EQ(PopupTexts().size(), 1 + row.Rewards.size());
    EXPECT_EQ(PopupTexts()[0], StaticUtility::LongToString_C(90 * row.Exp, 3));

    // Opened again: nothing left, both claims refuse.
    ASSERT_NE(Offline(), nullptr);
    for (const char* button : {"m_GetRewardBtn", "m_ADGetRewardBtn"}) {
        // The click's result is not checked, since the refusal tip is what counts.
        UIDriver::Click(button);
        EXPECT_EQ(Toast(), "时间少于1分钟，不可领取") << button;
    }
    // Same total as after the first claim, so neither refused button paid.
    EXPECT_EQ(Has(PropType::Gold), gold + static_cast<int64_t>(static_cast<float>(row.Rewards[0].Value) * 90.0f));
}

TEST_F(RewardPagesTest, UnderAMinuteOrWithoutAClearedRowBothClaimsRefuseAndTheTimeIsKept) {
    struct Case {
        int Cleared;
        int Seconds;
        const char* Tip;
    };
    // Each case breaks one condition only: 59 seconds with a row available, then ten minutes with
    // no level cleared.
    for (const Case& c : {Case{12, 59, "时间少于1分钟，不可领取"}, Case{0, 600, UIOfflineRewardForm::NoRowTip}}) {
        SCOPED_TRACE(c.Seconds);
        Clear(c.Cleared);
        Role->OfflineTime = c.Seconds;
        ASSERT_NE(Offline(), nullptr);
        if (c.Seconds == 59) EXPECT_EQ(TextOf("m_OfflineTimeTxt"), "00:00:59");
        const int64_t gold = Has(PropType::Gold);
        for (const char* button : {"m_GetRewardBtn", "m_ADGetRewardBtn"}) {
            ASSERT_TRUE(UIDriver::Click(button));
            EXPECT_EQ(Toast(), c.Tip);
        }
        Frames(2);
        // A refusal must not use up the saved time, or a player just short of a minute would lose
        // it.
        EXPECT_EQ(Role->OfflineTime, c.Seconds);
        EXPECT_EQ(Has(PropType::Gold), gold);
        EXPECT_TRUE(UIExtension::HasUIForm(Ui(), UIFormId::UIOfflineRewardForm));
    }
}

TEST_F(RewardPagesTest, AVideoClaimPaysTwiceTheAmountOnceAndALateCallbackFindsNothing) {
    // The controller has to be replaced before the page is opened and its video button is used.
    UseHeldVideo();
    Clear(12);
    Role->OfflineTime = 30 * 60;
    const OfflineRewardConfig& row = AssetRow(AssetRowOf(10));
    // Twice the rate for 30 minutes; half of this value is later used as the plain claim.
    const int64_t perClaim = static_cast<int64_t>(2.0f * static_cast<float>(row.Rewards[0].Value) * 30.0f);
    UIOfflineRewardForm* page = Offline();
    ASSERT_NE(page, nullptr);
    const int64_t gold = Has(PropType::Gold);
    ASSERT_TRUE(UIDriver::Click("m_ADGetRewardBtn"));
    EXPECT_EQ(HeldVideo::Shows, 1);
    EXPECT_TRUE(page->ClaimPending());
    // While the video plays both claims are off.
    UIDriver::Click("m_GetRewardBtn");
    // Calling the handlers directly goes past the state of the buttons, so the handlers themselves
    // have to refuse while a claim is pending.
    page->OnClickGetReward();
    page->OnClickADGetReward();
    EXPECT_EQ(Has(PropType::Gold), gold);
    EXPECT_EQ(HeldVideo::Shows, 1);
    WatchVideo();
    Frames(2);
    // The amount arrives with the callback and not with the click, as the unchanged balance before
    // WatchVideo shows.
    EXPECT_EQ(Has(PropType::Gold), gold + perClaim);
    EXPECT_EQ(Role->OfflineTime, 0);
    EXPECT_EQ(PopupTexts()[0], StaticUtility::LongToString_C(2 * 30 * row.Exp, 3));
    WatchVideo();  // the same reward reported twice
    EXPECT_EQ(Has(PropType::Gold), gold + perClaim);

    // A video started, the page closed and opened again, a plain claim, then the old video ends.
    Role->OfflineTime = 30 * 60;
    // The time is filled again because the paid claim set it to 0.
    page = Offline();
    ASSERT_TRUE(UIDriver::Click("m_ADGetRewardBtn"));
    // Offline() closes the page while its video is still held, so that callback now belongs to a
    // page that is gone. The new page must start with no claim pending.
    page = Offline();
    ASSERT_FALSE(page->ClaimPending());
    ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
    const int64_t afterPlain = Has(PropType::Gold);
    // One video claim plus one plain claim, which is half as much.
    EXPECT_EQ(afterPlain, gold + perClaim + perClaim / 2);
    WatchVideo();
    // The time was spent by the plain claim, and the old callback must neither pay nor change
    // anything.
    EXPECT_EQ(Has(PropType::Gold), afterPlain);

    // A video that did not play (its callback dropped) gives both claims back.
    Role->OfflineTime = 30 * 60;
    page = Offline();
    ASSERT_TRUE(UIDriver::Click("m_ADGetRewardBtn"));
    ASSERT_TRUE(page->ClaimPending());
    // Clearing the callback stands for a video that ends without a reward. Nothing calls the page
    // back, so it has to notice this by itself within the next two frames.
    ADManager::Controller(ADType::Reward)->SetOnADReward(nullptr);
    Frames(2);
    EXPECT_FALSE(page->ClaimPending());
    ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
    // A plain claim going through proves that the time was still there after the failed video.
    EXPECT_EQ(Has(PropType::Gold), afterPlain + perClaim / 2);
}

TEST_F(RewardPagesTest, TheUpgradePanelShowsTheBonusOverThePlainRateAndSellsLevels) {
    Clear(12);
    struct Case {
        int Level;
        const char* Cur;
        const char* Next;
        const char* Cost;
    };
    // Adds the difference to reach exactly 500 diamonds whatever the role started with. That is
    // less than the lowest price, 1000, so each case below is refused.
    Role->UpdatePropCount(PropType::Diamond, 500 - Has(PropType::Diamond), false, false);
    // The panel shows what a level adds to the plain rate: +0% is a factor of 1, +100% a factor of
    // 2. Level 8 is the last one that still has a next level to show.
    for (const Case& c : {Case{0, "+0%", "+100%", "<color=#B2FF5E>500</color>/1000"}, Case{1, "+100%", "+200%", "<color=#B2FF5E>500</color>/2200"},
                          Case{8, "+1400%", "+2400%", "<color=#B2FF5E>500</color>/27000"}}) {
        SCOPED_TRACE(c.Level);
        Role->OfflineLevel = c.Level;
        UIOfflineRewardForm* page = Offline();
        ASSERT_NE(page, nullptr);
        page->OnClickOpenUpgrade();
        EXPECT_TRUE(Shown("m_RewardPageObj"));
        EXPECT_EQ(TextOf("m_CurLevelTxt"), c.Cur);
        EXPECT_EQ(TextOf("m_NextLevelTxt"), c.Next);
        EXPECT_EQ(TextOf("m_NeedDiamondTxt"), c.Cost);
        page->OnClickUpgrade();
        EXPECT_EQ(Toast(), "道具数量不足");
        // A refused purchase leaves the level as it was.
        EXPECT_EQ(Role->OfflineLevel, c.Level);
    }
    Role->OfflineLevel = 0;
    // 500 + 5000 is 5500, and the first upgrade costs 1000, which leaves the 4500 checked below.
    Role->UpdatePropCount(PropType::Diamond, 5000, false, false);
    UIOfflineRewardForm* page = Offline();
    page->OnClickOpenUpgrade();
    page->OnClickUpgrade();
    EXPECT_EQ(Role->OfflineLevel, 1);
    EXPECT_EQ(Has(PropType::Diamond), 4500);
    EXPECT_EQ(TextOf("m_CurLevelTxt"), "+100%");
    // The rate line on the page behind the panel is refreshed by the purchase as well: +100% reads
    // as x2.
    EXPECT_EQ(TextOf("m_OfflineTxt"), "每分钟可得:(<color=red>离线奖励 x2</color>)");

    // Level 9 is the top, so the panel does not open and a tip is shown instead.
    Role->OfflineLevel = 9;
    page = Offline();
    page->OnClickOpenUpgrade();
    EXPECT_EQ(Toast(), "已是最大值");
    EXPECT_FALSE(Shown("m_RewardPageObj"));
}

// ---- Sign-in ----

TEST_F(RewardPagesTest, SignInDaysBeforeTodayReadAsClaimedAndTodayIsClaimedOnce) {
    // Day 3 is today and not yet claimed, which puts a past, a current and a future day on the
    // page at once.
    Role->RewardData->SignInDay = 3;
    Role->RewardData->SignInReward = false;
    auto* page = OpenForm<UIDailyBonusForm>(UIFormId::UIDailyBonusForm);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->Items().size(), 4u);
    // Gives three flags for a day: clickable, flashing, marked as claimed. Item nodes count from
    // 0, so day 3 is m_Item2.
    auto state = [&](int day) {
        const std::string item = Platform::Format("m_Item{0}", day - 1);
        return std::tuple{UIDriver::Find(item)->GetComponent<Platform::Button>()->Interactable(), Shown((item + "/m_FlashObj").c_str()),
                          Shown((item + "/m_RewardObj").c_str())};
    };
    // No claim was recorded for day 1; it reads as claimed only because it lies before SignInDay.
    EXPECT_EQ(state(1), std::tuple(false, false, true));
    EXPECT_EQ(state(3), std::tuple(true, true, false));
    EXPECT_EQ(state(4), std::tuple(false, false, false));
    // The items have a child of the same name, so the full path is needed to reach the page's own
    // mark.
    EXPECT_FALSE(Shown("UIDailyBonusForm/Panel/m_RewardObj"));

    // The config index counts from 0 like the items: 2 is day 3.
    const SignInRewardConfig& day3 = *Asset.GetSignInConfig(2);
    const int64_t before = Has(day3.Type);
    ASSERT_TRUE(UIDriver::Click("m_Item2"));
    Frames(2);
    EXPECT_EQ(Has(day3.Type), before + day3.Number);
    EXPECT_TRUE(Role->RewardData->SignInReward);
    EXPECT_EQ(state(3), std::tuple(false, false, true));
    EXPECT_TRUE(Shown("UIDailyBonusForm/Panel/m_RewardObj"));
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{StaticUtility::LongToString_C(day3.Number, 3)});
    // Called directly, past the disabled button, to show that the handler also refuses a second
    // claim.
    page->Items()[2]->OnClickReward();
    EXPECT_EQ(Has(day3.Type), before + day3.Number);

    // A day beyond the asset's entries offers nothing.
    CloseForm(UIFormId::UIDailyBonusForm);
    // One past the last entry. Every visible item must then be disabled, or a click would ask for
    // a reward that has no config.
    Role->RewardData->SignInDay = static_cast<int>(Asset.m_SignInConfigData.size()) + 1;
    Role->RewardData->SignInReward = false;
    page = OpenForm<UIDailyBonusForm>(UIFormId::UIDailyBonusForm);
    for (DailyViewItem* item : page->Items())
        EXPECT_FALSE(item->Node().ActiveInHierarchy() && item->Node().GetComponent<Platform::Button>()->Interactable()) << item->Day();
}

// ---- Challenge rewards ----

TEST_F(RewardPagesTest, ChallengeRewardsOpenOnClearAndVideoOnesFrom250Videos) {
    // Levels 5 and 10 count as cleared and 15 does not, so both open and locked rows are on the
    // page.
    Clear(10);
    struct Case {
        int Ads;
        RewardType Free5, Ad5, Free15;
    };
    // The counts lie on either side of the limit. At 249 the free reward of a cleared level is
    // open while its video reward is locked; at 250 both are open. Level 15 stays locked, since
    // the number of videos does not replace clearing it.
    for (const Case& c : {Case{249, RewardType::Unlock, RewardType::Lock, RewardType::Lock},
                          Case{250, RewardType::Unlock, RewardType::Unlock, RewardType::Lock}}) {
        SCOPED_TRACE(c.Ads);
        Role->ADNumber = c.Ads;
        auto* page = OpenForm<UIChallengeRewardForm>(UIFormId::UIChallengeRewardForm);
        ASSERT_NE(page, nullptr);
        // Level 10 equals the cleared level and so is not below it, which leaves level 5 at index
        // 0.
        EXPECT_EQ(page->FocusedRow(), 0);  // the last row below the cleared level
        EXPECT_EQ(Shown("m_ADObj"), c.Ads < 250);
        EXPECT_EQ(Shown("m_HightObj"), c.Ads >= 250);
        // The counter text is checked only while the video panel is showing it.
        if (c.Ads < 250) EXPECT_EQ(TextOf("m_ADPropgressTxt"), "<color=red>249</color>/250自动解锁");
        auto entry = [](const char* path) { return UIDriver::Find(path)->GetComponent<ChallengeRewardViewItem>(); };
        EXPECT_EQ(entry("RewardItem_5/FreeItem")->State(), c.Free5);
        EXPECT_EQ(entry("RewardItem_5/ADItem")->State(), c.Ad5);
        EXPECT_EQ(entry("RewardItem_15/FreeItem")->State(), c.Free15);
        EXPECT_EQ(Shown("RewardItem_5/FreeItem/m_FlashObj"), true);
        EXPECT_EQ(TextOf("RewardItem_5/m_LevelTxt"), "关卡5");
        // Closed so that the next case opens the page anew with its own video count.
        CloseForm(UIFormId::UIChallengeRewardForm);
    }

    // ADNumber is still 250 from the last case, so only the uncleared level keeps the entries of
    // row 15 locked.
    OpenForm<UIChallengeRewardForm>(UIFormId::UIChallengeRewardForm);
    const int64_t diamonds = Has(PropType::Diamond);
    ASSERT_TRUE(UIDriver::Click("RewardItem_5/FreeItem"));
    Frames(2);
    EXPECT_EQ(Has(PropType::Diamond), diamonds + 25);
    EXPECT_EQ(UIDriver::Find("RewardItem_5/FreeItem")->GetComponent<ChallengeRewardViewItem>()->State(), RewardType::Claimed);
    EXPECT_TRUE(Shown("RewardItem_5/FreeItem/m_RewardObj"));
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"25"});
    // A claimed or locked entry opens the prop's details and grants nothing.
    for (const char* path : {"RewardItem_5/FreeItem", "RewardItem_15/ADItem"}) {
        // Both forms are closed first, so the details form found afterwards can only come from
        // this entry.
        CloseForm(UIFormId::UIEquipInforForm);
        UIExtension::CloseUIForm(Ui(), UIFormId::UIRewardForm);
        Frames(2);
        UIDriver::Find(path)->GetComponent<ChallengeRewardViewItem>()->OnClickReward();
        Frames(2);
        EXPECT_TRUE(UIExtension::HasUIForm(Ui(), UIFormId::UIEquipInforForm)) << path;
    }
    EXPECT_EQ(Has(PropType::Diamond), diamonds + 25);
    // The claimed level is recorded once, and the further click on the same entry did not add it
    // again.
    EXPECT_EQ(Role->RewardData->ChallengeReward, std::vector<int32_t>{5});
}

// ---- Month card ----

TEST_F(RewardPagesTest, TheMonthCardPaysItsDiamondsOncePerAccountAndTheRestOncePerRole) {
    // The page unlocks through remaining days, so they are granted before it is opened.
    GameData::AddMonthRewardDay(30);
    const int64_t diamonds = Has(PropType::Diamond);
    const int64_t gold = Has(PropType::Gold);
    auto* page = OpenForm<UIMonthRewardForm>(UIFormId::UIMonthRewardForm);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown("m_LockTip"));
    EXPECT_EQ(TextOf("m_UnlockTipTxt"), "领取");
    EXPECT_EQ(TextOf("m_LeftDayTxt"), "剩余:<color=#B2FF5E>30天</color>");
    ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
    Frames(2);
    EXPECT_EQ(Has(PropType::Diamond), diamonds + 100);
    EXPECT_EQ(Has(PropType::Gold), gold + 200000);
    // The first claim of the day shows every entry of the month reward data, diamonds included.
    EXPECT_EQ(PopupTexts().size(), Constant::Play::MonthRewardData.size());
    EXPECT_EQ(TextOf("m_UnlockTipTxt"), "明日再来");
    // Each reward gets its own taken mark, which is what the second role's page is compared with.
    for (Platform::UINode* tip : page->RewardTips()) EXPECT_TRUE(tip->ActiveSelf());
    UIExtension::CloseUIForm(Ui(), UIFormId::UIRewardForm);
    CloseForm(UIFormId::UIMonthRewardForm);

    // A second role the same day: everything but the diamonds.
    std::shared_ptr<RoleData> second = RoleData::CreateRole(RoleCareer::Archer, Platform::DateTime::Now());
    ASSERT_TRUE(second);
    // Pages work on the role set here, so this switches the player to the second one.
    PlayerData::RoleData = second;
    const int64_t secondGold = second->GetPropCount(PropType::Gold);
    page = OpenForm<UIMonthRewardForm>(UIFormId::UIMonthRewardForm);
    // Index 0 is the diamond entry: already taken for the account, while the next one is still
    // open for this role.
    EXPECT_TRUE(page->RewardTips()[0]->ActiveSelf());
    EXPECT_FALSE(page->RewardTips()[1]->ActiveSelf());
    ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
    Frames(2);
    // The second role shows the first role's diamond balance, so diamonds are shared by the
    // account and gold is not. The total has not grown with this claim.
    EXPECT_EQ(second->GetPropCount(PropType::Diamond), diamonds + 100);
    EXPECT_EQ(second->GetPropCount(PropType::Gold), secondGold + 200000);
    // One entry fewer, as the popup lists only what was really paid.
    EXPECT_EQ(PopupTexts().size(), Constant::Play::MonthRewardData.size() - 1);
    UIExtension::CloseUIForm(Ui(), UIFormId::UIRewardForm);
    CloseForm(UIFormId::UIMonthRewardForm);

    // The first role again: taken for today.
    PlayerData::RoleData = Role;
    OpenForm<UIMonthRewardForm>(UIFormId::UIMonthRewardForm);
    // The taken state is kept with each role, so switching back does not open the claim again.
    EXPECT_FALSE(UIDriver::Find("m_GetRewardBtn")->GetComponent<Platform::Button>()->Interactable());
    EXPECT_EQ(TextOf("m_UnlockTipTxt"), "明日再来");
    UIDriver::Click("m_GetRewardBtn");
    EXPECT_EQ(Has(PropType::Gold), gold + 200000);
}

TEST_F(RewardPagesTest, WithoutMonthCardDaysThePageShowsTheLockTipAndNoClaimButton) {
    // The rest of the test depends on the fresh data holding no card days.
    ASSERT_EQ(GameData::GetMonthRewardDay(), 0);
    auto* page = OpenForm<UIMonthRewardForm>(UIFormId::UIMonthRewardForm);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown("m_LockTip"));
    EXPECT_FALSE(Shown("m_GetRewardBtn")) << "a blank button with nothing to claim";
    // Disabled as well as hidden, so neither state alone decides whether it can be pressed.
    EXPECT_FALSE(UIDriver::Find("m_GetRewardBtn")->GetComponent<Platform::Button>()->Interactable());
    EXPECT_EQ(TextOf("m_UnlockTipTxt"), "");
    EXPECT_EQ(TextOf("m_LeftDayTxt"), "");
    const int64_t gold = Has(PropType::Gold);
    // Runs the handler although the button is hidden; without card days it must not pay.
    page->OnClickGetReward();
    EXPECT_EQ(Has(PropType::Gold), gold);
}

// The card is sold only where a store is set: with none (or the shipped placeholder) no button
// leads to a dead address.
TEST_F(RewardPagesTest, TheMonthCardStoreButtonShowsOnlyWithARealStore) {
    // Without a store the lock line says how the card is had instead (gift codes grant its days).
    struct Case {
        const char* Config;
        bool Shown;
        const char* LockLine;
    };
    // The address in the second case is treated like no store at all, so button and text match the
    // empty config. Only the third case shows the button and drops the hint about gift codes.
    for (const Case& c : {Case{"{}", false, "尚未开通月卡，可用礼包码开通"},
                          Case{R"({"Links": {"MonthCardStore": "https://emberhold.example/monthcard"}})", false,
                               "尚未开通月卡，可用礼包码开通"},
                          Case{R"({"Links": {"MonthCardStore": "https://shop.test/card"}})", true, "尚未开通月卡"}}) {
        SCOPED_TRACE(c.Config);
        // Loaded before the page opens, as the button and the lock line are checked right after
        // opening.
        Platform::AppConfig::Instance().LoadText(c.Config);
        OpenForm<UIMonthRewardForm>(UIFormId::UIMonthRewardForm);
        EXPECT_EQ(Shown("m_GoVorlixBtn"), c.Shown);
        EXPECT_EQ(TextOf("m_LockTip/Label"), c.LockLine);
        CloseForm(UIFormId::UIMonthRewardForm);
    }
    // The configuration is shared by the whole process, so the store set above must not stay for
    // later tests.
    Platform::AppConfig::Instance().Reset();
}

// Headless screenshots of every page, for the eye.
TEST_F(RewardPagesTest, ScreenshotsOfThePages) {
    const std::filesystem::path dir = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    // Put behind the pages so that the pictures do not depend on an empty background.
    AddBackdrop(Platform::Color(0.18f, 0.22f, 0.2f, 1.0f));
    auto shot = [&](const char* name) {
        // Gives the page thirty frames to settle before the picture is taken.
        Frames(30);
        EXPECT_TRUE(UIDriver::Screenshot((dir / name).string())) << name;
    };
    Clear(35);
    Role->OfflineTimeLimite = 3 * 3600;
    // 2:12:34, which is below the three-hour cap and so shown in full.
    Role->OfflineTime = 2 * 3600 + 754;
    // One task claimed and one ready to claim, so that the picture contains both looks.
    Role->DungeonRewardData.insert_or_assign(10, RewardType::Claimed);
    Role->DungeonRewardData.insert_or_assign(30, RewardType::Unlock);
    // Makes sure the upgrade panel is pictured with at least the price of the first level at hand.
    Role->UpdatePropCount(PropType::Diamond, 1500, false, false);
    UIOfflineRewardForm* offline = Offline();
    ASSERT_NE(offline, nullptr);
    shot("offline_reward.png");
    offline->OnClickOpenUpgrade();
    shot("offline_reward_upgrade.png");
    // Clears the offline page and its panel from the screen; the tip form goes with them and is
    // opened again.
    Platform::UIFormManager::Instance().CloseAllLoadedUIForms();
    UIExtension::OpenUIForm(Ui(), UIFormId::UITipForm);

    Role->RewardData->SignInDay = 4;
    OpenForm<UIDailyBonusForm>(UIFormId::UIDailyBonusForm);
    shot("sign_in.png");
    CloseForm(UIFormId::UIDailyBonusForm);

    // Below 250, so the page is drawn with its video counter and locked video rewards, next to one
    // free reward already claimed.
    Role->ADNumber = 120;
    Role->RewardData->ChallengeReward = {5};
    OpenForm<UIChallengeRewardForm>(UIFormId::UIChallengeRewardForm);
    shot("challenge_reward.png");
    CloseForm(UIFormId::UIChallengeRewardForm);

    // The locked picture has to come first, because the days added after it unlock the card.
    OpenForm<UIMonthRewardForm>(UIFormId::UIMonthRewardForm);
    shot("month_card_locked.png");
    CloseForm(UIFormId::UIMonthRewardForm);
    GameData::AddMonthRewardDay(30);
    OpenForm<UIMonthRewardForm>(UIFormId::UIMonthRewardForm);
    shot("month_card.png");
    // Checked once at the end, so it covers all the pages drawn above: a picture missing on any of
    // them would have left this message in the log.
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
