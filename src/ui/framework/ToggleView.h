#pragma once
// Switch visuals for a toggle: the handle slides to its on or off place and both images swap
// sprites when the toggle changes.
#include <functional>
#include <string>

#include "platform/ui/UIWidgets.h"

namespace GameLogic {

class ToggleView : public Platform::UIComponent {
public:
    struct ToggleData {
        float PosX = 0.0f;
        std::string Handle;  // sprite names
        std::string Back;
    };
    using Platform::UIComponent::UIComponent;

    Platform::UIImage* m_HandleImg = nullptr;
    Platform::UIImage* m_BackImg = nullptr;
    ToggleData m_OpenData;
    ToggleData m_CloseData;
    Platform::UINode* m_HandleTrans = nullptr;
    Platform::Toggle* Toggle = nullptr;

    // Binds the switch: the view follows changes, the toggle is set to `value` (visuals change only
    // when that changes it), then the caller's callback is added, so it does not run for the start.
    void InitToggle(bool value, std::function<void(bool)> callback);
    // The view of a slide switch node (made on first use): its child "Handle" moves between its two
    // places; the sprites stay those of the layout.
    static ToggleView& SlideSwitch(Platform::UINode& node);
    const char* TypeName() const override { return "ToggleView"; }

private:
    void Apply(const ToggleData& data);
    int m_ViewListener = 0;
};

}  // namespace GameLogic
