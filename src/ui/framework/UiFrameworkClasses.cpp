// The classes of src/ui/framework in the game module (see src/runtime/GameModule.h).
#include "src/base/ObjectPool.h"
#include "src/runtime/GameModule.h"
#include "src/ui/framework/RedDotTrie.h"
#include "src/ui/framework/RedPointSystem.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UICrossForm.h"
#include "src/ui/framework/UIPauseForm.h"
#include "src/ui/framework/UIPopupMaskForm.h"
#include "src/ui/framework/UITipForm.h"
#include "src/ui/framework/ErrorLogUI.h"
#include "src/ui/framework/UISystem.h"

namespace GameLogic {

void RegisterUiFrameworkClasses(Platform::CodeModuleBuilder& module) {
    // Trie nodes are pooled by the object pool, which makes them by class.
    module.Add<TrieNode>().Derives<IRecycle>();
    module.Add<RedPointSystem>().Derives<ILogicSys>();
    // Form classes: the form manager makes them by the "Logic" name of their layouts.
    module.Add<UGuiForm>().Derives<Platform::UIFormLogic>();
    module.Add<UIPageForm>().Derives<UGuiForm>();
    module.Add<UIPopupMaskForm>().Derives<UGuiForm>();
    module.Add<UIConfirmForm>().Derives<UIPageForm>();
    module.Add<UICrossForm>().Derives<UGuiForm>();
    module.Add<UITipForm>().Derives<UGuiForm>();
    module.Add<UIPauseForm>().Derives<UIPageForm>();
    // The window stack, which the game's start does not register, and its one window class.
    module.Add<UISystem>().Derives<ILogicSys>();
    module.Add<UIWindow>().Derives<UIBase>();
    module.Add<ErrorLogUI>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::System, true, false, 10);
}

}  // namespace GameLogic
