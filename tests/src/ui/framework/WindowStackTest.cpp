// The window stack with test windows (layouts in tests/src/ui/framework/windows): ordering and
// depths, full-screen covering, reshowing, hide timers, failed loads, the update tree of widgets,
// the error window fed by exceptions the frame loop catches, and a start without its scene objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/core/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/ExceptionReport.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/EventBus.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprites.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/ui/framework/ErrorLogUI.h"
#include "src/ui/framework/UIController.h"
#include "src/ui/framework/UISystem.h"

namespace GameLogic::StackTest {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;

// Counts its hooks.
class CountingWindow : public UIWindow {
public:
    // LastDepth starts at -1, a value no expected depth uses, so a window that never heard its
    // depth can be told apart.
    int Creates = 0, Refreshes = 0, Destroys = 0, Updates = 0, LastDepth = -1;
    // Keeps the whole sequence rather than the last value, so a repeated or needless notification
    // shows up too.
    std::vector<bool> VisibleCalls;
    void OnCreate() override { ++Creates; }
    void OnRefresh() override { ++Refreshes; }
    void OnDestroy() override { ++Destroys; }
    void OnSortDepth(int depth) override { LastDepth = depth; }
    void OnSetVisible(bool visible) override { VisibleCalls.push_back(visible); }
    void OnUpdate() override { ++Updates; }
};
// The stack is asked for windows by class, so each role in the tests needs a type of its own. They
// add nothing to the counters they inherit.
class WindowA : public CountingWindow {};
class WindowB : public CountingWindow {};
class SystemWindow : public CountingWindow {};
class FullWindow : public CountingWindow {};
class NestedWindow : public CountingWindow {};
class NoCanvasWindow : public CountingWindow {};
class MissingWindow : public CountingWindow {};
class HidingWindow : public CountingWindow {};
// Registered without a UIWindow base, so a lookup by name finds the class but no window can be
// made of it.
class NotAWindow {
public:
    virtual ~NotAWindow() = default;
};

// A widget without its own update, and one with.
class QuietWidget : public UIWidget {};
class BusyWidget : public UIWidget {
public:
    int Updates = 0;
    void OnUpdate() override { ++Updates; }
};

// A controller found in the class table.
class CountingController : public IUiController {
public:
    // Static because the window system creates the controller from the class table, and the tests
    // never hold the instance.
    static inline int Registered = 0;
    void RegUIMessage() override { ++Registered; }
};

// Checks the condition before each frame, so nothing runs when it already holds. Gives up after
// the frame limit, 120 frames or two seconds of game time by default, and returns the condition's
// final value.
bool RunUntil(const std::function<bool()>& done, int frames = 120) {
    for (int i = 0; i < frames && !done(); ++i) Platform::FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
    return done();
}

// Builds the class table the window system reads. Each marker gives the layer, the layout name,
// whether the window is full-screen, and the seconds a hidden window is kept. Several classes
// share the "StackWindow" layout, since only layer and class matter to those tests.
Platform::CodeModule TestModule() {
    Platform::CodeModuleBuilder module("WindowStackTest");
    module.Add<UIWindow>();
    module.Add<WindowA>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::UI, std::string("StackWindow"), false, 10);
    module.Add<WindowB>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::UI, std::string("StackWindow"), false, 10);
    module.Add<SystemWindow>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::System, std::string("StackWindow"), false, 10);
    module.Add<FullWindow>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::UI, std::string("FullScreenWindow"), true, 10);
    module.Add<NestedWindow>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::UI, std::string("NestedCanvasWindow"), false, 10);
    module.Add<NoCanvasWindow>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::UI, std::string("NoCanvasWindow"), false, 10);
    // No file of this name is copied into the asset folder, which makes the load fail.
    module.Add<MissingWindow>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::UI, std::string("NoSuchLayout"), false, 10);
    module.Add<HidingWindow>().Derives<UIWindow>().Marker<WindowAttribute>(UILayer::Tips, std::string("StackWindow"), false, 10);
    module.Add<NotAWindow>();
    module.Add<CountingController>().Derives<IUiController>();
    return module.Build();
}

class WindowStackTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    // The frame loop, scheduler, clock, assets and UI root are process-wide, so they are reset
    // here and what a previous test left cannot leak in.
    void SetUp() override {
        Platform::FrameLoop::Instance().Reset();
        Platform::TaskScheduler::Instance().Reset();
        Platform::Time::Reset();
        Platform::Screen::SetSize(1280, 720);
        // The test layouts and the error window's layout in one asset folder.
        m_Assets = fs::temp_directory_path() / ("emberhold-windows-" + std::to_string(getpid()));
        // A leftover folder must go first, because copy_file throws when the target file already
        // exists.
        fs::remove_all(m_Assets);
        fs::create_directories(m_Assets / "ui");
        for (const auto& entry : fs::directory_iterator(fs::path(EMBERHOLD_SOURCE_DIR) / "tests/src/ui/framework/windows"))
            fs::copy_file(entry.path(), m_Assets / "ui" / entry.path().filename());
        fs::copy_file(fs::path(EMBERHOLD_SOURCE_DIR) / "content/ui/ErrorLogUI.json", m_Assets / "ui" / "ErrorLogUI.json");
        Platform::Assets::Reset();
        Platform::Assets::SetRoot(m_Assets);
        Platform::RenderSettings::SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        Platform::UISprites::Reload();
        Platform::UIRoot::Instance().Reset();
        Platform::UIRoot::Instance().Install();
        // Static, so the table is built once and every test of the process registers the same
        // module.
        static const Platform::CodeModule module = TestModule();
        ClassRegistry::Instance().Register(module);
        // What a build that registers the window stack provides.
        Platform::UINode* canvas = Platform::UIRoot::Instance().Root().AddChild("UICanvas");
        canvas->StretchToParent();
        canvas->AddComponent<Platform::Canvas>();
        // The system looks for the camera under the path UIRoot/UICamera, so both object names
        // matter.
        m_SceneRoot = Platform::GameObject::Create("UIRoot");
        Platform::GameObject::Create("UICamera", &m_SceneRoot->GetTransform())->AddComponent<Platform::Camera>();
        UIController::Clear();
        // Must be zeroed before OnInit, which registers the controllers; the first test then
        // expects exactly 1.
        CountingController::Registered = 0;
        ASSERT_TRUE(System().OnInit());
        // Frames reach the window system only through this hook. Its id is kept so that the
        // teardown can remove it.
        m_Hook = Platform::FrameLoop::Instance().AddUpdate([] { UISystem::Instance().OnUpdate(); });
    }
    void TearDown() override {
        // The hook goes first, so that no later frame can update a system that has been destroyed.
        Platform::FrameLoop::Instance().Remove(m_Hook);
        System().Destroy();
        UIController::Clear();
        Platform::GameObject::Destroy(m_SceneRoot);
        Platform::FrameLoop::Instance().Reset();
        Platform::UIRoot::Instance().Reset();
        // One test loads its own setting; without this reset it would carry over into the next.
        Platform::AppConfig::Instance().Reset();
        Platform::Assets::Reset();
        // With the error code, a folder that cannot be deleted does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(m_Assets, ec);
    }

    static UISystem& System() { return UISystem::Instance(); }
    // One step is a sixtieth of a second, so Frames(60 * 5) lets five seconds of game time pass.
    static void Frames(int n) { Platform::FrameLoop::Instance().RunFrames(n, Dt); }
    // Names from the bottom of the stack to the top. Dereferencing inside typeid yields the class
    // of the actual window, not UIWindow.
    static std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        for (const UIWindow* w : System().Stack()) names.push_back(Platform::TypeShortName(typeid(*w)));
        return names;
    }

    fs::path m_Assets;
    Platform::GameObject* m_SceneRoot = nullptr;
    Platform::FrameLoop::HookId m_Hook{};
};

// Depths are the layer's base plus 100 for each window already below in that layer. The UI layer
// starts at 2000 and the System layer at 8000, so the second UI window gets 2100.
TEST_F(WindowStackTest, WindowsSortByLayerAndTakeDepthsPerLayerWithNestedCanvasesFiveApart) {
    EXPECT_EQ(CountingController::Registered, 1) << "the controllers of the class table register at start";
    // Shown first although it belongs on top, so the order below cannot come from the order of the
    // calls alone.
    auto* sys = System().ShowUI<SystemWindow>();
    auto* a = System().ShowUI<WindowA>();
    auto* nested = System().ShowUI<NestedWindow>();
    ASSERT_TRUE(sys && a && nested);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WindowA", "NestedWindow", "SystemWindow"}));
    EXPECT_EQ(a->Depth(), 2000);
    EXPECT_EQ(nested->Depth(), 2100);
    EXPECT_EQ(sys->Depth(), 8000);
    // The window's own canvas is left out; the nested ones count up from its depth 2100 in steps
    // of five.
    std::vector<int> inner;
    for (const Platform::Canvas* c : nested->ChildCanvases())
        if (c != nested->CanvasOf()) inner.push_back(c->SortingOrder);
    EXPECT_EQ(inner, (std::vector<int>{2105, 2110, 2115}));
    EXPECT_EQ(System().GetTopWindow(), sys);
    EXPECT_EQ(System().GetTopWindow(UILayer::UI), nested);
    EXPECT_EQ(System().GetTopWindow(UILayer::Tips), nullptr);

    // A second show moves the window to the top of its layer and refreshes it, created once.
    auto* again = System().ShowUI<WindowA>();
    EXPECT_EQ(again, a);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"NestedWindow", "WindowA", "SystemWindow"}));
    EXPECT_EQ(a->Creates, 1);
    // Every show refreshes, the first one included, while creation happens once.
    EXPECT_EQ(a->Refreshes, 2);
    EXPECT_EQ(a->Depth(), 2100);
    EXPECT_EQ(a->LastDepth, 2100) << "a created window hears its new depth";
    // The two windows have swapped places, so the depths are handed out anew to the whole layer
    // and not only to the window that moved.
    EXPECT_EQ(nested->Depth(), 2000);

    System().CloseUI<NestedWindow>();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WindowA", "SystemWindow"}));
    // Closing a window closes the gap: WindowA falls from 2100 back to 2000.
    EXPECT_EQ(a->Depth(), 2000);
    System().CloseAllWithOut<SystemWindow>();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"SystemWindow"}));
}

// Covering depends on the full-screen window being ready. Were it to count while loading, the
// player would see an empty screen until the layout arrived.
TEST_F(WindowStackTest, APreparedFullScreenWindowHidesEveryWindowBelowItAndALoadingOneNothing) {
    auto* a = System().ShowUI<WindowA>();
    auto* sys = System().ShowUI<SystemWindow>();
    // Still loading (asynchronous): covers nothing yet.
    auto* full = System().ShowUIAsync<FullWindow>();
    ASSERT_TRUE(a && sys && full);
    EXPECT_TRUE(System().IsAnyLoading());
    EXPECT_TRUE(a->Visible());
    EXPECT_TRUE(Platform::UIDriver::IsVisible("UICanvas/WindowA/Title"));

    // Frames run only until the load ends, so the test does not depend on how many frames a load
    // takes.
    ASSERT_TRUE(RunUntil([&] { return !System().IsAnyLoading(); }));
    EXPECT_FALSE(a->Visible()) << "below the full-screen window";
    EXPECT_FALSE(a->Interactable());
    EXPECT_TRUE(full->Visible());
    EXPECT_TRUE(sys->Visible()) << "a higher layer lies above it";
    // Exactly one entry: becoming visible at creation is not reported, and the hide is reported
    // once.
    EXPECT_EQ(a->VisibleCalls, (std::vector<bool>{false}));
    // Hidden windows are neither drawn nor hit.
    EXPECT_FALSE(Platform::UIDriver::IsVisible("UICanvas/WindowA/Title"));
    // Goes through the real draw list, because a window could claim to be hidden while its nodes
    // are still drawn.
    for (const Platform::UIDrawItem& item : Platform::UIRoot::Instance().CollectDrawItems())
        EXPECT_FALSE(item.Target->Node().IsChildOf(a->RootNode())) << "a hidden window is drawn";

    // Closing the cover must run the visibility pass again, or the window below would stay hidden
    // and deaf to input.
    System().CloseUI<FullWindow>();
    EXPECT_TRUE(a->Visible());
    EXPECT_TRUE(a->Interactable());
}

// The hide time is 10 seconds. The first hide ends after 5 by a new show; the second is left alone
// and must expire between 9 and 11 seconds.
TEST_F(WindowStackTest, AHiddenWindowShownAgainInTimeStaysTheSameAndIsDestroyedAfterItsHideTime) {
    auto* hiding = System().ShowUI<HidingWindow>();
    ASSERT_NE(hiding, nullptr);
    System().HideUI<HidingWindow>();
    EXPECT_FALSE(hiding->Visible());
    // A non-zero id means a timer is pending; after the show it must be back at 0.
    EXPECT_NE(hiding->HideTimerId(), 0);
    // A visibility pass from another window's show leaves it hidden.
    System().ShowUI<WindowA>();
    EXPECT_FALSE(hiding->Visible());
    Frames(60 * 5);
    // The same pointer shows that the hidden window was reused and not built anew.
    EXPECT_EQ(System().ShowUI<HidingWindow>(), hiding);
    EXPECT_TRUE(hiding->Visible());
    EXPECT_EQ(hiding->HideTimerId(), 0);
    // Eleven seconds exceed the hide time, so a timer that had survived the show would have fired
    // by now.
    Frames(60 * 11);
    EXPECT_TRUE(System().HasWindow<HidingWindow>()) << "the show cancelled the timer";

    System().HideUI<HidingWindow>();
    Frames(60 * 9);
    EXPECT_TRUE(System().HasWindow<HidingWindow>());
    // Nine seconds plus two pass the limit of ten. From here on the old pointer must not be used,
    // as the window is gone.
    Frames(60 * 2);
    EXPECT_FALSE(System().HasWindow<HidingWindow>());
    auto* fresh = System().ShowUI<HidingWindow>();
    ASSERT_NE(fresh, nullptr);
    // A count of 1 proves a new instance. Comparing addresses would not, since freed memory can be
    // handed out again.
    EXPECT_EQ(fresh->Creates, 1);
}

TEST_F(WindowStackTest, FailedShowsAreLoggedAndTheWindowLeavesTheStack) {
    LogCapture log;
    // A layout without a canvas: the exception reaches the frame loop's catch and the error window.
    EXPECT_EQ(System().ShowUI<NoCanvasWindow>(), nullptr);
    // A failed show must undo everything it began: the place in the stack, the loading state and
    // the panel checked further down.
    EXPECT_FALSE(System().HasWindow<NoCanvasWindow>());
    EXPECT_FALSE(System().IsAnyLoading());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not found Canvas in panel GameLogic.StackTest.NoCanvasWindow"));
    EXPECT_TRUE(System().HasWindow<ErrorLogUI>());
    EXPECT_EQ(Platform::UIRoot::Instance().Root().Find("UICanvas/NoCanvasWindow"), nullptr) << "its panel is gone";

    // A layout that is not there.
    MissingWindow* missing = System().ShowUIAsync<MissingWindow>();
    // An asynchronous show returns the window at once and puts it in the stack before anyone knows
    // that its layout is absent. It can therefore be the top window and still fail a few frames
    // later, after which the test asks by class only.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(System().GetTopWindow(UILayer::UI), missing);
    EXPECT_TRUE(System().IsAnyLoading());
    Frames(3);
    EXPECT_FALSE(System().HasWindow<MissingWindow>());
    EXPECT_FALSE(System().IsAnyLoading());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchLayout"));

    // Not a window class, and an unknown one.
    for (const std::string name : {std::string("GameLogic.StackTest.NotAWindow"), std::string("GameLogic.StackTest.Nothing")}) {
        // Reaching ADD_FAILURE means nothing was thrown. The registered class that is no window
        // and the unknown name must both end in the same message.
        try {
            System().ShowUI(name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Window " + name + " create instance failed.");
        }
    }
}

TEST_F(WindowStackTest, AWidgetWithoutItsOwnUpdateDropsOutOfTheUpdateListUntilItIsInvalidated) {
    auto* a = System().ShowUI<WindowA>();
    ASSERT_NE(a, nullptr);
    // Binds the widget to the child node "Slot", which the window's layout already has.
    auto* quiet = a->CreateWidget<QuietWidget>("Slot");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->Name(), "QuietWidget");
    EXPECT_EQ(quiet->OwnerWindow(), a);
    // A child that does not exist gives null and no widget, so callers have to check.
    EXPECT_EQ(a->CreateWidget<QuietWidget>("NoSuchChild"), nullptr);

    Frames(3);
    EXPECT_EQ(a->Updates, 3) << "the window overrides its update";
    // The return value tells the parent whether this branch needs its update walk. A false takes
    // the widget out of the parent's list until something in it changes.
    EXPECT_FALSE(quiet->InternalUpdate()) << "no update of its own, no children that need one";

    // A busy widget on the quiet one: the quiet one now needs its update walk.
    auto* busy = quiet->CreateWidgetByPath<BusyWidget>(quiet->RootNode(), "StackWidget");
    ASSERT_NE(busy, nullptr);
    Frames(2);
    EXPECT_EQ(busy->Updates, 2);
    // Destroying the child also has to take it off its parent's list, otherwise the walk would
    // reach a dead widget.
    busy->Destroy();
    Frames(2);
    EXPECT_TRUE(quiet->ListChild.empty());

    // Icon lists grow and shrink.
    std::vector<QuietWidget*> icons;
    // Grows the empty list to three by loading the layout under "Slot"; the call with 1 then
    // removes the last two.
    a->AdjustIconNum(icons, 3, a->FindChild("Slot"), nullptr, "StackWidget");
    EXPECT_EQ(icons.size(), 3u);
    a->AdjustIconNum(icons, 1, a->FindChild("Slot"), nullptr, "StackWidget");
    EXPECT_EQ(icons.size(), 1u);
    EXPECT_EQ(a->ListChild.size(), 2u);  // the quiet widget and one icon

    // The asynchronous list: layouts read on later frames, five widgets a frame, surplus removed.
    std::vector<int> seen;
    // One icon exists and seven are wanted, so six are made, at most five a frame. The callback
    // must run for the existing icon at index 0 as well, in ascending order.
    a->AsyncAdjustIconNum<QuietWidget>(icons, 7, a->FindChild("Slot"), nullptr, "StackWidget", 5,
                                       [&](QuietWidget*, int index) { seen.push_back(index); });
    EXPECT_EQ(icons.size(), 1u) << "nothing more within the call";
    Frames(20);
    EXPECT_EQ(icons.size(), 7u);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Shrinking loads nothing, so neither a layout nor a callback is given.
    a->AsyncAdjustIconNum<QuietWidget>(icons, 2, a->FindChild("Slot"));
    Frames(2);
    EXPECT_EQ(icons.size(), 2u);
    // The quiet widget and the two icons that are left.
    EXPECT_EQ(a->ListChild.size(), 3u);

    // Event subscriptions end with the window.
    int heard = 0;
    // Subscribing through the window ties the handler to its life: the first event is counted, the
    // one sent after the close is not.
    a->AddUIEvent(Constant::GameEvent::OnPlayerDeadEventId, [&] { ++heard; });
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnPlayerDeadEventId);
    System().CloseUI<WindowA>();
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnPlayerDeadEventId);
    EXPECT_EQ(heard, 1);
}

TEST_F(WindowStackTest, ScreenshotOfTwoStackedWindowsWithTheErrorWindowShowingACaughtException) {
    auto* a = System().ShowUI<WindowA>();
    auto* b = System().ShowUI<WindowB>();
    ASSERT_TRUE(a && b);
    // Both use the same layout, so they are moved apart to keep one from covering the other in the
    // picture.
    b->RootNode()->SetLocalPosition({-130.0f, 130.0f});
    a->RootNode()->SetLocalPosition({-330.0f, 200.0f});
    a->FindChildComponent<Platform::Text>("Title")->SetText("窗口 A");
    b->FindChildComponent<Platform::Text>("Title")->SetText("窗口 B");
    // An exception of a task, as the frame loop catches it.
    auto failing = []() -> Platform::Task<> {
        // Waiting a frame first makes the exception arise inside the frame loop and not in the
        // call that starts the task.
        co_await Platform::NextFrame();
        throw std::runtime_error("背包数据损坏");
    };
    // The name given here returns in the error text as "task BackpackRefresh".
    Platform::Forget(failing(), "BackpackRefresh");
    Frames(3);
    auto* errors = dynamic_cast<ErrorLogUI*>(System().GetTopWindow(UILayer::System));
    ASSERT_NE(errors, nullptr);
    ASSERT_NE(errors->TextError(), nullptr);
    EXPECT_EQ(errors->TextError()->GetText(), ErrorLogger::Text("背包数据损坏", "task BackpackRefresh"));
    // The first window of its layer, so it sits at the layer's base depth.
    EXPECT_EQ(errors->Depth(), 8000);

    fs::path file = fs::path(EMBERHOLD_BINARY_DIR) / "screenshots" / "window_stack_with_error_log.png";
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(Platform::UIDriver::Screenshot(file));
    // Only rules out an empty or broken file; the picture itself is not compared.
    EXPECT_GT(fs::file_size(file), 1000u);

    // A second exception stacks; the close button walks back, then closes.
    Platform::ReportException("第二个错误", "frame loop update hook");
    // The first exception is still unread, so the second one waits with it and no second window
    // opens.
    EXPECT_EQ(errors->Waiting(), 2u);
    ASSERT_TRUE(Platform::UIDriver::Click("UICanvas/ErrorLogUI/m_btnClose"));
    EXPECT_EQ(errors->Waiting(), 1u);
    // The results of these last two clicks are not asserted, only that the window is gone a few
    // frames later.
    Platform::UIDriver::Click("UICanvas/ErrorLogUI/m_btnClose");
    Platform::UIDriver::Click("UICanvas/ErrorLogUI/m_btnClose");
    Frames(3);
    EXPECT_FALSE(System().HasWindow<ErrorLogUI>());
}

TEST_F(WindowStackTest, AStartWithoutTheCanvasOrCameraFailsLogged) {
    // Undoes the fixture's own start, because the test needs OnInit to run against an incomplete
    // scene.
    System().Destroy();
    Platform::GameObject::Destroy(m_SceneRoot);
    // The teardown destroys this object too, so the pointer must not keep pointing at the one just
    // destroyed.
    m_SceneRoot = nullptr;
    LogCapture log;
    EXPECT_FALSE(System().OnInit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UIRoot/UICamera"));
    Platform::UIRoot::Instance().Root().Find("UICanvas")->Destroy();
    // Destroy only marks the node. Without the flush the next OnInit could still find the canvas.
    Platform::UINode::FlushDestroyed();
    // The camera is still absent here, so the canvas has to be reported even when both are gone.
    EXPECT_FALSE(System().OnInit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UIRoot/UICanvas"));
    // Without the capture setting the error window stays closed.
    m_SceneRoot = Platform::GameObject::Create("UIRoot");
    Platform::GameObject::Create("UICamera", &m_SceneRoot->GetTransform())->AddComponent<Platform::Camera>();
    Platform::UIRoot::Instance().Root().AddChild("UICanvas")->AddComponent<Platform::Canvas>();
    // Loaded before OnInit, since the choice whether to show errors has to be known when the
    // system starts.
    Platform::AppConfig::Instance().LoadText(R"({"Debugger":{"ActiveWindow":"AlwaysClose"}})");
    ASSERT_TRUE(System().OnInit());
    EXPECT_FALSE(System().EnableErrorLog());
    // The report itself still goes through; with the error log off, it must not open a window.
    Platform::ReportException("nobody listens", "test");
    EXPECT_FALSE(System().HasWindow<ErrorLogUI>());
}

}  // namespace GameLogic::StackTest
