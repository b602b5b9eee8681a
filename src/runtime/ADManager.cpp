/*
 * Builds the ad controllers from config rows through ClassRegistry and routes each show request to
 * the one kept for its type. ADInit is a coroutine that fills the shared map row by row, so until
 * it reaches a row, ShowAD and Controller find nothing for that type.
 */
#include "src/runtime/ADManager.h"

#include <exception>

#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ClassRegistry.h"

namespace GameLogic {

Platform::Task<> ADManager::ADInit() {
    m_ADControllers.clear();
    std::vector<const DRADConfig*> rows;
    try {
        const auto& list = Singleton<ConfigSystem>::Instance().Tables().DRADConfigTable().DataList();
        rows.assign(list.begin(), list.end());
    } catch (const std::exception& e) {
        Platform::Log::Error("ADManager: the ad config table could not be read: {0}", e.what());
        co_return;
    }
    for (const DRADConfig* row : rows) {
        // Copied before any wait: the table may be replaced while this runs.
        ADType type = row->AdTyp;
        std::string className = row->AdController;
        std::string placement = row->AdPos;
        // Tested before Create, so a duplicate row constructs nothing. Controllers from earlier
        // rows stay in the map; later rows are not reached.
        if (m_ADControllers.count(type) != 0) {
            Platform::Log::Error("ADManager: a second ad controller for type {0}.", type);
            co_return;
        }
        std::unique_ptr<IADController> controller =
            ClassRegistry::Instance().Create<IADController>(className, placement);
        if (!controller) {
            Platform::Log::Error("ADManager: no ad controller of class '{0}' for type {1}.", className, type);
            co_return;
        }
        // Taken before the move below empties `controller`; from then on the map owns the object.
        IADController* made = controller.get();
        m_ADControllers.emplace(type, std::move(controller));
        made->Load();
        co_await Platform::Delay(100);
    }
}

void ADManager::ShowAD(ADType type, std::function<void()> onComplete) {
    // With no role set, the prop check is skipped and the ad path is taken.
    const RoleData* role = PlayerData::RoleData.get();
    if (role != nullptr && role->GetPropCount(PropType::NoAD) > 0) {
        if (onComplete) onComplete();
        return;
    }
    IADController* controller = Controller(type);
    if (controller == nullptr) {
        Platform::Log::Error("ADManager: no ad controller for type {0}.", type);
        return;
    }
    // Handed over before Show, so a reward reported during Show already meets this call's
    // callback.
    controller->SetOnADReward(std::move(onComplete));
    controller->Show();
}

IADController* ADManager::Controller(ADType type) {
    auto found = m_ADControllers.find(type);
    return found == m_ADControllers.end() ? nullptr : found->second.get();
}

}  // namespace GameLogic
