#pragma once
// The autopilot's hand on the joystick: each frame it tilts the gamepad stick toward the nearest
// enemy until the role is within its attack range, and lets go inside it (the role fights by
// itself). In the tower it guards the altar instead: within 3 units of it, going for the enemies near
// it. Used by the battle harness and by the screen autopilot alike.
#include "platform/engine/physics/Vector2.h"

namespace GameMain {

class Steering {
public:
    // Connects the gamepad once; the stick is the joystick "Movement"'s fallback input.
    void Begin();
    // One frame of steering in the running battle; does nothing outside a battle.
    void Update();
    // Lets go of the stick.
    void End();

private:
    Platform::Vector2 m_Last{};
    bool m_Began = false;
};

}  // namespace GameMain
