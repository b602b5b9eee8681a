#include "src/launcher/Procedures.h"

#include <algorithm>
#include <any>
#include <exception>

#include "platform/assets/PackageManager.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/core/Format.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/IdGenerator.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Settings.h"
#include "platform/sdk/StoreSdk.h"
#include "platform/tasks/Task.h"
#include "src/launcher/LauncherConstant.h"
#include "src/launcher/SoundExtension.h"
#include "src/launcher/TextMode.h"
#include "src/launcher/UILoad.h"
#include "src/runtime/GameApp.h"
#include "src/runtime/GameModule.h"

namespace GameMain {

namespace {
bool s_HandedOver = false;
Platform::IdGenerator s_SerialIds;

void Quit() { Launcher::QuitApplication(); }
}  // namespace

// ---- launch ----

void ProcedureLaunch::OnEnter() {
    s_SerialIds.Reset();
    InitLanguageSettings();
    InitSoundSettings();
}

void ProcedureLaunch::OnUpdate(float, float) { ChangeState<ProcedureSplash>(); }

void ProcedureLaunch::InitLanguageSettings() {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    Platform::Language language = Platform::Localization::Instance().GetLanguage();
    if (store.IsStarted() && store.HasSetting(Constant::Setting::Language)) {
        const std::string text = store.GetString(Constant::Setting::Language);
        Platform::Language stored{};
        if (Platform::EnumFromText(text, stored)) {
            language = stored;
        } else {
            Platform::Log::Error("Init language error, reason {0}", "'" + text + "' is not the name of a language");
        }
    }
    const bool supported = language == Platform::Language::ChineseSimplified || language == Platform::Language::ChineseTraditional ||
                           language == Platform::Language::English || language == Platform::Language::Korean;
    if (!supported) {
        language = Platform::Language::English;
        if (store.IsStarted()) {
            store.SetString(Constant::Setting::Language, "English");
            store.Save();
        }
    }
    Platform::Localization::Instance().SetLanguage(language);
    Platform::Log::Info("Init language settings complete, current language is '{0}'.", language);
}

void ProcedureLaunch::InitSoundSettings() {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    struct Group {
        const char* Name;
        const char* Muted;
        const char* Volume;
    };
    for (const Group& g : {Group{"Music", Constant::Setting::MusicMuted, Constant::Setting::MusicVolume},
                           Group{"Sound", Constant::Setting::SoundMuted, Constant::Setting::SoundVolume},
                           Group{"UISound", Constant::Setting::UISoundMuted, Constant::Setting::UISoundVolume}}) {
        const bool muted = store.IsStarted() ? store.GetBool(g.Muted, false) : false;
        SoundExtension::Mute(g.Name, muted);
        const float volume = store.IsStarted() ? store.GetFloat(g.Volume, 0.5f) : 0.5f;
        SoundExtension::SetVolume(g.Name, volume);
    }
    Platform::Log::Info("Init sound settings complete.");
}

// ---- splash ----

void ProcedureSplash::OnUpdate(float, float) {
    LoadText::Instance().InitConfigData(std::nullopt);
    UILoadMgr::Initialize();
    UILoadMgr::Show(UIDefine::UILoadUpdate);
    ChangeState<ProcedureSDKInit>();
}

ProcedureSDKInit* CurrentSDKInit() {
    Platform::ProcedureManager* machine = Platform::FsmManager::Instance().Get(Launcher::MachineName);
    return machine ? dynamic_cast<ProcedureSDKInit*>(machine->CurrentProcedure()) : nullptr;
}

// ---- resources (the package procedures are in PackageProcedures.cpp) ----

void ProcedureInitResources::OnEnter() {
    m_InitResourcesComplete = false;
    UILoadMgr::Show(UIDefine::UILoadUpdate, std::string("初始化资源中..."));
    OnInitResourcesComplete();
}

void ProcedureInitResources::OnInitResourcesComplete() {
    Platform::Log::Info("Init resources complete.");
    m_InitResourcesComplete = true;
}

void ProcedureInitResources::OnUpdate(float, float) {
    if (m_InitResourcesComplete) ChangeState<ProcedurePreload>();
}

void ProcedurePreload::OnEnter() {
    _loadedFlag.clear();
    UILoadMgr::Show(UIDefine::UILoadUpdate, Platform::Format(LoadText::Instance().Label_Load_Load_Progress, 0));
}

void ProcedurePreload::OnUpdate(float, float) {
    if (std::all_of(_loadedFlag.begin(), _loadedFlag.end(), [](const auto& e) { return e.second; })) {
        ChangeState<ProcedureLoadAssembly>();
    }
}

// ---- game logic ----

ProcedureLoadAssembly::Settings& ProcedureLoadAssembly::CodeSettings() {
    static Settings* settings = new Settings();
    return *settings;
}

void ProcedureLoadAssembly::OnEnter() {
    s_HandedOver = false;
    m_LoadAssemblyComplete = false;
    m_HotfixAssemblys.clear();
    m_MainLogicAssembly = nullptr;
    m_LoadAssetCount = 0;
    const Settings& settings = CodeSettings();
    m_LoadMetadataAssemblyComplete = true;
    if (settings.Enable) {
        // Loading modules from a package needs a verified package; this build has none, so the
        // modules linked in are used (and said so).
        Platform::Log::Warning("Code loading from the package is not available in this build; using the linked game logic.");
    }
    m_MainLogicAssembly = GetMainLogicAssembly();
    if (m_LoadAssetCount == 0) m_LoadAssemblyComplete = true;
}

const Platform::CodeModule* ProcedureLoadAssembly::GetMainLogicAssembly() {
    // The game module makes itself known on first use.
    (void)GameLogic::GameModule();
    const Settings& settings = CodeSettings();
    const Platform::CodeModule* main = nullptr;
    for (const Platform::CodeModule* module : Platform::LoadedCodeModules::All()) {
        const std::string file = module->Name + ModuleExtension;
        for (const std::string& name : settings.HotUpdateAssemblies) {
            if (name == file) m_HotfixAssemblys.push_back(module);
        }
        if (file == settings.MainLogicAssemblyName) main = module;
        if (main && m_HotfixAssemblys.size() == settings.HotUpdateAssemblies.size()) break;
    }
    return main;
}

void ProcedureLoadAssembly::OnUpdate(float, float) {
    if (m_LoadAssemblyComplete && m_LoadMetadataAssemblyComplete) AllAssemblyLoadComplete();
}

void ProcedureLoadAssembly::AllAssemblyLoadComplete() {
    Platform::ProcedureManager* owner = Owner();
    ChangeState<ProcedureStartGame>();
    std::string failure;
    const Platform::CodeEntryPoint* entry = nullptr;
    if (m_MainLogicAssembly == nullptr) {
        failure = "Main logic assembly missing.";
    } else if (!m_MainLogicAssembly->HasType("GameApp")) {
        failure = "Main logic type 'GameApp' missing.";
    } else if ((entry = m_MainLogicAssembly->FindEntryPoint("GameApp", "Entrance")) == nullptr) {
        failure = "Main logic entry method 'Entrance' missing.";
    }
    bool entered = false;
    if (failure.empty()) {
        entered = entry->Invoke({std::any(m_HotfixAssemblys)});
        if (!entered) failure = "GameApp.Entrance refused the hand-over.";
    }
    if (entered) {
        s_HandedOver = true;
        return;
    }
    Platform::Log::Fatal(failure);
    // Rather than a loading screen that never ends: say so, and offer to load the package again.
    UILoadTip::ShowMessageBox(
        "游戏逻辑加载失败，点击确定重新加载，点击取消退出游戏\n\n<color=#FF0000>原因：" + failure + "</color>",
        MessageShowType::TwoButton, StyleEnum::Style_Retry,
        [owner] {
            if (owner && owner->IsInitialized()) owner->ChangeProcedure<ProcedureInitPackage>();
        },
        [] {
            Launcher::Fail();
            Quit();
        });
}

namespace {
Platform::Task<void> HideLauncherScreens() {
    co_await Platform::Delay(1000);
    // After a failed hand-over the box stays: the player chooses.
    if (!s_HandedOver) co_return;
    UILoadMgr::HideAll();
    Launcher::RunAfterHandOver();
}
}  // namespace

void ProcedureStartGame::OnEnter() { Platform::Forget(HideLauncherScreens(), "ProcedureStartGame.StartGame"); }

// ---- the chain ----

bool Launcher::Start(std::function<void()> afterHandOver, std::function<void()> onFailure) {
    s_AfterHandOver = std::move(afterHandOver);
    s_OnFailure = std::move(onFailure);
    s_HandedOver = false;
    Platform::PackageManager::Instance().Reset();
    if (Platform::StoreSdk::Instance() == nullptr) Platform::StoreSdk::Install(MakeLocalStoreSdk());
    if (!GameLogic::GameApp::PrepareHost()) {
        Fail();
        return false;
    }
    Platform::ProcedureManager& machine = Platform::FsmManager::Instance().Create(MachineName);
    if (!machine.Initialize(Platform::MakeProcedures<ProcedureLaunch, ProcedureSplash, ProcedureSDKInit, ProcedureInitPackage,
                                                     ProcedureUpdateVersion, ProcedureUpdateManifest, ProcedureCreateDownloader,
                                                     ProcedureDownloadFile, ProcedureDownloadOver, ProcedureInitResources, ProcedurePreload, ProcedureLoadAssembly,
                                                     ProcedureStartGame>())) {
        Platform::Log::Error("The launcher's procedures cannot start.");
        Fail();
        return false;
    }
    return machine.StartProcedure<ProcedureLaunch>();
}

void Launcher::RunAfterHandOver() {
    auto run = std::move(s_AfterHandOver);
    s_AfterHandOver = nullptr;
    if (run) run();
}

void Launcher::QuitApplication() {
    if (s_Quit) s_Quit();
    else Platform::FrameLoop::Instance().RequestQuit();
}

void Launcher::Fail() {
    auto fail = std::move(s_OnFailure);
    s_OnFailure = nullptr;
    if (fail) fail();
}

}  // namespace GameMain
