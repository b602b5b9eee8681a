#include "src/ui/framework/UIFormRegistry.h"

#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UICrossForm.h"
#include "src/ui/framework/UIPauseForm.h"
#include "src/ui/framework/UIPopupMaskForm.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

void RegisterFormLogics(Platform::UIFormManager& uiComponent) {
    uiComponent.RegisterLogic<UIPopupMaskForm>("GameLogic.UIPopupMaskForm");
    uiComponent.RegisterLogic<UIConfirmForm>("GameLogic.UIConfirmForm");
    uiComponent.RegisterLogic<UICrossForm>("GameLogic.UICrossForm");
    uiComponent.RegisterLogic<UITipForm>("GameLogic.UITipForm");
    uiComponent.RegisterLogic<UIPauseForm>("GameLogic.UIPauseForm");
}

}  // namespace GameLogic
