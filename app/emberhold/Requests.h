#pragma once
// What the command line asks of the game module after the hand-over: one harness battle or an
// autopilot run. The executable reads them; the module's harness entry points take them.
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
    std::filesystem::path ScreenshotFolder;  // the battle 8 s in, as battle.png
};

struct AutopilotRequest {
    double Minutes = 10.0;  // simulated minutes; no new battle is entered once they are used up
    GameLogic::RoleCareer Career = GameLogic::RoleCareer::Warrior;  // for a new role
    uint32_t Seed = 0;
    std::filesystem::path ReportFile;
    std::filesystem::path ScreenshotFolder;  // role select, menu, battle and result form, once each
};

// The career names --battle and --career take (those of the save files).
#define EMBERHOLD_CAREER_NAMES "Warrior, Archer, Magic, TwoSword, SwordShield, Assassin, Summon"
// One of them; an error text naming them all for anything else.
bool ParseCareer(std::string_view text, GameLogic::RoleCareer& out, std::string& error);

// Reads "CAREER:MODE:LEVEL" (Warrior:classical:1); an error text for anything else.
bool ParseBattleSpec(std::string_view text, BattleRequest& out, std::string& error);

// The module's harness entry points (class, method). Start takes the request; ExitCode an int* that
// receives the run's exit code once the frame loop has ended.
namespace HarnessEntry {
constexpr const char* Battle = "BattleHarness";
constexpr const char* Autopilot = "Autopilot";
constexpr const char* Start = "Start";
constexpr const char* ExitCode = "ExitCode";
}  // namespace HarnessEntry

}  // namespace GameMain
