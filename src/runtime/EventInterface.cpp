/*
 * Builds one wrapper object for each marked type that CodeTypes lists, hands it the shared event
 * bus and stores it in EventManager under an interface name. Init makes that walk once per group,
 * logic before UI, so CodeTypes has to be filled by then. Apart from registration, the name tables
 * here become integer ids on first use, and the wrappers pass those ids to the bus.
 */
#include "src/runtime/EventInterface.h"

#include "platform/core/Log.h"
#include "platform/framework/StringId.h"
#include "src/runtime/CodeTypes.h"

namespace GameLogic {

namespace {
// Position is kept: names[i] becomes ids[i]. With the prefix "ILoginUI_Event.", names[0]
// "OnRoleLogin" is interned as "ILoginUI_Event.OnRoleLogin" and lands in ids[0]. The prefix keeps
// operations of the same name in two interfaces apart.
template <size_t N>
std::array<int, N> Intern(const char* prefix, const std::array<const char*, N>& names) {
    std::array<int, N> ids{};
    for (size_t i = 0; i < N; ++i) ids[i] = Platform::StringId::Get(std::string(prefix) + names[i]);
    return ids;
}

void RegisterGroup(EventManager& manager, EEventGroup group) {
    for (const auto& info : CodeTypes::Instance().GetTypes<EventInterfaceImpAttribute>()) {
        const auto* marker = info->FindMarker<EventInterfaceImpAttribute>();
        // Each pass sees the wrappers of both groups, so this test is what keeps the UI pass from
        // registering the logic wrappers again.
        if (!marker || marker->Group != group) continue;
        // The first ancestor supplies the table key below, so front() needs a non-empty list. A
        // bad type is logged and skipped, and the rest still register.
        if (info->Ancestors.empty()) {
            Platform::Log::Error("Event interface wrapper '{0}' implements no interface.", info->FullName);
            continue;
        }
        std::unique_ptr<EventInterfaceGen> wrapper = info->New<EventInterfaceGen>();
        if (!wrapper) {
            Platform::Log::Error("Event interface wrapper '{0}' cannot be created.", info->FullName);
            continue;
        }
        // The dispatcher is set before the move, because the local pointer is null afterwards.
        wrapper->SetDispatcher(&Platform::EventBus::Instance());
        manager.RegWrapInterface(info->Ancestors.front().FullName, std::move(wrapper));
    }
}
}  // namespace

const std::array<const char*, IActorLogicEvent_Event::Count>& IActorLogicEvent_Event::Names() {
    // The order must match the index each accessor in the header uses. A list shorter than Count
    // still compiles but leaves null pointers at the end, which Intern would then append to a
    // string.
    static const std::array<const char*, Count> names = {
        "OnMainPlayerNameChange",     "OnMainPlayerLevelChange",     "OnMainPlayerGoldChange",
        "OnMainPlayerDiamondChange",  "OnMainPlayerBindDiamondChange", "OnMainPlayerExpChange",
        "OnMainPlayerFightValChange", "OnMainPlayerDataChange",      "OnShowFightValueChange",
        "OnMainPlayerEquipChange",    "OnMainPlayerBagDataChange",   "OnMainPlayerAttrDataChange",
        "OnMainPlayerEquipDataChange", "OnGameActorCreate",          "OnMainPlayerLevelDataChange",
        "OnMainPlayerLoginSuccess",   "OnMainPlayerDressChange",
    };
    return names;
}

const std::array<int, IActorLogicEvent_Event::Count>& IActorLogicEvent_Event::Ids() {
    static const std::array<int, Count> ids = Intern("IActorLogicEvent_Event.", Names());
    return ids;
}

const std::array<const char*, ILoginUI_Event::Count>& ILoginUI_Event::Names() {
    static const std::array<const char*, Count> names = {"OnRoleLogin", "OnRoleLoginOut"};
    return names;
}

const std::array<int, ILoginUI_Event::Count>& ILoginUI_Event::Ids() {
    static const std::array<int, Count> ids = Intern("ILoginUI_Event.", Names());
    return ids;
}

EventManager& EventManager::Instance() {
    // Allocated once and never deleted, so the table and its wrappers stay usable while other
    // static objects are destroyed at exit.
    static EventManager* manager = new EventManager();
    return *manager;
}

bool EventManager::RegWrapInterface(const std::string& interfaceName, std::unique_ptr<EventInterfaceGen> wrapper) {
    if (!wrapper) return false;
    // Checked before the move. On a duplicate the new wrapper is destroyed on return, as this
    // function owns it by then.
    if (m_Wrappers.count(interfaceName) != 0) {
        Platform::Log::Error("Event interface '{0}' is already registered.", interfaceName);
        return false;
    }
    m_Wrappers.emplace(interfaceName, std::move(wrapper));
    return true;
}

EventInterfaceGen* EventManager::GetWrapInterface(std::string_view interfaceName) const {
    auto it = m_Wrappers.find(interfaceName);
    return it == m_Wrappers.end() ? nullptr : it->second.get();
}

void EventInterfaceHelper::Init() {
    RegisterEventInterface_Logic(EventManager::Instance());
    RegisterEventInterface_UI(EventManager::Instance());
}

void EventInterfaceHelper::RegisterEventInterface_Logic(EventManager& manager) {
    RegisterGroup(manager, EEventGroup::GroupLogic);
}

void EventInterfaceHelper::RegisterEventInterface_UI(EventManager& manager) {
    RegisterGroup(manager, EEventGroup::GroupUI);
}

}  // namespace GameLogic
