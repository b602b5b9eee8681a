// The equipment screens over the real content: a full backpack is refused by the dungeon button
// until the resolve screen clears it; wearing from the details; a warehouse tab; a material merge.
// Each screen is also photographed for a look by eye.
#include <gtest/gtest.h>

#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/equip/UIHouseEquipForm.h"
#include "src/ui/equip/UIPropertyForm.h"
#include "src/ui/equip/UIResolveForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"
#include "src/ui/reward/UIRewardForm.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using namespace GameLogic;
using Platform::UIDriver;

// Each test gets a fresh warrior with the menu open, sets up its items directly in the role's
// data, then opens the screen under test with Open and drives it through its buttons and toggles.
// The role's data is checked beside the screen, so a screen that shows a change without making it
// fails.
class EquipScreens : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PutFreshRoleInMenu(RoleCareer::Warrior);
    }
    void TearDown() override {
        // The base TearDown brings the procedure back to the menu but closes no form. A form left
        // open here would still be found by FindForm in the next test. The menu form is not in the
        // list because PutFreshRoleInMenu reuses it when it is open.
        for (UIFormId id : {UIFormId::UIEquipInforForm, UIFormId::UIResolveForm, UIFormId::UIHouseEquipForm, UIFormId::UIEquipForm,
                            UIFormId::UIPropertyForm, UIFormId::UIEquipBookForm, UIFormId::UIRewardForm, UIFormId::UIDungeonForm})
            UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), id);
        // The pickup tips of a test fade before the next one looks at its screens.
        Frames(300);
        GameFixture::TearDown();
    }
    // Rolled items of the warrior's rows, of the qualities in turn.
    void Fill(int count, std::vector<EquipQuality> qualities) {
        const auto& rows = ConfigSystem::Instance().Tables().DREquipTable().DataList();
        std::vector<int> ids;
        // Keeps rows whose first career is the warrior or None and that belong to no suit. Career
        // may be empty, so that is tested before its first entry is read.
        for (const DREquip* row : rows)
            if (!row->Career.empty() && (row->Career[0] == RoleCareer::None || row->Career[0] == RoleCareer::Warrior) && row->Suit <= 0)
                ids.push_back(row->Id);
        // An empty list would make the modulo below divide by zero. The assertion leaves Fill
        // alone, not the calling test, which goes on with the failure recorded.
        ASSERT_FALSE(ids.empty());
        // Ids and qualities wrap around separately. With three qualities, items 0, 1 and 2 take
        // one each and item 3 starts again, so 110 items give 37 common, 37 rare and 36 epic.
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<EquipData::EquipItemData>(ids[static_cast<size_t>(i) % ids.size()],
                                                                   qualities[static_cast<size_t>(i) % qualities.size()], 10, false);
            m_Role->EquipData->BackpackItems.push_back(item);
        }
    }
    template <class T>
    T* Open(UIFormId id, std::any data = {}) {
        // The result of the wait is ignored. A form that has not opened after 5 seconds of game
        // time, or one that is not a T, comes back as null, so callers assert on the pointer
        // before using it.
        UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), id, std::move(data));
        StepUntil([id] { return FindForm(id) != nullptr; }, 5.0f);
        Frames(30);
        return OpenForm<T>(id);
    }
};

TEST_F(EquipScreens, AFullBackpackIsRefusedUntilTheResolveScreenClearsIt) {
    m_Role->DungeonLevel = 30;  // the first resolve screen of the run turns common, rare and epic on
    Fill(110, {EquipQuality::Common, EquipQuality::Rare, EquipQuality::Epic});
    ASSERT_TRUE(UIDriver::Click("UIMenuForm/BottomBar/m_DungeonBtn"));
    // The frames let the tip appear, and they also give a wrongly accepted click time to open the
    // dungeon form, which the second check would then find.
    Frames(10);
    EXPECT_EQ(UITipForm::ToastText()->GetText(), "背包已满，清理后再继续");
    EXPECT_EQ(FindForm(UIFormId::UIDungeonForm), nullptr);

    auto* equip = Open<UIEquipForm>(UIFormId::UIEquipForm);
    ASSERT_NE(equip, nullptr);
    Screenshot("equip-backpack.png");
    equip->BackpackToggle()->SetIsOn(false);
    Frames(20);
    Screenshot("equip-props.png");
    equip->BackpackToggle()->SetIsOn(true);
    auto* resolve = Open<UIResolveForm>(UIFormId::UIResolveForm);
    ASSERT_NE(resolve, nullptr);
    resolve->Toggle("m_ScoreToggle")->SetIsOn(false);
    Frames(5);
    Screenshot("resolve-marks.png");
    resolve->OnClickResolve();
    Frames(10);
    // The exact number left depends on which items the toggles marked, so the test asks for a drop
    // below 110 and for some material gained.
    EXPECT_LT(m_Role->EquipData->BackpackItems.size(), 110u);
    EXPECT_GT(m_Role->GetPropCount(PropType::CommonMat), 0);
    UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIResolveForm);
    UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIEquipForm);
    Frames(30);
    // The same click as at the start, now with both equipment screens closed and fewer items held.
    // Reaching the dungeon form shows that the backpack was what stopped it before.
    ASSERT_TRUE(UIDriver::Click("UIMenuForm/BottomBar/m_DungeonBtn"));
    EXPECT_TRUE(StepUntil([] { return FindForm(UIFormId::UIDungeonForm) != nullptr; }, 5.0f));
}

TEST_F(EquipScreens, WearingFromTheDetailsRaisesTheScreensAttack) {
    const auto& rows = ConfigSystem::Instance().Tables().DREquipTable().DataList();
    int weapon = 0;
    // The last matching row wins, and weapon stays 0 when none matches, which the assertion below
    // catches. Unlike Fill, this wants the warrior named as the first career and does not accept
    // None.
    for (const DREquip* row : rows)
        if (row->EquipType == EquipType::Weapon && !row->Career.empty() && row->Career[0] == RoleCareer::Warrior && row->Suit <= 0) weapon = row->Id;
    ASSERT_GT(weapon, 0);
    // Both items share one weapon id and differ in quality and in the third argument, 5 against
    // 40, so the attack can be compared before and after the swap.
    auto worn = std::make_shared<EquipData::EquipItemData>(weapon, EquipQuality::Rare, 5, false);
    auto better = std::make_shared<EquipData::EquipItemData>(weapon, EquipQuality::Epic, 40, false);
    m_Role->EquipData->BackpackItems.push_back(worn);
    // The item is put in the backpack before it is worn, while the better one is just added and
    // stays there for the details to offer.
    m_Role->EquipData->WearEquip(worn);
    m_Role->EquipData->BackpackItems.push_back(better);
    auto* equip = Open<UIEquipForm>(UIFormId::UIEquipForm);
    ASSERT_NE(equip, nullptr);
    // Read before the details open, as the value to beat. std::stoi throws if the text does not
    // begin with a number.
    const int attack = std::stoi(equip->AttackTxt()->GetText());
    auto* details = Open<UIEquipInforForm>(UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, better, PropType::None, equip));
    ASSERT_NE(details, nullptr);
    // With a weapon already worn the details show two views, and the test uses view 1 for the
    // better item. It must be active before its button is pressed.
    ASSERT_TRUE(details->Views()[1]->Node().ActiveSelf());
    Screenshot("details-two-views.png");
    details->Views()[1]->EquipBtn()->Press();
    Frames(30);
    // The equipment screen is not opened again, so the higher number also shows that the open
    // screen refreshed its text after the change.
    EXPECT_GT(std::stoi(equip->AttackTxt()->GetText()), attack);
    auto* sheet = Open<UIPropertyForm>(UIFormId::UIPropertyForm);
    ASSERT_NE(sheet, nullptr);
    Screenshot("property-sheet.png");
}

TEST_F(EquipScreens, AnItemGoesIntoTabOneAndBack) {
    Fill(3, {EquipQuality::Rare});
    // A copy of the shared pointer, not a reference into the backpack, so it still names the same
    // item after the move takes it out of the list.
    const auto item = m_Role->EquipData->BackpackItems.front();
    auto* house = Open<UIHouseEquipForm>(UIFormId::UIHouseEquipForm);
    ASSERT_NE(house, nullptr);
    // The warehouse form is passed as the last argument, where the wearing test passes the
    // equipment form. The move button is expected in this setting.
    auto* details = Open<UIEquipInforForm>(UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, item, PropType::None, house));
    ASSERT_TRUE(details->Views()[0]->MoveBtn()->Node().ActiveSelf());
    EXPECT_EQ(details->Views()[0]->MoveTxt()->GetText(), "放入");
    details->Views()[0]->MoveBtn()->Press();
    Frames(30);
    // The move is checked on three sides: the item is stored under index 1, it has left the
    // backpack, and the first cell of the screen shows it.
    EXPECT_EQ(m_Role->EquipData->HouseEquip[1].size(), 1u);
    EXPECT_FALSE(m_Role->EquipData->InBackpack(item));
    EXPECT_FALSE(house->ViewItems()[0]->IsEmpty());
    Screenshot("warehouse-open.png");
    // The details are opened again for the same item, and the caption now has to offer the way
    // back because the item lies in the warehouse.
    details = Open<UIEquipInforForm>(UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, item, PropType::None, house));
    EXPECT_EQ(details->Views()[0]->MoveTxt()->GetText(), "移除");
    details->Views()[0]->MoveBtn()->Press();
    Frames(30);
    EXPECT_TRUE(m_Role->EquipData->InBackpack(item));
    // Toggles count from 0, so index 1 is the second tab, which is still locked for a fresh role.
    house->Toggles()[1]->SetIsOn(true);
    Frames(10);
    EXPECT_TRUE(house->ShowsLockPage());
    Screenshot("warehouse-locked.png");
}

TEST_F(EquipScreens, TwelveCommonMaterialsMergeIntoTwoRareWithThePopup) {
    // Sets the count to exactly 12 whatever the fresh role started with, since the sums below
    // depend on it.
    m_Role->PropData.insert_or_assign(PropType::CommonMat, 12);
    auto* equip = Open<UIEquipForm>(UIFormId::UIEquipForm);
    // No item is given, just a material type, so the details open for the material and offer its
    // merge page.
    auto* details = Open<UIEquipInforForm>(UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(nullptr, nullptr, PropType::CommonMat, equip));
    ASSERT_NE(details, nullptr);
    details->OnClickOpenMergePage();
    details->OnClickMax();
    Frames(10);
    Screenshot("merge-page.png");
    details->OnClickMerge();
    EXPECT_TRUE(StepUntil([] { return FindForm(UIFormId::UIRewardForm) != nullptr; }, 5.0f));
    // Five common materials make one rare: 12 / 5 gives 2 rare, which use 10 and leave 2 common.
    // The fresh role must hold no rare material for this to come out.
    EXPECT_EQ(m_Role->GetPropCount(PropType::RareMat), 2);
    EXPECT_EQ(m_Role->GetPropCount(PropType::CommonMat), 2);
    Frames(30);
    UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRewardForm);
    Frames(30);
    auto* book = Open<UIEquipBookForm>(UIFormId::UIEquipBookForm);
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->Configs().empty());
    Screenshot("equip-book.png");
}

}  // namespace
}  // namespace Integration
