// The shop over the real content, by clicks from the menu: a prop bought on the buy page arrives in
// the role's props, the shop's counts follow and the reward popup shows what came.
#include <gtest/gtest.h>

#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigSystem.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/reward/UIRewardForm.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "src/ui/shop/UIShopForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using namespace GameLogic;
using Platform::UIDriver;

// Both tests start from a fresh warrior in the menu and work the shop by clicks. The first holds
// exactly the gold for two pieces, buys them and follows the purchase through the role's counts,
// the shop's texts and the popup. The second enters the shop from other screens and checks which
// scroll is showing. TearDown closes the forms either test can leave open, since a failed assert
// ends a test midway.
class ShopScreen : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PutFreshRoleInMenu(RoleCareer::Warrior);
    }
    void TearDown() override {
        for (UIFormId id : {UIFormId::UIRewardForm, UIFormId::UIShopForm, UIFormId::UIPetForm, UIFormId::UIEnhanceForm})
            UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), id);
        // The closed forms get half a second of frames before the base fixture takes the game
        // down.
        Frames(30);
        GameFixture::TearDown();
    }
};

TEST_F(ShopScreen, ABoughtPropArrivesWithThePopup) {
    const DRShopData* row = ConfigSystem::Instance().Tables().DRShopDataTable().GetOrDefault(1003);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->BuyType, BuyType::Coin);
    // With a limit above 2 the offered amount has to be lowered to reach two, and buying two still
    // leaves some for the day.
    ASSERT_GT(row->DailyLimit, 2);
    // Adds the difference that brings the gold to exactly two prices: at a cost of 500 and 120 in
    // hand it adds 880, giving 1000. The 2LL makes the product 64 bits wide.
    m_Role->UpdatePropCount(PropType::Gold, 2LL * row->Cost - m_Role->GetPropCount(PropType::Gold), false, false);
    const int64_t mats = m_Role->GetPropCount(row->RewardType);

    ASSERT_TRUE(UIDriver::Click("UIMenuForm/BottomBar/m_ShopBtn"));
    ASSERT_TRUE(StepUntil([] { return UIDriver::IsVisible("UIShopForm/Panel"); }, 5.0f));
    Frames(10);
    ASSERT_TRUE(UIDriver::Click("ShopItem_1003/m_Button"));
    Frames(5);
    ASSERT_TRUE(UIDriver::IsVisible("UIShopForm/m_BuyPage"));
    // The whole day's amount is offered; two are affordable.
    EXPECT_EQ(UIDriver::GetText("m_BuyPage/Panel/m_ItemNumber"), std::to_string(row->DailyLimit));
    // Clicks the amount down until it reads 2. The second condition ends the loop when the remove
    // button can no longer be used, so a wrong amount fails the check below and does not loop
    // forever.
    while (UIDriver::GetText("m_BuyPage/Panel/m_ItemNumber") != "2" && UIDriver::IsInteractable("m_BuyPage/Panel/m_RemoveBtn"))
        ASSERT_TRUE(UIDriver::Click("m_BuyPage/Panel/m_RemoveBtn"));
    EXPECT_EQ(UIDriver::GetText("m_BuyPage/Panel/m_ItemNumber"), "2");
    ASSERT_TRUE(UIDriver::Click("m_BuyPage/Panel/m_BuyBtn"));
    ASSERT_TRUE(StepUntil([] { return FindForm(UIFormId::UIRewardForm) != nullptr; }, 5.0f));
    Frames(30);

    EXPECT_EQ(m_Role->GetPropCount(PropType::Gold), 0);
    EXPECT_EQ(m_Role->GetPropCount(row->RewardType), mats + 2LL * row->Reward);
    EXPECT_FALSE(UIDriver::IsVisible("UIShopForm/m_BuyPage"));
    // The text shows what is left today, not what was bought: with a limit of 10, two bought read
    // 8/10.
    EXPECT_EQ(UIDriver::GetText("ShopItem_1003/m_LimitTxt_2"), Platform::Format("每日限购{0}/{1}", row->DailyLimit - 2, row->DailyLimit));
    EXPECT_EQ(UIDriver::GetText("UIShopForm/Panel/m_GoldTxtRow/m_GoldTxt"), "0");
    auto* popup = OpenForm<UIRewardForm>(UIFormId::UIRewardForm);
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->RewardItems().empty());
    bool shown = false;
    // An item counts only when its node is active and both its amount and its icon match the row.
    // The amount goes through the shop's kind of short number text, so a large reward is compared
    // in its shortened form.
    for (RewardItem* item : popup->RewardItems())
        if (item->Node().ActiveInHierarchy() && item->Txt()->GetText() == StaticUtility::LongToString_C(2LL * row->Reward, 3) &&
            item->Icon()->SpriteName() == row->ItemIcon)
            shown = true;
    EXPECT_TRUE(shown);
    Screenshot("shop-bought-popup.png");
}

// The screens that send a player to the shop open it on their tab: the pets' for a missing pet,
// the props' for gold and from the upgrade screens.
TEST_F(ShopScreen, TheScreensThatWaitedForTheShopOpenItOnTheirTab) {
    // Holds a screen to open, the button to click on it and the shop scroll that must be visible
    // afterwards.
    struct Case {
        UIFormId Screen;
        const char* Button;
        const char* Panel;
    };
    const Case cases[] = {
        {UIFormId::UIPetForm, "UIPetForm/Panel/Details/m_GetPetObj/m_GetPetBtn", "UIShopForm/Panel/m_Scrolls/PetScroll"},
        {UIFormId::UIPetForm, "UIPetForm/Panel/Coin/m_GetCoinBtn", "UIShopForm/Panel/m_Scrolls/PropScroll"},
        {UIFormId::UIEnhanceForm, "UIEnhanceForm/Panel/m_ShopBtn", "UIShopForm/Panel/m_Scrolls/PropScroll"},
    };
    for (const Case& c : cases) {
        // The pet screen appears twice with different buttons, so the button's path is what tells
        // the cases apart in a failure.
        SCOPED_TRACE(c.Button);
        UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), c.Screen);
        ASSERT_TRUE(StepUntil([&c] { return UIDriver::IsVisible(c.Button); }, 5.0f));
        Frames(10);
        ASSERT_TRUE(UIDriver::Click(c.Button));
        ASSERT_TRUE(StepUntil([] { return UIDriver::IsVisible("UIShopForm/Panel"); }, 5.0f));
        EXPECT_TRUE(UIDriver::IsVisible(c.Panel));
        // The shop is closed in each round as well as the screen. Left open, its panel would
        // already be visible in the next round and the wait after the click would prove nothing.
        UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm);
        UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), c.Screen);
        Frames(30);
    }
}

}  // namespace
}  // namespace Integration
