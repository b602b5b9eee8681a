// The classes of src/ui/equip in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/equip/UIHouseEquipForm.h"
#include "src/ui/equip/UIPropertyForm.h"
#include "src/ui/equip/UIResolveForm.h"

namespace GameLogic {

// Records each screen class in the module together with its base: UIPageForm for the item details
// and the property sheet, UGuiForm for the other four. No include is named after UIEquipBookForm;
// its type arrives through another header.
void RegisterEquipClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIEquipForm>().Derives<UGuiForm>();
    module.Add<UIEquipInforForm>().Derives<UIPageForm>();
    module.Add<UIResolveForm>().Derives<UGuiForm>();
    module.Add<UIHouseEquipForm>().Derives<UGuiForm>();
    module.Add<UIPropertyForm>().Derives<UIPageForm>();
    module.Add<UIEquipBookForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic
