/*
 * Operates the UI from code the way a user would: it finds nodes by path, feeds touches and wheel
 * turns into the shared input, and reads back what the nodes show. Actions are coroutines spread
 * over several frames; the blocking forms start the same coroutines and step the frame loop until
 * they finish. A line-based script sits on top: its text is parsed in full before anything runs,
 * an update hook starts the commands on the first frame, and they run in order until one fails.
 * The script's line, limit and verdict are file globals shared by the runner, the hooks and the
 * exit code.
 */
#include "platform/ui/UIDriver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/ui/UILayers.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {

namespace {

constexpr int DriverPointer = 9;  // a touch id of its own, apart from the mouse

// Whether the node's path ends with the steps (the last step is the node's own name).
bool EndsWith(const UINode& node, const std::vector<std::string_view>& steps) {
    // Climbs from the node to its parents while stepping back through the path: for
    // "UISampleForm/OkBtn" the node must be OkBtn and its parent UISampleForm. Running out of
    // parents before the steps is no match.
    const UINode* n = &node;
    for (size_t i = steps.size(); i-- > 0;) {
        if (!n || n->Name() != steps[i]) return false;
        n = n->Parent();
    }
    return true;
}

// The first node, depth first, whose path ends with the steps and that is shown; failing that the
// first such node at all, left in `any`. One walk serves both: the screens poll for paths that are
// often not there, and each poll walks the whole tree.
UINode* FindTail(UINode& node, const std::vector<std::string_view>& steps, UINode*& any) {
    // The steps must not be empty, since the last one is read here; Find turns that case away. The
    // node's own name is compared first, so the climb through the parents is made only for nodes
    // that can match.
    if (node.Name() == steps.back() && EndsWith(node, steps) && !node.IsDestroyed()) {
        if (node.ActiveInHierarchy()) return &node;
        // Only the first hidden match is kept, and the walk goes on, because a shown one may still
        // come later in the tree.
        if (any == nullptr) any = &node;
    }
    const size_t count = node.ChildCount();
    for (size_t i = 0; i < count; ++i) {
        if (UINode* found = FindTail(*node.Child(i), steps, any)) return found;
    }
    return nullptr;
}

// Looks up the target of an action and logs why it cannot be used. Only the active state is asked
// here; layers and canvas group alpha are the business of IsVisible.
UINode* Shown(const std::string& path) {
    UINode* node = UIDriver::Find(path);
    if (!node) {
        Log::Error("UI driver: no node '{0}'.", path);
        return nullptr;
    }
    if (!node->ActiveInHierarchy()) {
        Log::Error("UI driver: node '{0}' is not shown.", path);
        return nullptr;
    }
    return node;
}

// Set by a faulty command line as well as by a failed run, and not cleared again; ExitCode reads
// it at the end of the process.
bool g_ScriptFailed = false;
// The running script: its line, its time limit (game seconds from its start) and whether it ended.
int g_ScriptLine = 0;
// A "limit" command replaces this while the script runs. The update hook reads it afresh each
// frame, so a new limit counts at once but is still measured from the start: "limit 30" given
// after 20 s leaves 10 s.
float g_ScriptLimit = UIScript::DefaultLimitSeconds;
bool g_ScriptEnded = false;

// A press or a release of the driver's touch, awaited until the input shows it, so the UI has
// handled it by the time the step goes on.
Task<> TouchDown(Vector2 at) {
    // Waits at least one frame and at most ten for the touch to appear. After the tenth it goes on
    // regardless, so an input that does not show the touch cannot hang the script.
    Input::Instance().TouchDown(DriverPointer, at);
    int n = 0;
    do {
        co_await NextFrame();
    } while (!Input::Instance().FindTouch(DriverPointer) && ++n < 10);
}

Task<> TouchUp(Vector2 at) {
    // The mirror of the press: one to ten frames, until the input no longer lists the touch. The
    // next action uses the same touch id, so the old touch has to be gone before it begins.
    Input::Instance().TouchUp(DriverPointer, at);
    int n = 0;
    do {
        co_await NextFrame();
    } while (Input::Instance().FindTouch(DriverPointer) && ++n < 10);
}

}  // namespace

UINode* UIDriver::Find(std::string_view path) {
    UINode& root = UIRoot::Instance().Root();
    // A full path from the root wins outright, even when that node is hidden. The root itself is
    // not accepted as a result.
    if (UINode* exact = root.Find(path); exact && exact != &root) return exact;
    std::vector<std::string_view> steps;
    // Cuts the path at its slashes and skips empty steps, so "/A//B" gives A and B. The steps are
    // views into the caller's text and are used only within this call.
    while (!path.empty()) {
        size_t slash = path.find('/');
        if (slash != 0) steps.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    if (steps.empty()) return nullptr;
    UINode* any = nullptr;
    // A shown match is preferred; without one the first hidden match is returned, which lets
    // callers tell "not shown" from "not there".
    if (UINode* shown = FindTail(root, steps, any)) return shown;
    return any;
}

// The path is taken by value because a coroutine outlives the call that starts it; a view could
// point at text that is gone by the next frame. The same holds for the other Async forms.
Task<bool> UIDriver::ClickAsync(std::string path) {
    UINode* node = Shown(path);
    if (!node) co_return false;
    // The point is fixed before the press, so the release lands on the same spot even if the node
    // moves or disappears in between.
    Vector2 at = node->ScreenCenter();
    co_await TouchDown(at);
    co_await TouchUp(at);
    co_return true;
}

Task<bool> UIDriver::HoldAsync(std::string path, float seconds) {
    UINode* node = Shown(path);
    if (!node) co_return false;
    Vector2 at = node->ScreenCenter();
    co_await TouchDown(at);
    // Waits in unscaled time, so a hold also ends while the game is paused.
    co_await WaitForSeconds(seconds, true);
    co_await TouchUp(at);
    co_return true;
}

Task<bool> UIDriver::DragAsync(std::string path, Vector2 delta, int frames) {
    UINode* node = Shown(path);
    if (!node) co_return false;
    frames = std::max(1, frames);
    Vector2 at = node->ScreenCenter();
    co_await TouchDown(at);
    // Moves in equal parts, one a frame: a delta of 60 over 6 frames goes to 10, 20 and so on up
    // to 60. The last move is already at the full delta, so the release below adds no jump. At
    // least one frame is forced above, which also keeps the division from being by zero.
    for (int i = 1; i <= frames; ++i) {
        Input::Instance().TouchMove(DriverPointer, at + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        co_await NextFrame();
    }
    co_await TouchUp(at + delta);
    co_return true;
}

Task<bool> UIDriver::TypeAsync(std::string path, std::string text) {
    UINode* node = Shown(path);
    if (!node) co_return false;
    auto* field = node->GetComponent<InputField>();
    if (!field) {
        Log::Error("UI driver: node '{0}' is no input field.", path);
        co_return false;
    }
    // The field is focused by a real click, so one that is covered or disabled is found out here:
    // the click itself succeeds, but the field has no focus afterwards.
    bool clicked = co_await ClickAsync(path);
    if (!clicked || !field->IsFocused()) {
        Log::Error("UI driver: input field '{0}' does not take input.", path);
        co_return false;
    }
    field->AppendText(text);
    // Ends the edit as a user leaving the field would; the frame after it gives the UI a turn
    // before the step is reported as done.
    field->EndEdit();
    co_await NextFrame();
    co_return true;
}

Task<bool> UIDriver::ScrollAsync(std::string path, float notches) {
    UINode* node = Shown(path);
    if (!node) co_return false;
    // The wheel goes to what is under the mouse: the mouse moves there first (no button pressed).
    Input::Instance().TouchMove(Input::MousePointer, node->ScreenCenter());
    Input::Instance().TurnWheel(notches);
    co_await NextFrame();
    co_await NextFrame();
    co_return true;
}

Task<> UIDriver::WaitFramesAsync(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

Task<> UIDriver::WaitSecondsAsync(float seconds) { co_await WaitForSeconds(seconds, true); }

bool UIDriver::RunToEnd(Task<bool>& task, int maxFrames) {
    // Completion is tested before each step, so a task that finished without waiting costs no
    // frame. The result is read only once the task is complete; running out of frames gives false
    // instead.
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) FrameLoop::Instance().Step(FrameTime);
    if (!task.IsCompleted()) return false;
    return task.Result();
}

bool UIDriver::Click(std::string_view path) {
    Task<bool> t = ClickAsync(std::string(path));
    return RunToEnd(t);
}
bool UIDriver::Hold(std::string_view path, float seconds) {
    Task<bool> t = HoldAsync(std::string(path), seconds);
    return RunToEnd(t);
}
bool UIDriver::Drag(std::string_view path, Vector2 delta, int frames) {
    Task<bool> t = DragAsync(std::string(path), delta, frames);
    return RunToEnd(t);
}
bool UIDriver::Type(std::string_view path, std::string_view text) {
    Task<bool> t = TypeAsync(std::string(path), std::string(text));
    return RunToEnd(t);
}
bool UIDriver::Scroll(std::string_view path, float notches) {
    Task<bool> t = ScrollAsync(std::string(path), notches);
    return RunToEnd(t);
}
// The plain waits drive the loop themselves, so they belong outside a running loop; code already
// on the loop awaits the Async forms.
void UIDriver::WaitFrames(int frames) { FrameLoop::Instance().RunFrames(frames, FrameTime); }
void UIDriver::WaitSeconds(float seconds) { FrameLoop::Instance().RunSeconds(seconds, FrameTime); }

std::string UIDriver::GetText(std::string_view path) {
    UINode* node = Find(path);
    if (!node) return "";
    // An input field is asked first, so its own text is returned and not that of a text component
    // on or below the same node.
    if (auto* f = node->GetComponent<InputField>()) return f->GetText();
    if (auto* t = node->GetComponent<Text>()) return t->ShownText();
    if (auto* t = node->GetComponentInChildren<Text>(true)) return t->ShownText();
    return "";
}

bool UIDriver::IsVisible(std::string_view path) {
    UINode* node = Find(path);
    if (!node || !node->ActiveInHierarchy()) return false;
    float alpha = 1.0f;
    for (UINode* n = node; n; n = n->Parent()) {
        // The UI draws only its own layer: a node moved off it (a hidden window) is not shown.
        if (n->Layer != UILayer) return false;
        // Alphas multiply up to the root: two groups at 0.5 give 0.25, still visible, while a
        // single 0 on the way hides the node. A disabled group does not count.
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) alpha *= g->Alpha;
    }
    return alpha > 0.0f;
}

bool UIDriver::IsInteractable(std::string_view path) {
    UINode* node = Find(path);
    if (!node || !node->ActiveInHierarchy()) return false;
    // A node without a selectable control is not interactable, so a plain image or label gives
    // false here.
    auto* s = node->GetComponent<Selectable>();
    return s && s->IsActiveAndEnabled() && s->IsInteractable();
}

bool UIDriver::Screenshot(const std::filesystem::path& file) {
    RenderList list;
    RenderBuilder::Build(list);
    return Screenshot::SavePng(list, file);
}

// ---- script ----

bool UIScript::Parse(std::string_view script, std::vector<Command>& out, std::string& error) {
    std::istringstream in{std::string(script)};
    std::string line;
    int number = 0;
    // Cleared first, so commands of an earlier parse do not mix in. After a failure it still holds
    // the commands read before the faulty line.
    out.clear();
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    auto toFloat = [](const std::string& s, float& v) {
        char* end = nullptr;
        v = std::strtof(s.c_str(), &end);
        // The whole word must be used up: "1.5" passes, "1.5s" and an empty word do not.
        return !s.empty() && end && *end == '\0';
    };
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the number in a message matches the line in
        // the file.
        ++number;
        // The file is opened in binary mode, so Windows line ends arrive with their carriage
        // return, which would otherwise end up in the last word or text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream words(line.substr(start));
        Command c;
        c.Line = number;
        words >> c.Verb;
        std::string rest;
        // Takes what the word reads have left of the line, without its leading blanks; spaces
        // inside and at the end stay. It has to be called after the path is read. With nothing
        // left it gives "", so "expect-text PATH" alone expects an empty text.
        auto restOfLine = [&] {
            std::string r;
            std::getline(words, r);
            size_t s = r.find_first_not_of(" \t");
            return s == std::string::npos ? std::string() : r.substr(s);
        };
        if (c.Verb == "frames" || c.Verb == "seconds") {
            std::string n;
            words >> n;
            if (!toFloat(n, c.Number) || c.Number < 0) return fail(c.Verb + " needs a number");
        } else if (c.Verb == "click") {
            words >> c.Path;
            if (c.Path.empty()) return fail("click needs a path");
        } else if (c.Verb == "hold") {
            std::string n;
            words >> c.Path >> n;
            if (c.Path.empty() || !toFloat(n, c.Number) || c.Number < 0) return fail("hold needs a path and seconds");
        } else if (c.Verb == "drag") {
            std::string x, y;
            words >> c.Path >> x >> y;
            if (c.Path.empty() || !toFloat(x, c.Delta.X) || !toFloat(y, c.Delta.Y)) return fail("drag needs a path, dx and dy");
        } else if (c.Verb == "scroll") {
            std::string n;
            words >> c.Path >> n;
            if (c.Path.empty() || !toFloat(n, c.Number)) return fail("scroll needs a path and notches");
        } else if (c.Verb == "type" || c.Verb == "expect-text") {
            words >> c.Path;
            c.Text = restOfLine();
            if (c.Path.empty()) return fail(c.Verb + " needs a path");
        } else if (c.Verb == "expect-visible" || c.Verb == "expect-interactable") {
            words >> c.Path >> c.Text;
            if (c.Path.empty() || (c.Text != "true" && c.Text != "false")) return fail(c.Verb + " needs a path and true or false");
        } else if (c.Verb == "screenshot") {
            c.Text = restOfLine();
            if (c.Text.empty()) return fail("screenshot needs a file");
        } else if (c.Verb == "limit") {
            std::string n;
            words >> n;
            if (!toFloat(n, c.Number) || c.Number <= 0) return fail("limit needs a number of seconds");
        } else if (c.Verb == "wait-visible") {
            std::string n;
            words >> c.Path >> n;
            if (c.Path.empty() || !toFloat(n, c.Number) || c.Number < 0) return fail("wait-visible needs a path and seconds");
        } else if (c.Verb == "key") {
            // key NAME [S]: the key is held for S seconds (default: one frame) and let go.
            std::string name, n;
            words >> name >> n;
            if (KeyCodeFromName(name) == KeyCode::None) return fail("key needs a key name (W, Escape, F11...)");
            // The name is kept and looked up again in Run. Number stays 0 when no seconds are
            // given, which Run takes as a tap.
            c.Text = name;
            if (!n.empty() && (!toFloat(n, c.Number) || c.Number < 0)) return fail("key needs seconds of 0 or more");
        } else if (c.Verb == "quit") {
        } else {
            return fail("unknown command '" + c.Verb + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

// Runs the commands strictly in order and stops at the first failure. The list is taken by value
// so that it lives in the coroutine while the loop refers into it across frames.
Task<bool> UIScript::Run(std::vector<Command> commands) {
    for (const Command& c : commands) {
        bool ok = true;
        std::string fault;
        // Recorded before the command starts, so a timeout or an early end of the run can name the
        // line it was waiting on.
        g_ScriptLine = c.Line;
        if (c.Verb == "limit") {
            g_ScriptLimit = c.Number;
        } else if (c.Verb == "frames") {
            // The fraction is dropped: "frames 2.7" waits two frames.
            co_await UIDriver::WaitFramesAsync(static_cast<int>(c.Number));
        } else if (c.Verb == "seconds") {
            co_await UIDriver::WaitSecondsAsync(c.Number);
        } else if (c.Verb == "click") {
            ok = co_await UIDriver::ClickAsync(c.Path);
        } else if (c.Verb == "hold") {
            ok = co_await UIDriver::HoldAsync(c.Path, c.Number);
        } else if (c.Verb == "drag") {
            ok = co_await UIDriver::DragAsync(c.Path, c.Delta);
        } else if (c.Verb == "scroll") {
            ok = co_await UIDriver::ScrollAsync(c.Path, c.Number);
        } else if (c.Verb == "type") {
            ok = co_await UIDriver::TypeAsync(c.Path, c.Text);
        } else if (c.Verb == "expect-text") {
            std::string shown = UIDriver::GetText(c.Path);
            ok = shown == c.Text;
            if (!ok) fault = "'" + c.Path + "' shows '" + shown + "', not '" + c.Text + "'";
        } else if (c.Verb == "expect-visible") {
            // A missing node counts as not visible, so "expect-visible PATH false" passes for it
            // too.
            ok = UIDriver::IsVisible(c.Path) == (c.Text == "true");
            if (!ok) fault = "'" + c.Path + "' is " + (c.Text == "true" ? "not shown" : "shown");
        } else if (c.Verb == "expect-interactable") {
            ok = UIDriver::IsInteractable(c.Path) == (c.Text == "true");
            if (!ok) fault = "'" + c.Path + "' is " + (c.Text == "true" ? "not interactable" : "interactable");
        } else if (c.Verb == "screenshot") {
            ok = UIDriver::Screenshot(c.Text);
        } else if (c.Verb == "wait-visible") {
            // Unscaled time, as the script's other waits and its limit: a paused game still counts.
            const double until = Time::RealSinceStart() + c.Number;
            while (!UIDriver::IsVisible(c.Path) && Time::RealSinceStart() < until) co_await UIDriver::WaitFramesAsync(1);
            ok = UIDriver::IsVisible(c.Path);
            if (!ok) fault = "'" + c.Path + "' did not show within " + Format("{0}", c.Number) + " s";
        } else if (c.Verb == "key") {
            // A tap lasts two frames so that a key read on the frame after the press still sees it.
            const KeyCode key = KeyCodeFromName(c.Text);
            Input::Instance().PressScriptedKey(key);
            if (c.Number > 0.0f) co_await UIDriver::WaitSecondsAsync(c.Number);
            else co_await UIDriver::WaitFramesAsync(2);
            Input::Instance().ReleaseKey(key);
            co_await UIDriver::WaitFramesAsync(1);
        } else if (c.Verb == "quit") {
            // Ends the script as passed; the commands after it are not run.
            co_return true;
        }
        if (!ok) {
            Log::Error("UI script line {0}: {1} failed{2}", c.Line, c.Verb, fault.empty() ? std::string(".") : ": " + fault);
            co_return false;
        }
    }
    co_return true;
}

namespace {
// Ends the script once: the verdict line, the exit code and the end of the run.
void EndScript(bool ok, const std::string& why) {
    // The first verdict stands. The shutdown hook calls here after a normal end as well, and
    // without this check a script that passed would then be marked as failed.
    if (g_ScriptEnded) return;
    g_ScriptEnded = true;
    if (!ok) g_ScriptFailed = true;
    if (ok) {
        Log::Info("UI script passed.");
    } else {
        Log::Error("UI script failed{0}", why.empty() ? std::string(".") : ": " + why + ".");
    }
    FrameLoop::Instance().RequestQuit();
}

Task<> RunScriptAndQuit(std::vector<UIScript::Command> commands) {
    co_await NextFrame();
    bool ok = co_await UIScript::Run(std::move(commands));
    // No reason is passed on, since Run has already logged the failing line.
    EndScript(ok, "");
}
}  // namespace

bool UIScript::TakeCommandLine(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool joined = arg.starts_with("--script=");
        if (arg != "--script" && !joined) continue;
        // Refuses "--script" as the last argument and "--script=" with nothing behind it.
        if ((!joined && i + 1 >= argc) || (joined && arg.size() == std::string_view("--script=").size())) {
            std::fprintf(stderr, "emberhold: --script needs a file\n");
            g_ScriptFailed = true;
            return false;
        }
        std::string file = joined ? std::string(arg.substr(9)) : argv[i + 1];
        const int taken = joined ? 1 : 2;
        // Closes the gap, including the null that ends argv: from {prog, --script, f, -x} with
        // argc 4, index 1 receives -x, index 2 the null, and argc becomes 2.
        for (int k = i; k + taken <= argc; ++k) argv[k] = argv[k + taken];
        argc -= taken;
        // Only a regular file is a script: a folder or a device would read as an empty one, which
        // passes.
        std::error_code ec;
        // The error code form does not throw; a missing path simply comes out as not regular.
        const bool regular = std::filesystem::is_regular_file(std::filesystem::status(file, ec));
        std::ifstream in;
        if (regular) in.open(file, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        if (!regular || !in || in.bad()) {
            std::fprintf(stderr, "emberhold: the script '%s' is not a readable file\n", file.c_str());
            g_ScriptFailed = true;
            return false;
        }
        std::vector<Command> commands;
        std::string error;
        if (!Parse(text.str(), commands, error)) {
            std::fprintf(stderr, "emberhold: script '%s': %s\n", file.c_str(), error.c_str());
            g_ScriptFailed = true;
            return false;
        }
        UIRoot::Instance().Install();
        // Holds the start time, empty until the first update. It is shared, so copies of the hook
        // would still see one start.
        auto startedAt = std::make_shared<std::optional<double>>();
        FrameLoop::Instance().AddUpdate([startedAt, commands]() mutable {
            if (!*startedAt) {
                *startedAt = Time::RealSinceStart();
                // Nothing awaits this task; its outcome is reported through EndScript. The
                // commands are moved out, which is fine because this branch runs once.
                Forget(RunScriptAndQuit(std::move(commands)), "UIScript");
                return;
            }
            if (!g_ScriptEnded && Time::RealSinceStart() - **startedAt > g_ScriptLimit) {
                EndScript(false, Format("its time limit of {0} s ran out at line {1}", g_ScriptLimit, g_ScriptLine));
            }
        });
        // The run may end first (a frame count, a closed window, the game quitting by itself).
        FrameLoop::Instance().AddShutdown([] {
            EndScript(false, Format("the run ended at line {0}, before the script did", g_ScriptLine));
        });
        return true;
    }
    // Having no script option is not an error; nothing has been installed or hooked up in that
    // case.
    return true;
}

// A script failure replaces the engine's code, whereas a script that passed leaves an engine error
// visible.
int UIScript::ExitCode(int engineCode) { return g_ScriptFailed ? 1 : engineCode; }

}  // namespace Platform
