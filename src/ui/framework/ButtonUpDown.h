#pragma once
// A button that reports being held: screens poll IsPress in OnUpdate to repeat an action while it
// is down (they own the repeat timings).
#include "platform/ui/UIWidgets.h"

namespace GameLogic {

class ButtonUpDown : public Platform::Button {
public:
    using Platform::Button::Button;
    bool IsPress() const { return m_IsPress; }

    void OnPointerDown(const Platform::PointerEventData& e) override;
    void OnPointerUp(const Platform::PointerEventData& e) override;
    const char* TypeName() const override { return "ButtonUpDown"; }

    // Layouts only know plain buttons: replaces the node's button (if any) by a ButtonUpDown with the
    // same interactable flag and target graphic; listeners are the caller's to add.
    static ButtonUpDown* Replace(Platform::UINode& node);

protected:
    void OnDisable() override;

private:
    bool m_IsPress = false;
};

}  // namespace GameLogic
