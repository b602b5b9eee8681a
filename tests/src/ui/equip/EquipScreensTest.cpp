// The equipment screens over small tables on a fresh data folder: what the cells mark, what the
// grids hold, which details a screen gets, the merge count, the resolve marks and preview, the
// warehouse tabs, the property sheet and the book; and the one number highlighter.
#include <gtest/gtest.h>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/engine/scene/Camera.h"
#include "platform/ui/UIRoot.h"

#include "src/data/EquipSkillData.h"
#include "src/data/EquipTip.h"
#include "src/runtime/Constant.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/equip/UIHouseEquipForm.h"
#include "src/ui/equip/UIPropertyForm.h"
#include "src/ui/equip/UIResolveForm.h"
#include "src/ui/framework/NumberHighlight.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UITipForm.h"
#include "src/ui/reward/UIRewardForm.h"
#include "tests/support/StubGame.h"

namespace GameLogic::MenuTest {
namespace {

using ItemPtr = EquipData::ItemPtr;
using Q = EquipQuality;

// Equipment rows: 401 helmet (any career), 402 helmet for archers, 403 weapon of set 9 (skill 5101),
// 404 ring of set 9, 405 mythic-only book row for warriors, 406 rare ring, 407..410 the rest of set 9.
std::vector<Json> EquipRows() {
    // Career and quality are lists in the row, each filled here with one value. The name is built
    // from the id, which the set text test relies on when it looks for 装备403.
    auto equip = [](int id, const char* type, const char* career, int suit, const char* quality, std::vector<int> skills = {}) {
        return Row("DREquipTable", {{"Id", id}, {"Name", Platform::Format("装备{0}", id)}, {"Icon", "ItemIcon_Helmet_1"},
                                    {"EquipType", type}, {"Career", Json::array({career})}, {"Suit", suit},
                                    {"Qualitys", Json::array({quality})}, {"SkillIds", skills}});
    };
    // Set 9 has six pieces, 403, 404 and 407 to 410, and each names skill 5101. The ids rise in
    // this list, so the book's falling order can't come from the order of the rows.
    return {equip(401, "Head", "None", 0, "Epic"),        equip(402, "Head", "Archer", 0, "Legend"),
            equip(403, "Weapon", "None", 9, "Mythic", {5101}), equip(404, "Ring", "None", 9, "Mythic", {5101}),
            equip(405, "Necklace", "Warrior", 0, "Mythic"), equip(406, "Ring", "None", 0, "Rare"),
            equip(407, "Hand", "None", 9, "Mythic", {5101}),   equip(408, "Belt", "None", 9, "Mythic", {5101}),
            equip(409, "Shoes", "None", 9, "Mythic", {5101}),  equip(410, "Armor", "None", 9, "Mythic", {5101})};
}

// A running battle whose level row the test gives.
struct LevelGame : TestSupport::StubGame {
    // Not owned: the test keeps the row alive while the game is in use. It is null until a test
    // sets it.
    const DRBattleLevel* Row = nullptr;
    const DRBattleLevel* Config() const override { return Row; }
};

// Gives each test small equipment, prop and skill tables and a role whose items it builds by hand.
// Items are shared pointers: the test, the role's backpack and the forms can hold the same object,
// so a test may change an item after storing it and compare by identity. Tests reach the forms
// through their accessors and mostly call the click handlers directly, then let a frame or two
// pass before reading a form that was opened or closed.
class EquipScreensTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        // The small tables go in after the base set-up, so they are the ones in force when a test
        // opens a form.
        tables.SetDREquipTable(FormTest::MakeTable<DREquipTable>(EquipRows()));
        auto prop = [](const char* type, const char* quality, const char* name) {
            return Row("DRPropDataTable", {{"Type", type}, {"Quality", quality}, {"Name", name}, {"Icon", "Tex_Res_Common_Mat"}});
        };
        tables.SetDRPropDataTable(FormTest::MakeTable<DRPropDataTable>(
            {prop("CommonMat", "Common", "普通材料"), prop("RareMat", "Rare", "稀有材料"), prop("EpicMat", "Epic", "史诗材料"),
             prop("LegendMat", "Legend", "传说材料"), prop("Gold", "Rare", "金币"), prop("Diamond", "Epic", "钻石"),
             prop("SoulStone", "Epic", "魂石"), prop("GemDebris", "Legend", "宝石碎片")}));
        // The set skill needs two worn pieces. This number appears as (2) in the set text, and the
        // reduction skill lowers it.
        tables.SetDRSkillTable(FormTest::MakeTable<DRSkillTable>(
            {Row("DRSkillTable", {{"Id", 5101}, {"SkillName", "烈焰"}, {"SkillDec", "攻击+{0}%"}, {"SkillValues", {20}},
                                  {"UnlockSkillNeed", 2}, {"PreSkills", 0}})}));
        // The shown tips outlive a test, and the merge test compares the whole list, so it has to
        // start empty.
        EquipTip::Clear();
    }
    void TearDown() override {
        // The instance may point at a game that lived on the test body's stack and is gone by now,
        // so the pointer is cleared before the base tear-down runs.
        IGame::Instance = nullptr;
        MenuFixture::TearDown();
    }

    // Items differ mainly in health, which makes one stronger than another. The fixed level 12 is
    // what the cells show as 12级.
    ItemPtr Item(int equipId, Q quality, float health = 100.0f) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        item->EquipLevel = 12;
        item->PropertyValues.insert_or_assign(PropertyType::Health, health);
        item->PropertyValues.insert_or_assign(PropertyType::Critical, 2.0f);
        return item;
    }
    ItemPtr InBackpack(int equipId, Q quality, float health = 100.0f) {
        ItemPtr item = Item(equipId, quality, health);
        // The backpack and the caller share the same object, so later changes such as a lock reach
        // the stored item.
        Role->EquipData->BackpackItems.push_back(item);
        return item;
    }
    void Wear(const ItemPtr& item) {
        // The item enters the backpack first and wearing takes it out again, so a worn item
        // doesn't add to the backpack counts that the tests check.
        Role->EquipData->BackpackItems.push_back(item);
        Role->EquipData->WearEquip(item);
    }
    UIEquipForm* OpenEquip() { return OpenForm<UIEquipForm>(UIFormId::UIEquipForm); }
    UIEquipInforForm* Details() { return FormFixture::Form<UIEquipInforForm>(UIFormId::UIEquipInforForm); }
    // Gives an empty text while no toast label exists.
    static std::string ToastText() { return UITipForm::ToastText() ? UITipForm::ToastText()->GetText() : ""; }
};

TEST_F(EquipScreensTest, CellMarkersFollowTheItemAndTheWornSlot) {
    ItemPtr wornEpic = Item(401, Q::Epic, 100.0f);
    Wear(wornEpic);
    struct Case {
        const char* Name;
        ItemPtr Shown;
        bool Up, Lock, Other, New;
        int Stars;
        const char* Level;
        const char* Gold;
    };
    ItemPtr stronger = Item(401, Q::Epic, 500.0f);
    ItemPtr weaker = Item(401, Q::Rare, 10.0f);
    // The archer helmet is stronger and belongs to another career, and both marks show: the arrow
    // doesn't depend on whether the role can wear the item.
    ItemPtr archer = Item(402, Q::Legend, 500.0f);
    ItemPtr locked = Item(406, Q::Rare);
    locked->IsLock = true;
    locked->IsNew = true;
    ItemPtr immortal = Item(406, Q::Mythic);
    // Each immortal property gives one star, so two types make two stars. A gold item shows 强化 in
    // place of its level.
    immortal->ImmortalTypes = std::vector<PropertyType>{PropertyType::Health, PropertyType::Critical};
    immortal->IsGold = true;
    const Case cases[] = {
        {"stronger than a worn epic", stronger, true, false, false, false, 0, "12级", ""},
        {"weaker than the worn item", weaker, false, false, false, false, 0, "12级", ""},
        {"of another career", archer, true, false, true, false, 0, "12级", ""},
        {"locked and new, empty ring slot", locked, true, true, false, true, 0, "12级", ""},
        {"immortal gold item", immortal, true, false, false, false, 2, "", "强化"},
    };
    UIEquipForm* form = OpenEquip();
    ASSERT_NE(form, nullptr);
    for (const Case& c : cases) {
        // The cases share the first cell, so each update also has to take away what the last one
        // left. The lock and new marks of the fourth case, for example, must be gone in the fifth.
        PackViewItem* cell = form->ShownCell(0);
        ASSERT_NE(cell, nullptr);
        cell->UpdateView(c.Shown, PropType::None, form);
        EXPECT_EQ(cell->ShowsUp(), c.Up) << c.Name;
        EXPECT_EQ(cell->ShowsLock(), c.Lock) << c.Name;
        EXPECT_EQ(cell->ShowsOtherCareer(), c.Other) << c.Name;
        EXPECT_EQ(cell->ShowsNew(), c.New) << c.Name;
        EXPECT_EQ(cell->StarCount(), c.Stars) << c.Name;
        EXPECT_EQ(cell->InforTxt()->GetText(), c.Level) << c.Name;
        EXPECT_EQ(cell->GodTxt()->GetText(), c.Gold) << c.Name;
    }
}

TEST_F(EquipScreensTest, TheBackpackGridShowsAtLeastTheCapacityAndLeavesOutItemsWithoutARow) {
    UIEquipForm* form = OpenEquip();
    ASSERT_NE(form, nullptr);
    // With nothing in the backpack the grid still has one cell for each of the 110 places.
    EXPECT_EQ(form->LoopView()->ItemCount(), 110);
    EXPECT_FALSE(form->PeakBtn()->Node().ActiveSelf());
    form->Close();
    Frames(1);

    // 112 known items and one without a table row make 113. The grid grows past 110 to the 112 it
    // can show, while the capacity text counts all 113 and turns red.
    for (int i = 0; i < 112; ++i) InBackpack(i % 2 ? 401 : 406, Q::Rare);
    ItemPtr orphan = InBackpack(999, Q::Epic);
    form = OpenEquip();
    EXPECT_EQ(form->LoopView()->ItemCount(), 112);
    EXPECT_EQ(form->CapacityTxt()->GetText(), "容量：<color=red>113/110</color>");
    // The unknown item is only left out of the screen's list. It stays in the role's backpack, so
    // opening the screen never costs the player an item.
    EXPECT_EQ(std::count(form->Equips().begin(), form->Equips().end(), orphan), 0);
    EXPECT_EQ(std::count(Role->EquipData->BackpackItems.begin(), Role->EquipData->BackpackItems.end(), orphan), 1);
}

TEST_F(EquipScreensTest, ThePropsPageListsHeldPropsButNotCurrenciesAndKeepsItsCountOnBackpackChanges) {
    // Gold and soul stones are currencies and the rare material has a count of zero, so two of the
    // five entries remain.
    Role->PropData.insert_or_assign(PropType::Gold, 500);
    Role->PropData.insert_or_assign(PropType::SoulStone, 5);
    Role->PropData.insert_or_assign(PropType::CommonMat, 12);
    Role->PropData.insert_or_assign(PropType::GemDebris, 3);
    Role->PropData.insert_or_assign(PropType::RareMat, 0);
    UIEquipForm* form = OpenEquip();
    // Switching the backpack toggle off brings up the props page.
    form->BackpackToggle()->SetIsOn(false);
    EXPECT_EQ(form->Props(), (std::vector<PropType>{PropType::GemDebris, PropType::CommonMat}));
    EXPECT_EQ(form->LoopView()->ItemCount(), 2);
    InBackpack(401, Q::Rare);
    // The event reports a backpack change while the props page is showing. The list must keep the
    // 2 props and not take its size from the equipment.
    Platform::EventBus::Instance().Send(Constant::GameEvent::BackpackEquipChangeEventId);
    EXPECT_EQ(form->LoopView()->ItemCount(), 2);
}

TEST_F(EquipScreensTest, PageChangesAreRefusedUnderTheHardLevelLockButNotInTraining) {
    LevelGame game;
    auto level = std::make_unique<DRBattleLevel>();
    // The lock comes from the level's own row: a row that forbids changing equipment blocks the
    // page switch.
    level->ChangeEquip = false;
    game.Row = level.get();
    IGame::Instance = &game;
    UIEquipForm* form = OpenEquip();
    form->OnClickChangeEquipPage(1);
    EXPECT_EQ(ToastText(), "高难度关卡，禁止此操作");
    EXPECT_EQ(Role->EquipPageIndex, 0);
    // The row still forbids the change, so it is the training mode alone that lifts the lock.
    game.ModeValue = GameMode::Training;
    form->OnClickChangeEquipPage(1);
    EXPECT_EQ(Role->EquipPageIndex, 1);
    // Pages count from 0 in the role and from 1 on the screen.
    EXPECT_EQ(form->EquipPageTxt()->GetText(), "装备页2");
}

// The details decide their views and buttons by the screen that opened them.
TEST_F(EquipScreensTest, DetailsShowTheWornItemBesideAnotherAndTheOpenersButtons) {
    ItemPtr worn = Item(401, Q::Epic, 100.0f);
    Wear(worn);
    ItemPtr other = InBackpack(401, Q::Epic, 300.0f);
    ItemPtr ring = InBackpack(406, Q::Rare);
    UIEquipForm* equip = OpenEquip();
    // The last argument names the opener, which decides the buttons the details show.
    UIExtension::OpenUIForm(Ui(), UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, other, PropType::None, equip));
    Frames(1);
    UIEquipInforForm* details = Details();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->Views()[1]->Node().ActiveSelf());
    // With an item worn in the same slot, view 0 holds the worn one without buttons and view 1 the
    // picked one, whose button offers to replace it.
    EXPECT_EQ(details->Views()[0]->Item(), worn);
    EXPECT_FALSE(details->Views()[0]->BtnsObject()->ActiveSelf());
    EXPECT_EQ(details->Views()[1]->EquipTxt()->GetText(), "替换");
    // The picked helmet has 300 health against 100 on the worn one, so its property text carries
    // the mark for a better value.
    EXPECT_NE(details->Views()[1]->PropertyTxt()->GetText().find("[Upper]"), std::string::npos);
    // Wearing from the details raises the screen's health.
    const std::string before = equip->HealthTxt()->GetText();
    details->Views()[1]->EquipBtn()->Press();
    Frames(2);
    EXPECT_EQ(Role->EquipData->EquipedData[EquipType::Head], other);
    // The label has to begin with a plain number, since a text without one would make the
    // conversion throw.
    EXPECT_GT(std::stoi(equip->HealthTxt()->GetText()), std::stoi(before));

    UIExtension::OpenUIForm(Ui(), UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, ring, PropType::None, equip));
    Frames(1);
    // No ring is worn, so there is nothing to compare: the picked ring moves into view 0 and its
    // button reads wear instead of replace.
    EXPECT_FALSE(Details()->Views()[1]->Node().ActiveSelf());
    EXPECT_EQ(Details()->Views()[0]->EquipTxt()->GetText(), "穿戴");
    // Opened from the equipment screen, the details offer no resolving.
    EXPECT_FALSE(Details()->Views()[0]->ResolveBtn()->Node().ActiveSelf());
    EXPECT_FALSE(Details()->Views()[0]->ResolveObject()->ActiveSelf());
}

// Details with many lines (every property an item can roll) stay on the screen beside the worn
// item; what does not fit scrolls inside the view.
TEST_F(EquipScreensTest, LongDetailsStayOnTheScreenAndScroll) {
    // The size is fixed because the bounds below depend on it.
    Platform::Screen::SetSize(1280, 720);
    Wear(Item(401, Q::Epic));
    ItemPtr rich = InBackpack(401, Q::Mythic);
    // These twelve join the health and critical values each test item has, which makes fourteen
    // property lines.
    for (PropertyType type : {PropertyType::Attack, PropertyType::AttackRate, PropertyType::AttackSpeed, PropertyType::CriticalDamage,
                              PropertyType::HealthRate, PropertyType::MoveSpeed, PropertyType::Dodge, PropertyType::DamageAdd,
                              PropertyType::DamageReduce, PropertyType::EliteDamageAdd, PropertyType::ElementDamage, PropertyType::Armor})
        rich->PropertyValues.insert_or_assign(type, 5.0f);
    UIEquipForm* equip = OpenEquip();
    UIExtension::OpenUIForm(Ui(), UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, rich, PropType::None, equip));
    Frames(2);
    ASSERT_NE(Details(), nullptr);
    const Platform::UIRect screen = Platform::UIRoot::Instance().Root().ScreenRect();
    for (EquipInforView* view : Details()->Views()) {
        // Both views have to be visible, as it is the pair side by side that must fit. The bounds
        // then check the top and bottom edges of each.
        ASSERT_TRUE(view->Node().ActiveSelf());
        const Platform::UIRect r = view->Node().ScreenRect();
        EXPECT_GE(r.Y, screen.Y);
        EXPECT_LE(r.Y + r.Height, screen.Y + screen.Height);
    }
    const Platform::UINode& scroll = *Details()->Views()[1]->Node().Find("m_Scroll");
    // Content taller than its window shows that the extra lines were kept for scrolling and not
    // cut off.
    EXPECT_GT(scroll.Find("Content")->RectSize().Y, scroll.RectSize().Y);
}

TEST_F(EquipScreensTest, SetTextsMarkTheWornPiecesAndTheTwoSwordReduction) {
    // One piece of set 9 is worn and another lies in the backpack. The skill needs two, so it is
    // out of reach at first; with the reduction 2 - 1 = 1 piece is enough and the line changes
    // from grey to green.
    Wear(Item(403, Q::Mythic));
    ItemPtr ring = InBackpack(404, Q::Mythic);
    struct Case {
        int Reduce;
        const char* Line;
    } cases[] = {{0, "<color=#B7B1B5>(2)："}, {1, "<color=#B5FF5F>(2-1)："}};
    for (const Case& c : cases) {
        auto reduce = std::make_shared<SkillData>();
        reduce->SkillId = EquipSkillData::SuitReduceSkillId;
        reduce->IsEnable = c.Reduce == 1;  // learned but switched off grants nothing
        // The second pass replaces the entry under the same id, so the role holds one reduction
        // skill at a time.
        Role->SkillData[reduce->SkillId] = reduce;
        UIExtension::OpenUIForm(Ui(), UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, ring, PropType::None, nullptr));
        Frames(1);
        const std::string text = Details()->Views()[0]->SkillTxt()->GetText();
        // The worn piece is marked [E] and coloured, while the one in the backpack is marked [D]
        // and grey, although its details are the ones open.
        EXPECT_NE(text.find("[E]<color=#FF8000>装备403</color>"), std::string::npos) << text;
        EXPECT_NE(text.find("[D]<color=#B7B1B5>装备404</color>"), std::string::npos) << text;
        EXPECT_NE(text.find(c.Line), std::string::npos) << text;
        // The details are closed after each pass so that the next opening builds its text with the
        // changed skill.
        Details()->Close(true);
        Frames(1);
    }
    Role->SkillData.erase(EquipSkillData::SuitReduceSkillId);
}

TEST_F(EquipScreensTest, MergeCountsStayBetweenOneAndWhatTheRoleCanPay) {
    // One merge costs five, so four pay for none. The count still stays at its lower bound of 1,
    // and it is the merge itself that refuses with a tip.
    Role->PropData.insert_or_assign(PropType::CommonMat, 4);
    // No item and a prop type: the details then describe a material and can offer the merge.
    UIExtension::OpenUIForm(Ui(), UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, nullptr, PropType::CommonMat, nullptr));
    Frames(1);
    UIEquipInforForm* details = Details();
    ASSERT_TRUE(details->ShowsMergeButton());
    details->OnClickOpenMergePage();
    details->OnClickMax();
    EXPECT_EQ(details->Number(), 1);
    details->OnClickMerge();
    EXPECT_EQ(EquipTip::Shown(), std::vector<std::string>{"材料数量不足"});
    EXPECT_FALSE(Form<UIRewardForm>(UIFormId::UIRewardForm));

    Role->PropData.insert_or_assign(PropType::CommonMat, 12);
    // Twelve pay for two merges, 12 / 5 rounded down, so the range is 1 to 2. The order matters:
    // abc and 1.5 are not whole numbers and keep the 2 that 99 was cut down to.
    const std::pair<const char*, int> typed[] = {{"0", 1}, {"-4", 1}, {"99", 2}, {"abc", 2}, {"1.5", 2}, {"1", 1}};
    for (const auto& [text, number] : typed) {
        details->OnEdited(text);
        EXPECT_EQ(details->Number(), number) << text;
        // The field is rewritten with the accepted number, so it never disagrees with what a merge
        // would use.
        EXPECT_EQ(details->InputField()->GetText(), std::to_string(number)) << text;
    }
    details->OnClickMax();
    EXPECT_EQ(details->Number(), 2);
    // Two merges at five each cost 10.
    EXPECT_EQ(details->MergeItems()[0]->ValueTxt()->GetText(), "10");
    details->OnClickMerge();
    Frames(2);
    // 12 - 10 leaves 2 common materials, and each merge gives one rare.
    EXPECT_EQ(Role->GetPropCount(PropType::CommonMat), 2);
    EXPECT_EQ(Role->GetPropCount(PropType::RareMat), 2);
    auto* popup = Form<UIRewardForm>(UIFormId::UIRewardForm);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->RewardItems().front()->Txt()->GetText(), "2");
}

TEST_F(EquipScreensTest, ResolveMarksFollowTheFiltersAndThePreviewSkipsEmptyMaterials) {
    Role->DungeonLevel = 25;  // common and rare filters on at the first creation
    // The worn helmet is far stronger than the helmets below, so the score filter lets those be
    // marked.
    Wear(Item(401, Q::Epic, 1000.0f));
    ItemPtr weakCommon = InBackpack(401, Q::Common, 10.0f);
    ItemPtr weakRare = InBackpack(401, Q::Rare, 10.0f);
    ItemPtr noWornSlot = InBackpack(406, Q::Common, 10.0f);
    ItemPtr mythicSet = InBackpack(403, Q::Mythic, 10.0f);
    ItemPtr lockedRare = InBackpack(401, Q::Rare, 10.0f);
    // Same item as the weak rare one but for the lock, so the lock alone keeps it from being
    // marked.
    lockedRare->IsLock = true;
    auto* form = OpenForm<UIResolveForm>(UIFormId::UIResolveForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SelectQualitys(), (std::vector<Q>{Q::Common, Q::Rare}));
    EXPECT_TRUE(weakCommon->CanResolve());
    EXPECT_TRUE(weakRare->CanResolve());
    EXPECT_FALSE(noWornSlot->CanResolve());  // the score filter spares an item with no worn one
    EXPECT_FALSE(mythicSet->CanResolve());
    EXPECT_FALSE(lockedRare->CanResolve());
    // Each pair is a cell's quality and amount. The marked common and rare helmets fill the first
    // two of the four cells with 7 each; the other two have nothing to show and stay at 0.
    std::vector<std::pair<int, int>> preview;
    for (const ResolveMatViewItem* cell : form->MatViewItems()) preview.emplace_back(cell->Quality(), cell->Value());
    EXPECT_EQ(preview, (std::vector<std::pair<int, int>>{{1, 7}, {2, 7}, {4, 0}, {4, 0}}));

    form->Toggle("m_ScoreToggle")->SetIsOn(false);
    form->Toggle("m_GodToggle")->SetIsOn(true);
    // Without the score filter the quality alone decides, so the ring is marked even though no
    // ring is worn.
    EXPECT_TRUE(noWornSlot->CanResolve());
    EXPECT_FALSE(mythicSet->CanResolve());  // a mythic set piece only through the all toggle
    form->Toggle("m_AllToggle")->SetIsOn(true);
    EXPECT_TRUE(mythicSet->CanResolve());
    // A mythic piece is marked: nothing goes before the player agrees to the count.
    form->OnClickResolve();
    Seconds(0.5f);
    // The five are the items put in the backpack above; the worn helmet isn't among them.
    EXPECT_EQ(Role->EquipData->BackpackItems.size(), 5u);
    ASSERT_NE(Form<UIConfirmForm>(UIFormId::UIConfirmForm), nullptr);
    // Of the marked items only the mythic weapon is of legend quality or better, hence the count
    // of 1.
    EXPECT_EQ(Platform::UIDriver::GetText("UIConfirmForm/Panel/m_TextInfor"), "选中的装备中有1件传说及以上品质，确定要分解吗？");
    ASSERT_TRUE(Platform::UIDriver::Click("UIConfirmForm/Panel/m_ConfirmBtn"));
    Frames(2);
    // The locked item survives even the all toggle.
    EXPECT_EQ(Role->EquipData->BackpackItems, std::vector<ItemPtr>{lockedRare});
    // Using the all toggle starts its cooldown: it switches itself off, can't be pressed and says
    // so in its label.
    EXPECT_FALSE(form->Toggle("m_AllToggle")->IsOn());
    EXPECT_FALSE(form->Toggle("m_AllToggle")->Interactable());
    EXPECT_EQ(form->AllCDTxt()->GetText(), "全部<color=white><size=35>(冷却中)</color></color>");
    // The time of the last use is static and would carry the cooldown over into later tests in the
    // same process.
    UIResolveForm::LastAllResolveTime() = Platform::DateTime::MinValue();
}

TEST_F(EquipScreensTest, ALockedTabShowsTheVideosWatchedAndNeeded) {
    Role->ADNumber = 20;
    auto* form = OpenForm<UIHouseEquipForm>(UIFormId::UIHouseEquipForm);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->ShowsLockPage());
    // The second tab is still locked but can be opened to show its progress, while the third can't
    // be chosen yet.
    EXPECT_TRUE(form->Toggles()[1]->Interactable());
    EXPECT_FALSE(form->Toggles()[2]->Interactable());
    form->Toggles()[1]->SetIsOn(true);
    // Toggles count from 0 and houses from 1, so toggle 1 opens house 2.
    EXPECT_EQ(form->HouseIndex, 2);
    EXPECT_TRUE(form->ShowsLockPage());
    EXPECT_EQ(form->ProgressTxt()->GetText(), "20/40");
    // 20 videos of the 40 needed fill half of the bar.
    EXPECT_FLOAT_EQ(form->ProgressSlider()->FillAmount, 0.5f);
}

TEST_F(EquipScreensTest, ThePropertySheetWritesEachForm) {
    // Whole numbers and percentages are cut, not rounded: 123.9 gives 123 and 15.7 gives 15%.
    EXPECT_EQ(UIPropertyForm::Text(UIPropertyForm::Form::Int, 123.9f, 0), "123");
    EXPECT_EQ(UIPropertyForm::Text(UIPropertyForm::Form::LongPercent, 15.7f, 0), "15%");
    // The last value is the cap. 350 is over 300, so the real value is written in red with the cap
    // behind it; 250 is under the cap and stands alone.
    EXPECT_EQ(UIPropertyForm::Text(UIPropertyForm::Form::CriticalDamage, 350.0f, 300.0f), "<color=red>350%</color>|300%");
    EXPECT_EQ(UIPropertyForm::Text(UIPropertyForm::Form::CriticalDamage, 250.0f, 300.0f), "250%");
    EXPECT_EQ(UIPropertyForm::Lines().size(), 35u);
    auto* sheet = OpenForm<UIPropertyForm>(UIFormId::UIPropertyForm);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->Field("m_AttackTxt")->GetText().empty());
}

TEST_F(EquipScreensTest, TheBookListsEpicOrBetterRowsOfTheCareerNewestFirstAndRebuildsForAnother) {
    auto* book = OpenForm<UIEquipBookForm>(UIFormId::UIEquipBookForm);
    ASSERT_NE(book, nullptr);
    std::vector<int> ids;
    for (const DREquip* row : book->Configs()) ids.push_back(row->Id);
    // Missing are 406, whose only quality is rare, and 402, which is for archers. Rows for no
    // special career are listed for everyone.
    EXPECT_EQ(ids, (std::vector<int>{410, 409, 408, 407, 405, 404, 403, 401}));
    book->Close();
    Frames(1);
    // The career changes while the book is closed, so the next opening must not reuse the old
    // list: 405 for warriors leaves and 402 for archers comes in.
    Role->Career = RoleCareer::Archer;
    book = OpenForm<UIEquipBookForm>(UIFormId::UIEquipBookForm);
    // The ids of the first book have to go, or the second list would be appended to them.
    ids.clear();
    for (const DREquip* row : book->Configs()) ids.push_back(row->Id);
    EXPECT_EQ(ids, (std::vector<int>{410, 409, 408, 407, 404, 403, 402, 401}));
}

TEST(NumberHighlightTest, NumbersAreWholeOrWithALiteralPointAndCodePointsStayWhole) {
    // The percent sign is coloured with its number, and a hyphen is no minus sign, so 1-2 is two
    // numbers. Digits inside an existing colour tag stay untouched, as markup put into a tag would
    // break it. Text without digits comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"攻击+20%", "攻击+<color=#8CC740>20%</color>"},
        {"1.5秒", "<color=#8CC740>1.5</color>秒"},
        {"1-2", "<color=#8CC740>1</color>-<color=#8CC740>2</color>"},
        {"3秒5", "<color=#8CC740>3</color>秒<color=#8CC740>5</color>"},
        {"<color=#F75826>火</color>3", "<color=#F75826>火</color><color=#8CC740>3</color>"},
        {"无数字", "无数字"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(NumberHighlight::Apply(text), shown) << text;
}

}  // namespace
}  // namespace GameLogic::MenuTest
