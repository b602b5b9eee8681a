/*
 * Draws the hue band and the saturation/value field, and keeps a picker's sliders, palette, knob,
 * hex field and swatch on one colour. A change in a control reaches a listener hooked up by Wire,
 * which builds a new colour and passes it to Take; that stores it, refreshes the controls through
 * UpdateControls and then tells the picker's own listeners. The picker holds the colour both as
 * RGBA and as hue, saturation and value, because greys and black lose their hue in RGBA. A cloned
 * picker needs RemapReferences before it is wired, or it would listen to the source's controls.
 */
#include "platform/ui/UIColorPicker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Platform {

namespace {

// NaN needs its own test, since std::clamp would hand it back unchanged.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

Color Clamped(Color c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}; }

// A node missing from the map lies outside the cloned tree and is kept as it is.
UINode* RemapNode(UINode* node, const std::map<const UINode*, UINode*>& map) {
    if (!node) return nullptr;
    auto it = map.find(node);
    return it == map.end() ? node : it->second;
}

// Looks the component up again by type on the remapped node; the result is null if that node has
// none.
template <class T>
T* RemapComponent(T* component, const std::map<const UINode*, UINode*>& map) {
    if (!component) return nullptr;
    UINode* node = RemapNode(&component->Node(), map);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- gradient ----

void ColorGradient::AppendRecords(const UIDrawContext& ctx, RenderList& list) const {
    const float w = ctx.Size.X, h = ctx.Size.Y;
    if (w <= 0.0f || h <= 0.0f) return;
    const float alpha = Tint.a * ctx.Alpha;
    if (alpha <= 0.0f) return;
    const Vector2 min{-ctx.Pivot.X * w, -ctx.Pivot.Y * h};
    const float scale = ctx.TextScale();
    // Points stay in node units and pass through r.Transform, while the line width is multiplied
    // by the scale here. The node's alpha is applied to each colour.
    auto strip = [&](std::vector<Vector2> points, std::vector<Color> colors, float width) {
        RenderRecord r;
        ctx.Prepare(r);
        r.Shape = RenderShape::Polyline;
        r.Transform = ctx.ToScreen({0.0f, 0.0f});
        r.Points = std::move(points);
        r.Colors = std::move(colors);
        for (Color& c : r.Colors) c.a *= alpha;
        r.Widths.assign(r.Points.size(), width * scale);
        list.Add(std::move(r));
    };
    if (Mode == Kind::Hue) {
        // Six sections through the primaries and back to red, drawn as one band.
        std::vector<Vector2> points;
        std::vector<Color> colors;
        for (int i = 0; i <= 6; ++i) {
            points.push_back({min.X + w * static_cast<float>(i) / 6.0f, min.Y + h * 0.5f});
            // The modulo brings the seventh stop back to hue 0, so the band ends in the red it
            // began with.
            colors.push_back(ColorPicker::FromHsv(static_cast<float>(i % 6) / 6.0f, 1.0f, 1.0f));
        }
        strip(std::move(points), std::move(colors), h);
        return;
    }
    // Columns of one saturation each, from full value at the top to black at the bottom.
    const int columns = std::max(2, Columns);
    // For a width of 200 and 4 columns, cw is 50, the centres lie 25, 75, 125 and 175 from the
    // left edge, and the saturations are 0.125, 0.375, 0.625 and 0.875.
    const float cw = w / static_cast<float>(columns);
    for (int i = 0; i < columns; ++i) {
        const float s = (static_cast<float>(i) + 0.5f) / static_cast<float>(columns);
        const float x = min.X + cw * (static_cast<float>(i) + 0.5f);
        // Two colours per column are enough, because at a fixed hue and saturation RGB grows
        // linearly with value. The extra 0.5 of width makes neighbouring columns overlap, so no
        // gap shows between them.
        strip({{x, min.Y + h}, {x, min.Y}}, {ColorPicker::FromHsv(Hue, s, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f)}, cw + 0.5f);
    }
}

std::unique_ptr<UIComponent> ColorGradient::CloneTo(UINode& node) const {
    auto c = std::make_unique<ColorGradient>(node);
    CopyGraphic(*c);
    c->Mode = Mode;
    c->Hue = Hue;
    c->Columns = Columns;
    return c;
}

// ---- palette ----

void ColorPalette::FromPointer(Vector2 screen) {
    Vector2 local;
    if (!Node().ScreenToLocal(screen, local)) return;
    UIRect r = Node().LocalRect();
    const float x = r.Width > 0 ? (local.X - r.X) / r.Width : 0.0f;
    const float y = r.Height > 0 ? (local.Y - r.Y) / r.Height : 0.0f;
    OnValueChanged.Invoke({Clamp01(x), Clamp01(y)});
}

// Nothing is carried over, so a cloned picker adds its own listener in Wire.
std::unique_ptr<UIComponent> ColorPalette::CloneTo(UINode& node) const { return std::make_unique<ColorPalette>(node); }

// ---- picker ----

Color ColorPicker::FromHsv(float h, float s, float v) {
    // Hue is a circle: 1 becomes 0, and -0.25 becomes 0.75.
    h = h - std::floor(h);
    s = Clamp01(s);
    v = Clamp01(v);
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

void ColorPicker::ToHsv(Color c, float& h, float& s, float& v) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    v = hi;
    s = hi > 0.0f ? d / hi : 0.0f;
    // A grey has no strongest channel, so hue is reported as 0; going on would divide by zero.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // Adding 6 before the modulo keeps the sector positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, a
    // hue of about 0.917.
    if (hi == c.r) sector = std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (hi == c.g) sector = (c.b - c.r) / d + 2.0f;
    else sector = (c.r - c.g) / d + 4.0f;
    h = sector / 6.0f;
    if (h >= 1.0f) h -= 1.0f;
}

std::string ColorPicker::ToHex(Color c) {
    // Clamping keeps each channel to two digits, so the text fits eight digits and the terminator.
    // A channel of 0.5 is 127.5, rounded to 128 and written as 80.
    c = Clamped(c);
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// Takes six or eight hex digits, with or without a leading '#'. "#FF8000" gives red 1, green
// 128/255 and blue 0, with alpha staying at 1. On failure out is left untouched.
bool ColorPicker::ParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            // std::toupper needs an unsigned char value; a negative char would be undefined
            // behaviour.
            const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(text[k])));
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return false;
            value = value * 16 + digit;
        }
        channels[i / 2] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// May run repeatedly: m_Wired remembers the controls already hooked up, so none gets a second
// listener, and a control assigned later is picked up by the next call.
void ColorPicker::Wire() {
    auto once = [this](const void* control) {
        if (!control || std::find(m_Wired.begin(), m_Wired.end(), control) != m_Wired.end()) return false;
        m_Wired.push_back(control);
        return true;
    };
    if (once(HueSlider))
        HueSlider->OnValueChanged.AddListener([this](float value) {
            if (m_Updating) return;
            m_H = Clamp01(value);
            Color c = FromHsv(m_H, m_S, m_V);
            c.a = m_Value.a;
            // Keeps the stored HSV: at value 0 every hue gives black, and working it back from RGB
            // would lose the hue just chosen.
            Take(c, true);
        });
    if (once(Palette))
        Palette->OnValueChanged.AddListener([this](Vector2 point) {
            if (m_Updating) return;
            m_S = point.X;
            m_V = point.Y;
            Color c = FromHsv(m_H, m_S, m_V);
            c.a = m_Value.a;
            Take(c, true);
        });
    auto channel = [this, &once](Slider* slider, float Color::*field) {
        if (!once(slider)) return;
        slider->OnValueChanged.AddListener([this, field](float value) {
            if (m_Updating) return;
            Color c = m_Value;
            c.*field = value;
            // Alpha leaves the hue, saturation and value as they were.
            Take(c, field == &Color::a);
        });
    };
    channel(RedSlider, &Color::r);
    channel(GreenSlider, &Color::g);
    channel(BlueSlider, &Color::b);
    channel(AlphaSlider, &Color::a);
    if (once(HexField))
        HexField->OnEndEdit.AddListener([this](const std::string& text) {
            if (m_Updating) return;
            Color c;
            // Six digits also set alpha to 1, since ParseHex fills it in.
            if (ParseHex(text, c)) Take(c, false);
            else UpdateControls();  // not a colour: the field shows the colour again
        });
}

// Sets the colour from code, silently if notify is false. Unlike Take, it accepts the hue of 0
// that ToHsv gives for a grey.
void ColorPicker::SetValue(Color color, bool notify) {
    Wire();
    color = Clamped(color);
    m_Value = color;
    ToHsv(color, m_H, m_S, m_V);
    UpdateControls();
    if (notify) OnValueChanged.Invoke(m_Value);
}

void ColorPicker::Take(Color color, bool keepHsv) {
    color = Clamped(color);
    m_Value = color;
    if (!keepHsv) {
        float h = m_H;
        ToHsv(color, m_H, m_S, m_V);
        // A grey has no hue of its own: the slider stays where it was.
        if (m_S <= 0.0f || m_V <= 0.0f) m_H = h;
    }
    // The controls are refreshed before listeners run, so a listener finds them already showing
    // the new colour.
    UpdateControls();
    OnValueChanged.Invoke(m_Value);
}

// Pushes the stored colour out to whichever controls are set. m_Updating makes the listeners from
// Wire ignore changes that arrive meanwhile, which would otherwise feed back into Take.
void ColorPicker::UpdateControls() {
    m_Updating = true;
    if (HueSlider) HueSlider->SetValueWithoutNotify(HueSlider->MinValue + (HueSlider->MaxValue - HueSlider->MinValue) * m_H);
    if (PaletteGradient) PaletteGradient->Hue = m_H;
    if (Knob) {
        // Saturation runs across and value upwards, the same axes as the gradient and the palette.
        Knob->AnchorMin = {m_S, m_V};
        Knob->AnchorMax = {m_S, m_V};
        Knob->AnchoredPosition = {0.0f, 0.0f};
    }
    auto channel = [](Slider* slider, float value) {
        if (slider) slider->SetValueWithoutNotify(slider->MinValue + (slider->MaxValue - slider->MinValue) * value);
    };
    channel(RedSlider, m_Value.r);
    channel(GreenSlider, m_Value.g);
    channel(BlueSlider, m_Value.b);
    channel(AlphaSlider, m_Value.a);
    // A focused field is left alone, so a refresh does not overwrite what the player is typing.
    if (HexField && !HexField->IsFocused()) HexField->SetTextWithoutNotify(ToHex(m_Value));
    if (Swatch) Swatch->Tint = m_Value;
    m_Updating = false;
}

void ColorPicker::OnEnable() {
    Wire();
    UpdateControls();
    // Listeners get the current colour on every enable, even if it has not changed.
    OnValueChanged.Invoke(m_Value);
}

// The control pointers still name the source's controls until RemapReferences runs. m_Wired is not
// copied, so the clone hooks up its own listeners.
std::unique_ptr<UIComponent> ColorPicker::CloneTo(UINode& node) const {
    auto c = std::make_unique<ColorPicker>(node);
    c->m_Value = m_Value;
    c->m_H = m_H;
    c->m_S = m_S;
    c->m_V = m_V;
    c->HueSlider = HueSlider;
    c->Palette = Palette;
    c->PaletteGradient = PaletteGradient;
    c->Knob = Knob;
    c->RedSlider = RedSlider;
    c->GreenSlider = GreenSlider;
    c->BlueSlider = BlueSlider;
    c->AlphaSlider = AlphaSlider;
    c->HexField = HexField;
    c->Swatch = Swatch;
    return c;
}

// Controls inside the cloned tree become their copies; those outside it stay shared with the
// source, and null stays null.
void ColorPicker::RemapReferences(const std::map<const UINode*, UINode*>& map) {
    HueSlider = RemapComponent(HueSlider, map);
    Palette = RemapComponent(Palette, map);
    PaletteGradient = RemapComponent(PaletteGradient, map);
    Knob = RemapNode(Knob, map);
    RedSlider = RemapComponent(RedSlider, map);
    GreenSlider = RemapComponent(GreenSlider, map);
    BlueSlider = RemapComponent(BlueSlider, map);
    AlphaSlider = RemapComponent(AlphaSlider, map);
    HexField = RemapComponent(HexField, map);
    Swatch = RemapComponent(Swatch, map);
}

}  // namespace Platform
