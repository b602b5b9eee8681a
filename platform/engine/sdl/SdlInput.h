#pragma once
// Feeds the window's SDL events to Input: keys, the left mouse button and fingers as touches,
// the first game controller's left stick; minimising the window (or the app going to the
// background) pauses the frame loop and restoring resumes it.
namespace Platform {

class SdlInput {
public:
    static void Install();    // listens to the window's events; opens controllers as they appear
    static void Uninstall();
};

}  // namespace Platform
