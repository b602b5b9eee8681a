// The classes of src/runtime in the game module (see src/runtime/GameModule.h).
#include "src/runtime/EventInterface.h"
#include "src/runtime/GameModule.h"
#include "src/runtime/MediationRewardAD.h"

namespace GameLogic {

void RegisterRuntimeClasses(Platform::CodeModuleBuilder& module) {
    module.Add<IADController>("GameLogic.IADController");
    module.Add<MediationRewardAD>("GameLogic.MediationRewardAD").Derives<IADController>();
    // The event-interface layer: each wrapper's first base is the interface it is registered under.
    module.Add<IActorLogicEvent>();
    module.Add<IActorLogicEvent_Gen>()
        .Derives<IActorLogicEvent>()
        .Derives<EventInterfaceGen>()
        .Marker<EventInterfaceImpAttribute>(EEventGroup::GroupLogic);
    module.Add<ILoginUI>();
    module.Add<ILoginUI_Gen>()
        .Derives<ILoginUI>()
        .Derives<EventInterfaceGen>()
        .Marker<EventInterfaceImpAttribute>(EEventGroup::GroupUI);
}

}  // namespace GameLogic
