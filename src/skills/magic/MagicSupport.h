#pragma once
// Small pieces the magic handles share: a listener on one game event for the life of a handle, and
// a circle query that returns every unit it finds through a buffer that grows instead of being made
// anew for each query.
#include <span>
#include <vector>

#include "platform/engine/physics/Vector2.h"
#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

class IDamage;

// A handle's listener on one event: On in InitSkill, Off in Clear (and on destruction).
template <class C, class... P>
class EventHook {
public:
    using Method = void (C::*)(P...);
    EventHook(Constant::EventId id, C* self, Method method) : m_Id(id), m_Self(self), m_Method(method) {}
    ~EventHook() { Off(); }
    EventHook(const EventHook&) = delete;
    EventHook& operator=(const EventHook&) = delete;
    void On() {
        if (!m_On) m_On = Platform::EventBus::Instance().Subscribe(m_Id, m_Self, m_Method);
    }
    void Off() {
        if (m_On) Platform::EventBus::Instance().Unsubscribe(m_Id, m_Self, m_Method);
        m_On = false;
    }

private:
    Constant::EventId m_Id;
    C* m_Self;
    Method m_Method;
    bool m_On = false;
};

// Every damageable unit in a circle on the enemy layers. The buffer doubles while a query fills it,
// and keeps its size for the next query.
class AllEnemiesQuery {
public:
    explicit AllEnemiesQuery(size_t initial = 32) : m_Buffer(initial) {}
    std::span<IDamage*> Find(Platform::Vector2 center, float radius);
    size_t Capacity() const { return m_Buffer.size(); }

private:
    std::vector<IDamage*> m_Buffer;
};

}  // namespace GameLogic
