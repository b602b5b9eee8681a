#pragma once
// The host of the game logic. The launcher hands over to Entrance once with the loaded code modules;
// from then on GameApp drives the logic systems from the frame loop, in registration order.
#include <any>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/framework/CodeModule.h"
#include "src/base/ILogicSys.h"

namespace GameLogic {

// How the application shuts down.
enum class ShutdownType { None, Restart, Quit };

std::string ToText(ShutdownType type);

class GameApp {
public:
    // The name under which the launcher's procedure machine is kept (Platform::FsmManager); the
    // hand-over destroys it.
    static constexpr const char* LauncherProcedureMachine = "Launcher";

    // The process-wide host.
    static GameApp& Instance();

    GameApp() = default;
    ~GameApp();  // takes its frame-loop listeners away
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The hand-over: args[0] must hold the loaded modules as a Platform::CodeModuleList. Anything else
    // is an error and nothing is started (false). Runs once; a second call is refused.
    bool Entrance(const std::vector<std::any>& args);
    // The hand-over of a process without a launcher: Entrance of the process-wide host with the
    // in-process game module.
    static bool EntranceInProcess();
    // Everything a process without a launcher does once the engine runs: sound, the saves, the
    // forms, the entity updates and the main camera, then EntranceInProcess (which opens role select).
    static bool StartInProcess();
    // The part of StartInProcess before the hand-over: the required tables checked (false, logged,
    // when one is damaged), the host services (sound, the saves, the forms, the entity updates and the
    // main camera), the game's forms and the back key.
    static bool PrepareHost();
    // The game's part of PrepareHost, which the launcher has the loaded module run just before the
    // hand-over (the host's part ran before its chain): the required tables checked (false, logged,
    // when one is damaged; they are those of the package in play), the game's forms and the back key.
    static bool PrepareGame();

    // Steps of the entry, in this order.
    void InitLocalSave();
    void InitSystem();
    void RegisterAllSystem();
    void StartGameLogic();

    // Registers a logic system (not owned; systems live for the process). A system already listed or
    // refusing OnInit is not added: logged at fatal level, false.
    bool AddLogicSys(ILogicSys* logicSys);

    // Quit ends the application, Restart takes the frame-loop listeners away, None does nothing.
    void Shutdown(ShutdownType type);

    const std::vector<ILogicSys*>& LogicSystems() const { return m_ListLogicMgr; }
    bool HasListeners() const { return !m_Hooks.empty(); }
    // The modules handed over to Entrance (class-wide).
    static const Platform::CodeModuleList& HotfixModules() { return s_HotfixModules; }

private:
    void StartLogicSystems();
    void RegisterListeners();
    void RemoveListeners();

    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();
    void OnShutdown();
    void OnDrawGizmos();
    void OnApplicationPause(bool pause);

    std::vector<ILogicSys*> m_ListLogicMgr;
    std::vector<Platform::FrameLoop::HookId> m_Hooks;
    bool m_Entered = false;
    static inline Platform::CodeModuleList s_HotfixModules;
};

}  // namespace GameLogic
