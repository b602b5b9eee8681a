#pragma once
// The colour picker: a hue slider, a saturation-and-value palette with a draggable knob, red, green,
// blue and alpha sliders and a hex field ("RRGGBBAA"). The picker ties controls of its own subtree
// together (the layout names them); setting a colour moves every control, and every colour the
// picker takes (a drag, a slider, the hex field, a set, the picker being shown) is reported once to
// OnValueChanged. Channels are kept within 0..1.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {

// Draws a colour field: a hue band from left to right, or the saturation (left to right) and
// value (bottom to top) square of one hue.
class ColorGradient : public Graphic {
public:
    enum class Kind { Hue, SaturationValue };
    using Graphic::Graphic;
    Kind Mode = Kind::SaturationValue;
    float Hue = 0.0f;  // 0..1, for the square
    int Columns = 32;  // strips of the square

    void AppendRecords(const UIDrawContext& context, RenderList& list) const override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "ColorGradient"; }
};

// Turns presses and drags on its rect into a point of 0..1 on both axes (x left to right, y bottom
// to top).
class ColorPalette : public PointerHandler {
public:
    using PointerHandler::PointerHandler;
    UIEvent<Vector2> OnValueChanged;
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override { FromPointer(e.Position); }
    void OnDrag(const PointerEventData& e) override { FromPointer(e.Position); }
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "ColorPalette"; }

private:
    void FromPointer(Vector2 screen);
};

class ColorPicker : public UIComponent {
public:
    using UIComponent::UIComponent;

    Color Value() const { return m_Value; }
    // Clamps the channels, moves every control and, with notify, reports the colour (also when it
    // equals the one before: a set is a report).
    void SetValue(Color color, bool notify = true);
    UIEvent<Color> OnValueChanged;

    float HueValue() const { return m_H; }
    float SaturationValue() const { return m_S; }
    float BrightnessValue() const { return m_V; }

    // The controls (any may be missing).
    Slider* HueSlider = nullptr;
    ColorPalette* Palette = nullptr;
    ColorGradient* PaletteGradient = nullptr;
    UINode* Knob = nullptr;
    Slider* RedSlider = nullptr;
    Slider* GreenSlider = nullptr;
    Slider* BlueSlider = nullptr;
    Slider* AlphaSlider = nullptr;
    InputField* HexField = nullptr;
    UIImage* Swatch = nullptr;

    static Color FromHsv(float h, float s, float v);
    // h, s and v of a colour, each 0..1 (h is 0 for greys).
    static void ToHsv(Color c, float& h, float& s, float& v);
    static std::string ToHex(Color c);
    // "RRGGBB" or "RRGGBBAA", an optional leading '#', either case; false for anything else.
    static bool ParseHex(std::string_view text, Color& out);

    void UIUpdate(float) override { Wire(); }
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    void RemapReferences(const std::map<const UINode*, UINode*>& map) override;
    const char* TypeName() const override { return "ColorPicker"; }

protected:
    // Being shown reports the colour, so that the screen previews what the picker shows.
    void OnEnable() override;

private:
    void Wire();
    void Take(Color color, bool keepHsv);
    void UpdateControls();
    Color m_Value{1.0f, 1.0f, 1.0f, 1.0f};
    float m_H = 0.0f, m_S = 0.0f, m_V = 1.0f;
    // The controls already listened to (references are linked after the component is made).
    std::vector<const void*> m_Wired;
    bool m_Updating = false;
};

}  // namespace Platform
