#pragma once
// A sine oscillator for scene objects: Sin() moves between 0 and 1 with the time its owner feeds.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace GameLogic {

class SpringBase : public Platform::Component {
public:
    explicit SpringBase(Platform::GameObject& owner) : Platform::Component(owner) {}

    float Speed = 1.0f;
    float Period = 0.0f;  // degrees
    bool RandomPeriod = false;
    bool SaveState = false;
    float Time = 0.0f;  // seconds

    // A random whole period in 0..359 when asked; caches the transform.
    void OnInit();
    virtual void OnShow();
    virtual void OnUpdate(float deltaTime);
    // (sin(Speed * Time + Period in radians) + 1) / 2.
    float Sin() const;

protected:
    Platform::Transform* m_CacheTrans = nullptr;
};

}  // namespace GameLogic
