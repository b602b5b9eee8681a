#pragma once
// The healing vial of the battle HUDs: one press heals the role as a health ball would and starts a
// 30-second cooldown shown as a radial fill and the whole seconds left. Every HUD with a vial holds
// one of these so the rule stays the same on all of them.
#include "platform/ui/UIWidgets.h"

namespace GameLogic {

class UGuiForm;

class HealthVial {
public:
    static constexpr const char* FullHealthTip = "生命值已满，无需使用";
    static constexpr int PotionSound = 3;  // interface sound 1003

    HealthVial() = default;
    // `fill` and `text` belong to the form's layout and live as long as it.
    HealthVial(Platform::UIImage* fill, Platform::Text* text) : m_Fill(fill), m_Text(text) {}

    // Ready: no cooldown, no fill, no text.
    void Reset();
    // Lets the cooldown run down by `elapseSeconds`.
    void Update(float elapseSeconds);
    // The press: ignored during the cooldown; at full health a click and the tip, without cooldown;
    // otherwise the potion sound, the cooldown and the heal. `form` plays the sounds.
    void Press(UGuiForm& form);

    float CountDown() const { return m_CountDown; }

private:
    Platform::UIImage* m_Fill = nullptr;
    Platform::Text* m_Text = nullptr;
    float m_CountDown = 0.0f;
};

}  // namespace GameLogic
