#pragma once
// The screen autopilot: plays the game through its own screens with the UI driver, as a player
// would. On a fresh data folder it creates a role on role select (the game then sends it into the
// first classical level); on a folder with roles it starts the role listed first (the last played).
// After each battle it goes back to the menu, opens the dungeon list and enters the next level it
// has unlocked (or the same level again after a loss), until its simulated minutes are used up.
// It prints one line per battle and a JSON report (also to a file when asked) and quits.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/emberhold/Requests.h"

namespace GameMain {

// Starts the autopilot in the running game (after the game's entrance); it quits the frame loop once
// the report is written. The exit code is then AutopilotExitCode().
void StartAutopilot(const AutopilotRequest& request);
int AutopilotExitCode();

}  // namespace GameMain
