#pragma once
// The main menu (form 16): the hub between battles. Feature buttons open their screens once the role
// in play has cleared their unlock level (a toast below it), the entries of the reward pages, the
// lists and the training show by the role's progress, and six red-dot names drive its markers while
// it is open. Main thread only.
#include <any>
#include <array>
#include <string>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/framework/RedDotDefine.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UIMenuForm : public UGuiForm {
public:
    // A backpack of this many items keeps the dungeon list shut.
    static constexpr const char* BackpackFullTip = "背包已满，清理后再继续";
    static constexpr const char* LockedTip = "通关{0}后解锁";
    static constexpr const char* ReviewPreference = "VorlixReview";
    static constexpr int ReviewLevel = 79;
    static constexpr const char* SpreadSprite = "icon_color_arrow_next_down";
    static constexpr const char* FoldedSprite = "icon_color_arrow_up";

    // The cleared level each gated feature needs. Crafting and the boss dungeons (whose rewards pay
    // for casting and crafting) open at 139/140, within a steady player's first four hours; the boss
    // levels still play the table's boss row.
    static constexpr int PetLevel = 10, ClothLevel = 15, GemLevel = 20, ExtractLevel = 25, RefineLevel = 35,
                         ForgeLevel = 45, CastLevel = 89, EnhanceLevel = 99, SuitLevel = 109, CraftLevel = 139;
    static constexpr int WooderLevel = 20, BossLevel = 140, EquipBookAbove = 4;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickDungeon();
    void OnClickOpenSetting();
    void OnClickOpenShop();
    void OnClickOpenPetPage();
    void OnClickOpenClothPage();
    void OnClickOpenGemPage();
    void OnClickOpenExtractPage();
    void OnClickOpenRefinePage();
    void OnClickOpenForgePage();
    void OnClickOpenCastForm();
    void OnClickOpenEnhancePage();
    void OnClickOpenSuitForm();
    void OnClickOpenCraftForm();
    void OnClickOpenEquipBook();
    void OnClickOpenTowerForm();
    void OnClickOpenBossForm();
    void OnClickEnterWooder();
    void OnClickOpenSignInPage();
    void OnClickOpenChallengePage();
    void OnClickOpenOfflinePage();
    void OnClickOpenMonthRewardPage();
    void OnClickDropDown();

    void UpdateDropDownView();
    void UpdateBtnsView();
    void BindAllRedDotNames();
    void UnbindAllRedDotNames();
    void RefreshRedDotView();
    void OnRedDotRefresh(const std::string& redDotName, int result, RedDotType redDotType);

    bool IsSpread() const { return m_IsSpread; }

private:
    // The role in play's highest cleared classical level (0 without a role).
    static int Cleared();
    // Opens the form when the role has cleared `level`; else the unlock toast.
    void OpenGated(int level, UIFormId form);
    static void Open(UIFormId form, std::any userData = {});
    void RefreshMenuRedPoint();

    Platform::UINode* m_SignInObje = nullptr;
    Platform::UINode* m_OfflineObj = nullptr;
    Platform::Button* m_DropDownBtn = nullptr;
    Platform::UINode* m_DropDownObj = nullptr;
    Platform::Button* m_DungeonBtn = nullptr;
    Platform::Button* m_SettingBtn = nullptr;
    Platform::Button* m_ShopBtn = nullptr;
    Platform::Button* m_ClothBtn = nullptr;
    Platform::Button* m_GemBtn = nullptr;
    Platform::Button* m_ForgeBtn = nullptr;
    Platform::Button* m_PetBtn = nullptr;
    Platform::Button* m_RefineBtn = nullptr;
    Platform::Button* m_ExtractBtn = nullptr;
    Platform::Button* m_EquipBookBtn = nullptr;
    Platform::Button* m_EnhanceBtn = nullptr;
    Platform::Button* m_AltarBtn = nullptr;
    Platform::Button* m_CastBtn = nullptr;
    Platform::Button* m_SuitBtn = nullptr;
    Platform::Button* m_CraftBtn = nullptr;
    Platform::UINode* m_WooderObj = nullptr;
    Platform::UINode* m_BossBtn = nullptr;
    bool m_IsSpread = true;
    Platform::UINode* m_DailyRewardRedPoint = nullptr;
    Platform::UINode* m_MonthRewardRedPoint = nullptr;
    Platform::UINode* m_PassRewardRedPoint = nullptr;
    Platform::UINode* m_OfflineRewardRedPoint = nullptr;
    Platform::UINode* m_MenuRedPoint = nullptr;
    Platform::UINode* m_PetRedPoint = nullptr;
    Platform::UINode* m_ClothRedPoint = nullptr;
    // The last results of the two names that share the menu marker: it shows while either is lit.
    int m_PetResult = 0;
    int m_ClothResult = 0;
};

}  // namespace GameLogic
