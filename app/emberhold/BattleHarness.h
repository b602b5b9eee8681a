#pragma once
// The battle harness: one battle of a fresh (or chosen) role, started the way the screens start
// it, steered by the autopilot, run until it is decided, and summed up in one JSON report. Used by
// the tests, the benchmarks and for balancing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/emberhold/Requests.h"

namespace GameMain {

// The game-mode class and the level row id the screens would start for this request.
struct BattleStart {
    std::string ModeClass;
    int LevelId = 0;
    int Level = 0;
};
std::optional<BattleStart> ResolveBattleStart(const BattleRequest& request, std::string& error);

// Starts the harness in the running game (after the game's entrance); it quits the frame loop once
// the report is written. The exit code is then ExitCode().
void StartBattleHarness(const BattleRequest& request);
int BattleHarnessExitCode();

}  // namespace GameMain
