#pragma once
// The launcher's chain of procedures, from app start to the hand-over to the game logic:
// Launch (language, sound) -> Splash (texts, loading screen) -> SDKInit (store login) ->
// InitPackage -> InitResources -> Preload -> LoadAssembly -> StartGame, which hands over to
// GameApp.Entrance with the loaded game modules. The machine is named "Launcher"; the game
// destroys it at the hand-over.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/CodeModule.h"
#include "platform/framework/Procedure.h"
#include "platform/sdk/StoreSdk.h"
#include "platform/tasks/Task.h"

namespace GameMain {

// The launcher event that moves the loading bar (int: the target percentage).
constexpr const char* LoadUpdateEvent = "UIBase.UILoadUpdate";

class ProcedureBase : public Platform::ProcedureBase {
public:
    virtual bool UseNativeDialog() const = 0;
};

class ProcedureLaunch : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    static void InitLanguageSettings();
    static void InitSoundSettings();

protected:
    void OnEnter() override;
    void OnUpdate(float, float) override;
};

class ProcedureSplash : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnUpdate(float, float) override;
};

// The store start-up: the store SDK, the login, the account rules (the saves belong to the first
// account that logs in; blocked accounts never play), the compliance check, the start-up version
// gate and the ad SDK. Goes on once every flag of m_CompleteInit is true.
class ProcedureSDKInit : public ProcedureBase {
public:
    static constexpr const char* StoreFlag = "VorlixSDK";
    static constexpr const char* AdFlag = "AdSDK";

    bool UseNativeDialog() const override { return true; }
    void SDKInit();
    void VorSDKInit();
    void AccountStateCheck();
    // Logs in (again, after a failed login, from the loading screen's login button).
    void AccountLogin();
    void AntiAddiction();
    void OnCompliance(int code, std::string message);
    void AdSDKInit();

    const std::map<std::string, bool>& CompleteInit() const { return m_CompleteInit; }
    // The settings "Store.BlockedIds" (comma-separated), the six blocked ids by default.
    static std::vector<std::string> Blacklist();
    // The start-up gate's gift code: the prefix, the game version without dots, the suffix.
    static std::string GateCode();

protected:
    void OnEnter() override;
    void OnUpdate(float, float) override;

private:
    void VersionGate();
    void GatePassed();
    std::map<std::string, bool> m_CompleteInit;
    std::string m_Unionid;
};

// Work that completes later (waits, downloads) holds a weak token of the procedure's current entry
// and does nothing once the procedure has been left or destroyed.
class PackageProcedureBase : public ProcedureBase {
protected:
    std::weak_ptr<char> BeginVisit() {
        m_Visit = std::make_shared<char>();
        return m_Visit;
    }
    void OnLeave(bool) override { m_Visit.reset(); }
    // A box for a refused package or file: OK asks again (re-enters `retry`), Cancel plays on what is
    // installed.
    template <class Retry>
    void ShowRefusal(const std::string& reason);

private:
    std::shared_ptr<char> m_Visit;
};

class ProcedureInitPackage : public PackageProcedureBase {
public:
    bool UseNativeDialog() const override { return m_UseNativeDialog; }
    void InitPackage();
    void Retry();

protected:
    void OnEnter() override;
    void OnUpdate(float, float real) override;

private:
    void OnInitSuccess();
    // By the play mode: offline without a patch server, else the version request.
    void ChooseRoad();
    void OnInitPackageFailed(const std::string& message);
    bool m_UseNativeDialog = false;
    float m_Wait = 0.0f;
    bool m_Waiting = false;
};

class ProcedureUpdateVersion : public PackageProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }
    void GetStaticVersion();
    // The version the patch server offered, for the manifest step.
    static std::string& FoundVersion();

protected:
    void OnEnter() override;

private:
    Platform::Task<void> GetStaticVersionTask(std::weak_ptr<char> visit);
    void OnGetStaticVersionError(const std::string& error);
    void OnNoNetwork();
};

class ProcedureUpdateManifest : public PackageProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }

protected:
    void OnEnter() override;

private:
    Platform::Task<void> UpdateManifest(std::weak_ptr<char> visit);
};

class ProcedureCreateDownloader : public PackageProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }
    // The size in MB of the announcement: at least 0.1, one decimal.
    static std::string SizeText(uint64_t bytes);

protected:
    void OnEnter() override;

private:
    Platform::Task<void> CreateDownloader(std::weak_ptr<char> visit);
    void StartDownFile();
};

class ProcedureDownloadFile : public PackageProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }
    // Bytes per second over the real time since the previous measurement (0 when none passed).
    float CurrentSpeed() const { return m_CurrentSpeed; }
    void OnDownloadErrorCallback(const std::string& fileName, const std::string& error);
    void OnDownloadProgressCallback(int totalCount, int currentCount, uint64_t totalBytes, uint64_t currentBytes);

protected:
    void OnEnter() override;

private:
    Platform::Task<void> BeginDownload(std::weak_ptr<char> visit);
    uint64_t _lastUpdateDownloadedSize = 0;
    double m_LastMeasureSeconds = -1.0;
    float m_CurrentSpeed = 0.0f;
    bool m_ErrorShown = false;
};

class ProcedureDownloadOver : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }

protected:
    void OnEnter() override;
    void OnUpdate(float, float) override;
};

class ProcedureInitResources : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter() override;
    void OnUpdate(float, float) override;

private:
    void OnInitResourcesComplete();
    bool m_InitResourcesComplete = false;
};

class ProcedurePreload : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter() override;
    void OnUpdate(float, float) override;

private:
    // Nothing in the shipped build carries a preload tag: the map stays empty.
    std::map<std::string, bool> _loadedFlag;
};

class ProcedureLoadAssembly : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    // The code-loading settings of this build. Enabled, each listed module is loaded from the package
    // in play, only when it matches the package's signed manifest; disabled (a process that links
    // the game in, such as a test), the modules are found among those already in the process.
    struct Settings {
        bool Enable = true;
        std::vector<std::string> HotUpdateAssemblies = {"GameLogic.so"};
        std::vector<std::string> AOTMetaAssemblies;
        std::string MainLogicAssemblyName = "GameLogic.so";
    };
    static Settings& CodeSettings();
    static constexpr const char* ModuleExtension = ".so";

    Platform::CodeModuleList HotfixAssemblies() const { return m_HotfixAssemblys; }
    const Platform::CodeModule* GetMainLogicAssembly();

protected:
    void OnEnter() override;
    void OnUpdate(float, float) override;

private:
    void LoadMetadataForAOTAssembly();
    void LoadAssetSuccess(const std::string& fileName);
    void AllAssemblyLoadComplete();
    bool m_LoadAssemblyComplete = false;
    bool m_LoadMetadataAssemblyComplete = false;
    bool m_LoadAssemblyWait = false;
    int m_LoadAssetCount = 0;
    int m_FailureAssetCount = 0;
    std::string m_LoadFailure;  // why a module did not load (the first one)
    const Platform::CodeModule* m_MainLogicAssembly = nullptr;
    Platform::CodeModuleList m_HotfixAssemblys;
};

class ProcedureStartGame : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }

protected:
    void OnEnter() override;
};

// This build's store: the device's own account (the one its saves belong to, or a new one).
std::unique_ptr<Platform::IStoreSdk> MakeLocalStoreSdk();
// The store SDK procedure while it is the launcher's current one, else null.
ProcedureSDKInit* CurrentSDKInit();
// Removes what an interrupted download left in the data folder.
void ClearUnusedPackageFiles();
// Byte counts as shown while downloading ("512 B", "1.50 KB", "20.00 MB").
std::string FormatByteSize(uint64_t bytes);

class Launcher {
public:
    static constexpr const char* MachineName = "Launcher";
    // Starts the chain (once the engine runs). `afterHandOver` runs once the game has taken over and
    // the launcher's screens are gone (so nothing scripted clicks on the loading screen); `onFailure`
    // when the game cannot start (logged).
    static bool Start(std::function<void()> afterHandOver, std::function<void()> onFailure);
    static void RunAfterHandOver();
    // The game module handed over to (null before the hand-over).
    static const Platform::CodeModule* GameModule() { return s_GameModule; }
    static void SetGameModule(const Platform::CodeModule* module) { s_GameModule = module; }
    // Runs an entry point of the game module; false (logged) when there is no module or no such
    // entry point, else what the entry point answers.
    static bool InvokeGame(const std::string& type, const std::string& method, const std::vector<std::any>& args = {});
    static void Fail();
    // Ends the application (tests replace it).
    static void QuitApplication();
    static void SetQuitHandler(std::function<void()> quit) { s_Quit = std::move(quit); }
    // Scripted runs (a harness battle, the autopilot) have nobody to answer a box: each launcher
    // box takes its safe choice (UILoadTip::ShowMessageBox), and a package that cannot be played
    // ends the start instead.
    static void SetUnattended(bool unattended) { s_Unattended = unattended; }
    static bool Unattended() { return s_Unattended; }

private:
    static inline std::function<void()> s_AfterHandOver;
    static inline std::function<void()> s_OnFailure;
    static inline std::function<void()> s_Quit;
    static inline bool s_Unattended = false;
    static inline const Platform::CodeModule* s_GameModule = nullptr;
};

}  // namespace GameMain
