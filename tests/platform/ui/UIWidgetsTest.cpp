#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/assets/PackageArt.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UILayoutGroup.h"
#include "platform/ui/UIRecycled.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/UIWidgets.h"
#include "tests/platform/ui/UIFixture.h"

namespace Platform {
namespace {

using WidgetTest = UIFixture;

UINode* AddButton(UINode* parent, const char* name, Vector2 pos, Vector2 size, int* clicks) {
    UINode* n = parent->AddChild(name);
    n->AnchoredPosition = pos;
    n->SizeDelta = size;
    n->AddComponent<UIImage>();
    n->AddComponent<Button>()->OnClick.AddListener([clicks] { ++*clicks; });
    return n;
}

TEST_F(WidgetTest, RectTransformPlacesNodesByAnchorsPivotAndPosition) {
    UINode* panel = UIRoot::Instance().Root().AddChild("Panel");
    panel->SizeDelta = {400, 300};  // centred on the 800x600 screen
    UINode* corner = panel->AddChild("Corner");
    corner->AnchorMin = corner->AnchorMax = {1, 1};
    corner->Pivot = {1, 1};
    corner->SizeDelta = {50, 20};
    corner->AnchoredPosition = {-10, -5};
    UIRect r = corner->ScreenRect();
    EXPECT_FLOAT_EQ(r.X, 600 - 10 - 50);
    EXPECT_FLOAT_EQ(r.Y, 450 - 5 - 20);
    UINode* stretch = panel->AddChild("Stretch");
    stretch->StretchToParent();
    stretch->SizeDelta = {-20, -20};
    EXPECT_FLOAT_EQ(stretch->RectSize().X, 380);
    // Scale and rotation go through to the screen rect.
    panel->LocalScale = {2, 2};
    EXPECT_FLOAT_EQ(stretch->ScreenRect().Width, 760);
    panel->LocalScale = {1, 1};
    panel->LocalRotation = 90;
    UIRect rotated = stretch->ScreenRect();
    EXPECT_NEAR(rotated.Width, 280, 0.01f);
    EXPECT_NEAR(rotated.Height, 380, 0.01f);
}

TEST_F(WidgetTest, ClickGoesToTheTopmostTargetAcrossCanvasesBySortingOrder) {
    int low = 0, high = 0, inner = 0;
    UINode* back = AddCanvas("Back", 20);   // added first, but sorts above
    UINode* front = AddCanvas("Front", 10);
    AddButton(back, "High", {0, 0}, {200, 200}, &high);
    AddButton(front, "Low", {0, 0}, {300, 300}, &low);
    ClickAt({400, 300});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // Outside the upper button the lower one is hit.
    ClickAt({400 + 120, 300});
    EXPECT_EQ(low, 1);

    // A nested canvas with override sorting rises above its parent's siblings.
    UINode* nested = front->AddChild("Nested");
    nested->StretchToParent();
    auto* c = nested->AddComponent<Canvas>();
    c->OverrideSorting = true;
    c->SortingOrder = 30;
    AddButton(nested, "Inner", {0, 0}, {50, 50}, &inner);
    ClickAt({400, 300});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(high, 1);

    // A canvas group that takes no input, a disabled raycaster: the pointer passes through.
    nested->AddComponent<CanvasGroup>()->BlocksRaycasts = false;
    back->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    ClickAt({400, 300});
    EXPECT_EQ(low, 2);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(high, 1);
}

TEST_F(WidgetTest, ButtonClicksOnlyWhenReleasedOverItAndInteractable) {
    int clicks = 0;
    UINode* canvas = AddCanvas("C", 0);
    UINode* b = AddButton(canvas, "B", {0, 0}, {100, 100}, &clicks);
    auto* button = b->GetComponent<Button>();
    Input::Instance().TouchDown(1, {400, 300});
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    Frames(30);
    EXPECT_NEAR(button->PressedSeconds(), 0.5f, 0.02f);  // held for press-and-hold screens
    Input::Instance().TouchUp(1, {700, 500});  // let go elsewhere
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(false);
    ClickAt({400, 300});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    canvas->AddComponent<CanvasGroup>()->Interactable = false;
    ClickAt({400, 300});
    EXPECT_EQ(clicks, 0);
    canvas->GetComponent<CanvasGroup>()->Interactable = true;
    ClickAt({400, 300});
    EXPECT_EQ(clicks, 1);
}

// A control is blocked by a non-interactable group on any ancestor, for as long as the group is there:
// added, cloned with its tree, or removed.
TEST_F(WidgetTest, ACanvasGroupBlocksControlsBelowItWhileItExists) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* panel = canvas->AddChild("Panel");
    auto* button = AddButton(panel, "Go", {0, 0}, {80, 80}, nullptr)->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsInteractable());
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->Interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    UINode* copy = canvas->Instantiate(&UIRoot::Instance().Root());
    auto* copied = copy->FindDeep("Go")->GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsInteractable());
    copy->RemoveComponent(copy->GetComponent<CanvasGroup>());
    EXPECT_TRUE(copied->IsInteractable());
    EXPECT_FALSE(button->IsInteractable());  // the original keeps its group
    canvas->RemoveComponent(group);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(WidgetTest, ATouchOnAControlDoesNotStartTheMovementStick) {
    int clicks = 0;
    AddButton(AddCanvas("C", 0), "Potion", {-300, 0}, {80, 80}, &clicks);  // in the stick's half
    Joystick& stick = Joystick::Get("Movement");
    Input::Instance().TouchDown(1, {100, 300});
    Frames(1);
    stick.Direction();
    EXPECT_FALSE(stick.IsTouched());
    Input::Instance().TouchUp(1, {100, 300});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Input::Instance().TouchDown(2, {100, 100});
    Frames(1);
    stick.Direction();
    EXPECT_TRUE(stick.IsTouched());
    Joystick::ResetAll();
}

TEST_F(WidgetTest, TogglesInAGroupKeepOneOnUnlessSwitchOffIsAllowed) {
    UINode* canvas = AddCanvas("C", 0);
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        UINode* n = canvas->AddChild("T" + std::to_string(i));
        n->AnchoredPosition = {-200.0f + 200.0f * i, 0};
        n->AddComponent<UIImage>();
        UINode* check = n->AddChild("Check");
        auto* t = n->AddComponent<Toggle>();
        t->CheckGraphic = check;
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->OnValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    ClickAt(toggles[1]->Node().ScreenCenter());
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "1+"}));  // the others go off first
    EXPECT_FALSE(toggles[0]->CheckGraphic->ActiveSelf());
    EXPECT_TRUE(toggles[1]->CheckGraphic->ActiveSelf());
    // Clicking the one that is on does not switch the group off.
    events.clear();
    ClickAt(toggles[1]->Node().ScreenCenter());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(events.empty());
    // Set without notice: the state and the others change, no event fires.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(group->FirstActiveToggle(), toggles[2]);
    // With switch-off allowed the last one may go off.
    group->AllowSwitchOff = true;
    ClickAt(toggles[2]->Node().ScreenCenter());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"2-"}));
    // Setting the state it already has raises nothing.
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(WidgetTest, SliderClampsRoundsAndRaisesValueChangedOnlyOnAChange) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* n = canvas->AddChild("S");
    n->SizeDelta = {200, 20};
    n->AddComponent<UIImage>();
    UINode* fill = n->AddChild("Fill");
    auto* s = n->AddComponent<Slider>();
    s->FillRect = fill;
    s->MinValue = 0;
    s->MaxValue = 100;
    std::vector<float> seen;
    s->OnValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(150);
    s->SetValue(100);
    s->SetValue(-5);
    s->SetValueWithoutNotify(30);
    EXPECT_EQ(seen, (std::vector<float>{100, 0}));
    EXPECT_FLOAT_EQ(fill->AnchorMax.X, 0.3f);
    s->WholeNumbers = true;
    s->SetValue(42.6f);
    EXPECT_FLOAT_EQ(s->Value(), 43);
    // A press at three quarters of its width sets the value there; a drag follows the pointer.
    seen.clear();
    Input::Instance().TouchDown(1, {300 + 150, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(s->Value(), 75);
    Input::Instance().TouchMove(1, {300 + 50, 300});
    Frames(1);
    Input::Instance().TouchUp(1, {300 + 50, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(s->Value(), 25);
    EXPECT_EQ(seen, (std::vector<float>{75, 25}));
}

TEST_F(WidgetTest, InputFieldCountsCodePointsAndRaisesChangeAndEndEdit) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* n = canvas->AddChild("Field");
    n->SizeDelta = {300, 40};
    n->AddComponent<UIImage>();
    UINode* textNode = n->AddChild("Text");
    auto* text = textNode->AddComponent<Text>();
    auto* field = n->AddComponent<InputField>();
    field->TextComponent = text;
    field->CharacterLimit = 4;
    std::vector<std::string> changes, ends;
    field->OnValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    ClickAt(n->ScreenCenter());
    ASSERT_TRUE(field->IsFocused());
    field->AppendText("礼包码AB");  // four code points fit, whatever their bytes
    EXPECT_EQ(field->GetText(), "礼包码A");
    EXPECT_EQ(changes.size(), 4u);
    field->Backspace();
    EXPECT_EQ(field->GetText(), "礼包码");
    EXPECT_EQ(text->GetText(), "礼包码");
    // Keys typed while focused, then return ends the edit.
    Input::Instance().PressKey(KeyCode::X);
    Frames(1);
    Input::Instance().ReleaseKey(KeyCode::X);
    Input::Instance().PressKey(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(field->GetText(), "礼包码x");
    EXPECT_EQ(ends, (std::vector<std::string>{"礼包码x"}));
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(WidgetTest, RecycledListReusesRowsWhileScrolling) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* view = canvas->AddChild("List");
    view->SizeDelta = {300, 200};
    view->AddComponent<UIImage>();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    UINode* content = view->AddChild("Content");
    scroll->Content = content;
    UINode* row = content->AddChild("Row");
    row->SizeDelta = {300, 50};
    row->AddComponent<Text>();
    auto* list = view->AddComponent<RecycledList>();
    std::map<int, int> asked;
    list->InitListView(100, [&](RecycledList& l, int index) {
        UINode* item = l.NewListViewItem("Row");
        item->GetComponent<Text>()->SetText("第" + std::to_string(index) + "行");
        ++asked[index];
        return item;
    });
    EXPECT_EQ(list->ShownItemCount(), 4);  // 200 pixels of 50-pixel rows
    EXPECT_EQ(content->RectSize().Y, 5000);
    std::set<UINode*> rows;
    for (int step = 0; step < 40; ++step) {
        scroll->ScrollBy({0, 37});
        Frames(1);
        for (auto& [i, node] : list->ShownItems()) rows.insert(node);
    }
    EXPECT_LE(list->CreatedItemCount(), 6);
    EXPECT_EQ(rows.size(), static_cast<size_t>(list->CreatedItemCount()));
    int first = list->ShownItems().front().first;
    EXPECT_EQ(first, 37 * 40 / 50);
    EXPECT_EQ(list->ShownItemByIndex(first)->GetComponent<Text>()->GetText(), "第" + std::to_string(first) + "行");
    // Scroll to an index; a smaller count drops what is gone; refresh asks again for what is shown.
    list->MovePanelToItemIndex(90);
    EXPECT_EQ(list->ShownItems().front().first, 90);
    list->SetListItemCount(3, true);
    EXPECT_EQ(list->ShownItemCount(), 3);
    int before = asked[0];
    list->RefreshAllShownItem();
    EXPECT_EQ(asked[0], before + 1);
    EXPECT_EQ(list->NewListViewItem("Nope"), nullptr);
}

TEST_F(WidgetTest, RecycledGridPlacesCellsByRowAndColumn) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* view = canvas->AddChild("Grid");
    view->SizeDelta = {400, 150};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->Content = view->AddChild("Content");
    scroll->Content->AddChild("Cell")->SizeDelta = {100, 100};
    auto* grid = view->AddComponent<RecycledGrid>();
    grid->Columns = 4;
    std::vector<std::pair<int, int>> cells;
    grid->InitGridView(10, [&](RecycledGrid& g, int, int r, int c) {
        cells.push_back({r, c});
        return g.NewListViewItem("Cell");
    });
    ASSERT_EQ(grid->ShownItemCount(), 8);  // one row and a half in view
    EXPECT_EQ(cells[5], (std::pair<int, int>{1, 1}));
    EXPECT_FLOAT_EQ(grid->ShownItemByIndex(5)->AnchoredPosition.X, 100);
    EXPECT_FLOAT_EQ(grid->ShownItemByIndex(5)->AnchoredPosition.Y, -100);
}

TEST_F(WidgetTest, EnableCallbacksFollowActivationAndTemplatesCopyControls) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* tmpl = canvas->AddChild("Template");
    auto* group = tmpl->AddComponent<ToggleGroup>();
    UINode* t = tmpl->AddChild("Toggle");
    auto* toggle = t->AddComponent<Toggle>();
    toggle->SetGroup(group);
    std::vector<bool> states;
    auto* image = t->AddComponent<UIImage>();
    image->EnabledChanged.AddListener([&](bool on) { states.push_back(on); });
    tmpl->SetActive(false);
    tmpl->SetActive(true);
    image->SetEnabled(false);
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));

    UINode* copy = tmpl->Instantiate(canvas);
    auto* copied = copy->Find("Toggle")->GetComponent<Toggle>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Group(), copy->GetComponent<ToggleGroup>());  // points into the copy
    EXPECT_EQ(group->Toggles().size(), 1u);
    copy->Destroy();
    EXPECT_NE(canvas->Find("Template"), nullptr);
    Frames(1);
    EXPECT_EQ(canvas->ChildCount(), 1u);
    // A live component hears OnDisable when its tree is deleted outright, so it can unsubscribe.
    states.clear();
    std::unique_ptr<UINode> owned = tmpl->Detach();
    image->SetEnabled(true);
    owned.reset();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// A component with a frame update that counts its calls (copies count into the same place).
class Ticker : public UIComponent {
public:
    Ticker(UINode& node, int* calls) : UIComponent(node), m_Calls(calls) {}
    void UIUpdate(float) override { ++*m_Calls; }
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override { return std::make_unique<Ticker>(node, m_Calls); }

private:
    int* m_Calls;
};

// The frame update walks only into branches holding a component with an update of its own: that
// knowledge must follow the component wherever the tree moves it, copies it or takes it away.
TEST_F(WidgetTest, AFrameUpdateReachesItsComponentThroughMovesCopiesAndRemovals) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* quiet = canvas->AddChild("Quiet");
    quiet->AddComponent<UIImage>();
    UINode* deep = quiet->AddChild("A")->AddChild("B");
    int calls = 0;
    auto* ticker = deep->AddComponent<Ticker>(&calls);
    Frames(1);
    EXPECT_EQ(calls, 1);

    UINode* other = canvas->AddChild("Other");
    deep->SetParent(other);  // moved away: the old branch is quiet, the new one updates
    Frames(1);
    EXPECT_EQ(calls, 2);

    UINode* copy = other->Instantiate(canvas);  // a copy of the branch updates as well
    Frames(1);
    EXPECT_EQ(calls, 4);

    copy->SetActive(false);
    Frames(1);
    EXPECT_EQ(calls, 5);
    copy->SetActive(true);
    deep->RemoveComponent(ticker);
    Frames(1);
    EXPECT_EQ(calls, 6) << "only the copy's";

    std::unique_ptr<UINode> owned = copy->Detach();
    Frames(1);
    EXPECT_EQ(calls, 6);
    quiet->Adopt(std::move(owned));  // back in, under a branch that had none left
    Frames(1);
    EXPECT_EQ(calls, 7);
    quiet->Destroy();
    Frames(2);
    EXPECT_EQ(calls, 7);
    other->AddComponent<Ticker>(&calls);
    Frames(1);
    EXPECT_EQ(calls, 8);
}

TEST_F(WidgetTest, LayoutErrorsNameTheFileAndTheNode) {
    struct Case {
        const char* Json;
        const char* Expected;
    };
    const Case cases[] = {
        {R"({"Root": {"Name": "F", "Children": [{"Name": "A", "Components": [{"Type": "Blink"}]}]}})", "node 'F/A': unknown component 'Blink'"},
        {R"({"Root": {"Name": "F", "Children": [{"Name": "B", "Sizes": [1, 2]}]}})", "node 'F/B': unknown member 'Sizes'"},
        {R"({"Root": {"Name": "F", "Children": [{"Name": "S", "Components": [{"Type": "Slider", "Fill": "Nowhere"}]}]}})",
         "node 'F/S': Fill: no node 'Nowhere'"},
        {R"({"Root": {"Name": "F", "Children": [{"Name": "A", "Children": [{"Active": true}]}]}})", "node 'F/A/?': a node without"},
        {R"({"Root": {"Active": true}})", "node '?': a node without"},
        {R"({"Root": 3})", "node '(root)': a node must be an object"},
        // A fault of a node found after its children names the node, not its last child.
        {R"({"Root": {"Name": "F", "Active": 1, "Children": [{"Name": "A"}]}})", "node 'F': 'Active' must be true or false"},
        {R"({"Root": {"Name": "F", "Components": [{"Type": "Image", "Color": "pink-ish"}]}})", "node 'F': 'Color' must be a colour"},
        // Numbers outside what the field holds would be undefined behaviour when converted.
        {R"({"Root": {"Name": "F", "Children": [{"Name": "C", "Components": [{"Type": "Canvas", "SortingOrder": 3e9}]}]}})",
         "node 'F/C': 'SortingOrder' is out of range"},
        {R"({"Root": {"Name": "F", "Components": [{"Type": "Canvas", "SortingLayer": -1e300}]}})", "node 'F': 'SortingLayer' is out of range"},
        {R"({"Root": {"Name": "F", "Components": [{"Type": "InputField", "CharacterLimit": 2147483648}]}})", "'CharacterLimit' is out of range"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        UILayoutAsset asset = UILayout::Build(nlohmann::json::parse(c.Json), "UIBroken.json");
        EXPECT_EQ(asset.Root, nullptr) << c.Json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "UI layout 'UIBroken.json'")) << c.Json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Expected)) << c.Expected;
    }
}

TEST_F(WidgetTest, MissingSpriteDrawsAPlaceholderAndLogsOnce) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* n = canvas->AddChild("Icon");
    n->AddComponent<UIImage>()->SetSprite("Icon_NoSuchThing");
    LogCapture log;
    RenderList list;
    UIRoot::Instance().AppendRecords(list);
    UIRoot::Instance().AppendRecords(list);
    ASSERT_EQ(list.Records().size(), 4u);  // a magenta box and its "?", twice
    EXPECT_EQ(list.Records()[0].Fill, (Color{1, 0, 1, 1}));
    EXPECT_GT(list.Records()[0].OutlineWidth, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Icon_NoSuchThing"));
    // A catalog sprite draws in its colour.
    n->GetComponent<UIImage>()->SetSprite("UI_Panel");
    RenderList ok;
    UIRoot::Instance().AppendRecords(ok);
    EXPECT_NE(ok.Records()[0].Fill, (Color{1, 0, 1, 1}));
    // The grey material draws the same sprite in greys.
    n->GetComponent<UIImage>()->SetGrey(true);
    RenderList grey;
    UIRoot::Instance().AppendRecords(grey);
    Color g = grey.Records()[0].Fill;
    EXPECT_FLOAT_EQ(g.r, g.g);
    EXPECT_FLOAT_EQ(g.g, g.b);
    // ... and dimmed, so what is locked reads apart from a usable grey picture.
    Color o = ok.Records()[0].Fill;
    EXPECT_LT(g.r, o.r * 0.299f + o.g * 0.587f + o.b * 0.114f - 0.05f);
}

TEST_F(WidgetTest, LayoutGroupStacksActiveChildrenInSiblingOrder) {
    UINode* column = AddCanvas("C", 0)->AddChild("Tips");
    column->SizeDelta = {200, 10};
    auto* layout = column->AddComponent<LayoutGroup>();
    layout->Spacing = 5;
    layout->FitContent = true;
    std::vector<UINode*> lines;
    for (int i = 0; i < 3; ++i) {
        UINode* line = column->AddChild("Line" + std::to_string(i));
        line->SizeDelta = {200, 20};
        lines.push_back(line);
    }
    lines[1]->SetActive(false);
    lines[2]->SetAsFirstSibling();  // the newest line comes first
    Frames(1);
    EXPECT_FLOAT_EQ(column->RectSize().Y, 45);
    EXPECT_FLOAT_EQ(lines[2]->ScreenRect().Y + 20, column->ScreenRect().Y + 45);  // at the top
    EXPECT_FLOAT_EQ(lines[0]->ScreenRect().Y, column->ScreenRect().Y);           // below it, the inactive one skipped
    layout->Axis = LayoutAxis::Grid;
    layout->CellSize = {60, 30};
    lines[1]->SetActive(true);
    layout->Rebuild();
    EXPECT_FLOAT_EQ(lines[1]->AnchoredPosition.X, 2 * 65 + 30);  // three cells of 60 + 5 fit in 200
    EXPECT_FLOAT_EQ(column->RectSize().Y, 30);
}

TEST_F(WidgetTest, TextWrapsByCodePointAndReportsItsPreferredHeight) {
    UINode* n = AddCanvas("C", 0)->AddChild("Desc");
    n->SizeDelta = {100, 20};
    auto* text = n->AddComponent<Text>();
    text->FontSize = 20;
    text->SetText("一");
    float line = text->PreferredHeight();
    ASSERT_GT(line, 0.0f);
    text->SetText("一二三四五六七八九十");  // about 200 pixels of glyphs in a 100-pixel rect
    EXPECT_NEAR(text->PreferredHeight(), line * 2, 0.5f);
    text->SetText("<color=#8CC740>一二三</color>\n四");
    EXPECT_NEAR(text->PreferredHeight(), line * 2, 0.5f);
    EXPECT_EQ(text->ShownText(), "一二三\n四");
    text->Wrap = false;
    text->SetText("一二三四五六七八九十");
    EXPECT_NEAR(text->PreferredHeight(), line, 0.5f);
    EXPECT_GT(text->PreferredWidth(), 150.0f);
}

// A scaled text shrinks with its node, runs and all, so a rich-text run never lands on the glyphs
// before it; scaled to nothing it is not drawn.
TEST_F(WidgetTest, TextGlyphsFollowTheNodesScale) {
    UINode* n = AddCanvas("C", 0)->AddChild("Tip");
    n->SizeDelta = {300, 40};
    auto* text = n->AddComponent<Text>();
    text->FontSize = 20;
    text->RichText = true;
    text->SetText("金币 <color=white>x1</color>");
    auto runs = [] {
        RenderList list;
        UIRoot::Instance().AppendRecords(list);
        std::vector<RenderRecord> out;
        for (const RenderRecord& r : list.Records())
            if (r.Shape == RenderShape::Text) out.push_back(r);
        return out;
    };
    const std::vector<RenderRecord> full = runs();
    ASSERT_EQ(full.size(), 2u);
    const float gap = full[1].Transform.Origin.X - full[0].Transform.Origin.X;
    n->LocalScale = {0.5f, 0.5f};
    const std::vector<RenderRecord> half = runs();
    ASSERT_EQ(half.size(), 2u);
    EXPECT_FLOAT_EQ(half[0].FontSize, 10.0f);
    EXPECT_FLOAT_EQ(half[1].Transform.Origin.X - half[0].Transform.Origin.X, gap * 0.5f);
    n->LocalScale = {0.0f, 0.0f};
    EXPECT_TRUE(runs().empty());
}

TEST_F(WidgetTest, ScrollViewClampsAndReportsItsNormalizedPosition) {
    UINode* view = AddCanvas("C", 0)->AddChild("View");
    view->SizeDelta = {200, 100};
    view->AddComponent<UIImage>();
    auto* scroll = view->AddComponent<ScrollRect>();
    UINode* content = view->AddChild("Content");
    content->AnchorMin = {0, 1};
    content->AnchorMax = {1, 1};
    content->Pivot = {0, 1};
    content->SizeDelta = {0, 300};
    scroll->Content = content;
    std::vector<float> seen;
    scroll->OnValueChanged.AddListener([&](Vector2 p) { seen.push_back(p.Y); });
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->ScrollBy({0, 100});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    scroll->ScrollBy({0, 1000});
    EXPECT_FLOAT_EQ(content->AnchoredPosition.Y, 200);
    scroll->ScrollBy({0, 10});  // already at the end: no event
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f}));
    // A drag by the pointer scrolls too.
    Input::Instance().TouchDown(1, {400, 300});
    Frames(1);
    Input::Instance().TouchMove(1, {400, 250});
    Frames(1);
    Input::Instance().TouchUp(1, {400, 250});
    Frames(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition.Y, 150);
}

TEST_F(WidgetTest, UITweensMoveValuesAndDieWithTheirNode) {
    UINode* canvas = AddCanvas("C", 0);
    UINode* n = canvas->AddChild("Toast");
    auto* group = n->AddComponent<CanvasGroup>();
    UITweens::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
    UITweens::LocalMoveY(*n, 100.0f, 1.0f).SetEase(Ease::Linear);
    FrameLoop::Instance().RunFrames(16, 1.0f / 32.0f);
    EXPECT_NEAR(group->Alpha, 0.0f, 0.001f);
    EXPECT_NEAR(n->LocalPosition().Y, 50.0f, 4.0f);
    EXPECT_TRUE(Tweens::IsTweening(n));
    n->Destroy();
    Frames(2);  // the node is gone; its tween must not touch it
    EXPECT_FALSE(Tweens::IsTweening(n));
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

// A mapped icon name draws its cell of the art package's icon sheet; without the package the same
// image draws the game's own look.
TEST_F(WidgetTest, MappedIconsDrawTheArtPackagesCellAndTheDrawnOneWithoutIt) {
    if (!std::filesystem::is_directory(PackageArt::DefaultRoot)) GTEST_SKIP() << "the art package is not installed";
    Assets::SetRoot(std::filesystem::path(EMBERHOLD_BINARY_DIR) / "assets");
    PackageArt::SetRoot(std::filesystem::path(PackageArt::DefaultRoot));
    UINode* canvas = AddCanvas("C", 0);
    UINode* n = canvas->AddChild("Icon");
    n->SizeDelta = {64, 64};
    n->AddComponent<UIImage>()->SetSprite("ItemIcon_Ring_1");  // cell 198: column 6, row 24
    RenderList list;
    UIRoot::Instance().AppendRecords(list);
    ASSERT_EQ(list.Records().size(), 1u);
    const RenderRecord& r = list.Records()[0];
    EXPECT_EQ(r.Shape, RenderShape::Image);
    EXPECT_GE(r.Sheet, 0);
    EXPECT_FLOAT_EQ(r.SourceX, 192.0f);
    EXPECT_FLOAT_EQ(r.SourceY, 768.0f);
    EXPECT_FLOAT_EQ(r.Size.X, 64.0f);

    PackageArt::SetRoot(std::filesystem::path("/nonexistent/art"));
    RenderList drawn;
    UIRoot::Instance().AppendRecords(drawn);
    ASSERT_FALSE(drawn.Records().empty());
    EXPECT_LT(drawn.Records()[0].Sheet, 0);
    PackageArt::SetRoot(std::nullopt);
    Assets::Reset();
}

}  // namespace
}  // namespace Platform
