#pragma once
// A damped sine oscillator of its object's scale: between From and To times the scale taken at
// show, with an amplitude that fades by Dumping a second; disables itself when it has died out.
// Its values come with the model that carries it ("ScaleSpring" in the template).
#include "platform/engine/scene/Vector3.h"
#include "src/ui/framework/SpringBase.h"

namespace Platform {
class EditorComponent;
}

namespace GameLogic {

class ScaleSpring : public SpringBase {
public:
    explicit ScaleSpring(Platform::GameObject& owner) : SpringBase(owner) {}

    float From = 1.0f;
    float To = 1.0f;
    float Dumping = 0.0f;

    // Takes the template's values (Speed, Period, RandomPeriod, SaveState, From, To, Dumping).
    void Configure(const Platform::EditorComponent& source);

    void OnShow() override;
    void OnUpdate(float deltaTime) override;
    void Begin(float from, float to, float speed, float dumping);
    void Reset() { m_Amplitude = 1.0f; }
    void OnHide();

    float Amplitude() const { return m_Amplitude; }

private:
    Platform::Vector3 m_Scale = Platform::Vector3::One();
    float m_Amplitude = 1.0f;
};

}  // namespace GameLogic
