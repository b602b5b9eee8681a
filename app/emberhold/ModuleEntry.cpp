// The one exported entry of the game module: its class table, with the game's own entry points and
// those of the harness the executable starts after the hand-over (a battle or the autopilot).
#include <any>
#include <vector>

#include "app/emberhold/Autopilot.h"
#include "app/emberhold/BattleHarness.h"
#include "platform/core/Log.h"
#include "platform/framework/CodeModule.h"
#include "src/runtime/GameModule.h"

namespace GameMain {
namespace {

// One harness's entry points: Start with its request, ExitCode with an int* to write the run's code
// to; anything else is refused (false, logged).
template <class Request>
void AddHarness(const char* type, void (*start)(const Request&), int (*exitCode)()) {
    using namespace HarnessEntry;
    GameLogic::AddModuleEntryPoint({type, Start, [type, start](const std::vector<std::any>& args) {
                                        const Request* request = args.size() == 1 ? std::any_cast<Request>(&args[0]) : nullptr;
                                        if (request == nullptr) {
                                            Platform::Log::Error("{0}.Start needs one request.", type);
                                            return false;
                                        }
                                        start(*request);
                                        return true;
                                    }});
    GameLogic::AddModuleEntryPoint({type, ExitCode, [type, exitCode](const std::vector<std::any>& args) {
                                        int* const* out = args.size() == 1 ? std::any_cast<int*>(&args[0]) : nullptr;
                                        if (out == nullptr || *out == nullptr) {
                                            Platform::Log::Error("{0}.ExitCode needs an int*.", type);
                                            return false;
                                        }
                                        **out = exitCode();
                                        return true;
                                    }});
}

void AddHarnessEntryPoints() {
    AddHarness<BattleRequest>(HarnessEntry::Battle, &StartBattleHarness, &BattleHarnessExitCode);
    AddHarness<AutopilotRequest>(HarnessEntry::Autopilot, &StartAutopilot, &AutopilotExitCode);
}

}  // namespace
}  // namespace GameMain

extern "C" __attribute__((visibility("default"))) const Platform::CodeModule* EmberholdCodeModuleEntry() {
    static const bool added = (GameMain::AddHarnessEntryPoints(), true);
    (void)added;
    return &GameLogic::GameModule();
}
