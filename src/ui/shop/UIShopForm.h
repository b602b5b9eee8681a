#pragma once
// The shop (form 18): prop goods for gold, diamonds or videos, equipment boxes for soul stones and
// pets, on tabs; the buy page chooses how many. Paying, the daily limits and the grant are the shop
// rules (ShopData), which announce each grant; the open shop then refreshes and shows the reward
// popup. The goods are the layout's: "ShopItem_<shop id>", "ShopPetItem_<pet id>" and
// "EquipBox_<shop id>" nodes. The user data of an opening is the tab index (1: pets). Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIWidgets.h"
#include "src/ui/framework/UGuiForm.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

class DRPet;
class DRShopData;

// One prop good of the layout, bound to its shop row by its node's name.
class ShopItem : public Platform::UIComponent {
public:
    static constexpr const char* Prefix = "ShopItem_";
    explicit ShopItem(Platform::UINode& node);
    const char* TypeName() const override { return "ShopItem"; }

    // Binds the button to the click handler and shows the row; a missing row leaves the good blank
    // and its button without effect (logged).
    void InitView(std::function<void()> clickEvent);
    // Rewrites what a purchase changes: a video good's amount and remaining videos, another good's
    // daily-limit line.
    void UpdateRewardView();
    const std::string& Icon() const;

    int m_ConfigId = 0;
    Platform::UIImage* m_IconImg = nullptr;
    Platform::Text* m_ItemNameTxt = nullptr;
    Platform::Text* m_NumberTxt = nullptr;
    Platform::Text* m_LimitTxt = nullptr;
    Platform::Text* m_LimitTxt_2 = nullptr;
    Platform::Text* m_CostTxt = nullptr;
    Platform::UIImage* m_CostImg = nullptr;
    Platform::Button* m_Button = nullptr;
    const DRShopData* Config = nullptr;

private:
    void WriteVideoView();
    void WriteLimitLine();
    std::function<void()> m_ClickEvent;
};

// One pet good of the layout, bound to its pet by its node's name.
class ShopPetItem : public Platform::UIComponent {
public:
    static constexpr const char* Prefix = "ShopPetItem_";
    explicit ShopPetItem(Platform::UINode& node);
    const char* TypeName() const override { return "ShopPetItem"; }

    void InitView(std::function<void(int)> action);
    // The button is interactable while the role does not own the pet.
    void UpdateBtnState();

    int m_PetId = 0;
    Platform::Button* m_Btn = nullptr;
    Platform::Text* m_NameTxt = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::UIImage* m_CostImg = nullptr;
    Platform::Text* m_CostTxt = nullptr;

private:
    std::function<void(int)> m_Action;
};

class UIShopForm : public UGuiForm {
public:
    static constexpr int MaxBuyNumber = 20;
    static constexpr const char* EquipBoxPrefix = "EquipBox_";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickBuyShopItem(int index);
    void OnClickBuyEquipBox(int id);
    void OnClickBuyPet(int petId);
    void OnClickUpdateBuyNumber(bool isAdd);
    // The buy page's confirm button.
    void OnClickBuyShopItem();
    void OnBuyShopItem(const RewardViewList& datas);

    // For drivers and tests.
    const std::vector<ShopItem*>& ShopItems() const { return m_ShopItems; }
    const std::vector<ShopPetItem*>& PetItems() const { return m_PetItems; }
    ShopItem* Good(int configId) const;
    ShopPetItem* PetGood(int petId) const;
    const std::vector<Platform::Toggle*>& Toggles() const { return m_Toggles; }
    const std::vector<Platform::UINode*>& Scrolls() const { return m_Scrolls; }
    Platform::UINode* BuyPage() const { return m_BuyPage; }
    int BuyNumber() const { return m_BuyNumber; }
    Platform::Button* AddBtn() const { return m_AddBtn; }
    Platform::Button* RemoveBtn() const { return m_RemoveBtn; }
    Platform::Text* Field(std::string_view name) const;
    Platform::UIImage* ItemIcon() const { return m_ItemIcon; }

private:
    void WriteCurrencies();
    void ShowBuyPage();
    void UpdateBuyPage();
    void ShowTab(int index);
    int BoughtToday(const DRShopData& row) const;

    Platform::Text* m_GoldTxt = nullptr;
    Platform::Text* m_DiamondTxt = nullptr;
    Platform::Text* m_SourceStoneTxt = nullptr;
    std::vector<ShopItem*> m_ShopItems;
    std::vector<Platform::UINode*> m_Scrolls;
    std::vector<Platform::Toggle*> m_Toggles;
    std::vector<ShopPetItem*> m_PetItems;
    Platform::UINode* m_BuyPage = nullptr;
    Platform::Text* m_ItemTitle = nullptr;
    Platform::UIImage* m_ItemIcon = nullptr;
    Platform::Text* m_ItemNumber = nullptr;
    Platform::Button* m_AddBtn = nullptr;
    Platform::Button* m_RemoveBtn = nullptr;
    Platform::Text* m_CostTxt = nullptr;
    int m_BuyNumber = 1;
    const DRShopData* m_ConfigItem = nullptr;
    ShopItem* m_ShopItem = nullptr;
    int m_PetId = 0;
    bool m_Subscribed = false;
};

}  // namespace GameLogic
