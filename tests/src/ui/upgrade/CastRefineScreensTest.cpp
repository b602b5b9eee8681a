// The item upgrade screens over small tables on a fresh data folder: which items cast, craft and
// refine list, the cast's costs and its one save, the craft texts and materials per level and the
// reset behind its confirm, the refine candidates per position, the labels' positions, the binding
// first save and the roll ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/framework/EventBus.h"
#include "platform/ui/UIDriver.h"
#include "src/data/EquipTip.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "platform/core/EnumNames.h"
#include "src/ui/upgrade/UICastForm.h"
#include "src/ui/upgrade/UIRefineForm.h"

namespace GameLogic::MenuTest {
namespace {

using ItemPtr = EquipData::ItemPtr;
using P = PropertyType;
using Q = EquipQuality;
using Props = std::vector<std::pair<P, float>>;

// Ranges per property, the same for every quality but Mythic (twice as wide).
Json Ranges(float lo, float hi) {
    // Only the upper bound is doubled. MoveSpeed, set up with 1 and 3, therefore rolls from 1 to 6
    // at Mythic.
    return {{"Legend", {lo, hi}}, {"Inherit", {lo, hi}}, {"Mythic", {lo, 2 * hi}}};
}

// Builds small tables for items, rolls, ranges, names, careers and materials, so that the expected
// numbers in the tests can be traced back to the rows here.
class CastRefineScreensTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        // Without a career the item gets "None" and fits the warrior. 605 is the exception, for
        // the Assassin, and serves the refusal of other careers.
        auto equip = [](int id, const char* type, const char* career = "None") {
            return Row("DREquipTable", {{"Id", id}, {"Name", "烈焰之器"}, {"Icon", Platform::Format("Equip_{0}", id)}, {"EquipType", type},
                                        {"Career", Json::array({career})}, {"Qualitys", Json::array({"Legend"})}});
        };
        tables.SetDREquipTable(FormTest::MakeTable<DREquipTable>({equip(601, "Head"), equip(602, "Weapon"), equip(603, "Armor"),
                                                                  equip(604, "Shoes"), equip(605, "Weapon", "Assassin")}));
        // The weights name what a slot may roll. Some keys, such as ElementDamage and
        // AllDamageAdd, are groups that the refine screen expands into single types.
        auto rolls = [](const char* slot, const char* base, Json weights) {
            return Row("DREquipPropertyTable", {{"Equip", slot}, {"BaseProperty", base}, {"BasePropertyRadio", 1.0}, {"RandomProperty", weights}});
        };
        tables.SetDREquipPropertyTable(FormTest::MakeTable<DREquipPropertyTable>({
            rolls("Head", "Health", {{"HealthRate", 10}, {"Critical", 5}, {"Dodge", 0}}),
            rolls("Weapon", "Attack", {{"AttackRate", 10}, {"Critical", 8}, {"AllDamageAdd", 6}, {"ElementDamage", 6}}),
            rolls("Armor", "Health", {{"HealthRate", 10}, {"Armor", 8}, {"DamageReduce", 6}, {"AllElementDamageReduce", 6}}),
            rolls("Shoes", "Health", {{"Dodge", 8}, {"AllDamageReduce", 5}, {"HealthRecover", 6}}),
        }));
        auto range = [](const char* type, float lo, float hi) {
            Json row = {{"Property", type}, {"RandomMinMax", Ranges(lo, hi)}};
            // Only the two main properties of the slots above, Health and Attack, get the extra
            // level and quality parameters.
            if (std::string(type) == "Health" || std::string(type) == "Attack")
                row["LevelQualityPara"] = {{"Legend", 100}, {"Inherit", 100}, {"Mythic", 100}};
            return Row("DRPropertyTable", row);
        };
        tables.SetDRPropertyTable(FormTest::MakeTable<DRPropertyTable>({
            range("Health", 100, 200), range("Attack", 10, 20), range("AttackRate", 1, 3), range("Critical", 1, 2.5f),
            range("HealthRate", 2, 4), range("AllDamageAdd", 3, 6), range("ElementDamage", 4, 8), range("Armor", 5, 9),
            range("DamageReduce", 1, 2), range("AllElementDamageReduce", 2, 5), range("Dodge", 1, 2), range("AllDamageReduce", 1, 3),
            range("HealthRecover", 10, 20), range("MoveSpeed", 1, 3),
        }));
        // The percent flag decides how a value is written: MoveSpeed has it, so its range appears
        // as "+1% - 6%".
        auto name = [](const char* type, const char* text, bool percent) {
            return Row("DRPropertyDataTable", {{"PropertyType", type}, {"Name", text}, {"IsPercent", percent}});
        };
        tables.SetDRPropertyDataTable(FormTest::MakeTable<DRPropertyDataTable>(
            {name("Health", "生命", false), name("HealthRate", "生命百分比", true), name("Critical", "暴击率", true),
             name("MoveSpeed", "移速", true), name("HealthRecover", "生命恢复", false)}));
        // The order of the damage types shows in the refine list, which takes them from the last:
        // the warrior gets RangeDamage before MeleeDamage.
        auto career = [](const char* c, Json damage) {
            return Row("DRCareerTable", {{"Career", c}, {"EntityId", 1}, {"DamageTypes", damage},
                                         {"ElementDamage", Json::array({"PhysicalDamage", "FireDamage"})}});
        };
        tables.SetDRCareerTable(FormTest::MakeTable<DRCareerTable>(
            {career("Warrior", Json::array({"MeleeDamage", "RangeDamage"})), career("Magic", Json::array({"RemoteDamage", "RangeDamage"}))}));
        // These icons are what the craft test compares with, by looking up the row of the expected
        // material.
        auto prop = [](const char* type, const char* quality, const char* icon) {
            return Row("DRPropDataTable", {{"Type", type}, {"Quality", quality}, {"Icon", icon}});
        };
        tables.SetDRPropDataTable(FormTest::MakeTable<DRPropDataTable>(
            {prop("Gold", "Rare", "Icon_Gold"), prop("GemDebris", "Rare", "Tex_Res_GemDebris"),
             prop("LegendMat", "Legend", "Tex_Res_Legend_Mat"), prop("GodStone", "Legend", "Tex_Res_GodStone"),
             prop("CraftStone", "Epic", "Tex_Res_CraftStone")}));
        // Toasts counts over everything shown so far, so each test has to start from an empty
        // list.
        EquipTip::Clear();
    }

    // The order of the properties is the order of their positions on the item, with the main
    // property first at 0. The returned pointer is the object in the backpack, so tests can
    // compare items by identity.
    ItemPtr Add(int equipId, Q quality, int level, Props props = {{P::Health, 100}, {P::HealthRate, 2}}) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        item->EquipLevel = level;
        for (const auto& [type, value] : props) item->PropertyValues.insert_or_assign(type, value);
        Role->EquipData->BackpackItems.push_back(item);
        return item;
    }
    // Goes through the backpack and then puts the item on, which takes it out of the backpack
    // again. Later changes through the returned pointer reach the worn item.
    ItemPtr Wear(int equipId, Q quality, int level, Props props = {{P::Health, 100}, {P::HealthRate, 2}}) {
        ItemPtr item = Add(equipId, quality, level, std::move(props));
        Role->EquipData->WearEquip(item);
        return item;
    }
    // Sets the amount and does not add to it, so a test knows exactly what is left after a cost.
    void Give(PropType type, int64_t count) { Role->PropData.insert_or_assign(type, count); }
    // Counts exact matches only; a tip with other colour tags or more words is not included.
    static size_t Toasts(const std::string& text) {
        return static_cast<size_t>(std::count(EquipTip::Shown().begin(), EquipTip::Shown().end(), text));
    }
    // Clicks the n-th cell (from 1) of a screen's grid.
    bool ClickCell(const char* form, int n) {
        // Cast, craft and refine share this grid layout and cell name, and only the form's name
        // differs. The frame after the click lets the form react before the test looks.
        const bool clicked = Platform::UIDriver::Click(Platform::Format("{0}/Panel/BagArea/m_ScrollView/Content/PackViewItemPrefab_Refine_{1}", form, n));
        Frames(1);
        return clicked;
    }
    // The role as its save file holds it now.
    std::shared_ptr<RoleData> Saved() const {
        // Reads the roles back from the setting store and not from the live one. The result is
        // null if this role has not been saved, so callers check it before use.
        for (const auto& role : SettingExtension::GetRolesData(Platform::SettingStore::Instance()))
            if (role->ID == Role->ID) return role;
        return nullptr;
    }
    static std::vector<P> Types(const std::vector<UIRefineForm::Candidate>& list) {
        std::vector<P> types;
        for (const auto& c : list) types.push_back(c.Type);
        return types;
    }
};

TEST_F(CastRefineScreensTest, ACastTakesExactlyItsCostsAndSavesOnceWithTheNewItem) {
    const ItemPtr legend = Add(601, Q::Legend, 40);
    Add(601, Q::Legend, 40)->IsLock = true;  // locked: never a candidate
    const ItemPtr inherit = Add(602, Q::Inherit, 50, {{P::Attack, 20}, {P::Critical, 2}});
    // Only Legend and Inherit can be cast. These four qualities share the level and the equipment
    // of the accepted item, so quality alone keeps them out.
    for (Q q : {Q::Common, Q::Rare, Q::Epic, Q::Mythic}) Add(601, q, 40);
    Wear(603, Q::Legend, 40);  // worn: not in the backpack
    // Exactly one cast's worth of each, so a balance of zero afterwards proves the amount taken.
    Give(PropType::GodStone, Constant::Play::CastNeedNumber);
    Give(PropType::Gold, Constant::Play::CastNeedGold);
    // Saves the role while it still owns everything, so the zeros read from the file later must
    // come from the cast's own save.
    ASSERT_TRUE(Role->ResaveData(true, false));

    UICastForm* form = OpenForm<UICastForm>(UIFormId::UICastForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Candidates(), (std::vector<ItemPtr>{legend, inherit}));
    EXPECT_TRUE(form->TipObj()->ActiveSelf());
    EXPECT_FALSE(form->InforObj()->ActiveSelf());
    ASSERT_TRUE(ClickCell("UICastForm", 1));
    EXPECT_EQ(form->SelectEquip(), legend);
    // Choosing an item also takes away its mark as new.
    EXPECT_FALSE(legend->IsNew);
    EXPECT_EQ(form->NeedMatTxt()->GetText(), "<color=#8CC740>50</color>/50");

    // When the backpack change is announced, the file already holds all of the cast.
    bool savedTogether = false;
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::BackpackEquipChangeEventId, Platform::EventKey::Tagged(this, 1), [&] {
        // Runs at the moment of the announcement. If the save came later, or only after part of
        // the change, the file would still show the old costs or a different item count.
        const auto saved = Saved();
        savedTogether = saved && saved->GetPropCount(PropType::GodStone) == 0 && saved->GetPropCount(PropType::Gold) == 0 &&
                        saved->EquipData->BackpackItems.size() == Role->EquipData->BackpackItems.size();
    });
    const size_t before = Role->EquipData->BackpackItems.size();
    ASSERT_TRUE(Platform::UIDriver::Click("UICastForm/Panel/Details/m_InforObj/m_CastBtn"));
    Frames(2);
    // The handler writes to a local by reference, so it is removed, with the same tag, before the
    // test goes on.
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::BackpackEquipChangeEventId, Platform::EventKey::Tagged(this, 1));
    EXPECT_TRUE(savedTogether);

    EXPECT_EQ(Role->GetPropCount(PropType::GodStone), 0);
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 0);
    auto& backpack = Role->EquipData->BackpackItems;
    // One item went and one came, so the size is unchanged. The new one is at the back.
    EXPECT_EQ(backpack.size(), before);
    EXPECT_EQ(std::find(backpack.begin(), backpack.end(), legend), backpack.end());
    const ItemPtr cast = backpack.back();
    EXPECT_EQ(cast->EquipId, 601);
    EXPECT_EQ(cast->EquipLevel, 40);
    EXPECT_EQ(cast->Quality, Q::Mythic);
    EXPECT_TRUE(cast->IsGold);
    EXPECT_TRUE(cast->IsNew);
    // -1 means that no position is bound yet, so the new item can still be refined at a position
    // of choice.
    EXPECT_EQ(cast->RefineIndex, -1);
    EXPECT_FALSE(cast->PropertyValues.empty());
    EXPECT_TRUE(Ui().HasUIForm("UIRewardForm"));
    // The result is Mythic and so no candidate itself. Only the Inherit item is left in the grid,
    // and the selection is cleared with the item it pointed to.
    EXPECT_EQ(form->Candidates(), (std::vector<ItemPtr>{inherit}));
    EXPECT_EQ(form->ScrollView()->ItemCount(), 1);
    EXPECT_EQ(form->SelectEquip(), nullptr);
    EXPECT_TRUE(form->TipObj()->ActiveSelf());
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->EquipData->BackpackItems.back()->Quality, Q::Mythic);

    // Nothing left to pay with: refused, nothing changes.
    CloseForm(UIFormId::UIRewardForm);
    // The first cell is the Inherit item now that the Legend one is gone.
    ASSERT_TRUE(ClickCell("UICastForm", 1));
    // The owned count turns red when it is below the need; before the cast 50 of 50 was green.
    EXPECT_EQ(form->NeedMatTxt()->GetText(), "<color=red>0</color>/50");
    ASSERT_TRUE(Platform::UIDriver::Click("UICastForm/Panel/Details/m_InforObj/m_CastBtn"));
    Frames(1);
    EXPECT_EQ(Toasts("道具数量不足"), 1u);
    EXPECT_NE(std::find(backpack.begin(), backpack.end(), inherit), backpack.end());
}

TEST_F(CastRefineScreensTest, ACastThatCannotMakeItsItemChangesNothing) {
    const ItemPtr legend = Add(601, Q::Legend, 40);
    // More than the 50 stones a cast needs, so the stones are not what stops it.
    Give(PropType::GodStone, 80);
    Give(PropType::Gold, 300000);
    // The head slot's property rolls are gone: the new item cannot be made.
    Tables& tables = ConfigSystem::Instance().Tables();
    // Only the weapon slot keeps a row, and 601 is a head item. The table is replaced before the
    // form opens.
    tables.SetDREquipPropertyTable(FormTest::MakeTable<DREquipPropertyTable>(
        {Row("DREquipPropertyTable", {{"Equip", "Weapon"}, {"BaseProperty", "Attack"}, {"RandomProperty", Json::object()}})}));
    UICastForm* form = OpenForm<UICastForm>(UIFormId::UICastForm);
    ASSERT_TRUE(ClickCell("UICastForm", 1));
    form->OnClickCast();
    Frames(1);
    // The costs are untouched and the old item is still there, so the new item has to be made
    // before anything is paid or removed.
    EXPECT_EQ(Role->GetPropCount(PropType::GodStone), 80);
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 300000);
    EXPECT_EQ(Role->EquipData->BackpackItems, (std::vector<ItemPtr>{legend}));
    EXPECT_FALSE(Ui().HasUIForm("UIRewardForm"));
    // The log line shows that the cast got as far as making the item and was not turned away
    // earlier.
    EXPECT_TRUE(Logs.Contains("The cast of equipment 601 cannot be made"));
}

TEST_F(CastRefineScreensTest, CraftListsWornThenBackpackMythicItemsOfLevelFiftyAndMore) {
    const ItemPtr wornFifty = Wear(602, Q::Mythic, 50, {{P::Attack, 20}, {P::Critical, 2}});
    Wear(601, Q::Mythic, 49);                           // too low
    const ItemPtr packSixty = Add(603, Q::Mythic, 60);  // backpack
    Add(604, Q::Inherit, 80);                           // below Mythic
    const ItemPtr packFifty = Add(601, Q::Mythic, 50);
    UICraftForm* form = OpenForm<UICraftForm>(UIFormId::UICraftForm);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Candidates().size(), 3u);
    EXPECT_EQ(form->Candidates()[0], wornFifty);
    // Compared as a set, because the order within the backpack part is left open. What counts is
    // that the worn item comes before it.
    EXPECT_EQ(std::set<ItemPtr>(form->Candidates().begin() + 1, form->Candidates().end()), (std::set<ItemPtr>{packSixty, packFifty}));
    // With no item chosen the level line holds the prompt, and the buttons and materials stay
    // hidden.
    EXPECT_EQ(form->LevelTxt()->GetText(), "请选择装备");
    EXPECT_FALSE(form->BtnsObj()->ActiveSelf());
    EXPECT_FALSE(form->MatObjs()[0]->ActiveSelf());
}

TEST_F(CastRefineScreensTest, CraftShowsEachLevelsTextsAndMaterialsAndStepsWithThem) {
    const ItemPtr item = Wear(602, Q::Mythic, 50, {{P::Attack, 20}, {P::Critical, 2}, {P::AttackRate, 3}});
    // The levels are the first and last of each material band: gem debris up to 3, legend material
    // from 4 to 7, god stones from 8 to 11. Steps that reach 4, 8 or 12 raise one random property
    // by 25%; the other steps shown raise all by 5%.
    struct Case {
        int Level;
        const char* LevelText;
        const char* Next;
        int64_t Gold;
        const char* Stones;
        PropType Other;
        const char* OtherNeed;
    } const cases[] = {
        {0, "0级到1级", "全词条提升5%", 65000, "15", PropType::GemDebris, "2000"},
        {3, "3级到4级", "随机一个词条提升25%", 150000, "60", PropType::GemDebris, "8000"},
        {4, "4级到5级", "全词条提升5%", 450000, "90", PropType::LegendMat, "1000"},
        {7, "7级到8级", "随机一个词条提升25%", 1200000, "540", PropType::LegendMat, "2500"},
        {8, "8级到9级", "全词条提升5%", 1700000, "670", PropType::GodStone, "600"},
        {11, "11级到12级", "随机一个词条提升25%", 4500000, "3350", PropType::GodStone, "1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        // Changed behind the screen's back, so the form is opened anew in each round and reads the
        // level then.
        item->CraftLevel = c.Level;
        UICraftForm* form = OpenForm<UICraftForm>(UIFormId::UICraftForm);
        ASSERT_TRUE(ClickCell("UICraftForm", 1));
        EXPECT_EQ(form->LevelTxt()->GetText(), c.LevelText);
        EXPECT_EQ(form->NextTxt()->GetText(), c.Next);
        // The role has been given no materials here: the three cost texts show the need alone, not
        // what is owned.
        EXPECT_EQ(form->CostGold()->GetText(), StaticUtility::LongToString_C(c.Gold, 3));
        EXPECT_EQ(form->CostCraftStoneTxt()->GetText(), c.Stones);
        EXPECT_EQ(form->CostOtherMatTxt()->GetText(), c.OtherNeed);
        EXPECT_EQ(form->OtherMatIcon()->SpriteName(), EquipScreens::PropRow(c.Other)->Icon);
        EXPECT_TRUE(form->CraftObj()->ActiveSelf());
        // At level 0 there is nothing to reset, so the button is missing there.
        EXPECT_EQ(form->ResetObj()->ActiveSelf(), c.Level > 0);
        CloseForm(UIFormId::UICraftForm);
    }

    // From 3 to 4 with just enough: one pick lands on a property other than attack, shown blue.
    item->CraftLevel = 3;
    Give(PropType::Gold, 150000);
    Give(PropType::CraftStone, 60);
    Give(PropType::GemDebris, 8000);
    UICraftForm* form = OpenForm<UICraftForm>(UIFormId::UICraftForm);
    ASSERT_TRUE(ClickCell("UICraftForm", 1));
    EXPECT_EQ(form->PropertiesTxt()[0]->GetText().find("攻击"), std::string::npos) << "attack is not listed";
    ASSERT_TRUE(Platform::UIDriver::Click("UICraftForm/Panel/Details/m_BtnsObj/m_CraftObj"));
    Frames(1);
    EXPECT_EQ(item->CraftLevel, 4);
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 0);
    ASSERT_TRUE(item->CraftTypes.has_value());
    // A step to level 4 records exactly one pick. Attack, the main property, cannot be it, which
    // leaves Critical or AttackRate.
    ASSERT_EQ(item->CraftTypes->size(), 1u);
    EXPECT_NE(item->CraftTypes->begin()->first, P::Attack);
    const int picked = item->CraftTypes->begin()->first == P::Critical ? 0 : 1;
    EXPECT_NE(form->PropertiesTxt()[static_cast<size_t>(picked)]->GetText().find("<color=#4AACF7>"), std::string::npos);
    EXPECT_EQ(form->LevelTxt()->GetText(), "4级到5级");
    // The first step used up all the gold, so this click is refused with a tip about gold and the
    // level stays at 4.
    ASSERT_TRUE(Platform::UIDriver::Click("UICraftForm/Panel/Details/m_BtnsObj/m_CraftObj"));  // nothing left
    Frames(1);
    EXPECT_EQ(Toasts("金币数量不足"), 1u);
    EXPECT_EQ(item->CraftLevel, 4);

    // The top level: no step, no materials.
    CloseForm(UIFormId::UICraftForm);
    // Twelve is the top level, one past the last step in the table above.
    item->CraftLevel = 12;
    form = OpenForm<UICraftForm>(UIFormId::UICraftForm);
    ASSERT_TRUE(ClickCell("UICraftForm", 1));
    EXPECT_EQ(form->LevelTxt()->GetText(), "已满级");
    EXPECT_EQ(form->NextTxt()->GetText(), "");
    EXPECT_FALSE(form->CraftObj()->ActiveSelf());
    EXPECT_FALSE(form->MatObjs()[0]->ActiveSelf());
    EXPECT_FALSE(form->MatObjs()[1]->ActiveSelf());
}

TEST_F(CastRefineScreensTest, ACraftResetWaitsForItsConfirm) {
    const ItemPtr item = Wear(602, Q::Mythic, 50, {{P::Attack, 20}, {P::Critical, 2}});
    item->CraftLevel = 5;
    item->CraftTypes.emplace();
    item->CraftTypes->insert_or_assign(P::Critical, 1);
    // The extra 7 must be what remains, which shows that the reset takes its price once and
    // exactly.
    Give(PropType::Gold, EquipData::CraftResetGold + 7);
    UICraftForm* form = OpenForm<UICraftForm>(UIFormId::UICraftForm);
    ASSERT_TRUE(ClickCell("UICraftForm", 1));
    ASSERT_TRUE(form->ResetObj()->ActiveSelf());

    ASSERT_TRUE(Platform::UIDriver::Click("UICraftForm/Panel/Details/m_BtnsObj/m_ResetObj"));
    Frames(2);
    EXPECT_EQ(Platform::UIDriver::GetText("UIConfirmForm/Panel/m_TextInfor"), UICraftForm::ResetQuestion);
    // Cancelling changes neither the level nor the gold, so nothing may be taken when the question
    // opens.
    ASSERT_TRUE(Platform::UIDriver::Click("UIConfirmForm/Panel/m_CancelBtn"));
    Frames(2);
    EXPECT_EQ(item->CraftLevel, 5);
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), EquipData::CraftResetGold + 7);

    ASSERT_TRUE(Platform::UIDriver::Click("UICraftForm/Panel/Details/m_BtnsObj/m_ResetObj"));
    Frames(2);
    ASSERT_TRUE(Platform::UIDriver::Click("UIConfirmForm/Panel/m_ConfirmBtn"));
    Frames(2);
    EXPECT_EQ(item->CraftLevel, 0);
    // The record of picks is emptied but still present, which is why it can be read through the
    // pointer here.
    EXPECT_TRUE(item->CraftTypes->empty());
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 7);
    // The open form follows the reset at once, without being reopened.
    EXPECT_FALSE(form->ResetObj()->ActiveSelf());
    EXPECT_EQ(form->LevelTxt()->GetText(), "0级到1级");
}

TEST_F(CastRefineScreensTest, RefineListsLevelFiftyLegendOrBetterAndOffersEachPositionsCandidates) {
    // Weapon: Attack (main), Critical, FireDamage, AttackRate; Armor: Health (main), HealthRate,
    // Armor, DamageReduce; Shoes: Health (main), MoveSpeed, Dodge.
    const ItemPtr weapon = Wear(602, Q::Legend, 50, {{P::Attack, 20}, {P::Critical, 2}, {P::FireDamage, 5}, {P::AttackRate, 2}});
    const ItemPtr armor = Wear(603, Q::Inherit, 50, {{P::Health, 150}, {P::HealthRate, 3}, {P::Armor, 6}, {P::DamageReduce, 1}});
    const ItemPtr shoes = Add(604, Q::Mythic, 50, {{P::Health, 150}, {P::MoveSpeed, 2}, {P::Dodge, 1.5f}});
    Add(601, Q::Legend, 49);
    // Refine takes level 50 exactly: 49 and 51 are both left out. Craft differs here, as it also
    // lists a level 60 item.
    Add(601, Q::Legend, 51);
    Add(601, Q::Epic, 50);
    UIRefineForm* form = OpenForm<UIRefineForm>(UIFormId::UIRefineForm);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Candidates().size(), 3u);
    // The two worn items come first in either order, and the one from the backpack follows.
    EXPECT_EQ(std::set<ItemPtr>(form->Candidates().begin(), form->Candidates().begin() + 2), (std::set<ItemPtr>{weapon, armor}));
    EXPECT_EQ(form->Candidates()[2], shoes);
    EXPECT_EQ(form->TitleTxt()->GetText(), "可能出现的词条");
    EXPECT_FALSE(form->BtnsObj()->ActiveSelf());

    // Labels and positions drift apart where a property has no label. The weapon hides Attack, so
    // label 0 is position 1. The armor shows Health but hides Armor, so label 2 is position 3. The
    // shoes hide nothing, so both numbers agree.
    struct Case {
        const char* Name;
        ItemPtr Item;
        RoleCareer Career;
        int Label;     // the label clicked
        int Position;  // the item position it stands for
        std::vector<P> Candidates;
    } const cases[] = {
        // Other positions' groups (ElementDamage, AttackRate) are out; the own type (Critical) may
        // come again; AllDamageAdd expands to the career's damage types from the last.
        {"weapon critical", weapon, RoleCareer::Warrior, 0, 1, {P::Critical, P::RangeDamage, P::MeleeDamage}},
        // Element damage: PhysicalDamage first, then the five elements, for a warrior...
        {"weapon fire", weapon, RoleCareer::Warrior, 1, 2,
         {P::RangeDamage, P::MeleeDamage, P::PhysicalDamage, P::FireDamage, P::IceDamage, P::DivineDamage, P::ToxinDamage,
          P::LightningDamage}},
        // ...and never PhysicalDamage for a magic role (whose damage types differ as well).
        {"weapon fire, magic", weapon, RoleCareer::Magic, 1, 2,
         {P::RangeDamage, P::RemoteDamage, P::FireDamage, P::IceDamage, P::DivineDamage, P::ToxinDamage, P::LightningDamage}},
        // Armor sits at position 2 and has no label: the third label is position 3.
        {"armor damage reduce", armor, RoleCareer::Warrior, 2, 3,
         {P::DamageReduce, P::PhysicalDamageReduce, P::FireDamageReduce, P::IceDamageReduce, P::DivineDamageReduce, P::ToxinDamageReduce,
          P::LightningDamageReduce}},
        {"armor health rate", armor, RoleCareer::Warrior, 1, 1,
         {P::HealthRate, P::PhysicalDamageReduce, P::FireDamageReduce, P::IceDamageReduce, P::DivineDamageReduce,
          P::ToxinDamageReduce, P::LightningDamageReduce}},
        // Shoes: the movement position only ever becomes movement again.
        {"shoes move speed", shoes, RoleCareer::Warrior, 1, 1, {P::MoveSpeed}},
        {"shoes dodge", shoes, RoleCareer::Warrior, 2, 2,
         {P::Dodge, P::RemoteDamageReduce, P::RangeDamageReduce, P::MeleeDamageReduce, P::HealthRecover}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the form opens, because the candidates depend on the role's career.
        Role->Career = c.Career;
        form = OpenForm<UIRefineForm>(UIFormId::UIRefineForm);
        // The order of the worn items is not fixed, so the cell is looked up. Cells count from 1,
        // hence the added one in the click.
        const auto at = std::find(form->Candidates().begin(), form->Candidates().end(), c.Item) - form->Candidates().begin();
        ASSERT_TRUE(ClickCell("UIRefineForm", static_cast<int>(at) + 1));
        ASSERT_EQ(form->SelectEquip(), c.Item);
        // Choosing an item alone offers nothing yet; the list fills once a label is clicked.
        EXPECT_TRUE(form->ListView()->ItemCount() == 0);
        ASSERT_TRUE(Platform::UIDriver::Click(Platform::Format("UIRefineForm/Panel/Details/m_PropertiesTxt/Property{0}", c.Label)));
        Frames(1);
        EXPECT_EQ(form->PropertyIndex(), c.Position);
        // Toggles are counted by label while PropertyIndex is the item's position, so the two
        // checks use different numbers.
        EXPECT_TRUE(form->Toggles()[static_cast<size_t>(c.Label)]->IsOn());
        EXPECT_EQ(Types(form->RandomTypes()), c.Candidates);
        EXPECT_EQ(form->ListView()->ItemCount(), static_cast<int>(c.Candidates.size()));
        CloseForm(UIFormId::UIRefineForm);
    }
    // The last checks and the form opened for them use the warrior again.
    Role->Career = RoleCareer::Warrior;

    // The list shows names and ranges from the tables at the item's quality.
    form = OpenForm<UIRefineForm>(UIFormId::UIRefineForm);
    const auto at = std::find(form->Candidates().begin(), form->Candidates().end(), shoes) - form->Candidates().begin();
    ASSERT_TRUE(ClickCell("UIRefineForm", static_cast<int>(at) + 1));
    EXPECT_EQ(form->PropertiesTxt()[1]->GetText(), StaticUtility::GetPropertyTxt(P::MoveSpeed, 2, ""));
    ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_PropertiesTxt/Property1"));
    Frames(1);
    EXPECT_EQ(Platform::UIDriver::GetText("UIRefineForm/Panel/Details/m_ListView/Content/NewProperty_1/m_PropertyName"), "移速");
    // The table has 1 to 3 for MoveSpeed and the shoes are Mythic, which doubles the upper bound
    // to 6.
    EXPECT_EQ(Platform::UIDriver::GetText("UIRefineForm/Panel/Details/m_ListView/Content/NewProperty_1/m_ValueTxt"), "+1% - 6%");
}

TEST_F(CastRefineScreensTest, ALabelRerollsItsOwnPositionAndTheFirstSaveBindsIt) {
    // Health (main) 0, HealthRate 1, Armor 2, DamageReduce 3: labels Health, HealthRate, DamageReduce.
    const ItemPtr armor = Wear(603, Q::Legend, 50, {{P::Health, 150}, {P::HealthRate, 3}, {P::Armor, 6}, {P::DamageReduce, 1}});
    // Pays for three rolls, two before the save and one after it, and leaves 5 that cannot buy a
    // fourth.
    Give(PropType::Gold, 3 * EquipData::RefineNeedGold + 5);
    UIRefineForm* form = OpenForm<UIRefineForm>(UIFormId::UIRefineForm);
    ASSERT_TRUE(ClickCell("UIRefineForm", 1));
    EXPECT_EQ(form->LabelPositions(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(form->PropertiesTxt()[1]->GetText(), StaticUtility::GetPropertyTxt(P::HealthRate, 3, ""));
    // Four labels exist but the armor fills only three, so the last one must be blank.
    EXPECT_EQ(form->PropertiesTxt()[3]->GetText(), "");

    // Refusals first: no property chosen.
    ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_BtnsObj/m_RefineBtn"));
    Frames(1);
    EXPECT_EQ(Toasts("请点击选中装备的词条属性后再尝试"), 1u);
    // The refusal comes before the payment.
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 3 * EquipData::RefineNeedGold + 5);

    ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_PropertiesTxt/Property1"));
    Frames(1);
    ASSERT_EQ(form->PropertyIndex(), 1);
    // Each roll is paid for, even though the second one replaces the unsaved result of the first.
    for (int roll = 0; roll < 2; ++roll) {
        ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_BtnsObj/m_RefineBtn"));
        Frames(1);
    }
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), EquipData::RefineNeedGold + 5);
    EXPECT_EQ(form->TitleTxt()->GetText(), "<color=#B2FF5E>洗练结果</color>");
    ASSERT_TRUE(form->SaveObj()->ActiveSelf());
    ASSERT_TRUE(form->NewProperty().has_value());
    EXPECT_EQ(form->ListView()->ItemCount(), 1);
    // Keeps the pending result for comparison, since the save below takes it off the screen.
    const auto [type, value] = *form->NewProperty();
    EXPECT_EQ(armor->RefineIndex, -1) << "nothing is bound before a save";

    ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_BtnsObj/m_SaveObj"));
    Frames(1);
    EXPECT_EQ(armor->RefineIndex, 1);
    // The new property takes over position 1 instead of being added at the end, so the positions
    // after it do not shift.
    EXPECT_EQ(armor->GetIndexPropertyType(1), type);
    EXPECT_FLOAT_EQ(armor->PropertyValues.at(type), value);
    EXPECT_EQ(armor->GetIndexPropertyType(2), P::Armor) << "the hidden Armor keeps its place and value";
    EXPECT_FLOAT_EQ(armor->PropertyValues.at(P::Armor), 6);
    EXPECT_EQ(armor->GetIndexPropertyType(3), P::DamageReduce);
    EXPECT_FALSE(form->SaveObj()->ActiveSelf());
    EXPECT_EQ(form->TitleTxt()->GetText(), "可能出现的词条");
    // After the first save no other position may be chosen, so all the labels are locked, the
    // bound one included.
    for (Platform::Toggle* toggle : form->Toggles()) EXPECT_FALSE(toggle->Interactable());
    ASSERT_TRUE(Saved());
    // Read from the save file, so the binding is stored at once and not only held by the live
    // item.
    EXPECT_EQ(Saved()->EquipData->EquipedData.at(EquipType::Armor)->RefineIndex, 1);

    // Bound: choosing the item again shows that position at once, and another label does nothing.
    CloseForm(UIFormId::UIRefineForm);
    form = OpenForm<UIRefineForm>(UIFormId::UIRefineForm);
    // No label is clicked after this: the bound position is selected and its candidates listed
    // just by choosing the item.
    ASSERT_TRUE(ClickCell("UIRefineForm", 1));
    EXPECT_EQ(form->PropertyIndex(), 1);
    EXPECT_TRUE(form->Toggles()[1]->IsOn());
    EXPECT_GT(form->ListView()->ItemCount(), 0);
    // Calls the handler directly, past the locked toggles, to show that the form itself also
    // refuses another position.
    form->OnSelectProperty(2);
    EXPECT_EQ(form->PropertyIndex(), 1);

    // One roll left in gold, then the gold refusal; an unsaved roll is lost on leaving.
    ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_BtnsObj/m_RefineBtn"));
    Frames(1);
    ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_BtnsObj/m_RefineBtn"));
    Frames(1);
    EXPECT_EQ(Toasts("<color=#F75826>金币</color> 不足"), 1u);
    // The first of the two clicks paid for its roll, the second took nothing.
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 5);
    CloseForm(UIFormId::UIRefineForm);
    // The paid roll was not saved, so the item still has the property from the first save.
    EXPECT_EQ(armor->GetIndexPropertyType(1), type);
}

TEST_F(CastRefineScreensTest, RefineRefusesOtherCareersAndImmortalProperties) {
    const ItemPtr other = Add(605, Q::Legend, 50, {{P::Attack, 20}, {P::Critical, 2}});
    const ItemPtr immortal = Add(602, Q::Mythic, 50, {{P::Attack, 20}, {P::Critical, 2}, {P::AttackRate, 2}});
    // Marks the property at position 1, which is the first label because Attack has none.
    immortal->ImmortalTypes = std::vector<P>{P::Critical};
    Give(PropType::Gold, 100000);
    UIRefineForm* form = OpenForm<UIRefineForm>(UIFormId::UIRefineForm);
    // Clicks both cells without assuming which item comes first. The refused item does not replace
    // the selection, so the immortal one is selected at the end in either order.
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(ClickCell("UIRefineForm", n));
        if (form->Candidates()[static_cast<size_t>(n - 1)] == other) {
            EXPECT_EQ(Toasts("无法洗练其他职业装备"), 1u);
            EXPECT_NE(form->SelectEquip(), other);
        }
    }
    ASSERT_EQ(form->SelectEquip(), immortal);
    ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_PropertiesTxt/Property0"));
    Frames(1);
    EXPECT_EQ(Toasts("不朽词条无法洗练"), 1u);
    // The refused click leaves no position chosen and its toggle switched off again.
    EXPECT_EQ(form->PropertyIndex(), -1);
    EXPECT_FALSE(form->Toggles()[0]->IsOn());
}

// Each case narrows the tables until one property can come up, then rolls it 300 times and checks
// each result against the list of allowed values.
TEST_F(CastRefineScreensTest, RefineRollsNeverLeaveTheirRanges) {
    // Health and HealthRecover give whole numbers, the two percent types steps of 0.5 counted from
    // their minimum. For HealthRate from 0.3 to 1.2 that means 0.3 and 0.8, since the next step,
    // 1.3, would be past the end.
    struct Case {
        P Type;
        float Min, Max;
        std::set<float> Allowed;  // every value a roll may give
        size_t Seen;              // how many of them 300 rolls show (a whole value rounds up: its Min is all but never hit)
    } const cases[] = {
        {P::Health, 10, 20, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 10},
        {P::HealthRecover, 10, 10.5f, {10}, 1},  // rounding up would leave the range
        {P::Critical, 1, 3, {1, 1.5f, 2, 2.5f, 3}, 5},
        {P::HealthRate, 0.3f, 1.2f, {0.3f, 0.8f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Platform::Format("{0} [{1}, {2}]", c.Type, c.Min, c.Max));
        // A head item whose second position may only become the case's type.
        Role->EquipData->BackpackItems.clear();
        // Attack has no label: the first label is the second position.
        Add(601, Q::Legend, 50, {{P::Attack, 20}, {P::Critical, 2}});
        Tables& tables = ConfigSystem::Instance().Tables();
        // With a single weight for the head slot there is one candidate, whatever the item holds
        // at that position.
        tables.SetDREquipPropertyTable(FormTest::MakeTable<DREquipPropertyTable>({Row(
            "DREquipPropertyTable", {{"Equip", "Head"}, {"BaseProperty", "Health"}, {"RandomProperty", {{Platform::EnumToText(c.Type), 5}}}})}));
        // Only the Legend range is given, which matches the quality of the item added above.
        tables.SetDRPropertyTable(FormTest::MakeTable<DRPropertyTable>(
            {Row("DRPropertyTable", {{"Property", Platform::EnumToText(c.Type)}, {"RandomMinMax", {{"Legend", {c.Min, c.Max}}}}})}));
        // Enough for exactly 300 rolls. The amount is set anew for each case, not added up.
        Give(PropType::Gold, 300 * EquipData::RefineNeedGold);
        UIRefineForm* form = OpenForm<UIRefineForm>(UIFormId::UIRefineForm);
        ASSERT_TRUE(ClickCell("UIRefineForm", 1));
        ASSERT_TRUE(Platform::UIDriver::Click("UIRefineForm/Panel/Details/m_PropertiesTxt/Property0"));
        Frames(1);
        ASSERT_EQ(Types(form->RandomTypes()), (std::vector<P>{c.Type}));
        std::set<float> seen;
        for (int roll = 0; roll < 300; ++roll) {
            // Called directly instead of clicked, so the 300 rolls need no frames in between.
            form->OnClickRefine();
            // A refused roll must stop the case, because the line below reads the result without
            // another check.
            ASSERT_TRUE(form->NewProperty().has_value());
            const float v = form->NewProperty()->second;
            EXPECT_GE(v, c.Min);
            EXPECT_LE(v, c.Max);
            bool allowed = false;
            // Compared with a small tolerance, as a step added in floating point need not equal
            // the written constant exactly.
            for (float a : c.Allowed) allowed = allowed || std::fabs(a - v) < 1e-4f;
            EXPECT_TRUE(allowed) << v;
            seen.insert(v);
        }
        // Guards against a roll that stays in range but keeps giving the same few values.
        EXPECT_GE(seen.size(), c.Seen);
        CloseForm(UIFormId::UIRefineForm);
    }
}

}  // namespace
}  // namespace GameLogic::MenuTest
