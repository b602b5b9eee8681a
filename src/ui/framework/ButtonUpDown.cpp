/*
 * Keeps a held flag in step with the base button's pointer events, and swaps plain buttons for
 * this type.
 */
#include "src/ui/framework/ButtonUpDown.h"

namespace GameLogic {

void ButtonUpDown::OnPointerDown(const Platform::PointerEventData& e) {
    Platform::Button::OnPointerDown(e);
    // Asks the base class instead of assuming true, so a press it did not take is not reported.
    m_IsPress = IsPressed();
}

void ButtonUpDown::OnPointerUp(const Platform::PointerEventData& e) {
    Platform::Button::OnPointerUp(e);
    m_IsPress = false;
}

void ButtonUpDown::OnDisable() {
    Platform::Button::OnDisable();
    // A button disabled while held would otherwise go on reporting the press.
    m_IsPress = false;
}

ButtonUpDown* ButtonUpDown::Replace(Platform::UINode& node) {
    if (auto* already = node.GetComponent<ButtonUpDown>()) return already;
    bool interactable = true;
    Platform::Graphic* target = nullptr;
    if (auto* plain = node.GetComponent<Platform::Button>()) {
        // Both values are read before RemoveComponent, after which plain must not be used.
        interactable = plain->Interactable();
        target = plain->TargetGraphic;
        node.RemoveComponent(plain);
    }
    auto* button = node.AddComponent<ButtonUpDown>();
    button->SetInteractable(interactable);
    button->TargetGraphic = target ? target : node.GetComponent<Platform::Graphic>();
    return button;
}

}  // namespace GameLogic
