#pragma once
// What the assassin's handles share beyond the ranged frame: a bus listener that a handle turns on
// in InitSkill and off in Clear, and a random point of the unit disc.
#include "platform/engine/physics/Vector2.h"
#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"

namespace GameLogic {


// One listener of a handle; it is off again at the latest when the handle is destroyed.
template <class R, class... P>
class BusListener {
public:
    using Method = void (R::*)(P...);
    BusListener(int eventId, R* receiver, Method method) : m_Id(eventId), m_Receiver(receiver), m_Method(method) {}
    ~BusListener() { Off(); }
    BusListener(const BusListener&) = delete;
    BusListener& operator=(const BusListener&) = delete;

    void On() {
        if (!m_On) m_On = Platform::EventBus::Instance().Subscribe(m_Id, m_Receiver, m_Method);
    }
    void Off() {
        if (m_On) Platform::EventBus::Instance().Unsubscribe(m_Id, m_Receiver, m_Method);
        m_On = false;
    }

private:
    int m_Id;
    R* m_Receiver;
    Method m_Method;
    bool m_On = false;
};

namespace AssassinShot {
// A uniform point of the unit disc.
Platform::Vector2 InDisc();
}  // namespace AssassinShot

}  // namespace GameLogic
