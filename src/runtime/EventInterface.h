/*
 * Each interface here comes as a set of three: the abstract operations, a struct that maps every
 * operation to an id, and a wrapper that implements the operations by sending. A call on a wrapper
 * looks up the id, then goes through the shared Send to the dispatcher with the call's arguments.
 * EventManager owns the registered wrappers, and EventInterfaceHelper fills it. Adding an
 * operation means changing all three parts and the name table in the source file together.
 */
#pragma once
// The generated event-interface layer: interfaces whose operations are sent as events, their ids
// and the wrappers that send them. It is registered at start; no game code sends through it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/EventBus.h"
#include "src/base/BaseAttribute.h"

namespace GameLogic {

// Decides which registration pass takes a wrapper: each pass accepts just the types whose marker
// holds its own value.
enum class EEventGroup { GroupUI = 0, GroupLogic = 1 };

// Marks a generated wrapper class with its event group.
class EventInterfaceImpAttribute : public BaseAttribute {
public:
    explicit EventInterfaceImpAttribute(EEventGroup group) : Group(group) {}
    EEventGroup Group;
};

// The part every wrapper shares: the dispatcher it sends through.
class EventInterfaceGen {
public:
    // Virtual because EventManager destroys wrappers through a pointer to this base.
    virtual ~EventInterfaceGen() = default;
    // The pointer is not owned and never deleted here, so the bus must outlive the wrapper or be
    // replaced by null first.
    void SetDispatcher(Platform::EventBus* dispatcher) { m_Dispatcher = dispatcher; }
    Platform::EventBus* Dispatcher() const { return m_Dispatcher; }

protected:
    template <class... A>
    void Send(int id, const A&... args) {
        // Without a dispatcher the call is silently dropped, so a wrapper that was never
        // registered can be called but sends nothing. The id is an argument, so it has been looked
        // up, and the id table built if need be, even then.
        if (m_Dispatcher) m_Dispatcher->Send(id, args...);
    }

private:
    // Null until RegisterGroup sets it, just before the wrapper enters the table.
    Platform::EventBus* m_Dispatcher = nullptr;
};

// The operations return nothing, so a caller cannot learn from the call whether an event was sent.
class IActorLogicEvent {
public:
    virtual ~IActorLogicEvent() = default;
    virtual void OnMainPlayerNameChange() = 0;
    virtual void OnMainPlayerLevelChange() = 0;
    // The old value comes first. Both parameters have the same type, so swapped arguments would
    // compile unnoticed.
    virtual void OnMainPlayerGoldChange(uint32_t oldVal, uint32_t newVal) = 0;
    virtual void OnMainPlayerDiamondChange(uint32_t oldVal, uint32_t newVal) = 0;
    virtual void OnMainPlayerBindDiamondChange(uint32_t oldVal, uint32_t newVal) = 0;
    virtual void OnMainPlayerExpChange(uint64_t oldVal, uint64_t newVal) = 0;
    virtual void OnMainPlayerFightValChange() = 0;
    virtual void OnMainPlayerDataChange() = 0;
    virtual void OnShowFightValueChange(uint64_t oldVal, uint64_t newVal) = 0;
    virtual void OnMainPlayerEquipChange() = 0;
    virtual void OnMainPlayerBagDataChange() = 0;
    virtual void OnMainPlayerAttrDataChange() = 0;
    virtual void OnMainPlayerEquipDataChange() = 0;
    virtual void OnGameActorCreate(void* actor) = 0;
    virtual void OnMainPlayerLevelDataChange() = 0;
    virtual void OnMainPlayerLoginSuccess() = 0;
    virtual void OnMainPlayerDressChange() = 0;
};

// One id per operation, "IActorLogicEvent_Event." + its name; all interned in order on first use.
struct IActorLogicEvent_Event {
    // Sizes both the name and the id array, so it must grow with each new operation. The highest
    // index used below is 16.
    static constexpr int Count = 17;
    static const std::array<const char*, Count>& Names();
    static const std::array<int, Count>& Ids();

    // The index is the operation's position in Names(), counted from 0: OnMainPlayerGoldChange is
    // the third name and so reads Ids()[2]. Inserting a name in the middle shifts every index
    // after it, while appending at the end leaves the existing ones valid.
    static int OnMainPlayerNameChange() { return Ids()[0]; }
    static int OnMainPlayerLevelChange() { return Ids()[1]; }
    static int OnMainPlayerGoldChange() { return Ids()[2]; }
    static int OnMainPlayerDiamondChange() { return Ids()[3]; }
    static int OnMainPlayerBindDiamondChange() { return Ids()[4]; }
    static int OnMainPlayerExpChange() { return Ids()[5]; }
    static int OnMainPlayerFightValChange() { return Ids()[6]; }
    static int OnMainPlayerDataChange() { return Ids()[7]; }
    static int OnShowFightValueChange() { return Ids()[8]; }
    static int OnMainPlayerEquipChange() { return Ids()[9]; }
    static int OnMainPlayerBagDataChange() { return Ids()[10]; }
    static int OnMainPlayerAttrDataChange() { return Ids()[11]; }
    static int OnMainPlayerEquipDataChange() { return Ids()[12]; }
    static int OnGameActorCreate() { return Ids()[13]; }
    static int OnMainPlayerLevelDataChange() { return Ids()[14]; }
    static int OnMainPlayerLoginSuccess() { return Ids()[15]; }
    static int OnMainPlayerDressChange() { return Ids()[16]; }
};

// Has two polymorphic bases. The manager hands out the EventInterfaceGen part, so reaching the
// operations from there takes a dynamic_cast to IActorLogicEvent.
class IActorLogicEvent_Gen : public IActorLogicEvent, public EventInterfaceGen {
public:
    void OnMainPlayerNameChange() override { Send(IActorLogicEvent_Event::OnMainPlayerNameChange()); }
    void OnMainPlayerLevelChange() override { Send(IActorLogicEvent_Event::OnMainPlayerLevelChange()); }
    void OnMainPlayerGoldChange(uint32_t oldVal, uint32_t newVal) override {
        // Send deduces its types from these parameters, so this event carries two uint32_t values,
        // while the experience and shown fight value events carry two uint64_t. Changing a
        // parameter type here changes what is passed to the bus.
        Send(IActorLogicEvent_Event::OnMainPlayerGoldChange(), oldVal, newVal);
    }
    void OnMainPlayerDiamondChange(uint32_t oldVal, uint32_t newVal) override {
        Send(IActorLogicEvent_Event::OnMainPlayerDiamondChange(), oldVal, newVal);
    }
    void OnMainPlayerBindDiamondChange(uint32_t oldVal, uint32_t newVal) override {
        Send(IActorLogicEvent_Event::OnMainPlayerBindDiamondChange(), oldVal, newVal);
    }
    void OnMainPlayerExpChange(uint64_t oldVal, uint64_t newVal) override {
        Send(IActorLogicEvent_Event::OnMainPlayerExpChange(), oldVal, newVal);
    }
    void OnMainPlayerFightValChange() override { Send(IActorLogicEvent_Event::OnMainPlayerFightValChange()); }
    void OnMainPlayerDataChange() override { Send(IActorLogicEvent_Event::OnMainPlayerDataChange()); }
    void OnShowFightValueChange(uint64_t oldVal, uint64_t newVal) override {
        Send(IActorLogicEvent_Event::OnShowFightValueChange(), oldVal, newVal);
    }
    void OnMainPlayerEquipChange() override { Send(IActorLogicEvent_Event::OnMainPlayerEquipChange()); }
    void OnMainPlayerBagDataChange() override { Send(IActorLogicEvent_Event::OnMainPlayerBagDataChange()); }
    void OnMainPlayerAttrDataChange() override { Send(IActorLogicEvent_Event::OnMainPlayerAttrDataChange()); }
    void OnMainPlayerEquipDataChange() override { Send(IActorLogicEvent_Event::OnMainPlayerEquipDataChange()); }
    // Passes the bare pointer on; the wrapper neither reads nor owns the actor.
    void OnGameActorCreate(void* actor) override { Send(IActorLogicEvent_Event::OnGameActorCreate(), actor); }
    void OnMainPlayerLevelDataChange() override { Send(IActorLogicEvent_Event::OnMainPlayerLevelDataChange()); }
    void OnMainPlayerLoginSuccess() override { Send(IActorLogicEvent_Event::OnMainPlayerLoginSuccess()); }
    void OnMainPlayerDressChange() override { Send(IActorLogicEvent_Event::OnMainPlayerDressChange()); }
};

class ILoginUI {
public:
    virtual ~ILoginUI() = default;
    virtual void OnRoleLogin() = 0;
    virtual void OnRoleLoginOut(int value, bool flag) = 0;
};

// Works like IActorLogicEvent_Event but has its own table, built separately the first time one of
// its ids is asked for.
struct ILoginUI_Event {
    static constexpr int Count = 2;
    static const std::array<const char*, Count>& Names();
    static const std::array<int, Count>& Ids();

    static int OnRoleLogin() { return Ids()[0]; }
    static int OnRoleLoginOut() { return Ids()[1]; }
};

class ILoginUI_Gen : public ILoginUI, public EventInterfaceGen {
public:
    void OnRoleLogin() override { Send(ILoginUI_Event::OnRoleLogin()); }
    // The value goes before the flag, in the order of the declaration; neither is checked or
    // interpreted here.
    void OnRoleLoginOut(int value, bool flag) override { Send(ILoginUI_Event::OnRoleLoginOut(), value, flag); }
};

// The event manager's table of registered wrappers, by the full name of the interface they implement.
class EventManager {
public:
    // Init registers into this one object, whereas the two group functions take a manager, so they
    // can fill a separate one.
    static EventManager& Instance();

    // Registers a wrapper; a name registered before is an error: logged, and the first wrapper stays.
    bool RegWrapInterface(const std::string& interfaceName, std::unique_ptr<EventInterfaceGen> wrapper);
    // Null for an unknown name. The manager keeps ownership, so the pointer is good until Reset or
    // the manager's destruction.
    EventInterfaceGen* GetWrapInterface(std::string_view interfaceName) const;
    size_t Count() const { return m_Wrappers.size(); }
    // Destroys the wrappers too, so pointers taken earlier dangle. Their names can be registered
    // again afterwards.
    void Reset() { m_Wrappers.clear(); }  // tests

private:
    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, std::unique_ptr<EventInterfaceGen>, std::less<>> m_Wrappers;
};

// Registers every wrapper of the loaded code (CodeTypes must be initialised first).
class EventInterfaceHelper {
public:
    // Meant for one run per filled table: a second run without a Reset logs an error for each name
    // already present and keeps the first wrappers.
    static void Init();
    static void RegisterEventInterface_Logic(EventManager& manager);
    static void RegisterEventInterface_UI(EventManager& manager);
};

}  // namespace GameLogic
