/*
 * Drives the launcher as a state machine: Launcher::Start registers the procedures and enters
 * ProcedureLaunch, and each procedure here moves on through ChangeState, mostly from OnUpdate once
 * its own flags are set. ProcedureLoadAssembly gathers the code modules, then calls into the game
 * while ProcedureStartGame is already the current state. The two meet through s_HandedOver, which
 * the delayed screen clean-up reads to decide between hiding the loading screen and leaving an
 * error box up. Launcher's static members hold the callbacks and the game module, so Start has to
 * run before the machine moves.
 */
#include "src/launcher/Procedures.h"

#include <algorithm>
#include <any>
#include <exception>
#include <optional>
#include <string_view>

#include "platform/assets/PackageManager.h"
#include "platform/framework/VerifiedModule.h"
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
#include "src/runtime/HostServices.h"

namespace GameMain {

namespace {
// True only after the game's Entrance has accepted the hand-over. Start and
// ProcedureLoadAssembly::OnEnter clear it, so a retry never sees the result of an earlier attempt.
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

// Picks the language in three steps: the one Localization reports, replaced by the stored one if
// its text parses, replaced by English if the result is not among the four supported. A stored
// "Korean" is applied and nothing is written back. Without a started store the same choice is
// made, but not saved.
void ProcedureLaunch::InitLanguageSettings() {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    Platform::Language language = Platform::Localization::Instance().GetLanguage();
    if (store.IsStarted() && store.HasSetting(Constant::Setting::Language)) {
        const std::string text = store.GetString(Constant::Setting::Language);
        Platform::Language stored{};
        if (Platform::EnumFromText(text, stored)) {
            language = stored;
        } else {
            // An unreadable setting is logged and otherwise ignored: the language from
            // Localization stands and still has to pass the support check below.
            Platform::Log::Error("Init language error, reason {0}", "'" + text + "' is not the name of a language");
        }
    }
    const bool supported = language == Platform::Language::ChineseSimplified || language == Platform::Language::ChineseTraditional ||
                           language == Platform::Language::English || language == Platform::Language::Korean;
    if (!supported) {
        language = Platform::Language::English;
        if (store.IsStarted()) {
            // Only the fallback is written, so the next start reads a supported language instead
            // of falling back again.
            store.SetString(Constant::Setting::Language, "English");
            store.Save();
        }
    }
    Platform::Localization::Instance().SetLanguage(language);
    Platform::Log::Info("Init language settings complete, current language is '{0}'.", language);
}

// Applies mute and volume to the three sound groups. A missing setting, or a store that has not
// started, gives unmuted at volume 0.5; these defaults are not written to the store.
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
    // The texts are set up before the loading screen is shown, and later procedures such as
    // ProcedurePreload read their labels from LoadText.
    LoadText::Instance().InitConfigData(std::nullopt);
    UILoadMgr::Initialize();
    UILoadMgr::Show(UIDefine::UILoadUpdate);
    ChangeState<ProcedureSDKInit>();
}

ProcedureSDKInit* CurrentSDKInit() {
    Platform::ProcedureManager* machine = Platform::FsmManager::Instance().Get(Launcher::MachineName);
    // The cast also gives null when the machine exists but has no current procedure, so one null
    // check covers all the cases for the caller.
    return machine ? dynamic_cast<ProcedureSDKInit*>(machine->CurrentProcedure()) : nullptr;
}

// ---- resources (the package procedures are in PackageProcedures.cpp) ----

void ProcedureInitResources::OnEnter() {
    // Cleared on each entry because a retry from the package step can come through here again. The
    // flag is set again before OnEnter returns, so the next update moves on.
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
    // all_of is true for an empty map, so with no entries the first update goes straight on. A
    // single false entry would hold the procedure here.
    if (std::all_of(_loadedFlag.begin(), _loadedFlag.end(), [](const auto& e) { return e.second; })) {
        ChangeState<ProcedureLoadAssembly>();
    }
}

// ---- game logic ----

ProcedureLoadAssembly::Settings& ProcedureLoadAssembly::CodeSettings() {
    // Allocated once and never destroyed, so the reference stays valid until the process ends. It
    // is mutable: changes have to be made before ProcedureLoadAssembly is entered, which reads
    // them there.
    static Settings* settings = new Settings();
    return *settings;
}

// Resets the results of an earlier attempt, since the retry button leads back here. A leftover
// m_LoadFailure would fail the hand-over even if the modules now load.
void ProcedureLoadAssembly::OnEnter() {
    s_HandedOver = false;
    m_LoadAssemblyComplete = false;
    m_LoadAssemblyWait = false;
    m_HotfixAssemblys.clear();
    m_MainLogicAssembly = nullptr;
    m_LoadAssetCount = 0;
    m_LoadFailure.clear();
    const Settings& settings = CodeSettings();
    if (settings.Enable) {
        // Until the game runs, this start counts as one that did not reach it.
        Platform::PackageManager::Instance().StartingGame();
        m_LoadMetadataAssemblyComplete = false;
        LoadMetadataForAOTAssembly();
        for (const std::string& name : settings.HotUpdateAssemblies) {
            Platform::Log::Debug("LoadAsset: [ {0} ]", name);
            // LoadAssetSuccess takes this count back down before it returns, so it falls to 0
            // after each module and not just after the last one.
            ++m_LoadAssetCount;
            LoadAssetSuccess(name);
        }
        // Raised only after the loop, so that LoadAssetSuccess cannot report completion early.
        // With two modules the count goes 1, 0, 1, 0; the first 0 is ignored because this flag is
        // still false, and the next line settles completion.
        m_LoadAssemblyWait = true;
        m_LoadAssemblyComplete = m_LoadAssetCount == 0;
    } else {
        m_LoadMetadataAssemblyComplete = true;
        m_MainLogicAssembly = GetMainLogicAssembly();
    }
    // Completes the step when modules are not loaded from the package, as nothing was counted
    // then. A missing main module is not caught here but in AllAssemblyLoadComplete.
    if (m_LoadAssetCount == 0) m_LoadAssemblyComplete = true;
}

// Native code needs no metadata modules: the list is empty in this build, and any name on it is
// only counted.
void ProcedureLoadAssembly::LoadMetadataForAOTAssembly() {
    for (const std::string& name : CodeSettings().AOTMetaAssemblies) {
        Platform::Log::Debug("LoadMetadataAsset: [ {0} ]", name);
    }
    m_LoadMetadataAssemblyComplete = true;
}

// The module comes from the package in play and loads only when its bytes are those its signed
// manifest lists.
void ProcedureLoadAssembly::LoadAssetSuccess(const std::string& fileName) {
    --m_LoadAssetCount;
    Platform::PackageManager& packages = Platform::PackageManager::Instance();
    std::string error;
    const Platform::PackageFile* entry = packages.CurrentManifest().Find(fileName);
    Platform::SealedBytes* sealed = packages.SealedFile(fileName);
    // Sealed memory takes precedence; the plain bytes are looked up only when there is none.
    // Either way the module is loaded against the same manifest entry.
    const std::optional<std::string_view> bytes = sealed ? std::nullopt : packages.File(fileName);
    const Platform::CodeModule* module = nullptr;
    if (!packages.IsInitialized()) error = "no package is in play";
    else if (entry == nullptr || (sealed == nullptr && !bytes)) error = "the package does not list " + fileName;
    else if (sealed != nullptr) module = Platform::VerifiedModule::Load(*sealed, *entry, error);
    else module = Platform::VerifiedModule::Load(*bytes, *entry, error);
    // The loaded module keeps its sealed memory; the package's entry is not needed again.
    if (module != nullptr) packages.ReleaseFile(fileName);
    if (module == nullptr) {
        ++m_FailureAssetCount;
        Platform::Log::Warning("Load Assembly failed.");
        Platform::Log::Error("The module {0} did not load: {1}", fileName, error);
        // Keeps the first failure only, as that is the reason shown to the player; later ones are
        // still logged.
        if (m_LoadFailure.empty()) m_LoadFailure = fileName + ": " + error;
    } else {
        Platform::Log::Debug("LoadAssetSuccess, assetName: [ {0} ]", fileName);
        // Compares the full file name, extension included. The main module must therefore also be
        // listed in HotUpdateAssemblies, or the pointer stays null and the hand-over reports it
        // missing.
        if (fileName == CodeSettings().MainLogicAssemblyName) m_MainLogicAssembly = module;
        m_HotfixAssemblys.push_back(module);
        Platform::Log::Debug("Assembly [ {0} ] loaded", module->Name);
    }
    // A module that did not load still completes the step: the hand-over then says why, rather than
    // a loading screen that never ends.
    m_LoadAssemblyComplete = m_LoadAssemblyWait && m_LoadAssetCount == 0;
}

// Finds the modules among those already in the process, comparing name plus extension: "GameLogic"
// becomes "GameLogic.so". Matches are appended to m_HotfixAssemblys, so it relies on OnEnter
// having cleared the list. Returns null when no module has the main name.
const Platform::CodeModule* ProcedureLoadAssembly::GetMainLogicAssembly() {
    const Settings& settings = CodeSettings();
    const Platform::CodeModule* main = nullptr;
    for (const Platform::CodeModule* module : Platform::LoadedCodeModules::All()) {
        const std::string file = module->Name + ModuleExtension;
        for (const std::string& name : settings.HotUpdateAssemblies) {
            if (name == file) m_HotfixAssemblys.push_back(module);
        }
        if (file == settings.MainLogicAssemblyName) main = module;
        // Stops once the main module and as many matches as there are listed names have been
        // found.
        if (main && m_HotfixAssemblys.size() == settings.HotUpdateAssemblies.size()) break;
    }
    return main;
}

void ProcedureLoadAssembly::OnUpdate(float, float) {
    if (m_LoadAssemblyComplete && m_LoadMetadataAssemblyComplete) AllAssemblyLoadComplete();
}

// Checks the modules in order, the first problem becoming the failure text, then prepares and
// enters the game. An empty failure after the checks means that both the main module and its entry
// point are non-null, which the calls below depend on.
void ProcedureLoadAssembly::AllAssemblyLoadComplete() {
    // Taken before the state change because the retry button needs the machine later, when this
    // procedure is no longer the current one.
    Platform::ProcedureManager* owner = Owner();
    ChangeState<ProcedureStartGame>();
    std::string failure;
    const Platform::CodeEntryPoint* entry = nullptr;
    if (!m_LoadFailure.empty()) {
        failure = "Load Assembly failed: " + m_LoadFailure;
    } else if (m_MainLogicAssembly == nullptr) {
        failure = "Main logic assembly missing.";
    } else if (!m_MainLogicAssembly->HasType("GameApp")) {
        failure = "Main logic type 'GameApp' missing.";
    } else if ((entry = m_MainLogicAssembly->FindEntryPoint("GameApp", "Entrance")) == nullptr) {
        failure = "Main logic entry method 'Entrance' missing.";
    }
    // The game's part of the host (its forms, its tables checked) is set up by the module itself.
    const Platform::CodeEntryPoint* prepare = failure.empty() ? m_MainLogicAssembly->FindEntryPoint("GameApp", "PrepareGame") : nullptr;
    // PrepareGame is optional: a module without it goes straight to Entrance, while one that
    // answers false stops the start.
    if (prepare && !prepare->Invoke({})) failure = "The game logic cannot start on this package's tables.";
    bool entered = false;
    if (failure.empty()) {
        // Set before Entrance runs, so that InvokeGame already finds the module if the game calls
        // back during the hand-over. A refusal clears it again below.
        Launcher::SetGameModule(m_MainLogicAssembly);
        // The module list is copied into the std::any, so the game gets its own list of module
        // pointers, independent of this procedure's member.
        entered = entry->Invoke({std::any(m_HotfixAssemblys)});
        if (!entered) failure = "GameApp.Entrance refused the hand-over.";
    }
    if (entered) {
        s_HandedOver = true;
        // Closes what StartingGame opened in OnEnter. The failure paths do not get here, so such a
        // start keeps counting as one that did not reach the game.
        Platform::PackageManager::Instance().GameStarted();
        return;
    }
    Launcher::SetGameModule(nullptr);
    Platform::Log::Fatal(failure);
    if (Launcher::Unattended()) {
        // Nobody to answer the box: the start ends with the error.
        Launcher::Fail();
        return;
    }
    // Rather than a loading screen that never ends: say so, and offer to load the package again.
    UILoadTip::ShowMessageBox(
        "游戏逻辑加载失败，点击确定重新加载，点击取消退出游戏\n\n<color=#FF0000>原因：" + failure + "</color>",
        MessageShowType::TwoButton, StyleEnum::Style_Retry,
        [owner] {
            // Retrying goes back to the package step, not just to module loading, so the package
            // is set up anew before its modules are loaded again.
            if (owner && owner->IsInitialized()) owner->ChangeProcedure<ProcedureInitPackage>();
        },
        [] {
            Launcher::Fail();
            Quit();
        });
}

namespace {
// Started when ProcedureStartGame is entered, around the hand-over itself; the delay leaves time
// for s_HandedOver to be set before it is read.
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
    // Stored first because the failure branch below calls Fail, which needs the callback in place.
    // The rest clears what an earlier run in the same process may have left.
    s_AfterHandOver = std::move(afterHandOver);
    s_OnFailure = std::move(onFailure);
    s_HandedOver = false;
    s_GameModule = nullptr;
    Platform::PackageManager::Instance().Reset();
    // A store SDK installed beforehand is kept; the local one only fills the gap.
    if (Platform::StoreSdk::Instance() == nullptr) Platform::StoreSdk::Install(MakeLocalStoreSdk());
    GameLogic::StartHostServices();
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
    // The callback is taken out before it runs, so it runs at most once per Start and may itself
    // set a new one without losing it. The explicit null is needed because a moved-from
    // std::function has no specified content.
    auto run = std::move(s_AfterHandOver);
    s_AfterHandOver = nullptr;
    if (run) run();
}

bool Launcher::InvokeGame(const std::string& type, const std::string& method, const std::vector<std::any>& args) {
    // A null module and an unknown entry point both end in the logged branch. A false without that
    // log line is the entry point's own answer.
    const Platform::CodeEntryPoint* entry = s_GameModule ? s_GameModule->FindEntryPoint(type, method) : nullptr;
    if (entry == nullptr) {
        Platform::Log::Error("The game module has no entry point {0}.{1}.", type, method);
        return false;
    }
    return entry->Invoke(args);
}

void Launcher::QuitApplication() {
    if (s_Quit) s_Quit();
    else Platform::FrameLoop::Instance().RequestQuit();
}

// Takes the callback out first, as RunAfterHandOver does, so a second failure in the same run
// reports nothing more.
void Launcher::Fail() {
    auto fail = std::move(s_OnFailure);
    s_OnFailure = nullptr;
    if (fail) fail();
}

}  // namespace GameMain
