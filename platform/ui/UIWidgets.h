#pragma once
// The UI's components: canvases and groups, graphics (image, text, picture text), and the controls
// (button, toggle and toggle group, slider, input field, scroll view, colour picker). Pointer input
// reaches controls through UIRoot; everything here can be driven and read without a renderer.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UINode.h"
#include "platform/ui/UIText.h"

namespace Platform {

struct UIDrawContext;

// A canvas: with override sorting (or as the outermost canvas) its subtree sorts by its layer and
// order; other canvases inherit the order of the canvas above them.
class Canvas : public UIComponent {
public:
    using UIComponent::UIComponent;
    bool OverrideSorting = false;
    int SortingOrder = 0;
    int SortingLayer = 0;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "Canvas"; }
};

// Alpha for a subtree; whether it takes input (blocks raycasts) and whether its controls work.
class CanvasGroup : public UIComponent {
public:
    explicit CanvasGroup(UINode& node) : UIComponent(node) { ++node.m_CanvasGroupCount; }
    ~CanvasGroup() override { --Node().m_CanvasGroupCount; }
    float Alpha = 1.0f;
    bool BlocksRaycasts = true;
    bool Interactable = true;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "CanvasGroup"; }
};

// Pointer hits reach the graphics below it only while it is enabled (the nearest one up decides).
class GraphicRaycaster : public UIComponent {
public:
    using UIComponent::UIComponent;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "GraphicRaycaster"; }
};

// Clips what its subtree draws (and where it can be hit) to its rect.
class RectMask : public UIComponent {
public:
    using UIComponent::UIComponent;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "RectMask"; }
};

// Something drawn: a colour and whether the pointer can hit it.
class Graphic : public UIComponent {
public:
    using UIComponent::UIComponent;
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool RaycastTarget = true;
    // Set by a control's colour transition (pressed, disabled); multiplies Tint.
    Color TransitionTint{1.0f, 1.0f, 1.0f, 1.0f};
    virtual void AppendRecords(const UIDrawContext& context, RenderList& list) const = 0;

protected:
    void CopyGraphic(Graphic& to) const;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UIImage : public Graphic {
public:
    using Graphic::Graphic;
    static constexpr const char* GreyMaterial = "Mat_UIGrey";

    const std::string& SpriteName() const { return m_Sprite; }
    void SetSprite(std::string name) { m_Sprite = std::move(name); }
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    float FillAmount = 1.0f;  // 0..1, for Filled images
    // The material by name; "Mat_UIGrey" draws the image in greys. Empty: the default.
    std::string Material;
    bool IsGrey() const { return Material == GreyMaterial; }
    void SetGrey(bool grey) { Material = grey ? GreyMaterial : ""; }

    void AppendRecords(const UIDrawContext& context, RenderList& list) const override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "Image"; }

private:
    std::string m_Sprite;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text, rich-text tags on by default; long lines wrap at the rect's width.
class Text : public Graphic {
public:
    // Texts do not catch the pointer unless asked to (a label over a button lets the press through).
    explicit Text(UINode& node) : Graphic(node) { RaycastTarget = false; }
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    float FontSize = 24.0f;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool RichText = true;
    bool Wrap = true;
    // What is shown, tags removed (as a reader sees it).
    std::string ShownText() const { return RichText::Strip(m_Text, RichText); }
    // The height and width the text needs at the rect's width.
    float PreferredHeight() const;
    float PreferredWidth() const;

    void AppendRecords(const UIDrawContext& context, RenderList& list) const override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "Text"; }

protected:
    virtual bool Pictures() const { return false; }
    struct Line {
        std::vector<TextRun> Runs;
        float Width = 0.0f;
        float Height = 0.0f;
    };
    const std::vector<Line>& Lines(float width) const;
    std::string m_Text;

private:
    struct LayoutKey {
        std::string Text;
        float FontSize = -1.0f;
        float Width = -1.0f;
        bool Rich = false, Wrap = false, Pictures = false;
        Color Tint;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable std::vector<Line> m_Lines;
    mutable LayoutKey m_CacheKey;
};

// A text that also draws the picture tags ("[Gold]"...) as inline icons.
class PictureText : public Text {
public:
    using Text::Text;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "PictureText"; }

protected:
    bool Pictures() const override { return true; }
};

struct PointerEventData {
    int PointerId = 0;
    Vector2 Position;       // screen pixels, y up
    Vector2 PressPosition;
    Vector2 Delta;          // moved since the last event
};

// A component that answers the pointer. UIRoot sends a press to the first handler up from the hit
// graphic, and a drag to the first one up that drags.
class PointerHandler : public UIComponent {
public:
    using UIComponent::UIComponent;
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// The base of the controls: interactable (also through every canvas group above it) and a colour
// transition on its target graphic.
class Selectable : public PointerHandler {
public:
    using PointerHandler::PointerHandler;
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool IsInteractable() const;
    Graphic* TargetGraphic = nullptr;
    bool IsPressed() const { return m_Pressed; }
    void UIUpdate(float) override;
    void RemapReferences(const std::map<const UINode*, UINode*>& map) override;

protected:
    void CopySelectable(Selectable& to) const;
    void OnDisable() override { m_Pressed = false; }
    bool m_Interactable = true;
    bool m_Pressed = false;
};

class Button : public Selectable {
public:
    using Selectable::Selectable;
    UIEvent<> OnClick;
    UIEvent<> OnDown;  // a press begins on it
    UIEvent<> OnUp;    // that press ends (over it or not)
    // Seconds the current press has lasted (real time); 0 when not pressed.
    float PressedSeconds() const { return m_Pressed ? m_HeldSeconds : 0.0f; }
    // Clicks it as a pointer would (nothing when it is not interactable or not active).
    void Press();

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void UIUpdate(float realDelta) override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "Button"; }

private:
    float m_HeldSeconds = 0.0f;
};

class ToggleGroup;

class Toggle : public Selectable {
public:
    using Selectable::Selectable;
    ~Toggle() override;
    bool IsOn() const { return m_IsOn; }
    // Changes the state; the value-changed event fires only on a change.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UIEvent<bool> OnValueChanged;
    // Shown while on (the checkmark); may be null.
    UINode* CheckGraphic = nullptr;
    ToggleGroup* Group() const { return m_Group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData&) override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    void RemapReferences(const std::map<const UINode*, UINode*>& map) override;
    const char* TypeName() const override { return "Toggle"; }

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ApplyGraphic();
    bool m_IsOn = false;
    ToggleGroup* m_Group = nullptr;
    UINode* m_GroupNode = nullptr;  // for copies: where the group lives
};

// At most one toggle of the group is on; with AllowSwitchOff none may be.
class ToggleGroup : public UIComponent {
public:
    using UIComponent::UIComponent;
    ~ToggleGroup() override;
    bool AllowSwitchOff = false;
    const std::vector<Toggle*>& Toggles() const { return m_Toggles; }
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the others off (their events fire when notify is set).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);

    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    std::vector<Toggle*> m_Toggles;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    using Selectable::Selectable;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    SliderDirection Direction = SliderDirection::LeftToRight;
    UINode* FillRect = nullptr;    // stretched to the value
    UINode* HandleRect = nullptr;  // placed at the value
    float Value() const { return m_Value; }
    // Clamped (and rounded for whole numbers); the event fires only on a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(MinValue + (MaxValue - MinValue) * t); }
    UIEvent<float> OnValueChanged;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    void RemapReferences(const std::map<const UINode*, UINode*>& map) override;
    const char* TypeName() const override { return "Slider"; }

private:
    void Set(float value, bool notify);
    void FromPointer(Vector2 screen);
    void UpdateVisuals();
    float m_Value = 0.0f;
};

// A one-line text entry. A click focuses it; while focused, typed keys (letters, digits, space,
// backspace; return ends the edit) change it. Each change fires OnValueChanged; ending the edit
// (return, a click elsewhere, EndEdit) fires OnEndEdit.
class InputField : public Selectable {
public:
    using Selectable::Selectable;
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);  // fires OnValueChanged on a change
    void SetTextWithoutNotify(std::string text);
    int CharacterLimit = 0;  // code points; 0: none
    Text* TextComponent = nullptr;
    UINode* Placeholder = nullptr;  // shown while empty
    bool IsFocused() const { return m_Focused; }
    void Focus();
    void EndEdit();
    void AppendText(std::string_view utf8);  // one change per code point, within the limit
    void Backspace();
    UIEvent<const std::string&> OnValueChanged;
    UIEvent<const std::string&> OnEndEdit;

    void OnPointerClick(const PointerEventData&) override;
    void UIUpdate(float realDelta) override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    void RemapReferences(const std::map<const UINode*, UINode*>& map) override;
    const char* TypeName() const override { return "InputField"; }

protected:
    void OnDisable() override;

private:
    void Refresh();
    std::string m_Text;
    bool m_Focused = false;
};

// A scroll view: drags move Content inside Viewport, clamped to the content's extent.
class ScrollRect : public PointerHandler {
public:
    using PointerHandler::PointerHandler;
    UINode* Content = nullptr;
    UINode* Viewport = nullptr;  // null: this node
    bool Horizontal = false;
    bool Vertical = true;
    UIEvent<Vector2> OnValueChanged;  // the normalized position
    // 0..1 each; vertical 1 is the top.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().Y; }
    void SetVerticalNormalizedPosition(float y);
    // Moves the content by a delta in pixels (clamped), firing OnValueChanged on a change.
    void ScrollBy(Vector2 delta);
    // Layout units one mouse-wheel notch moves the content.
    static constexpr float WheelStep = 60.0f;
    // Mouse-wheel notches (positive: the wheel turned away, towards the top or the start): a vertical
    // view moves its content down, a horizontal-only one to the right.
    void ScrollWheel(float notches);
    UINode& ViewportNode() const { return Viewport ? *Viewport : Node(); }
    // How far content can move (pixels) along each axis.
    Vector2 ScrollRange() const;

    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    void RemapReferences(const std::map<const UINode*, UINode*>& map) override;
    const char* TypeName() const override { return "ScrollRect"; }

private:
    void Clamp();
};

// A colour chosen on its rect: hue along x, saturation along y, at a fixed brightness.
// What a graphic needs to draw itself: its map to the screen (pixels, y up), its size, the alpha of
// the canvas groups above it, its sorting and its clip.
struct UIDrawContext {
    Affine2 World;
    Vector2 Size;
    Vector2 Pivot;
    float Alpha = 1.0f;
    int SortingLayer = 0;
    int SortingOrder = 0;
    bool Clipped = false;
    UIRect Clip;       // screen pixels, y up
    int ScreenHeight = 720;
    // A record's transform for a point of the node's space (screen pixels, y down).
    Affine2 ToScreen(Vector2 localCenter) const;
    Vector2 PointToScreen(Vector2 local) const;
    // Screen pixels per unit of the node's space upright (the UI scale, times any node scale): text
    // records are drawn at their font size times this.
    float TextScale() const;
    void Prepare(RenderRecord& record) const;
};

}  // namespace Platform
