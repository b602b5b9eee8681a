/*
 * Maps one press of Esc to one step back. Install hooks the key into the frame loop, and Press
 * tries its targets in a fixed order: popup page, screen, result form, running battle, then menu
 * or role select. The first match ends the press, so a single key press never closes two layers.
 */
#include "src/ui/framework/BackKey.h"

#include <memory>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/tween/LoopHook.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/interfaces/IGame.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

namespace {

// Null when the group does not exist or holds no form.
Platform::UIFormLogic* TopForm(std::string_view group) {
    Platform::UIGroup* g = Platform::UIFormManager::Instance().GetUIGroup(group);
    return g != nullptr && g->UIFormCount() > 0 ? g->CurrentUIForm() : nullptr;
}

}  // namespace

void BackKey::Install() {
    // The static hook is built on the first call alone; later calls just repeat Ensure.
    static Platform::LoopHook hook(Platform::LoopHook::Kind::Update, [] {
        if (Platform::Input::Instance().GetKeyDown(Platform::KeyCode::Escape)) Press();
    });
    hook.Ensure();
}

bool BackKey::Press() {
    Platform::UIFormManager& forms = Platform::UIFormManager::Instance();
    // Only the top layer goes: a page shown inside a form closes before the form.
    if (auto* page = dynamic_cast<UIPageForm*>(TopForm("Page"))) {
        if (!page->CloseTopInnerPage()) page->Close(false);
        return true;
    }
    UGuiForm* screen = dynamic_cast<UGuiForm*>(TopForm("Normal"));
    UGuiForm* result = nullptr;
    UIExtension::TryGetUIForm(forms, UIFormId::UIGameResultForm, result);
    // The result form is kept out of this branch, so Esc does not run its OnClickExit.
    if (screen != nullptr && screen != result) {
        if (!screen->CloseTopInnerPage()) screen->OnClickExit();
        return true;
    }
    // The result screen (loaded or still loading) is left by its buttons.
    if (result != nullptr || UIExtension::HasUIForm(forms, UIFormId::UIGameResultForm)) return false;
    IGame* game = IGame::Instance;
    UGuiForm* battle = nullptr;
    // Pausing needs a battle that has started and is not over; otherwise the press falls through
    // to the menu test.
    if (game != nullptr && game->GameStart() && !game->IsGameOver() &&
        UIExtension::TryGetUIForm(forms, UIFormId::UIBattleForm, battle)) {
        if (auto* form = dynamic_cast<UIBattleForm*>(battle)) {
            form->OnClickPause();
            return true;
        }
    }
    if (UIExtension::HasUIForm(forms, UIFormId::UIMenuForm) || UIExtension::HasUIForm(forms, UIFormId::UIRoleSelectForm)) {
        auto request = std::make_shared<UIConfirmData>();
        request->Infor = QuitConfirmText;
        // Quitting is only requested from the confirm page, not by the key press itself.
        request->Confirm = [] { Platform::FrameLoop::Instance().RequestQuit(); };
        UIExtension::OpenUIForm(forms, UIFormId::UIConfirmForm, request);
        return true;
    }
    return false;
}

}  // namespace GameLogic
