#pragma once
// Esc on the desktop is the back button: it closes the top popup page (the confirm and pause pages
// among them), else the top screen over the menu (not the result form, which has its own ways
// home); in a running battle it opens the pause page; on the menu or role select it asks before
// quitting, with the confirm page. Main thread only.
namespace GameLogic {

class BackKey {
public:
    static constexpr const char* QuitConfirmText = "确定要退出游戏吗？";

    // Reads Esc every frame (once; again after a frame-loop reset).
    static void Install();
    // One press of the back button; false when there was nothing to go back from.
    static bool Press();
};

}  // namespace GameLogic
