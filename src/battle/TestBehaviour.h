#pragma once
// `Test`: a behaviour of the line-effect objects that flickers its line between three texture
// frames; no code creates it (only an editor template could place it).
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Material.h"

namespace Platform {
class GameObject;
}

namespace GameLogic {

class Test : public Platform::Component {
public:
    explicit Test(Platform::GameObject& owner) : Platform::Component(owner) {}

    void Tick(float deltaTime) override;
    int Index() const { return m_Index; }

private:
    void OnAdded() override { RegisterTick(); }

    Platform::MaterialPtr m_Mat;
    bool m_Looked = false;
    float m_Time = 0.0f;
    int m_Index = 0;
};

}  // namespace GameLogic
