/*
 * Turns a JSON layout into a tree of UI nodes with their components. The work has two phases:
 * nodes and components are made depth first while references to other nodes are queued, then the
 * queue runs once the whole tree exists, so a reference may point forwards as well as back. Faults
 * are thrown from wherever they are found and caught at the top, where they are logged with the
 * node being read and an empty asset is returned. The result is therefore a complete tree or none
 * at all.
 */
#include "platform/ui/UILayout.h"

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/ui/UIColorPicker.h"
#include "platform/ui/UILayoutGroup.h"
#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIText.h"

namespace Platform {

namespace {

using json = nlohmann::json;

// Carries a layout fault from any depth up to Build, which catches it. LinkNode catches it on the
// way to add which node and member held the reference.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// State shared through one build. The queued links keep a reference to it and plain pointers to
// nodes and components, so it and the tree must stay alive until the links have run.
struct Builder {
    UINode* LayoutRoot = nullptr;
    std::vector<std::function<void()>> Links;  // references resolved once the tree exists
};

// The node being read, for the error; its path is only spelled out when there is an error.
struct FailingNode {
    const UINode* Node = nullptr;  // null: the layout itself
    bool Unnamed = false;          // a child of Node without a name
    std::string Text() const {
        // An unnamed child cannot be named itself, so its parent stands in: "Root/Panel/?" means a
        // child of Panel.
        if (Unnamed) return Node ? Node->Path() + "/?" : "?";
        return Node ? Node->Path() : "(root)";
    }
};

// Does not return. The return statements that follow calls to it in Resolve and AnchorFromName are
// there only to satisfy their return types.
void Fail(const std::string& what) { throw LayoutError(what); }

// Rejects members that nobody would read, so a misspelt name is an error and not a silent default.
// Names are case-sensitive, and callers make sure that j is an object first. A new member has to
// be added to the list of its component as well as read there.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) Fail("unknown member '" + it.key() + "' in " + where);
    }
}

// A number that fits a float: a larger one would make the conversion undefined.
float ToFloat(const json& v, const std::string& what) {
    const double d = v.get<double>();
    // The comparison is made in double, before the conversion: 1e39 is finite there but above the
    // float maximum of about 3.4e38, so it is refused.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(what + " is out of range");
    return static_cast<float>(d);
}
float Num(const json& j, const char* key, float fallback) {
    // Only an absent member gives the fallback. One that is present with the wrong type is an
    // error, null included; the other readers below keep to the same rule.
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(std::string("'") + key + "' must be a number");
    return ToFloat(j[key], std::string("'") + key + "'");
}
// A whole count or order: a number within int range, its fraction dropped.
int Int(const json& j, const char* key, int fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(std::string("'") + key + "' must be a number");
    const double d = j[key].get<double>();
    // The cast cuts towards zero, so the limits lie one beyond the int range and are exclusive:
    // with a 32-bit int, 2147483647.9 still gives 2147483647, while 2147483648 is refused. Written
    // as a negated test so that a NaN fails too.
    if (!(d > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 && d < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) {
        Fail(std::string("'") + key + "' is out of range");
    }
    return static_cast<int>(d);
}
bool Bool(const json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) Fail(std::string("'") + key + "' must be true or false");
    return j[key].get<bool>();
}
std::string Str(const json& j, const char* key, const std::string& fallback = "") {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) Fail(std::string("'") + key + "' must be a text");
    return j[key].get<std::string>();
}
Vector2 Vec(const json& j, const char* key, Vector2 fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    // Exactly two numbers are required, so a list of one or three is an error and nothing is
    // filled in or dropped.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        Fail(std::string("'") + key + "' must be [x, y]");
    }
    return {ToFloat(v[0], std::string("'") + key + "'"), ToFloat(v[1], std::string("'") + key + "'")};
}
Color Col(const json& j, const char* key, Color fallback) {
    if (!j.contains(key)) return fallback;
    Color c;
    if (!j[key].is_string() || !ParseColor(j[key].get<std::string>(), c)) {
        Fail(std::string("'") + key + "' must be a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a name)");
    }
    return c;
}

UINode* Resolve(Builder& b, UINode& from, const std::string& path) {
    // Searches from the referring node first, then from the root of the layout, so a child of the
    // node wins over a node of the same path elsewhere. An empty path means the node itself, and
    // the root can be given by its own name. Never returns null: a path that leads nowhere throws.
    if (path.empty()) return &from;
    if (UINode* n = from.Find(path)) return n;
    if (UINode* n = b.LayoutRoot->Find(path)) return n;
    if (path == b.LayoutRoot->Name()) return b.LayoutRoot;
    Fail("no node '" + path + "' (referred to from '" + from.Path() + "')");
    return nullptr;
}

// Links a node reference after the tree is built; `set` receives the node.
void LinkNode(Builder& b, UINode& node, const json& c, const char* key, std::function<void(UINode*)> set) {
    // An absent reference queues nothing and leaves the field as the component set it.
    if (!c.contains(key)) return;
    // Read now and not in the link, so a value that is not a text is reported while this node is
    // still the one being read.
    std::string path = Str(c, key);
    // The path, key and setter are copied into the link because they are gone by the time it runs;
    // the builder and the node are held by reference and outlive it.
    b.Links.push_back([&b, &node, path, set, key = std::string(key)] {
        try {
            set(Resolve(b, node, path));
        } catch (const LayoutError& e) {
            // While links run, Build knows only the root as the current node, so the node that
            // holds the reference has to be put into the message here.
            throw LayoutError("node '" + node.Path() + "': " + key + ": " + e.what());
        }
    });
}

TextAnchor AnchorFromName(const std::string& name) {
    // The position in this list is cast to the enum, MiddleCenter being 4, so the names must stay
    // in the order of TextAnchor's values.
    static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i) {
        if (name == names[i]) return static_cast<TextAnchor>(i);
    }
    Fail("unknown alignment '" + name + "'");
    return TextAnchor::UpperLeft;
}

void ReadText(Text& t, const json& c) {
    t.SetText(Str(c, "Text"));
    t.FontSize = Num(c, "FontSize", 24.0f);
    t.Tint = Col(c, "Color", {1, 1, 1, 1});
    // Without the member the component keeps the alignment it was made with. The others below and
    // above have their defaults written here.
    if (c.contains("Alignment")) t.Alignment = AnchorFromName(Str(c, "Alignment"));
    t.RichText = Bool(c, "RichText", true);
    t.Wrap = Bool(c, "Wrap", true);
    // Off by default for texts, whereas images and colour gradients take raycasts unless the
    // layout says otherwise.
    t.RaycastTarget = Bool(c, "RaycastTarget", false);
}

// Reads what buttons, toggles, sliders and input fields have in common.
void LinkTarget(Builder& b, UINode& node, const json& c, Selectable* s) {
    s->SetInteractable(Bool(c, "Interactable", true));
    if (c.contains("Target")) {
        LinkNode(b, node, c, "Target", [s](UINode* n) { s->TargetGraphic = n->GetComponent<Graphic>(); });
    } else {
        // Looked up at once and not queued, so the graphic must come before the control in the
        // node's Components list to be found. A "Target" is resolved after the build and does not
        // depend on that order.
        s->TargetGraphic = node.GetComponent<Graphic>();
    }
}

// Makes one component from its JSON. Each branch checks the member names before adding anything,
// then fills in the fields and queues references to other nodes.
void AddComponent(Builder& b, UINode& node, const json& c) {
    if (!c.is_object() || !c.contains("Type") || !c["Type"].is_string()) Fail("a component without a \"Type\"");
    std::string type = c["Type"].get<std::string>();
    UIComponent* added = nullptr;
    auto keys = [&](std::initializer_list<const char*> allowed) { CheckKeys(c, allowed, "component " + type); };
    if (type == "Canvas") {
        keys({"Type", "Enabled", "OverrideSorting", "SortingOrder", "SortingLayer"});
        auto* x = node.AddComponent<Canvas>();
        x->OverrideSorting = Bool(c, "OverrideSorting", false);
        x->SortingOrder = Int(c, "SortingOrder", 0);
        x->SortingLayer = Int(c, "SortingLayer", 0);
        added = x;
    } else if (type == "CanvasGroup") {
        keys({"Type", "Enabled", "Alpha", "BlocksRaycasts", "Interactable"});
        auto* x = node.AddComponent<CanvasGroup>();
        x->Alpha = Num(c, "Alpha", 1.0f);
        x->BlocksRaycasts = Bool(c, "BlocksRaycasts", true);
        x->Interactable = Bool(c, "Interactable", true);
        added = x;
    } else if (type == "GraphicRaycaster") {
        keys({"Type", "Enabled"});
        added = node.AddComponent<GraphicRaycaster>();
    } else if (type == "RectMask") {
        keys({"Type", "Enabled"});
        added = node.AddComponent<RectMask>();
    } else if (type == "Image") {
        keys({"Type", "Enabled", "Sprite", "Color", "RaycastTarget", "ImageType", "FillMethod", "FillAmount", "Material"});
        auto* x = node.AddComponent<UIImage>();
        x->SetSprite(Str(c, "Sprite"));
        x->Tint = Col(c, "Color", {1, 1, 1, 1});
        x->RaycastTarget = Bool(c, "RaycastTarget", true);
        std::string it = Str(c, "ImageType", "Simple");
        // Simple needs no assignment, as it is what the component starts with; the test only tells
        // it from a misspelt name. Fill methods, slider directions, layout axes and gradient modes
        // are handled in the same way.
        if (it == "Filled") x->Type = ImageType::Filled;
        else if (it != "Simple") Fail("unknown image type '" + it + "'");
        // Read and checked for simple images too, so a wrong name is reported even where no fill
        // is used.
        std::string fm = Str(c, "FillMethod", "Horizontal");
        if (fm == "Vertical") x->Method = FillMethod::Vertical;
        else if (fm == "Radial360") x->Method = FillMethod::Radial360;
        else if (fm != "Horizontal") Fail("unknown fill method '" + fm + "'");
        x->FillAmount = Num(c, "FillAmount", 1.0f);
        x->Material = Str(c, "Material");
        added = x;
    } else if (type == "Text" || type == "PictureText") {
        keys({"Type", "Enabled", "Text", "FontSize", "Color", "Alignment", "RichText", "Wrap", "RaycastTarget"});
        // A PictureText is a Text as well and takes the same members, so one reader serves both.
        Text* x = type == "Text" ? node.AddComponent<Text>() : node.AddComponent<PictureText>();
        ReadText(*x, c);
        added = x;
    } else if (type == "Button") {
        keys({"Type", "Enabled", "Interactable", "Target"});
        auto* x = node.AddComponent<Button>();
        LinkTarget(b, node, c, x);
        added = x;
    } else if (type == "Toggle") {
        keys({"Type", "Enabled", "Interactable", "Target", "IsOn", "Check", "Group"});
        auto* x = node.AddComponent<Toggle>();
        LinkTarget(b, node, c, x);
        // Set without notifying, and before the links run, because the Check link below reads the
        // state back.
        x->SetIsOnWithoutNotify(Bool(c, "IsOn", false));
        LinkNode(b, node, c, "Check", [x](UINode* n) {
            x->CheckGraphic = n;
            // Links run after the nodes have received their "Active" flag, so for a check mark the
            // toggle's state has the last word over what the layout gave that node.
            n->SetActive(x->IsOn());
        });
        LinkNode(b, node, c, "Group", [x](UINode* n) {
            auto* g = n->GetComponent<ToggleGroup>();
            // Thrown inside a link, so LinkNode adds the toggle's path and "Group" to the message.
            if (!g) Fail("node '" + n->Path() + "' has no ToggleGroup");
            x->SetGroup(g);
        });
        added = x;
    } else if (type == "ToggleGroup") {
        keys({"Type", "Enabled", "AllowSwitchOff"});
        auto* x = node.AddComponent<ToggleGroup>();
        x->AllowSwitchOff = Bool(c, "AllowSwitchOff", false);
        added = x;
    } else if (type == "Slider") {
        keys({"Type", "Enabled", "Interactable", "Target", "Min", "Max", "Value", "WholeNumbers", "Direction", "Fill", "Handle"});
        auto* x = node.AddComponent<Slider>();
        LinkTarget(b, node, c, x);
        // The range comes before the value, since a missing "Value" falls back to the minimum: Min
        // 10 and Max 20 alone start the slider at 10.
        x->MinValue = Num(c, "Min", 0.0f);
        x->MaxValue = Num(c, "Max", 1.0f);
        x->WholeNumbers = Bool(c, "WholeNumbers", false);
        std::string d = Str(c, "Direction", "LeftToRight");
        if (d == "RightToLeft") x->Direction = SliderDirection::RightToLeft;
        else if (d == "BottomToTop") x->Direction = SliderDirection::BottomToTop;
        else if (d == "TopToBottom") x->Direction = SliderDirection::TopToBottom;
        else if (d != "LeftToRight") Fail("unknown slider direction '" + d + "'");
        float value = Num(c, "Value", x->MinValue);
        LinkNode(b, node, c, "Fill", [x](UINode* n) { x->FillRect = n; });
        LinkNode(b, node, c, "Handle", [x](UINode* n) { x->HandleRect = n; });
        // Queued behind the Fill and Handle links and run in that order, so the value is set once
        // more when both nodes are known.
        b.Links.push_back([x, value] { x->SetValueWithoutNotify(value); });
        x->SetValueWithoutNotify(value);
        added = x;
    } else if (type == "InputField") {
        keys({"Type", "Enabled", "Interactable", "Target", "Text", "CharacterLimit", "TextNode", "Placeholder"});
        auto* x = node.AddComponent<InputField>();
        LinkTarget(b, node, c, x);
        x->CharacterLimit = Int(c, "CharacterLimit", 0);
        std::string text = Str(c, "Text");
        LinkNode(b, node, c, "TextNode", [x](UINode* n) {
            x->TextComponent = n->GetComponent<Text>();
            if (!x->TextComponent) Fail("node '" + n->Path() + "' has no Text");
        });
        LinkNode(b, node, c, "Placeholder", [x](UINode* n) { x->Placeholder = n; });
        // The text is set only here, behind the TextNode and Placeholder links, so the field knows
        // both nodes when it receives it. The character limit is already in place by then.
        b.Links.push_back([x, text] { x->SetTextWithoutNotify(text); });
        added = x;
    } else if (type == "ScrollRect") {
        keys({"Type", "Enabled", "Content", "Viewport", "Horizontal", "Vertical"});
        auto* x = node.AddComponent<ScrollRect>();
        x->Horizontal = Bool(c, "Horizontal", false);
        x->Vertical = Bool(c, "Vertical", true);
        // Checked here because LinkNode passes over an absent reference without a word. "Viewport"
        // may be left out.
        if (!c.contains("Content")) Fail("a ScrollRect needs \"Content\"");
        LinkNode(b, node, c, "Content", [x](UINode* n) { x->Content = n; });
        LinkNode(b, node, c, "Viewport", [x](UINode* n) { x->Viewport = n; });
        added = x;
    } else if (type == "RecycledList" || type == "RecycledGrid") {
        keys({"Type", "Enabled", "Spacing", "PaddingTop", "PaddingLeft", "Columns"});
        // Lists and grids share a base that holds the spacing and padding; "Columns" is read for
        // the grid alone, before it is handled as that base.
        RecycledView* x = nullptr;
        if (type == "RecycledList") {
            x = node.AddComponent<RecycledList>();
        } else {
            auto* g = node.AddComponent<RecycledGrid>();
            g->Columns = Int(c, "Columns", 4);
            x = g;
        }
        x->Spacing = Num(c, "Spacing", 0.0f);
        x->PaddingTop = Num(c, "PaddingTop", 0.0f);
        x->PaddingLeft = Num(c, "PaddingLeft", 0.0f);
        added = x;
    } else if (type == "LayoutGroup") {
        keys({"Type", "Enabled", "Axis", "Spacing", "PaddingLeft", "PaddingTop", "CellSize", "Columns", "FitContent"});
        auto* x = node.AddComponent<LayoutGroup>();
        std::string axis = Str(c, "Axis", "Vertical");
        if (axis == "Horizontal") x->Axis = LayoutAxis::Horizontal;
        else if (axis == "Grid") x->Axis = LayoutAxis::Grid;
        else if (axis != "Vertical") Fail("unknown layout axis '" + axis + "'");
        x->Spacing = Num(c, "Spacing", 0.0f);
        x->PaddingLeft = Num(c, "PaddingLeft", 0.0f);
        x->PaddingTop = Num(c, "PaddingTop", 0.0f);
        // Falls back to the component's own cell size, so that default is kept in one place.
        x->CellSize = Vec(c, "CellSize", x->CellSize);
        x->Columns = Int(c, "Columns", 0);
        x->FitContent = Bool(c, "FitContent", false);
        added = x;
    } else if (type == "ColorPicker") {
        keys({"Type", "Enabled", "Hue", "Palette", "Knob", "Red", "Green", "Blue", "Alpha", "Hex", "Swatch"});
        auto* x = node.AddComponent<ColorPicker>();
        // Queues a reference whose setter says whether the node had the needed control. A key left
        // out is fine and its field stays null, but a key that is given must lead to a node with
        // that control.
        auto linked = [&](const char* key, auto set) {
            // Keeps the key as a bare pointer, which holds because the callers pass string
            // literals.
            LinkNode(b, node, c, key, [key, set](UINode* n) {
                if (!set(n)) Fail(std::string("node '") + n->Path() + "' lacks the control " + key + " needs");
            });
        };
        // Takes the field as a pointer to member, so one helper fills all five slider fields.
        auto slider = [&](const char* key, Slider* ColorPicker::*field) {
            linked(key, [x, field](UINode* n) { return (x->*field = n->GetComponent<Slider>()) != nullptr; });
        };
        slider("Hue", &ColorPicker::HueSlider);
        slider("Red", &ColorPicker::RedSlider);
        slider("Green", &ColorPicker::GreenSlider);
        slider("Blue", &ColorPicker::BlueSlider);
        slider("Alpha", &ColorPicker::AlphaSlider);
        linked("Palette", [x](UINode* n) {
            x->Palette = n->GetComponent<ColorPalette>();
            // The gradient is optional: only the palette decides whether the node is accepted.
            x->PaletteGradient = n->GetComponent<ColorGradient>();
            return x->Palette != nullptr;
        });
        // Any node can be the knob, and Resolve does not give null, so this check holds whenever
        // the link gets here.
        linked("Knob", [x](UINode* n) { return (x->Knob = n) != nullptr; });
        linked("Hex", [x](UINode* n) { return (x->HexField = n->GetComponent<InputField>()) != nullptr; });
        linked("Swatch", [x](UINode* n) { return (x->Swatch = n->GetComponent<UIImage>()) != nullptr; });
        added = x;
    } else if (type == "ColorGradient") {
        keys({"Type", "Enabled", "Mode", "Columns", "RaycastTarget"});
        auto* x = node.AddComponent<ColorGradient>();
        std::string mode = Str(c, "Mode", "SaturationValue");
        if (mode == "Hue") x->Mode = ColorGradient::Kind::Hue;
        else if (mode != "SaturationValue") Fail("unknown gradient mode '" + mode + "'");
        x->Columns = Int(c, "Columns", 32);
        x->RaycastTarget = Bool(c, "RaycastTarget", true);
        added = x;
    } else if (type == "ColorPalette") {
        keys({"Type", "Enabled"});
        added = node.AddComponent<ColorPalette>();
    } else {
        Fail("unknown component '" + type + "'");
    }
    // Applied after the component's own members are read but before the links run, so references
    // to other nodes are not yet set when a component is enabled or disabled.
    if (added) added->SetEnabled(Bool(c, "Enabled", true));
}

void ReadNode(Builder& b, UINode& node, const json& j) {
    CheckKeys(j, {"Name", "Active", "Anchor", "AnchorMin", "AnchorMax", "Pivot", "Position", "Size", "Scale", "Rotation",
                  "Components", "Children"},
              "the node");
    // The shorthand goes first and the explicit members after it. Those fall back to the node's
    // current values, so "Stretch" with only a "Pivot" keeps the stretched anchors, while an
    // "AnchorMin" beside it overrides that one.
    std::string anchor = Str(j, "Anchor");
    if (anchor == "Stretch") {
        node.StretchToParent();
    } else if (!anchor.empty()) {
        Fail("unknown anchor '" + anchor + "' (only \"Stretch\")");
    }
    node.AnchorMin = Vec(j, "AnchorMin", node.AnchorMin);
    node.AnchorMax = Vec(j, "AnchorMax", node.AnchorMax);
    node.Pivot = Vec(j, "Pivot", node.Pivot);
    node.AnchoredPosition = Vec(j, "Position", node.AnchoredPosition);
    node.SizeDelta = Vec(j, "Size", node.SizeDelta);
    node.LocalScale = Vec(j, "Scale", node.LocalScale);
    node.LocalRotation = Num(j, "Rotation", 0.0f);
    if (j.contains("Components")) {
        if (!j["Components"].is_array()) Fail("'Components' must be a list");
        // Added in the order of the list, which matters to controls that take their graphic from
        // the same node.
        for (const json& c : j["Components"]) AddComponent(b, node, c);
    }
}

// Makes one node and, by recursion, everything below it. With a parent the new node becomes its
// child; without one it becomes the root, and only then is rootOut used, so the recursive calls
// pass null for it.
UINode* BuildNode(Builder& b, UINode* parent, const json& j, std::unique_ptr<UINode>* rootOut, FailingNode& failing) {
    if (!j.is_object()) Fail("a node must be an object");
    if (!j.contains("Name") || !j["Name"].is_string() || j["Name"].get<std::string>().empty()) {
        // There is no node to point at yet, so the error names the parent with "?" below it.
        failing = {parent, true};
        Fail("a node without a \"Name\"");
    }
    std::string name = j["Name"].get<std::string>();
    UINode* node = nullptr;
    if (parent) {
        node = parent->AddChild(name);
    } else {
        *rootOut = std::make_unique<UINode>(name);
        node = rootOut->get();
        // Set before any component is read. The queued links fall back on it for paths that do not
        // start at their own node.
        b.LayoutRoot = node;
    }
    failing = {node, false};
    ReadNode(b, *node, j);
    if (j.contains("Children")) {
        if (!j["Children"].is_array()) Fail("'Children' must be a list");
        for (const json& c : j["Children"]) BuildNode(b, node, c, nullptr, failing);
    }
    // The children have moved this on to the last node read below, so it is set back before
    // "Active" is read; a fault there would otherwise name the wrong node.
    failing = {node, false};
    // Comes last, so the node is switched on or off when its components and children are all in
    // place.
    node->SetActive(Bool(j, "Active", true));
    return node;
}

}  // namespace

UILayoutAsset UILayout::Build(const json& layout, std::string_view file) {
    UILayoutAsset out;
    FailingNode failing;
    Builder b;
    // Declared outside the try block: the error handlers spell out a path from the nodes, so the
    // half-built tree must still exist there. It is freed on return.
    std::unique_ptr<UINode> root;
    try {
        if (!layout.is_object()) Fail("the layout must be an object");
        CheckKeys(layout, {"Logic", "Root"}, "the layout");
        if (!layout.contains("Root")) Fail("the layout has no \"Root\"");
        out.Logic = Str(layout, "Logic");
        BuildNode(b, nullptr, layout["Root"], &root, failing);
        // The whole tree has been read, so the root stands for the node from here on and each link
        // names its own node.
        failing = {root.get(), false};
        for (auto& link : b.Links) link();
    } catch (const LayoutError& e) {
        Log::Error("UI layout '{0}': node '{1}': {2}", std::string(file), failing.Text(), std::string(e.what()));
        // Returns a fresh asset and not the one begun above, whose "Logic" may already be filled
        // in.
        return {};
    } catch (const std::exception& e) {
        // Catches what the layout checks do not throw themselves, such as errors raised by the
        // JSON library, and reports them in the same form.
        Log::Error("UI layout '{0}': node '{1}': {2}", std::string(file), failing.Text(), std::string(e.what()));
        return {};
    }
    // Handed over only after the last link has succeeded, so a caller does not receive a tree with
    // references missing because of an error.
    out.Root = std::move(root);
    return out;
}

UILayoutAsset UILayout::Load(std::string_view assetName) {
    JsonAssetPtr asset = Assets::LoadJson(assetName);
    if (!asset) return {};
    // Used only in messages; an asset without a path is named by its asset name.
    std::string file = asset->Path.empty() ? std::string(assetName) : asset->Path.filename().string();
    UILayoutAsset built = Build(asset->Root, file);
    // Comes after the build, which reads the asset's JSON. Layout faults give an empty result and
    // no exception, so the asset is released for a faulty layout too.
    Assets::Unload(assetName);
    return built;
}

}  // namespace Platform
