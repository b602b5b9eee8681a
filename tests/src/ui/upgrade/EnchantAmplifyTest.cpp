// The enchanting, amplify and suit screens over small tables on a fresh data folder: the feedable
// list, enchant levels by quality, property draws and replaces, the skill text at the slot level,
// pages; the amplify texts, cap, enabled entry and the press-and-hold schedule on the stepped real
// clock; the suit choice, level and its one backpack event.
#include <gtest/gtest.h>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/engine/input/Input.h"
#include "platform/framework/EventBus.h"
#include "platform/ui/UIDriver.h"
#include "src/data/EquipTip.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/framework/ButtonUpDown.h"
#include "src/ui/upgrade/EnchantAmplifyForms.h"

namespace GameLogic::MenuTest {
namespace {

using ItemPtr = EquipData::ItemPtr;
using Q = EquipQuality;
using P = PropertyType;

// A screenshot's file below the build folder, its folder made.
std::filesystem::path ShotFile(const char* name) {
    // Both the build folder and "screenshots" may be absent on a clean build. create_directories
    // makes the whole path and does nothing when it already exists, so any test may call this in
    // any order.
    const std::filesystem::path folder = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return folder / name;
}

// Counts exact matches of the whole text among the toasts kept since the last EquipTip::Clear. A
// check for 1u therefore also proves that the message was not shown twice.
size_t Toasts(const std::string& text) {
    return static_cast<size_t>(std::count(EquipTip::Shown().begin(), EquipTip::Shown().end(), text));
}

// Base of the three screen fixtures. It adds helpers that write straight into the role's data, so
// a test sets up its backpack and purse without going through any screen.
class UpgradeScreenFixture : public MenuFixture {
protected:
    // The shown toasts are static and outlive a test, so they are cleared here. Without this,
    // Toasts would also count messages from an earlier test in the same process.
    void SetUp() override {
        MenuFixture::SetUp();
        EquipTip::Clear();
    }
    // Puts a new item at the end of the backpack and returns the shared pointer, which the tests
    // later compare by identity. The push goes directly to the list, so a form that is already
    // open is told separately, mostly by OnChangeEquipType. A type listed twice in properties
    // keeps its last value.
    ItemPtr Add(int equipId, Q quality, std::vector<std::pair<P, float>> properties = {{P::Attack, 100.0f}}) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        item->EquipLevel = 40;
        for (const auto& [type, value] : properties) item->PropertyValues.insert_or_assign(type, value);
        Role->EquipData->BackpackItems.push_back(item);
        return item;
    }
    // Sets the amount and does not add to it. The tests rely on this to put the purse at an exact
    // value, such as one gold below the price.
    void Give(PropType type, int64_t count) { Role->PropData.insert_or_assign(type, count); }
};

// ---- Enchanting ----

class EnchantingTest : public UpgradeScreenFixture {
protected:
    static constexpr int SkillId = 3501;
    // The tables are replaced before any form opens. Of the four equipment rows only 701 carries
    // the skill; 702 is for Archer only, 703 belongs to suit 9 and 704 is worn on the head, so
    // each of those differs from 701 in the property that a test needs.
    void SetUp() override {
        UpgradeScreenFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        auto equip = [](int id, const char* type, Json career, int suit, Json skills) {
            return Row("DREquipTable", {{"Id", id}, {"Name", "烈焰之刃"}, {"Icon", Platform::Format("ItemIcon_Sword_{0}", id % 3 + 1)},
                                        {"EquipType", type}, {"Career", career}, {"Suit", suit},
                                        {"Qualitys", Json::array({"Legend", "Inherit", "Mythic"})}, {"SkillIds", skills}});
        };
        // The values are indexed by the enchantment level counted from zero: level 1 reads 20 and
        // level 2 reads 30. The 10 at index 0 appears in none of the expected texts, and level 3
        // has no entry.
        tables.SetDRSkillTable(FormTest::MakeTable<DRSkillTable>(
            {Row("DRSkillTable", {{"Id", SkillId}, {"SkillName", "烈焰"}, {"SkillDec", "攻击时造成{0}%火焰伤害"},
                                  {"SkillValues", Json::array({10.0, 20.0, 30.0})}})}));
        tables.SetDREquipTable(FormTest::MakeTable<DREquipTable>({
            equip(701, "Weapon", Json::array({"None"}), 0, Json::array({SkillId})),
            equip(702, "Weapon", Json::array({"Archer"}), 0, Json::array()),
            equip(703, "Weapon", Json::array({"None"}), 9, Json::array()),
            equip(704, "Head", Json::array({"None"}), 0, Json::array()),
        }));
        // Every feed costs gold and FeedUntilDrawn may feed many times, so the purse starts large
        // enough that price never decides a result unless a test lowers it.
        Give(PropType::Gold, 1000000);
    }
    UIEnchantingForm* Open() { return OpenForm<UIEnchantingForm>(UIFormId::UIEnchantingForm); }
    // Null until the shown page has had its first weapon feed, so a test feeds first or checks for
    // null before using it. The page keeps ownership; the raw pointer is only borrowed.
    EnchantingData::EnchantingItemData* Slot(UIEnchantingForm& form) { return form.Page()->GetData(EquipType::Weapon).get(); }
    // Feeds fresh copies of the item until a feed draws a property (each feed reaches its threshold
    // and draws with one chance in two).
    void FeedUntilDrawn(UIEnchantingForm& form, Q quality, std::vector<std::pair<P, float>> properties) {
        // With one chance in two per feed, all 60 tries miss with a probability of 1 in 2^60, so
        // running out of tries points to a broken draw and not to bad luck.
        for (int tries = 0; tries < 60; ++tries) {
            // A threshold of zero is met by any feed. It has to be set again on each round because
            // a draw stores a new one.
            form.Page()->GetPropertyNumber.insert_or_assign(EquipType::Weapon, 0);
            ItemPtr item = Add(701, quality, properties);
            // Changing the slot, even to the same one, forgets the previous draw. Drawn() after
            // the feed can then only come from this feed, never from an earlier call of this
            // helper.
            form.OnChangeEquipType(EquipType::Weapon);
            form.SelectEquip(item);
            form.OnClickEnchanting();
            // Leaves with the draw still on the form, so the caller can check the marks and
            // offers. Callers expect the second property of the list to be drawn, which holds only
            // while Attack is not a candidate.
            if (form.Drawn().Property != P::None) return;
        }
        // FAIL returns from this helper only, which must be void for that; the calling test
        // records the failure and carries on with its next line.
        FAIL() << "no feed drew a property";
    }
};

// Two separate filters are checked. Quality, suit, slot, craft level and immortal types keep an
// item out of the list altogether, while a lock or a foreign career leaves it listed and refuses
// it only when it is selected.
TEST_F(EnchantingTest, OnlyFitItemsAreFedAndTheLevelFollowsTheBestQuality) {
    ItemPtr legend = Add(701, Q::Legend);
    Add(701, Q::Epic);
    Add(703, Q::Mythic);  // a suit piece
    Add(704, Q::Mythic);  // another slot
    Add(701, Q::Mythic)->CraftLevel = 1;
    Add(701, Q::Mythic)->ImmortalTypes = std::vector<P>{P::Attack};
    ItemPtr inherit = Add(701, Q::Inherit);
    ItemPtr legend2 = Add(701, Q::Legend);
    ItemPtr locked = Add(701, Q::Mythic);
    locked->IsLock = true;
    ItemPtr archer = Add(702, Q::Legend);

    UIEnchantingForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The fixture's data folder is fresh, so the preference is not set yet and opening shows the
    // help; the same opening then stores the key.
    EXPECT_TRUE(form->HelpObj()->ActiveSelf());  // the first creation on this installation
    EXPECT_EQ(Platform::Preferences::GetInt(UIEnchantingForm::FirstOpenKey), 1);
    EXPECT_EQ(form->ShownType(), EquipType::Weapon);
    EXPECT_EQ(form->PageTxt()->GetText(), "第1页");
    EXPECT_FALSE(form->ApplyObj()->ActiveSelf());
    std::vector<ItemPtr> feedable = form->Feedable();
    // Shared pointers are ordered by address, so sorting both lists compares them as sets. The
    // order in which the form lists the items is deliberately not checked here.
    std::sort(feedable.begin(), feedable.end());
    std::vector<ItemPtr> expected{legend, inherit, legend2, locked, archer};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(feedable, expected);

    form->SelectEquip(locked);
    form->SelectEquip(archer);
    EXPECT_EQ(Toasts("锁定的装备无法用于附魔"), 1u);
    EXPECT_EQ(Toasts("无法使用其他职业装备附魔"), 1u);
    // Both refusals must leave the choice empty, otherwise the button would become usable for an
    // item that may not be consumed.
    EXPECT_EQ(form->Chosen(), nullptr);
    EXPECT_FALSE(form->EnchantingBtn()->Interactable());

    // Level and skill text expected after each feed in turn. Legend gives 1 and Inherit gives 2;
    // the second Legend comes last to show that a weaker item never lowers a level already
    // reached. Its text stays at 30%.
    struct Step {
        ItemPtr Item;
        int Level;
        const char* Skill;
    } const steps[] = {
        {legend, 1, "<color=#FF8000>攻击时造成<color=#8CC740>20%</color>火焰伤害</color>"},
        {inherit, 2, "<color=#FF8000>攻击时造成<color=#8CC740>30%</color>火焰伤害</color>"},
        {legend2, 2, "<color=#FF8000>攻击时造成<color=#8CC740>30%</color>火焰伤害</color>"},
    };
    // Running expectation: it is lowered by the price once per step and compared each time, so a
    // feed charged twice or not at all fails at the step where it happens.
    int64_t gold = Role->GetPropCount(PropType::Gold);
    for (const Step& s : steps) {
        form->SelectEquip(s.Item);
        ASSERT_EQ(form->Chosen(), s.Item);
        EXPECT_TRUE(form->EnchantingBtn()->Interactable());
        form->OnClickEnchanting();
        gold -= EnchantingData::EnchantingGoldNumber;
        EXPECT_EQ(Role->GetPropCount(PropType::Gold), gold);
        // A fed item is consumed: it must leave both the backpack and the form's own list, or it
        // could be fed a second time.
        EXPECT_FALSE(Role->EquipData->InBackpack(s.Item));
        EXPECT_EQ(std::count(form->Feedable().begin(), form->Feedable().end(), s.Item), 0);
        ASSERT_NE(Slot(*form), nullptr);
        EXPECT_EQ(Slot(*form)->Level, s.Level);
        EXPECT_EQ(form->StarsShown(), s.Level);
        EXPECT_EQ(form->SkillTxt()->GetText(), s.Skill);
        // The choice is dropped after a feed, so each step has to select again before the button
        // can act.
        EXPECT_EQ(form->Chosen(), nullptr);
    }
    EXPECT_EQ(form->SkillTitleTxt()->GetText(), "附魔效果");

    // A level past the row's values (a Mythic feed: level 3 of three values) shows the last, logged.
    form->SelectEquip(Add(701, Q::Mythic));
    form->OnClickEnchanting();
    EXPECT_EQ(Slot(*form)->Level, 3);
    EXPECT_EQ(form->SkillTxt()->GetText(), "<color=#FF8000>攻击时造成<color=#8CC740>30%</color>火焰伤害</color>");
    EXPECT_TRUE(Logs.Contains("has no SkillValues entry 3"));

    // Wearing the enchanted equipment disables the enchantment.
    Role->EquipData->WearEquip(Add(701, Q::Legend));
    // The title was last written before the weapon was worn. Going through the slot change makes
    // the form compare the worn weapon with the enchantment again.
    form->OnChangeEquipType(EquipType::Weapon);
    EXPECT_EQ(form->SkillTitleTxt()->GetText(), "附魔效果·<color=red>失效</color>");
}

TEST_F(EnchantingTest, GoldIsCheckedBeforeAnythingAndACellPicksThroughTheDetails) {
    // Storing the key before opening stands for an installation that has already seen the help, so
    // the panel must stay hidden.
    Platform::Preferences::SetInt(UIEnchantingForm::FirstOpenKey, 1);
    ItemPtr item = Add(701, Q::Legend);
    // The worn weapon has the same equipment id as the backpack item but another quality. This is
    // what the repeat notice, checked further down, reacts to.
    Role->EquipData->WearEquip(Add(701, Q::Mythic));
    UIEnchantingForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->HelpObj()->ActiveSelf());  // shown once per installation only
    // The grid makes its cells while frames run, so a cell can be looked up only after a short
    // wait.
    Frames(2);
    Platform::UINode* cell = form->Grid()->Node().FindDeep(Platform::Format("{0}_1", UIEnchantingForm::CellTemplate));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(PackViewItem::Of(cell)->EquipData(), nullptr);
    PackViewItem::Of(cell)->OnClick();
    Frames(2);
    auto* details = Form<UIEquipInforForm>(UIFormId::UIEquipInforForm);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(form->Chosen(), nullptr);  // the click only opened the details
    // The details may hold several views, and some of them or their select buttons can be hidden.
    // Only a button that is active up through all its parents counts as one a player could press,
    // hence ActiveInHierarchy and not ActiveSelf.
    Platform::Button* select = nullptr;
    for (EquipInforView* view : details->Views())
        if (view->Node().ActiveInHierarchy() && view->SelectBtn() && view->SelectBtn()->Node().ActiveInHierarchy()) select = view->SelectBtn();
    ASSERT_NE(select, nullptr);
    select->Press();
    Frames(2);
    ASSERT_EQ(form->Chosen(), item);
    EXPECT_TRUE(form->RepeatObj()->ActiveSelf());  // the same equipment as the worn weapon

    // One gold short is the tightest refusal. The checks after it show that nothing was half done:
    // the item stays chosen and in the backpack, the gold is unchanged and no slot data was
    // created.
    Give(PropType::Gold, EnchantingData::EnchantingGoldNumber - 1);
    form->OnClickEnchanting();
    EXPECT_EQ(Toasts("<color=#F75826>金币</color> 不足"), 1u);
    EXPECT_EQ(form->Chosen(), item);
    EXPECT_TRUE(Role->EquipData->InBackpack(item));
    EXPECT_EQ(Slot(*form), nullptr);
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), EnchantingData::EnchantingGoldNumber - 1);
}

TEST_F(EnchantingTest, DrawnPropertiesOfferTheirReplacements) {
    UIEnchantingForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The order matters: the index of a type here is also its position on the form, so Critical is
    // position 1 and Dodge is position 2.
    const std::vector<P> four{P::Health, P::Critical, P::Dodge, P::AttackSpeed};

    // Added: a new type with a free place gets the new mark, no replacement is offered.
    FeedUntilDrawn(*form, Q::Legend, {{P::Attack, 100.0f}, {P::Health, 50.0f}});
    // Feeds that miss the draw add no property, so exactly one is stored however many tries it
    // took.
    ASSERT_EQ(Slot(*form)->PropertyValues.size(), 1u);
    EXPECT_TRUE(form->Drawn().IsNew);
    EXPECT_TRUE(form->NewTip(0)->ActiveSelf());
    EXPECT_FALSE(form->ReplaceObj(0)->ActiveSelf());
    EXPECT_EQ(form->NewPropertyTxt()->GetText(), "");

    // Held: the drawn value is shown and only that property offers its replacement.
    EnchantingData::EnchantingItemData& slot = *Slot(*form);
    // The map is emptied in place, so the reference stays good over the following feeds. Three
    // held types leave the fourth place free, which shows that a type already held is offered as a
    // replacement even when there is room.
    slot.PropertyValues = {};
    for (size_t i = 0; i < 3; ++i) slot.PropertyValues.insert_or_assign(four[i], 5.0f);
    FeedUntilDrawn(*form, Q::Legend, {{P::Attack, 100.0f}, {P::Critical, 9.0f}});
    EXPECT_FALSE(form->Drawn().IsNew);
    EXPECT_EQ(form->NewPropertyTxt()->GetText(), StaticUtility::GetPropertyTxt(P::Critical, 9.0f, ""));
    EXPECT_FALSE(form->NewPropertyTip()->ActiveSelf());
    // Position 3 is empty at this point and is included on purpose: an offer there would be as
    // wrong as one on Health or Dodge.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(form->ReplaceObj(i)->ActiveSelf(), i == 1) << i;
    form->OnClickReplaceProperty(1);
    // The drawn 9 reaches the enchantment only through the click; until then the held value of 5
    // is kept.
    EXPECT_FLOAT_EQ(slot.PropertyValues.at(P::Critical), 9.0f);
    EXPECT_EQ(form->PropertyTxt(1)->GetText(), StaticUtility::GetPropertyTxt(P::Critical, 9.0f, ""));

    // A fifth type: not added, offered with the tip on every position; the replace keeps the order.
    slot.PropertyValues.insert_or_assign(four[3], 5.0f);
    FeedUntilDrawn(*form, Q::Legend, {{P::Attack, 100.0f}, {P::MoveSpeed, 7.0f}});
    EXPECT_TRUE(form->Drawn().IsNew);
    // Four is the limit. The drawn type waits on the form and is stored only if the player gives
    // up one of the others.
    EXPECT_EQ(slot.PropertyValues.size(), 4u);
    EXPECT_TRUE(form->NewPropertyTip()->ActiveSelf());
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(form->ReplaceObj(i)->ActiveSelf()) << i;
    // Position 2 holds Dodge. MoveSpeed must take over that very place, not be added at the end
    // after AttackSpeed, because the form's rows follow the order of the map.
    form->OnClickReplaceProperty(2);
    std::vector<P> order;
    for (const auto& [type, value] : slot.PropertyValues) order.push_back(type);
    EXPECT_EQ(order, (std::vector<P>{P::Health, P::Critical, P::MoveSpeed, P::AttackSpeed}));
    EXPECT_EQ(form->PropertyTxt(2)->GetText(), StaticUtility::GetPropertyTxt(P::MoveSpeed, 7.0f, ""));
    // One draw pays for one replacement, so every offer disappears after the click.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(form->ReplaceObj(i)->ActiveSelf()) << i;
    EXPECT_FALSE(form->NewPropertyTip()->ActiveSelf());
    // The threshold after a draw comes from the curve asset: (int)(curve(u) x 100) within its range.
    ASSERT_FALSE(form->Curve().Keys().empty());
    // The helper set this entry to 0 just before the feed, so a value of 14 or more also proves
    // that the draw itself stored a new threshold.
    const int threshold = form->Page()->GetPropertyNumber.at(EquipType::Weapon);
    EXPECT_GE(threshold, 14);
    EXPECT_LE(threshold, 46);
}

// Keeps the shown page and the applied page apart. Showing a page creates its data and directs
// feeds to it, while the role goes on using the applied page until the apply click.
TEST_F(EnchantingTest, PagesAreMadeOnFirstShowAndApplied) {
    UIEnchantingForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Page(), Role->EnchantingData);
    ASSERT_EQ(Role->AllEnchantings[0], Role->EnchantingData);
    EXPECT_TRUE(form->PageToggle(0)->IsOn());
    ASSERT_EQ(Role->AllEnchantings[2], nullptr);
    // Page 3 has index 2. Setting the toggle is enough to switch, as its change handler does what
    // a tap would do.
    form->PageToggle(2)->SetIsOn(true);
    EXPECT_EQ(form->PageTxt()->GetText(), "第3页");
    ASSERT_NE(Role->AllEnchantings[2], nullptr);
    EXPECT_NE(Role->AllEnchantings[2], Role->EnchantingData);
    EXPECT_TRUE(form->ApplyObj()->ActiveSelf());
    form->SelectEquip(Add(701, Q::Inherit));
    form->OnClickEnchanting();
    EXPECT_EQ(Role->AllEnchantings[2]->GetData(EquipType::Weapon)->Level, 2);
    // The feed went to the shown page only; the page in use has no weapon entry at all.
    EXPECT_EQ(Role->EnchantingData->GetData(EquipType::Weapon), nullptr);
    form->OnClickApplyPage();
    // The index and the pointer must change together: the index decides which page a reopened form
    // starts on, the pointer which data the role uses.
    EXPECT_EQ(Role->IndexOfEnchantingData, 2);
    EXPECT_EQ(Role->EnchantingData, Role->AllEnchantings[2]);
    EXPECT_FALSE(form->ApplyObj()->ActiveSelf());
    CloseForm(UIFormId::UIEnchantingForm);
    // The closed form's pointer may no longer be used, so it is replaced by the newly opened one.
    form = Open();
    EXPECT_EQ(form->PageIndex(), 2);
    EXPECT_TRUE(form->PageToggle(2)->IsOn());
    EXPECT_FALSE(form->PageToggle(0)->IsOn());
}


// Headless screenshot for the eye: a weapon enchantment of four properties offering a fifth.
TEST_F(EnchantingTest, ScreenshotWithADrawnProperty) {
    Platform::Preferences::SetInt(UIEnchantingForm::FirstOpenKey, 1);
    FormTest::FormFixture::AddBackdrop(Platform::Color(0.12f, 0.14f, 0.2f, 1.0f));
    UIEnchantingForm* form = Open();
    ASSERT_NE(form, nullptr);
    // This first draw is here for its side effect: it creates the weapon entry, which the next
    // line dereferences.
    FeedUntilDrawn(*form, Q::Mythic, {{P::Attack, 100.0f}, {P::Health, 50.0f}});
    EnchantingData::EnchantingItemData& slot = *Slot(*form);
    slot.PropertyValues = {};
    for (P type : {P::Health, P::Critical, P::Dodge, P::AttackSpeed}) slot.PropertyValues.insert_or_assign(type, 6.0f);
    FeedUntilDrawn(*form, Q::Mythic, {{P::Attack, 100.0f}, {P::MoveSpeed, 7.0f}});
    // Gives four Inherit and three Legend items, so the list in the picture shows both qualities.
    for (int i = 0; i < 7; ++i) Add(701, i % 2 ? Q::Legend : Q::Inherit);
    form->OnChangeEquipType(EquipType::Weapon);
    form->SelectEquip(form->Feedable().front());
    // The slot change forgot the draw; the feed shown is the one of the last step.
    FeedUntilDrawn(*form, Q::Mythic, {{P::Attack, 100.0f}, {P::MoveSpeed, 8.0f}});
    form->SelectEquip(form->Feedable().front());
    Frames(10);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(ShotFile("enchanting_drawn.png")));
    // An image that cannot be found is logged and drawn as a placeholder, so this check makes a
    // missing asset fail the test without anyone looking at the picture.
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

// ---- Amplify ----

class AmplifyTest : public UpgradeScreenFixture {
protected:
    void SetUp() override {
        UpgradeScreenFixture::SetUp();
        // The fields are taken by value, so the lambda can add the id and the shared name to its
        // own copy.
        auto skill = [](int id, Json fields) {
            fields["Id"] = id;
            fields["SkillName"] = "增幅";
            return Row("DRSkillTable", fields);
        };
        // 7050 active (base 50, step 10, cap 3); 7053 flat (step 10, cap 2); 7056 passive without a cap.
        ConfigSystem::Instance().Tables().SetDRSkillTable(FormTest::MakeTable<DRSkillTable>({
            skill(7050, {{"SkillValues", Json::array({50.0})}, {"BaseRadio", 10.0}, {"SkillNumber", 3},
                         {"SkillHandle", "GameLogic.SkillHandle_7050"}, {"SkillDec", "伤害系数{0}"}}),
            skill(7053, {{"SkillValues", Json::array({10.0})}, {"SkillNumber", 2}, {"SkillDec", "攻击+{0}"}}),
            skill(7056, {{"SkillValues", Json::array({1.5})}, {"SkillDec", "暴击+{0}"}}),
        }));
    }
    UIAmplifyForm* Open() { return OpenForm<UIAmplifyForm>(UIFormId::UIAmplifyForm); }
    // Returns -1 when there is no entry, the same mark the case table uses for never raised, so
    // the two compare directly and a missing entry differs from a stored 0.
    int Level(int id) { return Role->AmplifyData.contains(id) ? Role->AmplifyData.at(id) : -1; }
};

TEST_F(AmplifyTest, TextsStepsAndTheCap) {
    Give(PropType::Gold, 10000000);
    Give(PropType::MagicStone, 100000);
    UIAmplifyForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->Item(7050), nullptr);
    EXPECT_FALSE(form->InforPage()->ActiveSelf());
    // The amount is base plus level times step: 7050 at level 2 gives 50 + 2 x 10 = 70, and 7056
    // at level 40 gives 40 x 1.5 = 60. A saved 7 on 7053 counts as its cap of 2, so 20. Enable is
    // true only for the row with a SkillHandle, and only once it has a level.
    struct Case {
        int Id;
        int Saved;  // -1: never raised
        const char* Text;
        const char* Level;
        bool Up, Enable;
    } const cases[] = {
        {7050, -1, "伤害系数<color=#8CC740>50</color>(下一级+<color=#8CC740>10%</color>)", "", true, false},
        {7050, 2, "伤害系数<color=#8CC740>70</color>(下一级+<color=#8CC740>10%</color>)", "2", true, true},
        {7050, 3, "伤害系数<color=#8CC740>80</color>", "MAX", false, true},
        {7053, 1, "攻击+<color=#8CC740>10</color>(下一级+<color=#8CC740>10</color>)", "1", true, false},
        {7053, 7, "攻击+<color=#8CC740>20</color>", "MAX", false, false},  // a saved level above the cap
        {7056, 40, "暴击+<color=#8CC740>60</color>(下一级+<color=#8CC740>1.5%</color>)", "40", true, false},
    };
    for (const Case& c : cases) {
        // Erasing, not storing zero, gives the state of an entry that was never raised, whose
        // level label is empty.
        if (c.Saved < 0) Role->AmplifyData.erase(c.Id);
        else Role->AmplifyData.insert_or_assign(c.Id, c.Saved);
        AmplifyViewItem* item = form->Item(c.Id);
        // The level was written behind the form's back. UpdateView refreshes the label on the
        // board, then the selection rebuilds the details and both buttons from the new level.
        item->UpdateView();
        form->OnSelectItem(*item);
        EXPECT_EQ(form->InforTxt()->GetText(), c.Text) << c.Id << " " << c.Saved;
        EXPECT_EQ(item->LevelTxt()->GetText(), c.Level) << c.Id << " " << c.Saved;
        EXPECT_EQ(form->UpBtn()->Node().ActiveSelf(), c.Up) << c.Id << " " << c.Saved;
        EXPECT_EQ(form->EnableBtn()->Node().ActiveSelf(), c.Enable) << c.Id << " " << c.Saved;
        // No step past the cap, also when asked directly.
        const int64_t gold = Role->GetPropCount(PropType::Gold);
        form->UpdateAmplifyData();
        if (!c.Up) {
            // For the saved 7 this also shows that the cap limits the display and further steps
            // but does not rewrite the stored level.
            EXPECT_EQ(Level(c.Id), c.Saved);
            EXPECT_EQ(Role->GetPropCount(PropType::Gold), gold);
        } else {
            EXPECT_EQ(Level(c.Id), c.Saved < 0 ? 1 : c.Saved + 1);
            EXPECT_EQ(Role->GetPropCount(PropType::Gold), gold - UIAmplifyForm::GoldCost);
        }
    }

    // Enabling an active entry: its mark shows, the button hides, the choice is saved.
    Role->AmplifyData.insert_or_assign(7050, 1);
    form->OnSelectItem(*form->Item(7050));
    ASSERT_TRUE(form->EnableBtn()->Node().ActiveSelf());
    form->EnableBtn()->Press();
    EXPECT_EQ(Role->AmplifySkill, 7050);
    EXPECT_FALSE(form->EnableBtn()->Node().ActiveSelf());
    EXPECT_TRUE(form->Item(7050)->EnableObj()->ActiveSelf());
    EXPECT_FALSE(form->Item(7053)->EnableObj()->ActiveSelf());
}

// 60000 gold and 1000 stones: steps 1 s and 1.2 s after the press, a refusal 0.2 s later, the next
// try 2 s after it; a held button stops at the cap.
TEST_F(AmplifyTest, AHeldLevelButtonStepsOnTheRealClockAndStopsAtTheCap) {
    // Exactly two steps' worth of both currencies: the counts at the end are zero. 7056 has no
    // cap, so only the empty purse can stop this hold.
    Give(PropType::Gold, 60000);
    Give(PropType::MagicStone, 1000);
    UIAmplifyForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->OnSelectItem(*form->Item(7056));
    // The refusal count is compared from zero below, so toasts raised before the press must not be
    // in it.
    EquipTip::Clear();
    const Platform::Vector2 at = form->UpBtn()->Node().ScreenCenter();
    Platform::Input::Instance().TouchDown(1, at);
    std::vector<float> steps, refusals;
    // Matches what Level returns for an entry never raised, so the first change recorded is the
    // real step to level 1.
    int level = -1;
    size_t refused = 0;
    // The last expected event comes at 1 + 0.2 + 0.2 + 2 = 3.4 s. The loop must run beyond that,
    // yet end before a third refusal at about 5.4 s, or the counts of two below would not hold.
    for (int frame = 1; frame <= 240; ++frame) {
        Frames(1);
        const float t = frame * Dt;
        if (Level(7056) != level) {
            level = Level(7056);
            steps.push_back(t);
        }
        if (Toasts("金币不足") != refused) {
            refused = Toasts("金币不足");
            refusals.push_back(t);
        }
    }
    Platform::Input::Instance().TouchUp(1, at);
    Frames(1);
    // Events are seen only at the end of a frame, so a wait can look up to a frame longer than it
    // is. The range allows half a frame less and one and a half frames more.
    auto waited = [](float from, float to, float wait) {
        EXPECT_GE(to - from, wait - 0.5f * Dt);
        EXPECT_LE(to - from, wait + 1.5f * Dt);
    };
    // These stop the test on a wrong count, since the lines after them index both lists.
    ASSERT_EQ(steps.size(), 2u);
    ASSERT_EQ(refusals.size(), 2u);
    waited(0.0f, steps[0], 1.0f);
    waited(steps[0], steps[1], 0.2f);
    waited(steps[1], refusals[0], 0.2f);
    waited(refusals[0], refusals[1], 2.0f);
    EXPECT_EQ(Level(7056), 2);
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 0);
    EXPECT_EQ(Role->GetPropCount(PropType::MagicStone), 0);

    // Plenty for many steps: the hold stops at the cap of 2.
    Give(PropType::Gold, 10000000);
    Give(PropType::MagicStone, 100000);
    form->OnSelectItem(*form->Item(7053));
    // The point measured before the first hold is used again; the button has not moved. A new
    // touch also starts the first long wait afresh.
    Platform::Input::Instance().TouchDown(1, at);
    // At a pace of 0.2 s after the first second there would be time for about fifteen steps, so
    // stopping at 2 is the work of the cap and not of the clock.
    Seconds(4.0f);
    Platform::Input::Instance().TouchUp(1, at);
    Frames(1);
    EXPECT_EQ(Level(7053), 2);
    EXPECT_EQ(form->Item(7053)->LevelTxt()->GetText(), "MAX");
    EXPECT_FALSE(form->UpBtn()->Node().ActiveSelf());
    // Exactly two steps are paid for, so the rest of the hold took no gold although the finger
    // stayed down.
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 10000000 - 2 * UIAmplifyForm::GoldCost);

    Give(PropType::Gold, 60000);
    // The gold covers a step here but the stones do not, so the refusal must name the stones, and
    // it must not leave an entry at level 0 behind.
    Give(PropType::MagicStone, 100);
    form->OnSelectItem(*form->Item(7050));
    form->OnClickUp();
    EXPECT_EQ(Toasts("魔能石不足"), 1u);
    EXPECT_EQ(Level(7050), -1);

    // Steps may have changed the counter already, so it is read just before closing. Closing must
    // recompute the role's properties exactly once.
    const int refreshes = PlayerData::PropertyManager->RefreshCount;
    CloseForm(UIFormId::UIAmplifyForm);
    EXPECT_EQ(PlayerData::PropertyManager->RefreshCount, refreshes + 1);
}


// Headless screenshot for the eye: the board with the details of an enabled active entry.
TEST_F(AmplifyTest, ScreenshotOfTheDetails) {
    FormTest::FormFixture::AddBackdrop(Platform::Color(0.12f, 0.14f, 0.2f, 1.0f));
    Give(PropType::Gold, 3456789);
    Give(PropType::MagicStone, 12500);
    Role->AmplifyData.insert_or_assign(7050, 2);
    Role->AmplifyData.insert_or_assign(7053, 2);
    Role->AmplifyData.insert_or_assign(7056, 12);
    // Levels and the enabled entry are stored before opening, so the board has to draw its marks
    // from saved data and not from clicks.
    Role->AmplifySkill = 7050;
    UIAmplifyForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->OnSelectItem(*form->Item(7056));
    Frames(10);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(ShotFile("amplify_details.png")));
    // 7053 is at its cap of 2, so the second picture shows the MAX state without the level button.
    form->OnSelectItem(*form->Item(7053));
    Frames(2);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(ShotFile("amplify_max.png")));
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

// ---- Suit ----

class SuitTest : public UpgradeScreenFixture {
protected:
    void SetUp() override {
        UpgradeScreenFixture::SetUp();
        // The pieces of a suit share the start of their names, which the test finds again in the
        // suit's title. Suit 8 has a single piece, enough to give the form a second entry.
        auto piece = [](int id, const char* type, int suit, const char* name) {
            return Row("DREquipTable", {{"Id", id}, {"Name", name}, {"Icon", "ItemIcon_Helmet_1"}, {"EquipType", type},
                                        {"Career", Json::array({"Warrior"})}, {"Suit", suit}, {"Qualitys", Json::array({"Mythic"})}});
        };
        ConfigSystem::Instance().Tables().SetDREquipTable(FormTest::MakeTable<DREquipTable>({
            piece(801, "Head", 7, "龙鳞头盔"), piece(802, "Shoulder", 7, "龙鳞肩甲"), piece(803, "Hand", 7, "龙鳞手套"),
            piece(804, "Shoes", 7, "龙鳞战靴"), piece(811, "Head", 8, "星辉头盔"),
        }));
    }
};

TEST_F(SuitTest, AddChoosesOnePiecePerSlotAndConfirmRaisesTheLevelWithOneBackpackEvent) {
    // The order in the backpack matters: of two equal heads the first is expected. The Legend hand
    // stands before the Mythic one, so taking the first hand found without checking its quality
    // would fail.
    ItemPtr headA = Add(801, Q::Mythic);
    ItemPtr headB = Add(801, Q::Mythic);
    ItemPtr lockedShoulder = Add(802, Q::Mythic);
    lockedShoulder->IsLock = true;
    ItemPtr legendHand = Add(803, Q::Legend);
    ItemPtr hand = Add(803, Q::Mythic);
    ItemPtr shoes = Add(804, Q::Mythic);
    ItemPtr otherSuit = Add(811, Q::Mythic);
    Role->SuitData.insert_or_assign(7, 2);

    auto* form = OpenForm<UISuitForm>(UIFormId::UISuitForm);
    ASSERT_NE(form, nullptr);
    // Two suits exist in the table, so a third entry is needed to check that unused ones are
    // hidden.
    ASSERT_GE(form->Items().size(), 3u);
    std::map<int, SuitViewItem*> bySuit;
    for (SuitViewItem* item : form->Items())
        if (item->Node().ActiveSelf()) bySuit[item->SuitId()] = item;
    ASSERT_EQ(bySuit.size(), 2u);
    EXPECT_FALSE(form->Items()[2]->Node().ActiveSelf());
    SuitViewItem& suit = *bySuit.at(7);
    EXPECT_EQ(suit.NameTxt()->GetText(), "龙鳞套装");
    // Each level is worth 3 attack and 5 health: level 2 gives 6 and 10, and level 5 after the
    // confirm gives 15 and 25.
    EXPECT_EQ(suit.PropertyTxt()->GetText(), "攻击+6 生命+10");
    EXPECT_EQ(bySuit.at(8)->PropertyTxt()->GetText(), "攻击+0 生命+0");
    EXPECT_FALSE(suit.ConfirmBtn()->Interactable());

    suit.AddBtn()->Press();
    const std::map<EquipType, ItemPtr> expected{{EquipType::Head, headA}, {EquipType::Hand, hand}, {EquipType::Shoes, shoes}};
    EXPECT_EQ(suit.Equips(), expected);
    EXPECT_EQ(suit.Cell(EquipType::Head)->EquipData(), headA);
    EXPECT_EQ(suit.Cell(EquipType::Shoulder)->EquipData(), nullptr);
    // The add button stays off while pieces are chosen, so the choice is settled by a confirm
    // before another can be made.
    EXPECT_FALSE(suit.AddBtn()->Interactable());
    EXPECT_TRUE(suit.ConfirmBtn()->Interactable());

    int events = 0;
    auto& bus = Platform::EventBus::Instance();
    // The handler holds a reference to a local counter, so it has to be removed before the test
    // ends, with the same key it was added under.
    bus.Subscribe(Constant::GameEvent::BackpackEquipChangeEventId, Platform::EventKey::Tagged(this, 1), [&events]() { ++events; });
    suit.ConfirmBtn()->Press();
    bus.Unsubscribe(Constant::GameEvent::BackpackEquipChangeEventId, Platform::EventKey::Tagged(this, 1));
    // Three items leave the backpack, yet listeners hear of it once, after the whole batch.
    EXPECT_EQ(events, 1);
    // One level per piece: 2 + 3 = 5.
    EXPECT_EQ(Role->SuitData.at(7), 5);
    EXPECT_EQ(suit.PropertyTxt()->GetText(), "攻击+15 生命+25");
    // The items left behind keep their order, including the locked shoulder, the Legend hand and
    // the other suit's head.
    EXPECT_EQ(Role->EquipData->BackpackItems, (std::vector<ItemPtr>{headB, lockedShoulder, legendHand, otherSuit}));
    EXPECT_TRUE(suit.Equips().empty());
    EXPECT_TRUE(suit.AddBtn()->Interactable());
    EXPECT_FALSE(suit.ConfirmBtn()->Interactable());

    // Nothing left to choose but headB: one more piece.
    suit.AddBtn()->Press();
    EXPECT_EQ(suit.Equips().size(), 1u);
}


// Headless screenshot for the eye: two suits, one with its pieces chosen.
TEST_F(SuitTest, ScreenshotWithPiecesChosen) {
    FormTest::FormFixture::AddBackdrop(Platform::Color(0.12f, 0.14f, 0.2f, 1.0f));
    Add(801, Q::Mythic);
    Add(803, Q::Mythic);
    Add(804, Q::Mythic);
    Role->SuitData.insert_or_assign(7, 4);
    auto* form = OpenForm<UISuitForm>(UIFormId::UISuitForm);
    ASSERT_NE(form, nullptr);
    // Looks the suit up by its id, so the picture does not depend on the order in which the form
    // lists the suits.
    for (SuitViewItem* item : form->Items())
        if (item->SuitId() == 7) item->OnClickAddEquips();
    Frames(10);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(ShotFile("suit.png")));
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
