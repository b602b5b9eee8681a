/*
 * Builds the UI controllers found in the class table and keeps them in a static list, letting each
 * subscribe its messages as it is added.
 */
#include "src/ui/framework/UIController.h"

#include "src/runtime/ClassRegistry.h"

namespace GameLogic {

void UIController::RegisterAllController() {
    // Collected first and registered after the walk, so no RegUIMessage runs while the class table
    // is being iterated.
    std::vector<std::unique_ptr<IUiController>> made;
    ClassRegistry::Instance().ForEach([&](const Platform::ClassInfo& info) {
        if (!info.CanConstruct() || !info.Is<IUiController>()) return;
        if (std::unique_ptr<IUiController> controller = info.New<IUiController>()) made.push_back(std::move(controller));
    });
    for (auto& controller : made) Register(std::move(controller));
}

void UIController::Register(std::unique_ptr<IUiController> controller) {
    // Taken before the move empties the parameter. The list already owns the controller when it
    // subscribes.
    IUiController* added = controller.get();
    m_ListController.push_back(std::move(controller));
    added->RegUIMessage();
}

}  // namespace GameLogic
