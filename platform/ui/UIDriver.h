#pragma once
// The UI driver for tests and the autopilot: finds nodes by path, clicks, holds, drags, types,
// waits, reads texts, visibility and interactable flags, and takes screenshots, all through the
// same pointer input a player's touches take.
//
// Paths: from the UI root ("UIGroup_Base/UISampleForm/OkBtn"), or any tail of such a path
// ("UISampleForm/OkBtn", "OkBtn"), which names the first match in tree order, active nodes first.
//
// The Async forms are tasks continued on the frame loop (the script runner uses them inside a
// running engine); the plain forms step the frame loop themselves with FrameTime (tests).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/tasks/Task.h"
#include "platform/ui/UINode.h"

namespace Platform {

class UIDriver {
public:
    static inline float FrameTime = 1.0f / 60.0f;

    static UINode* Find(std::string_view path);

    // Each false (logged) when the node is missing or not shown.
    static Task<bool> ClickAsync(std::string path);
    static Task<bool> HoldAsync(std::string path, float seconds);
    static Task<bool> DragAsync(std::string path, Vector2 delta, int frames = 6);
    static Task<bool> TypeAsync(std::string path, std::string text);
    // Turns the mouse wheel by that many notches (positive: away) with the mouse over the node.
    static Task<bool> ScrollAsync(std::string path, float notches);
    static Task<> WaitFramesAsync(int frames);
    static Task<> WaitSecondsAsync(float seconds);

    static bool Click(std::string_view path);
    static bool Hold(std::string_view path, float seconds);
    static bool Drag(std::string_view path, Vector2 delta, int frames = 6);
    static bool Type(std::string_view path, std::string_view text);
    static bool Scroll(std::string_view path, float notches);
    static void WaitFrames(int frames);
    static void WaitSeconds(float seconds);

    // The text shown on the node (a text, an input field's text, or the first text below it),
    // tags removed; "" when there is none.
    static std::string GetText(std::string_view path);
    // Active in the tree and not faded out by a canvas group.
    static bool IsVisible(std::string_view path);
    // A control that takes input (its own flag and every canvas group above it).
    static bool IsInteractable(std::string_view path);
    // Renders the current frame (scene and UI) offscreen to a PNG.
    static bool Screenshot(const std::filesystem::path& file);

    // Runs a task to its end by stepping the frame loop (at most maxFrames); false if it did not end.
    static bool RunToEnd(Task<bool>& task, int maxFrames = 100000);
};

// The line-based script of `emberhold --headless --script FILE`, one command a line ("#" starts a
// comment; paths may not hold spaces, texts may):
//   frames N | seconds S | click PATH | hold PATH S | drag PATH DX DY | scroll PATH N | type PATH TEXT
//   expect-text PATH TEXT | expect-visible PATH true|false | expect-interactable PATH true|false
//   key NAME [S] (a tap, or held S seconds: W, A, S, D, Escape, F11...) | screenshot FILE | limit S | quit
// A failing step logs "UI script line N: ..." and ends the run with exit code 1. Every run ends with
// "UI script passed." or "UI script failed...": also when the script outlives its time limit (limit S
// sets it, in game seconds from the script's start) or the run ends before the script does.
class UIScript {
public:
    static constexpr float DefaultLimitSeconds = 600.0f;
    struct Command {
        int Line = 0;
        std::string Verb;
        std::string Path;
        std::string Text;
        float Number = 0.0f;
        Vector2 Delta;
    };
    // Parses a script; false with the line and the fault in `error`.
    static bool Parse(std::string_view script, std::vector<Command>& out, std::string& error);
    // Runs the commands on the frame loop; true when every step passed.
    static Task<bool> Run(std::vector<Command> commands);

    // Takes "--script FILE" out of the command line (so the caller's parser never sees it) and, when
    // given, starts the script on the first frame and quits when it ends. False (printed) when the
    // option is malformed or the file does not read or parse.
    static bool TakeCommandLine(int& argc, char** argv);
    // The process exit code: `engineCode`, or 1 when a script step failed.
    static int ExitCode(int engineCode);
};

}  // namespace Platform
