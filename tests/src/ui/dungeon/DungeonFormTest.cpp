// The dungeon, boss and tower entries on a fresh data folder: the rows shown by the role's
// progress, the start requests handed to the menu procedure, the level details and the reward boxes.
#include <gtest/gtest.h>

#include "tests/src/ui/menu/MenuFixture.h"

#include "src/ui/dungeon/UIBossForm.h"
#include "src/ui/dungeon/UIDungeonForm.h"

namespace GameLogic::MenuTest {
namespace {

using Platform::UIDriver;

// Opens the dungeon, boss and tower forms on a role whose progress is set beforehand, then acts on
// rows as a player would: scroll to a level, choose it, press its reward box or start it. The
// helpers turn levels into list positions and reach into the row that currently shows a level.
// Outcomes are read from the row's child nodes, from the role's reward states, props and backpack,
// and from the start request left with the menu procedure. Role data and replaced tables have to
// be in place before the form opens.
class DungeonFormTest : public MenuFixture {
protected:
    // Progress and last choice are written first because the form takes its selected level and its
    // number of rows from the role when it opens.
    UIDungeonForm* OpenDungeons(int cleared, int lastSelected) {
        Clear(cleared);
        Role->LastSelectDungeonLevel = lastSelected;
        return OpenForm<UIDungeonForm>(UIFormId::UIDungeonForm);
    }
    // Bosses keep their own progress and last choice on the role, apart from the dungeon levels.
    UIBossForm* OpenBosses(int cleared, int lastSelected) {
        Role->BossLevel = cleared;
        Role->LastSelectBossLevel = lastSelected;
        return OpenForm<UIBossForm>(UIFormId::UIBossForm);
    }
    // The shown row of a level (scrolled into view).
    template <class Item>
    static Item* RowOf(Platform::RecycledList& list, int level) {
        // Levels count from 1 and list positions from 0, so level 20 sits at index 19. The refresh
        // binds the shown rows again, which makes changes to the role since the last binding
        // visible. The result is null if the level isn't shown. Rows are recycled, so a pointer
        // kept across a scroll may come to show another level; fetch it again.
        list.MovePanelToItemIndex(level - 1);
        list.RefreshAllShownItem();
        Platform::UINode* node = list.ShownItemByIndex(level - 1);
        return node ? node->GetComponent<Item>() : nullptr;
    }
    static void Choose(Platform::UIComponent* item) {
        // A fatal check in a helper leaves only the helper, so the calling test goes on after a
        // missing row.
        ASSERT_NE(item, nullptr);
        item->Node().GetComponent<Platform::Toggle>()->SetIsOn(true);
    }
    static Platform::UINode* Child(Platform::UIComponent* item, const char* name) { return item->Node().FindDeep(name); }
    static std::string TextOf(Platform::UIComponent* item, const char* name) {
        // Both the item and the named child must exist, as nothing is checked before they are
        // used.
        return Child(item, name)->GetComponent<Platform::Text>()->GetText();
    }
    static void ClickReward(Platform::UIComponent* item) {
        // The button is reached through its row and not by a search over the whole UI, because the
        // rows share the same child names.
        Child(item, "m_RwardBgImg")->GetComponent<Platform::Button>()->Press();
    }
    int64_t Props(PropType type) const { return Role->GetPropCount(type); }
};

TEST_F(DungeonFormTest, TwentyClearedLevelsShowThirtyOneRowsWithTheNextOneNewAndTheRestLocked) {
    UIDungeonForm* form = OpenDungeons(20, 20);
    ASSERT_NE(form, nullptr);
    Platform::RecycledList& list = *form->ListView();
    // The list runs eleven rows past the cleared levels: 20 + 11 = 31.
    EXPECT_EQ(list.ItemCount(), 31);
    EXPECT_EQ(form->DungeonLevel(), 20);

    auto* cleared = RowOf<DungeonItem>(list, 20);
    ASSERT_NE(cleared, nullptr);
    EXPECT_TRUE(cleared->Node().GetComponent<Platform::Toggle>()->IsOn());
    EXPECT_EQ(TextOf(cleared, "m_LevelTxt"), "关卡20");
    // The time is set after the form has opened, so the row is fetched again to be bound anew. 125
    // seconds are 2 minutes and 5 seconds.
    Role->DungeonBestPassTime = 125;
    cleared = RowOf<DungeonItem>(list, 20);
    EXPECT_EQ(TextOf(cleared, "m_ScoreTxt"), "最佳：2分5秒");

    auto* next = RowOf<DungeonItem>(list, 21);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Child(next, "m_NewObj")->ActiveSelf());
    EXPECT_FALSE(Child(next, "m_LockObj")->ActiveSelf());
    // The best time now on the role belongs to cleared level 20; the new level 21 shows none.
    EXPECT_EQ(TextOf(next, "m_ScoreTxt"), "");

    auto* locked = RowOf<DungeonItem>(list, 22);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(Child(locked, "m_LockObj")->ActiveSelf());
    // A locked row can still be selected, and its details are shown; what it loses is the start
    // button, which comes back with the next open level.
    Choose(locked);
    EXPECT_EQ(form->DungeonLevel(), 22);
    EXPECT_FALSE(UIDriver::IsVisible("m_StartGameObj"));
    Choose(RowOf<DungeonItem>(list, 21));
    EXPECT_TRUE(UIDriver::IsVisible("m_StartGameObj"));
}

TEST_F(DungeonFormTest, StartingAClassicalLevelHandsItsRowAndLevelToTheMenuProcedure) {
    UIDungeonForm* form = OpenDungeons(20, 20);
    ASSERT_NE(form, nullptr);
    Choose(RowOf<DungeonItem>(*form->ListView(), 21));
    ASSERT_TRUE(UIDriver::Click("m_StartGameObj"));
    // Inside the table the row id and the game level are the same number. They part for levels
    // beyond the table and for bosses, as the boss and tower tests show.
    EXPECT_EQ(Started(), (StartRequest{21, 21, "GameLogic.GameBase"}));
    EXPECT_EQ(Role->LastSelectDungeonLevel, 21);
    EXPECT_FALSE(Ui().HasUIForm("UIDungeonForm"));

    // The locked instance serves the next opening, which follows the role's last choice.
    form->ListView()->MovePanelToItemIndex(0);
    // The list was scrolled to the top just before, so level 21 is in view at the end only if the
    // opening itself scrolls to the role's choice.
    UIDungeonForm* again = OpenDungeons(21, 21);
    EXPECT_EQ(again, form);
    // One more cleared level adds one more row: 21 + 11 = 32.
    EXPECT_EQ(again->ListView()->ItemCount(), 32);
    EXPECT_EQ(again->DungeonLevel(), 21);
    EXPECT_NE(again->ListView()->ShownItemByIndex(20), nullptr);
}

TEST_F(DungeonFormTest, LevelsBeyondTheTableUseItsLastRowNamedByTheirPositionBeyondIt) {
    UIDungeonForm* form = OpenDungeons(670, 185);
    ASSERT_NE(form, nullptr);
    // 670 + 11 would be 681, so the cap is what decides here.
    EXPECT_EQ(form->ListView()->ItemCount(), 679);  // capped
    ASSERT_NE(form->SelectDungeon(), nullptr);
    EXPECT_EQ(form->SelectDungeon()->Id, 180);
    struct Case {
        int Level;
        const char* Name;
        const char* Icon;
    };
    // The name counts from the last row's own level: 185 - 180 + 1 = 6. The icon follows the
    // parity of the level, coins on even ones and gem debris on odd ones, in step with the
    // material rewards granted below.
    const Case cases[] = {{180, "深渊1层", "itemIcon_CoinBox"},
                          {185, "深渊6层", "ItemIcon_GemDebrisBox"},
                          {186, "深渊7层", "itemIcon_CoinBox"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        auto* row = RowOf<DungeonItem>(*form->ListView(), c.Level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Config()->Id, 180);
        EXPECT_EQ(TextOf(row, "m_LevelTxt"), c.Name);
        EXPECT_EQ(Child(row, "m_RewardIcon")->GetComponent<Platform::UIImage>()->SpriteName(), c.Icon);
    }
    // The last level always shows the best time.
    auto* last = RowOf<DungeonItem>(*form->ListView(), 679);
    ASSERT_NE(last, nullptr);
    // Level 679 lies well beyond the 670 cleared ones and still shows a time, here zero because
    // the role has no best time yet.
    EXPECT_EQ(TextOf(last, "m_ScoreTxt"), "最佳：0分0秒");
}

TEST_F(DungeonFormTest, TheTimeLimitLineNamesTheLevelRulesInTheColourOfTheLastOne) {
    std::vector<Json> rows = LevelRows();
    // Row 0 belongs to level 1, so level 1 gets both rules, level 2 only the ban on dying and
    // level 3 none. The three choices below walk through these cases.
    rows[0]["Rebirth"] = false;
    rows[0]["ChangeEquip"] = false;
    rows[1]["Rebirth"] = false;
    // The table is swapped before the form opens, so its rows are bound to the changed data from
    // the start.
    ConfigSystem::Instance().Tables().SetDRBattleLevelTable(FormTest::MakeTable<DRBattleLevelTable>(rows));
    UIDungeonForm* form = OpenDungeons(5, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(UIDriver::GetText("m_TipTxt0"), "+10%经验，+20%金币");
    EXPECT_EQ(UIDriver::GetText("m_TipTxt1"), "限时5分钟,角色不能阵亡,禁止更换装备技能");
    // Read anew on each call, since the same label is recoloured with each choice.
    auto tint = [] { return UIDriver::Find("m_TipTxt1")->GetComponent<Platform::Text>()->Tint; };
    EXPECT_EQ(tint(), Platform::Color(210 / 255.0f, 42 / 255.0f, 56 / 255.0f, 1.0f));
    EXPECT_EQ(UIDriver::GetText("m_TipTxt2"), "小心埋伏");

    Choose(RowOf<DungeonItem>(*form->ListView(), 2));
    EXPECT_EQ(UIDriver::GetText("m_TipTxt1"), "限时5分钟,角色不能阵亡");
    EXPECT_EQ(tint(), Platform::Color(247 / 255.0f, 88 / 255.0f, 38 / 255.0f, 1.0f));
    Choose(RowOf<DungeonItem>(*form->ListView(), 3));
    EXPECT_EQ(UIDriver::GetText("m_TipTxt1"), "限时5分钟");
    EXPECT_EQ(tint(), Platform::Color(246 / 255.0f, 225 / 255.0f, 156 / 255.0f, 1.0f));
}

TEST_F(DungeonFormTest, ALockedBoxOnlyShowsItsRewardInTheBubble) {
    std::vector<Json> rows = LevelRows();
    // Level 2 now gives an epic item and level 3 a suit piece, while level 1 keeps the fixture's
    // legend reward. Level 190 is past the table and gives materials, so the four cases cover the
    // four texts.
    rows[1]["RewardQuality"] = "Epic";
    rows[2]["IsSuit"] = 1.0;
    ConfigSystem::Instance().Tables().SetDRBattleLevelTable(FormTest::MakeTable<DRBattleLevelTable>(rows));
    UIDungeonForm* form = OpenDungeons(200, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(UIDriver::IsVisible("m_RewardTipObj"));
    const std::pair<int, const char*> cases[] = {
        {1, "随机传说装备"}, {2, "随机史诗装备"}, {3, "随机套装装备"}, {190, "道具材料"}};
    for (const auto& [level, tip] : cases) {
        SCOPED_TRACE(level);
        auto* row = RowOf<DungeonItem>(*form->ListView(), level);
        ASSERT_NE(row, nullptr);
        ClickReward(row);
        EXPECT_TRUE(UIDriver::IsVisible("m_RewardTipObj"));
        EXPECT_EQ(UIDriver::GetText("m_RewardTipTxt"), tip);
        // Both centres are taken after the click because fetching the row may have scrolled the
        // list. The bubble keeps the box's X and stands 150 units further along Y, so it has to be
        // placed anew for each box.
        Platform::Vector2 box = Child(row, "m_RewardFleshTrans")->ScreenCenter();
        Platform::Vector2 bubble = UIDriver::Find("m_RewardTipObj")->ScreenCenter();
        EXPECT_NEAR(bubble.X, box.X, 0.5f);
        EXPECT_NEAR(bubble.Y, box.Y + 150.0f, 0.5f);
    }
    // Four clicks on locked boxes have left the backpack empty and opened no reward form.
    EXPECT_TRUE(Role->EquipData->BackpackItems.empty());
    EXPECT_FALSE(Requested("UIRewardForm"));
}

TEST_F(DungeonFormTest, AClaimableEquipmentBoxIsClaimedOnlyOnceItsItemIsInTheBackpack) {
    std::vector<Json> rows = LevelRows();
    rows[2]["RewardQuality"] = "None";  // a random legend suit piece
    ConfigSystem::Instance().Tables().SetDRBattleLevelTable(FormTest::MakeTable<DRBattleLevelTable>(rows));
    // Unlock is the claimable state. The role holds it per level, and a claim moves it on to
    // Claimed.
    Role->UpdateDungeonRewardType(3, RewardType::Unlock);
    // 110 items fill the backpack to its capacity, so one more has no room.
    for (int i = 0; i < 110; ++i) Role->EquipData->BackpackItems.push_back(std::make_shared<EquipData::EquipItemData>());
    UIDungeonForm* form = OpenDungeons(5, 3);
    ASSERT_NE(form, nullptr);
    auto* row = RowOf<DungeonItem>(*form->ListView(), 3);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Child(row, "m_RewardFleshTrans")->ActiveSelf());  // spinning while claimable
    Frames(30);
    // The light behind the box turns towards negative angles, past -40 degrees within 30 frames.
    EXPECT_LT(Child(row, "m_RewardFleshTrans")->LocalRotation, -40.0f);

    // A full backpack refuses the item: the box stays claimable and nothing opens.
    ClickReward(row);
    Frames(2);
    EXPECT_EQ(Role->GetDungeonRewardType(3), RewardType::Unlock);
    EXPECT_EQ(Role->EquipData->BackpackItems.size(), 110u);
    EXPECT_FALSE(Requested("UIRewardForm"));

    Role->EquipData->BackpackItems.clear();
    // The same row pointer still serves, as the list hasn't been scrolled since it was fetched.
    ClickReward(row);
    Frames(2);
    // The state changes together with the arrival of the item. If it changed on the refused click
    // above, the reward would be lost to the player.
    EXPECT_EQ(Role->GetDungeonRewardType(3), RewardType::Claimed);
    ASSERT_EQ(Role->EquipData->BackpackItems.size(), 1u);
    const auto& item = *Role->EquipData->BackpackItems.front();
    EXPECT_EQ(item.EquipId, 302);
    EXPECT_EQ(item.Quality, EquipQuality::Legend);
    EXPECT_EQ(item.EquipLevel, 12);
    EXPECT_TRUE(Requested("UIRewardForm"));
    EXPECT_FALSE(Child(row, "m_RewardFleshTrans")->ActiveSelf());
    EXPECT_TRUE(Child(row, "m_ClaimedObj")->ActiveSelf());
}

TEST_F(DungeonFormTest, MaterialBoxesAlternateBetweenGemDebrisAndGold) {
    Role->UpdateDungeonRewardType(181, RewardType::Unlock);
    Role->UpdateDungeonRewardType(182, RewardType::Unlock);
    UIDungeonForm* form = OpenDungeons(200, 181);
    ASSERT_NE(form, nullptr);
    ClickReward(RowOf<DungeonItem>(*form->ListView(), 181));
    EXPECT_EQ(Props(PropType::GemDebris), 3000);
    EXPECT_EQ(Role->GetDungeonRewardType(181), RewardType::Claimed);
    // The reward form gets its frames to open and is then closed, so that the next claim starts
    // without it.
    Frames(2);
    CloseForm(UIFormId::UIRewardForm);
    ClickReward(RowOf<DungeonItem>(*form->ListView(), 182));
    EXPECT_EQ(Props(PropType::Gold), 500000);
    EXPECT_EQ(Role->GetDungeonRewardType(182), RewardType::Claimed);
    // Claimed boxes only show the bubble.
    ClickReward(RowOf<DungeonItem>(*form->ListView(), 182));
    // The second click on box 182 must not pay again: the gold stays at 500000.
    EXPECT_EQ(Props(PropType::Gold), 500000);
}

TEST_F(DungeonFormTest, ABossLevelStartsTheBossRowAsGameLevelLevelPlus179) {
    UIBossForm* form = OpenBosses(4, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ListView()->ItemCount(), 12);
    auto* row = RowOf<BossDungeonItem>(*form->ListView(), 5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row, "m_LevelTxt"), "难度5");
    // A row is found by its level, whichever recycled node shows it.
    EXPECT_EQ(UIDriver::Find("Content/BossDungeonItem_5"), &row->Node());
    // With four bosses cleared, level 5 is the new one and level 6 is already locked.
    EXPECT_TRUE(Child(row, "m_NewObj")->ActiveSelf());
    EXPECT_TRUE(Child(RowOf<BossDungeonItem>(*form->ListView(), 6), "m_LockObj")->ActiveSelf());
    // The locked level is chosen first so that the return to level 5 also has to bring the start
    // button back.
    Choose(RowOf<BossDungeonItem>(*form->ListView(), 6));
    EXPECT_FALSE(UIDriver::IsVisible("m_StartGameObj"));
    Choose(RowOf<BossDungeonItem>(*form->ListView(), 5));
    ASSERT_TRUE(UIDriver::Click("m_StartGameObj"));
    // The boss row is 180 and the game level is 5 + 179 = 184.
    EXPECT_EQ(Started(), (StartRequest{180, 184, "GameLogic.BossGame"}));
    EXPECT_EQ(Role->LastSelectBossLevel, 5);
}

TEST_F(DungeonFormTest, BossBoxesGrantGodStonesOnOddLevelsAndCraftStonesOnEvenOnes) {
    // Boss boxes keep their states in a map of their own, keyed by boss level; a level with no
    // entry counts as locked.
    Role->BossRewardData.insert_or_assign(3, RewardType::Unlock);
    Role->BossRewardData.insert_or_assign(4, RewardType::Unlock);
    UIBossForm* form = OpenBosses(4, 3);
    ASSERT_NE(form, nullptr);
    ClickReward(RowOf<BossDungeonItem>(*form->ListView(), 3));
    EXPECT_EQ(Props(PropType::GodStone), 100);
    EXPECT_EQ(Role->BossRewardData.at(3), RewardType::Claimed);
    Frames(2);
    EXPECT_TRUE(Requested("UIRewardForm"));
    CloseForm(UIFormId::UIRewardForm);
    ClickReward(RowOf<BossDungeonItem>(*form->ListView(), 4));
    EXPECT_EQ(Props(PropType::CraftStone), 300);
    EXPECT_EQ(Role->BossRewardData.at(4), RewardType::Claimed);
    // A level without a state is locked: the bubble only.
    ClickReward(RowOf<BossDungeonItem>(*form->ListView(), 5));
    EXPECT_EQ(UIDriver::GetText("m_RewardTipTxt"), "道具材料");
    // Level 5 is odd and would pay god stones, so the unchanged 100 shows that the click granted
    // nothing.
    EXPECT_EQ(Props(PropType::GodStone), 100);
}

TEST_F(DungeonFormTest, TheTowerEntryTakesThePendingAltarLevelOnce) {
    // The pending level is static and not part of the role, so it can be set before any form
    // exists.
    GameBase::AltarDungeonLevel = 200;
    ASSERT_NE(OpenForm<UITowerForm>(UIFormId::UITowerForm), nullptr);
    ASSERT_TRUE(UIDriver::Click("m_StartBtn"));
    // Level 200 is beyond the table: the request carries the last row, 180, beside the real level.
    EXPECT_EQ(Started(), (StartRequest{180, 200, "GameLogic.TowerGame"}));
    // Starting resets the pending level to 0, so the same altar level can't be started twice from
    // one offer.
    EXPECT_EQ(GameBase::AltarDungeonLevel, 0);
    EXPECT_FALSE(Ui().HasUIForm("UITowerForm"));
}

}  // namespace
}  // namespace GameLogic::MenuTest

namespace GameLogic::MenuTest {
namespace {

// The menu and the dungeon list as a player sees them, written to the build folder; every sprite
// the layouts and rows name exists.
TEST_F(DungeonFormTest, TheMenuAndTheDungeonListRenderWithTheirOwnSprites) {
    GameBase::AltarDungeonLevel = 40;
    // One claimable and one claimed box lie close to the selected level 36, so that the picture
    // can show both states.
    Role->UpdateDungeonRewardType(38, RewardType::Unlock);
    Role->UpdateDungeonRewardType(37, RewardType::Claimed);
    Role->DungeonBestPassTime = 97;
    // The red dots are raised before the menu opens so that they are already in its picture.
    RedDotManager::Singleton().SetRedDotUnitResult(RedDotUnit::PETFOLLOW, 1);
    RedDotManager::Singleton().SetRedDotUnitResult(RedDotUnit::DAILYBONUS, 1);
    Clear(40);
    ASSERT_NE(OpenForm<UGuiForm>(UIFormId::UIMenuForm), nullptr);
    const std::string bin = EMBERHOLD_BINARY_DIR;
    EXPECT_TRUE(UIDriver::Screenshot(bin + "/menu_screen.png"));
    Role->LastSelectDungeonLevel = 36;
    ASSERT_NE(OpenDungeons(40, 36), nullptr);
    Frames(20);
    EXPECT_TRUE(UIDriver::Screenshot(bin + "/dungeon_screen.png"));
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
