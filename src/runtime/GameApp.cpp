#include "src/runtime/GameApp.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "src/data/GameData.h"
#include "src/data/LocalAccount.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/CodeTypes.h"
#include "src/runtime/DateSystem.h"
#include "src/runtime/EventInterface.h"
#include "src/runtime/GameModule.h"
#include "src/runtime/GameProcedures.h"
#include "src/runtime/setting/SettingFile.h"
#include "src/ui/framework/RedPointSystem.h"

namespace GameLogic {

std::string ToText(ShutdownType type) {
    switch (type) {
        case ShutdownType::None: return "None";
        case ShutdownType::Restart: return "Restart";
        case ShutdownType::Quit: return "Quit";
    }
    return "Unknown";
}

GameApp& GameApp::Instance() {
    static GameApp* app = new GameApp();
    return *app;
}

GameApp::~GameApp() { RemoveListeners(); }

bool GameApp::Entrance(const std::vector<std::any>& args) {
    if (m_Entered) {
        Platform::Log::Error("GameApp.Entrance runs once; the second call is ignored.");
        return false;
    }
    const auto* modules = args.empty() ? nullptr : std::any_cast<Platform::CodeModuleList>(&args[0]);
    if (!modules) {
        Platform::Log::Error("GameApp.Entrance needs the list of loaded code modules as its first argument.");
        return false;
    }
    m_Entered = true;
    s_HotfixModules = *modules;

    Platform::Log::Info("======= 看到此条日志代表你成功运行了热更新代码 =======");
    Platform::Log::Info("======= Entrance GameApp =======");

    InitLocalSave();
    InitSystem();
    StartLogicSystems();
    RegisterListeners();
    StartGameLogic();
    return true;
}

bool GameApp::EntranceInProcess() { return Instance().Entrance({std::any(GameModuleList())}); }

void GameApp::InitLocalSave() {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted()) {
        Platform::Log::Error("The settings store is not started; the local save is left alone.");
        return;
    }
    // The role list must agree with the role files before the account is chosen: a damaged main
    // file gives back its roles and their account from the files.
    SettingExtension::ReconcileRoles(store);
    // Until the store login runs at start-up, the device's local account owns the saves.
    if (store.VorlixUnionId.empty()) LocalAccount::Login(store);
    if (!store.HasSetting(GameData::Key)) store.SetObject(GameData::Key, GameData());
    // The game's settings helper writes nothing before the first role exists.
    store.Save();
}

void GameApp::InitSystem() {
    m_ListLogicMgr.clear();
    CodeTypes::Instance().Init(s_HotfixModules);
    // Objects made by name come from the handed-over modules too, the later module winning.
    for (const Platform::CodeModule* module : s_HotfixModules) {
        if (module) ClassRegistry::Instance().Register(*module);
    }
    EventInterfaceHelper::Init();
    RegisterAllSystem();
}

void GameApp::RegisterAllSystem() {
    // Results ignored: a system that fails its start is logged and left out.
    AddLogicSys(&RedPointSystem::Instance());
    AddLogicSys(&DateSystem::Instance());
}

void GameApp::StartLogicSystems() {
    const size_t count = m_ListLogicMgr.size();
    for (size_t i = 0; i < count && i < m_ListLogicMgr.size(); ++i) m_ListLogicMgr[i]->OnStart();
}

void GameApp::StartGameLogic() {
    // The device-vibration service is initialised here once the engine offers one.
    Platform::FsmManager::Instance().Destroy(LauncherProcedureMachine);
    GameProcedureSet game = MakeGameProcedures();
    if (game.Procedures.empty() || !game.Start) {
        Platform::Log::Warning("No game procedures are built in; the procedure machine is not started.");
        return;
    }
    Platform::ProcedureManager& procedures = Platform::ProcedureManager::Instance();
    if (!procedures.Initialize(std::move(game.Procedures))) return;
    procedures.StartProcedure(*game.Start);
}

bool GameApp::AddLogicSys(ILogicSys* logicSys) {
    if (!logicSys) {
        Platform::Log::Error("A null logic system cannot be added.");
        return false;
    }
    if (std::find(m_ListLogicMgr.begin(), m_ListLogicMgr.end(), logicSys) != m_ListLogicMgr.end()) {
        Platform::Log::Fatal("Repeat add logic system: {0}", logicSys->ClassName());
        return false;
    }
    if (!logicSys->OnInit()) {
        Platform::Log::Fatal("{0} Init failed", logicSys->ClassName());
        return false;
    }
    m_ListLogicMgr.push_back(logicSys);
    return true;
}

void GameApp::RegisterListeners() {
    Platform::FrameLoop& loop = Platform::FrameLoop::Instance();
    m_Hooks.push_back(loop.AddUpdate([this] { OnUpdate(); }));
    m_Hooks.push_back(loop.AddFixedUpdate([this] { OnFixedUpdate(); }));
    m_Hooks.push_back(loop.AddLateUpdate([this] { OnLateUpdate(); }));
    m_Hooks.push_back(loop.AddShutdown([this] { OnShutdown(); }));
    // The debug-drawing listener (OnDrawGizmos) does nothing and the headless loop draws nothing,
    // so it has no hook of its own.
    m_Hooks.push_back(loop.AddPause([this](bool pause) { OnApplicationPause(pause); }));
}

void GameApp::RemoveListeners() {
    if (m_Hooks.empty()) return;
    Platform::FrameLoop& loop = Platform::FrameLoop::Instance();
    for (Platform::FrameLoop::HookId id : m_Hooks) loop.Remove(id);
    m_Hooks.clear();
}

void GameApp::Shutdown(ShutdownType type) {
    // Whatever comes next (quit or another package) starts from what is on disk.
    SettingFile::FlushAll();
    switch (type) {
        case ShutdownType::Quit:
            Platform::FrameLoop::Instance().RequestQuit();
            break;
        case ShutdownType::Restart:
            RemoveListeners();
            break;
        case ShutdownType::None:
            break;
    }
}

// Each listener takes the count before its walk: a system added meanwhile waits for the next one.
void GameApp::OnUpdate() {
    const size_t count = m_ListLogicMgr.size();
    for (size_t i = 0; i < count && i < m_ListLogicMgr.size(); ++i) m_ListLogicMgr[i]->OnUpdate();
}

void GameApp::OnFixedUpdate() {
    const size_t count = m_ListLogicMgr.size();
    for (size_t i = 0; i < count && i < m_ListLogicMgr.size(); ++i) m_ListLogicMgr[i]->OnFixedUpdate();
}

void GameApp::OnLateUpdate() {
    const size_t count = m_ListLogicMgr.size();
    for (size_t i = 0; i < count && i < m_ListLogicMgr.size(); ++i) m_ListLogicMgr[i]->OnLateUpdate();
}

void GameApp::OnShutdown() {
    const size_t count = m_ListLogicMgr.size();
    for (size_t i = 0; i < count && i < m_ListLogicMgr.size(); ++i) m_ListLogicMgr[i]->OnShutdown();
}

void GameApp::OnDrawGizmos() {}

void GameApp::OnApplicationPause(bool pause) {
    const size_t count = m_ListLogicMgr.size();
    for (size_t i = 0; i < count && i < m_ListLogicMgr.size(); ++i) m_ListLogicMgr[i]->OnPause(pause);
}

}  // namespace GameLogic
