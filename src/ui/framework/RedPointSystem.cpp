/*
 * Drives the red-dot model and manager from the system's start and frame hooks, after the base
 * hook has run.
 */
#include "src/ui/framework/RedPointSystem.h"

#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/RedDotModel.h"

namespace GameLogic {

void RedPointSystem::OnStart() {
    BaseLogicSys<RedPointSystem>::OnStart();
    // The model is filled first, because the manager's results are built on it.
    RedDotModel::Singleton().Init();
    RedDotManager::Singleton().Init();
}

void RedPointSystem::OnUpdate() {
    BaseLogicSys<RedPointSystem>::OnUpdate();
    RedDotManager::Singleton().Update();
}

}  // namespace GameLogic
