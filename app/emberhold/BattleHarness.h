#pragma once
// The battle harness: one battle of a fresh (or chosen) role, started the way the screens start
// it, steered by the autopilot, run until it is decided, and summed up in one JSON report. Used by
// the tests, the benchmarks and for balancing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/config/ConfigEnums.h"

namespace GameMain {

struct BattleRequest {
    GameLogic::RoleCareer Career = GameLogic::RoleCareer::Warrior;
    std::string Mode = "classical";  // classical, boss, tower or training
    int Level = 1;
    std::optional<int> RoleId;       // a saved role instead of a fresh one
    std::filesystem::path ReportFile;
    int Stress = 0;                  // keep this many enemies alive for a minute
    int Projectiles = 0;             // and, under stress, this many live projectiles
    bool AllElite = false;           // and, under stress, every enemy an elite
    uint32_t Seed = 0;
    std::filesystem::path BuildFile;  // a role build (RoleBuild) put on the fresh role
    std::optional<int> RoleLevel;     // the fresh role's level (1 to 50); 1 by default
    double Seconds = 60.0;            // how long the training runs
    std::string Altar;                // the tower altar's kind (Blood, Soldier, Windhawk, Thunder); drawn when empty
};

// The career names --battle and --career take (those of the save files).
#define EMBERHOLD_CAREER_NAMES "Warrior, Archer, Magic, TwoSword, SwordShield, Assassin, Summon"
// One of them; an error text naming them all for anything else.
bool ParseCareer(std::string_view text, GameLogic::RoleCareer& out, std::string& error);

// Reads "CAREER:MODE:LEVEL" (Warrior:classical:1); an error text for anything else.
bool ParseBattleSpec(std::string_view text, BattleRequest& out, std::string& error);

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
