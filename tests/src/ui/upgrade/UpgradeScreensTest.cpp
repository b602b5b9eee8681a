// The slot upgrade screens over small tables on a fresh data folder: which rows may be chosen, the
// enhance costs per material, the press-and-hold schedule on the stepped real clock, the end
// level, and the forge view below and at the end.
#include <gtest/gtest.h>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/engine/input/Input.h"
#include "src/data/EquipTip.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/ButtonUpDown.h"
#include "src/ui/upgrade/UpgradeForms.h"

namespace GameLogic::MenuTest {
namespace {

using ItemPtr = EquipData::ItemPtr;
using Q = EquipQuality;

// Forge rows 0..100: level L gives 10 L attack and 20 L health; the step costs 1000 (L + 1) gold and
// L + 1 common materials.
std::vector<Json> ForgeRows(int last = 100) {
    // Both ends are included, so ForgeRows(5) gives six rows, 0 to 5. Row 1 holds 10 attack and 20
    // health, and its step to level 2 costs 2000 gold and 2 CommonMat.
    std::vector<Json> rows;
    for (int level = 0; level <= last; ++level)
        rows.push_back(Row("DRForgeTable", {{"Level", level}, {"Attack", 10 * level}, {"Health", 20 * level},
                                            {"CostGold", 1000 * (level + 1)}, {"CostPropType", "CommonMat"},
                                            {"CostPropNumber", level + 1}}));
    return rows;
}

// Extends the menu fixture with three small tables and helpers that set the role's gear, stock and
// levels directly, so a test can place the role at a chosen level before it opens a form.
class UpgradeScreensTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        auto equip = [](int id, const char* type) {
            return Row("DREquipTable", {{"Id", id}, {"Name", "烈焰之器"}, {"Icon", "ItemIcon_Helmet_1"}, {"EquipType", type},
                                        {"Career", Json::array({"None"})}, {"Qualitys", Json::array({"Mythic"})}});
        };
        // One item each for head, hand and belt. No ring exists here, so a ring slot stays empty
        // in these tests.
        tables.SetDREquipTable(FormTest::MakeTable<DREquipTable>({equip(501, "Head"), equip(502, "Hand"), equip(503, "Belt")}));
        auto prop = [](const char* type, const char* quality, const char* icon) {
            return Row("DRPropDataTable", {{"Type", type}, {"Quality", quality}, {"Icon", icon}});
        };
        tables.SetDRPropDataTable(FormTest::MakeTable<DRPropDataTable>(
            {prop("Gold", "Rare", "Icon_Gold"), prop("CommonMat", "Common", "Tex_Res_Common_Mat"),
             prop("RareMat", "Rare", "Tex_Res_Rare_Mat"), prop("EpicMat", "Epic", "Tex_Res_Epic_Mat"),
             prop("LegendMat", "Legend", "Tex_Res_Legend_Mat"), prop("GemDebris", "Rare", "Tex_Res_GemDebris"),
             prop("EnhanceBook", "Epic", "ItemIcon_EnhanceBook")}));
        tables.SetDRForgeTable(FormTest::MakeTable<DRForgeTable>(ForgeRows()));
        // The tips are kept behind static functions and Toasts counts them, so tips left from an
        // earlier test would otherwise be counted in the next one.
        EquipTip::Clear();
    }

    // Puts the item in the backpack, then wears that same shared object. The level is fixed at 50,
    // so worn items differ by id and quality alone.
    ItemPtr Wear(int equipId, Q quality) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        item->EquipLevel = 50;
        Role->EquipData->BackpackItems.push_back(item);
        Role->EquipData->WearEquip(item);
        return item;
    }
    // Sets the stock to count and does not add to it; a second call for the same type replaces the
    // first.
    void Give(PropType type, int64_t count) { Role->PropData.insert_or_assign(type, count); }
    // at() throws for a slot without an entry, so this relies on the role having a level stored
    // for the slot, also before the first step.
    int EnhanceLevel(EquipType type) { return Role->EnhanceData->EquipEnhanceData.at(type); }
    UIEnhanceForm* OpenEnhance() { return OpenForm<UIEnhanceForm>(UIFormId::UIEnhanceForm); }
    UIForgeForm* OpenForge() { return OpenForm<UIForgeForm>(UIFormId::UIForgeForm); }
    // Chooses a row through its toggle, as a click does.
    static void Choose(UpgradeFormBase& form, EquipType type) {
        // The helper returns void because the fatal assertions need it. A failed one leaves this
        // helper but not the calling test.
        UpgradeViewItem* row = form.Row(type);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->RowToggle(), nullptr);
        row->RowToggle()->SetIsOn(true);
    }
    // Matches the whole text including its colour tags, so the expected string must be exactly
    // what the form shows.
    static size_t Toasts(const std::string& text) {
        return static_cast<size_t>(std::count(EquipTip::Shown().begin(), EquipTip::Shown().end(), text));
    }
};

// Enhancing takes the Mythic belt and refuses the Inherit hand, while forging takes both. The
// Legend head and the empty ring slot are refused by both forms.
TEST_F(UpgradeScreensTest, RowsNeedMythicToEnhanceAndInheritToForge) {
    Wear(501, Q::Legend);   // head
    Wear(502, Q::Inherit);  // hand
    Wear(503, Q::Mythic);   // belt
    struct Case {
        EquipType Slot;
        bool Enhance, Forge;
    } const cases[] = {{EquipType::Head, false, false}, {EquipType::Hand, false, true}, {EquipType::Belt, true, true},
                       {EquipType::Ring, false, false}};
    UIEnhanceForm* enhance = OpenEnhance();
    ASSERT_NE(enhance, nullptr);
    // The form lists ten slots although three items are worn, so Row also finds a row for the
    // empty ring slot.
    ASSERT_EQ(enhance->ViewItems().size(), 10u);
    for (const Case& c : cases) {
        UpgradeViewItem* row = enhance->Row(c.Slot);
        EXPECT_EQ(row->TipObj()->ActiveSelf(), !c.Enhance) << static_cast<int>(c.Slot);
        // Several cases expect the same text, so without clearing, the second refusal would count
        // 2 instead of 1.
        EquipTip::Clear();
        Choose(*enhance, c.Slot);
        // Compares two truths: an allowed row must become the selection, and a refused row must
        // not.
        EXPECT_EQ(enhance->SelectItem() == row, c.Enhance) << static_cast<int>(c.Slot);
        EXPECT_EQ(Toasts("穿戴装备品质较低，无法强化"), c.Enhance ? 0u : 1u);
    }
    EXPECT_EQ(enhance->Row(EquipType::Belt)->PropertyTxt()->GetText(), "0% <color=#FCA447>精英伤害</color>");
    CloseForm(UIFormId::UIEnhanceForm);

    UIForgeForm* forge = OpenForge();
    ASSERT_NE(forge, nullptr);
    for (const Case& c : cases) {
        EquipTip::Clear();
        Choose(*forge, c.Slot);
        EXPECT_EQ(forge->SelectItem() == forge->Row(c.Slot), c.Forge) << static_cast<int>(c.Slot);
        EXPECT_EQ(Toasts("穿戴装备品质较低，无法锻造"), c.Forge ? 0u : 1u);
    }
    // The Inherit hand was refused by the enhance form and is accepted here, at forge level 0,
    // where row 0 gives 0 attack.
    EXPECT_EQ(forge->Row(EquipType::Hand)->LevelTxt()->GetText(), "0/100");
    EXPECT_EQ(forge->Row(EquipType::Hand)->PropertyTxt()->GetText(), "0 <color=#FCA447>攻击</color>");
}

// At level 9 the need is 21000 CommonMat; RareMat takes 0.8 of that (16800), EpicMat 0.6 (12600),
// LegendMat 0.5 (10500), GemDebris 3 times (63000) and EnhanceBook a thousandth (21).
TEST_F(UpgradeScreensTest, TheChosenMaterialsNeedFollowsTheLevelAndItsFactor) {
    Wear(501, Q::Mythic);
    Give(PropType::CommonMat, 1500);
    Give(PropType::EnhanceBook, 0);
    struct Case {
        int Level;
        PropType Mat;
        const char* Need;
        const char* Gold;
    } const cases[] = {
        {0, PropType::CommonMat, "<color=#8CC740>1500</color>/1000", "100K"},
        {0, PropType::EnhanceBook, "<color=red>0</color>/1", "100K"},
        {9, PropType::CommonMat, "<color=red>1500</color>/21000", "1M"},
        {9, PropType::RareMat, "<color=red>0</color>/16800", "1M"},
        {9, PropType::EpicMat, "<color=red>0</color>/12600", "1M"},
        {9, PropType::LegendMat, "<color=red>0</color>/10500", "1M"},
        {9, PropType::GemDebris, "<color=red>0</color>/63000", "1M"},
        {9, PropType::EnhanceBook, "<color=red>0</color>/21", "1M"},
    };
    for (const Case& c : cases) {
        // The level is stored before the form opens, and the form is closed after the case, so
        // each case starts from its own level.
        Role->EnhanceData->EquipEnhanceData.insert_or_assign(EquipType::Head, c.Level);
        UIEnhanceForm* form = OpenEnhance();
        ASSERT_NE(form, nullptr);
        Choose(*form, EquipType::Head);
        // Choosing a row alone leaves the material panel hidden, also when the form was closed
        // with a material chosen in the case before.
        EXPECT_FALSE(form->MatBg()->ActiveSelf());
        form->OnClickSelectMat(c.Mat);
        EXPECT_TRUE(form->MatBg()->ActiveSelf());
        // The colour tells whether the stock covers the need: 1500 held is enough for 1000 at
        // level 0 but turns red against 21000 at level 9.
        EXPECT_EQ(form->NeedMatTxt()->GetText(), c.Need) << c.Level;
        // Gold does not depend on the material: 100000 at level 0 and 1000000 at level 9.
        EXPECT_EQ(form->CostGoldTxt()->GetText(), StaticUtility::LongToString_C(100000LL * (c.Level + 1), 3));
        CloseForm(UIFormId::UIEnhanceForm);
    }
}

// Gold and materials for three steps: steps 1 s, 1.15 s and 1.3 s after the press, a refusal at
// 1.45 s, the next try a second later; the release click is one more try.
TEST_F(UpgradeScreensTest, AHeldEnhanceButtonStepsOnTheRealClock) {
    Wear(501, Q::Mythic);
    // Exactly three steps: 100000 + 200000 + 300000. The fourth would cost 400000, and the
    // material stock is far larger than needed, so gold is what runs out.
    Give(PropType::Gold, 600000);
    Give(PropType::CommonMat, 100000);
    UIEnhanceForm* form = OpenEnhance();
    ASSERT_NE(form, nullptr);
    Choose(*form, EquipType::Head);
    form->OnClickSelectMat(PropType::CommonMat);
    const std::string goldShort = "<color=#F75826>金币</color> 不足";
    EquipTip::Clear();

    // The press goes in as a touch at the button's place on screen, so the hold runs through the
    // input path and not through a direct call to the form.
    const Platform::Vector2 at = form->EnhanceBtn()->Node().ScreenCenter();
    Platform::Input::Instance().TouchDown(1, at);
    std::vector<float> steps, refusals;
    int level = 0;
    size_t refused = 0;
    // Long enough to see the second refusal at about 2.45 s and short enough to end before a third
    // at about 3.45 s.
    for (int frame = 1; frame <= 165; ++frame) {
        Frames(1);
        const float t = frame * Dt;
        // Running one frame per pass and comparing with the last seen level dates a step to the
        // frame in which it happened.
        if (EnhanceLevel(EquipType::Head) != level) {
            level = EnhanceLevel(EquipType::Head);
            steps.push_back(t);
        }
        if (Toasts(goldShort) != refused) {
            refused = Toasts(goldShort);
            refusals.push_back(t);
        }
    }
    // A countdown fires on the first frame it falls below zero: each wait is its length plus at most
    // a frame and a half of the stepped clock.
    auto waited = [](float from, float to, float wait) {
        // Half a frame of slack below keeps float rounding in the frame times from failing a wait
        // of exactly the right length.
        EXPECT_GE(to - from, wait - 0.5f * Dt);
        EXPECT_LE(to - from, wait + 1.5f * Dt);
    };
    // Fatal checks, because the lines below index into both lists.
    ASSERT_EQ(steps.size(), 3u);
    ASSERT_EQ(refusals.size(), 2u);
    waited(0.0f, steps[0], 1.0f);
    waited(steps[0], steps[1], 0.15f);
    waited(steps[1], steps[2], 0.15f);
    // The try after a successful step comes at the short interval even though it fails; the
    // failure then brings back the one second wait.
    waited(steps[2], refusals[0], 0.15f);
    waited(refusals[0], refusals[1], 1.0f);
    // The refusals leave the result text of the last successful step in place.
    EXPECT_EQ(form->EnhanceResult()->GetText(), "<color=#B2FF5E>成功</color>");
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 0);
    // The steps from levels 0, 1 and 2 took 7000 together, and the refused tries took nothing.
    EXPECT_EQ(Role->GetPropCount(PropType::CommonMat), 100000 - 1000 - 2000 - 4000);

    Platform::Input::Instance().TouchUp(1, at);
    Frames(1);
    // The variable still holds the count from the loop, so the release must add exactly one
    // refusal; with no gold left the level stays at 3.
    EXPECT_EQ(refused + 1, Toasts(goldShort));
    EXPECT_EQ(EnhanceLevel(EquipType::Head), 3);
}

TEST_F(UpgradeScreensTest, HoldingWithoutAMaterialAsksForOneOncePerSecond) {
    Wear(501, Q::Mythic);
    // Gold covers the step, so the missing material choice is the reason for the refusal.
    Give(PropType::Gold, 600000);
    UIEnhanceForm* form = OpenEnhance();
    Choose(*form, EquipType::Head);
    EquipTip::Clear();
    const Platform::Vector2 at = form->EnhanceBtn()->Node().ScreenCenter();
    Platform::Input::Instance().TouchDown(1, at);
    // Tries fall at about 1, 2 and 3 s, and the extra 0.05 s gives the third time to fire. The
    // tips are counted while the touch is still down, so no release click adds one.
    Seconds(3.05f);
    EXPECT_EQ(Toasts("请先选择消耗材料"), 3u);
    EXPECT_EQ(EnhanceLevel(EquipType::Head), 0);
}

TEST_F(UpgradeScreensTest, LevelHundredEndsEnhancingAndClosingRefreshesTheProperties) {
    Wear(501, Q::Mythic);
    Give(PropType::Gold, 100000000);
    Give(PropType::EnhanceBook, 1000);
    Role->EnhanceData->EquipEnhanceData.insert_or_assign(EquipType::Head, 99);
    UIEnhanceForm* form = OpenEnhance();
    Choose(*form, EquipType::Head);
    form->OnClickSelectMat(PropType::EnhanceBook);
    // The shown bonus is 1.2% per level: 99 gives 118.8% and 100 gives 120.0%.
    EXPECT_EQ(form->Details().PropertyValueTxt->GetText(), "+118.8%[To]<color=#8CC740>+120.0%</color>");
    const Platform::Vector2 at = form->EnhanceBtn()->Node().ScreenCenter();
    Platform::Input::Instance().TouchDown(1, at);
    // The step to 100 comes after about 1 s. The rest of the hold and the release click would step
    // further if the end did not stop them.
    Seconds(3.0f);
    Platform::Input::Instance().TouchUp(1, at);
    Frames(1);
    EXPECT_EQ(EnhanceLevel(EquipType::Head), 100);
    EXPECT_FALSE(form->EnhanceBtn()->Node().ActiveSelf());
    EXPECT_EQ(form->Details().PropertyValueTxt->GetText(), "+120%");
    EXPECT_EQ(form->EnhanceLevelTxt()->GetText(), "100");
    form->EquipEnhance();  // no step past the end, also when asked directly
    EXPECT_EQ(EnhanceLevel(EquipType::Head), 100);

    // Read just before closing, so that refreshes from earlier in the test do not count.
    const int refreshes = PlayerData::PropertyManager->RefreshCount;
    CloseForm(UIFormId::UIEnhanceForm);
    EXPECT_EQ(PlayerData::PropertyManager->RefreshCount, refreshes + 1);

    // A saved level beyond the end shows the end and takes no step.
    Role->EnhanceData->EquipEnhanceData.insert_or_assign(EquipType::Head, 150);
    form = OpenEnhance();
    Choose(*form, EquipType::Head);
    form->OnClickSelectMat(PropType::EnhanceBook);
    EXPECT_EQ(form->EnhanceLevelTxt()->GetText(), "100");
    EXPECT_EQ(form->Row(EquipType::Head)->LevelTxt()->GetText(), "100");
    const int64_t books = Role->GetPropCount(PropType::EnhanceBook);
    form->EquipEnhance();
    // The display is capped at 100 but the saved 150 is left as it is, and no book is spent.
    EXPECT_EQ(EnhanceLevel(EquipType::Head), 150);
    EXPECT_EQ(Role->GetPropCount(PropType::EnhanceBook), books);
}

TEST_F(UpgradeScreensTest, ForgingStepsToTheEndAndAMissingRowShowsTheEnd) {
    Wear(502, Q::Inherit);  // hand: attack
    Wear(501, Q::Mythic);   // head: health
    // Pays the first step (1000) and leaves 1500, short of the second (2000). Ten materials cover
    // both steps, so gold decides.
    Give(PropType::Gold, 2500);
    Give(PropType::CommonMat, 10);
    UIForgeForm* form = OpenForge();
    Choose(*form, EquipType::Hand);
    EXPECT_EQ(form->Details().PropertyValueTxt->GetText(), "+0     [To]     <color=#8CC740>+10</color>");
    EXPECT_EQ(form->NeedGold()->GetText(), "1000");
    EXPECT_EQ(form->NeedMatTxt()->GetText(), "<color=#8CC740>10</color>/1");
    form->ForgeBtn()->Press();
    EXPECT_EQ(Role->ForgeData->EquipForgeData.at(EquipType::Hand), 1);
    EXPECT_EQ(form->ForgeLevelTxt()->GetText(), "1/100");
    EXPECT_EQ(form->Row(EquipType::Hand)->PropertyTxt()->GetText(), "10 <color=#FCA447>攻击</color>");
    form->ForgeBtn()->Press();  // 2000 gold needed, 1500 held
    EXPECT_EQ(Role->ForgeData->EquipForgeData.at(EquipType::Hand), 1);
    EXPECT_EQ(Toasts("<color=#F75826>金币</color> 不足"), 1u);

    // Written while the form is open; choosing the row afterwards must pick up the new level.
    Role->ForgeData->EquipForgeData.insert_or_assign(EquipType::Head, 100);
    Choose(*form, EquipType::Head);
    EXPECT_EQ(form->Details().PropertyTxt->GetText(), "生命");
    // Level 100 gives 20 * 100 health, shown alone because there is no next value.
    EXPECT_EQ(form->Details().PropertyValueTxt->GetText(), "<color=#8CC740>+2000</color>");
    EXPECT_TRUE(form->MaxLevelObj()->ActiveSelf());
    EXPECT_FALSE(form->MatObj()->ActiveSelf());
    // At the end the forge button is disabled, while the enhance form hides its button.
    EXPECT_FALSE(form->ForgeBtn()->Interactable());
    CloseForm(UIFormId::UIForgeForm);

    // Rows only up to 5: level 5 has no next row, level 7 none at all; both show the end, logged.
    ConfigSystem::Instance().Tables().SetDRForgeTable(FormTest::MakeTable<DRForgeTable>(ForgeRows(5)));
    for (int level : {5, 7}) {
        // The hand still wears the Inherit item, so the row can be chosen and the missing table
        // row alone brings up the end view.
        Role->ForgeData->EquipForgeData.insert_or_assign(EquipType::Hand, level);
        form = OpenForge();
        Choose(*form, EquipType::Hand);
        EXPECT_TRUE(form->MaxLevelObj()->ActiveSelf()) << level;
        EXPECT_FALSE(form->ForgeBtn()->Interactable()) << level;
        CloseForm(UIFormId::UIForgeForm);
    }
    // Level 5 finds its own row and misses the next one, 6; level 7 already misses its own.
    EXPECT_TRUE(Logs.Contains("DRForgeTable has no row 6"));
    EXPECT_TRUE(Logs.Contains("DRForgeTable has no row 7"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
