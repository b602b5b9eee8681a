#include "src/ui/framework/UIPauseForm.h"

#include <memory>

#include "platform/framework/UIFormManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/ui/battle/BattleScreens.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

void UIPauseForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    Bind<Platform::Button>("m_QuitBtn").OnClick.AddListener([this] { OnClickQuitGame(); });
    Bind<Platform::Button>("m_CloseBtn").OnClick.AddListener([this] { Close(false); });
}

void UIPauseForm::Close(bool ignoreFade) {
    UIPageForm::Close(ignoreFade);
    ClickSound();
}

void UIPauseForm::OnClickQuitGame() {
    // The same way out as the battle form's quit, asked first: a button that only clicks is a
    // dead end on the page the player opens to leave.
    if (PlayerData::RoleData == nullptr || PlayerData::RoleData->DungeonLevel == 0) {
        UITipForm::ShowTip(BattleScreens::QuitLockedTip);
        return;
    }
    ClickSound();
    auto request = std::make_shared<UIConfirmData>();
    request->Infor = BattleScreens::QuitConfirmText;
    request->Confirm = [] {
        Platform::UIFormManager& forms = Platform::UIFormManager::Instance();
        if (Platform::UIFormLogic* pause = forms.GetUIForm(AssetName)) forms.CloseUIForm(pause);
        BattleScreens::QuitBattle(false);
    };
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIConfirmForm, request);
}

}  // namespace GameLogic
