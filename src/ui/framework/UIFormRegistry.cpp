#include "src/ui/framework/UIFormRegistry.h"

#include "src/runtime/GameModule.h"

namespace GameLogic {

void RegisterFormLogics(Platform::UIFormManager& uiComponent) {
    // Every constructible form class of the game module, by its full name ("GameLogic.UITipForm"),
    // which is the "Logic" its layout names.
    for (const auto& info : GameModule().Classes) {
        if (!info->Is<Platform::UIFormLogic>() || !info->CanConstruct()) continue;
        std::shared_ptr<const Platform::ClassInfo> cls = info;
        uiComponent.RegisterLogic(cls->FullName, [cls] { return cls->New<Platform::UIFormLogic>(); });
    }
}

}  // namespace GameLogic
