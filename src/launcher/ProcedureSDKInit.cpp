/*
 * Logs the player in to the store, applies the account rules and holds the launcher until the SDK
 * steps are done. OnEnter starts a chain: the store SDK is set up, an existing account is looked
 * up or a login started, and AntiAddiction() checks the id and starts the compliance check. Its
 * success code leads through the version gate to the ad set-up. The tasks write the account id
 * into the procedure before calling AntiAddiction(), which reads it from there. Each step marks
 * itself in m_CompleteInit, and OnUpdate leaves for ProcedureInitPackage once every entry is true.
 */
#include <algorithm>
#include <exception>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "platform/sdk/PlaceholderRewardVideo.h"
#include "platform/tasks/Task.h"
#include "src/data/LocalAccount.h"
#include "src/launcher/LauncherConstant.h"
#include "src/launcher/Procedures.h"
#include "src/launcher/UILoad.h"
#include "src/runtime/CDKTool.h"

namespace GameMain {

namespace {

// Names the setting that ties the saves to one account. Under another name, existing bindings
// would no longer be found and the next account to log in would be bound instead.
constexpr const char* AccountKey = "Vorlix_Account";
constexpr const char* DefaultBlockedIds =
    "Qm4Tz8Kc2Vn6Rb1Xw9LpHg==,Zk7Rv3Nq5Wm1Tc8Yx2Bh4J==,Lp6Gd2Hs9Fk3Vb7Nm1Qr5T==,"
    "Xc5Jw8Ez1Ua4Ko7Ri3Sy6D==,Bn2Mf9Ht6Lg3Pv8Dq4Wj1C==,Gy3Nk7Ts1Ve5Ra9Hm2Zx8F==";

// Can be null when no SDK is installed; VorSDKInit() and AccountLogin() test for that before
// starting work that uses it.
Platform::IStoreSdk* Sdk() { return Platform::StoreSdk::Instance(); }

void ShowLoginButton(bool show) {
    if (auto* screen = UILoadMgr::GetActive<UILoadUpdate>(UIDefine::UILoadUpdate)) screen->UpdateLoginBtn(show);
}

std::string Setting(std::string_view key, std::string_view fallback) {
    return Platform::AppConfig::Instance().GetString(key, fallback);
}

// unionId points into the procedure, so the procedure must outlive the task. No current account is
// not an error: the login starts at once, without waiting for the button.
Platform::Task<> CheckAccount(ProcedureSDKInit* procedure, std::string* unionId) {
    std::optional<Platform::StoreAccount> account;
    try {
        account = co_await Sdk()->GetCurrentAccount();
    } catch (const std::exception& e) {
        Platform::Log::Warning(std::string("获取用户信息失败 ") + e.what());
        // The player can still log in by hand.
        ShowLoginButton(true);
        co_return;
    }
    if (account) {
        *unionId = account->UnionId;
        procedure->AntiAddiction();
    } else {
        procedure->AccountLogin();
    }
}

// A cancel is caught ahead of other exceptions, so it is logged as the player's choice and not as
// a failure. Either way the button comes back for another try.
Platform::Task<> Login(ProcedureSDKInit* procedure, std::string* unionId) {
    Platform::StoreAccount account;
    std::vector<std::string> scopes{std::string("public_profile")};
    try {
        account = co_await Sdk()->Login(std::move(scopes));
    } catch (const Platform::StoreLoginCanceled&) {
        Platform::Log::Warning("用户取消登录");
        ShowLoginButton(true);
        co_return;
    } catch (const std::exception& e) {
        Platform::Log::Warning("登录失败，出现异常：{0}", e.what());
        ShowLoginButton(true);
        co_return;
    }
    // The account's id stays out of the log.
    Platform::Log::Info("登录成功");
    *unionId = account.UnionId;
    procedure->AntiAddiction();
}

}  // namespace

std::unique_ptr<Platform::IStoreSdk> MakeLocalStoreSdk() {
    return std::make_unique<Platform::LocalStoreSdk>([] {
        Platform::SettingStore& store = Platform::SettingStore::Instance();
        // An account of a real store bound to the saves stays theirs.
        if (store.IsStarted() && store.HasSetting(AccountKey)) {
            // A bound store id is returned as it is, because a local id in its place would differ
            // from the binding and AntiAddiction() would refuse the player's own saves.
            std::string bound = store.GetString(AccountKey);
            if (!bound.empty() && !GameLogic::LocalAccount::IsLocal(bound)) return bound;
        }
        // Kept beside the saves, not only in the main file: a lost main file never makes a new
        // account that would orphan every role.
        return GameLogic::LocalAccount::DeviceAccount(store);
    });
}

std::vector<std::string> ProcedureSDKInit::Blacklist() {
    std::vector<std::string> ids;
    const std::string text = Setting("Store.BlockedIds", DefaultBlockedIds);
    size_t start = 0;
    // The loop runs once more when start equals the size, which covers an empty last piece, and
    // ends when start passes it. "A1, B2,,C3" gives A1, B2 and C3: blanks are trimmed and empty
    // pieces dropped.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string id = text.substr(start, end - start);
        // For a piece made only of spaces the search finds nothing and the whole string is erased;
        // the next line then works on an empty string, which is harmless.
        id.erase(0, id.find_first_not_of(' '));
        id.erase(id.find_last_not_of(' ') + 1);
        if (!id.empty()) ids.push_back(id);
        start = end + 1;
    }
    return ids;
}

std::string ProcedureSDKInit::GateCode() {
    std::string version = Constant::GameVersion;
    // Only the dots are dropped, so version "1.0.0" becomes "100" and, with the default prefix and
    // suffix, the code is "EMBH100V".
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    return Setting("GiftCode.GatePrefix", "EMBH") + version + Setting("GiftCode.GateSuffix", "V");
}

void ProcedureSDKInit::OnEnter() { SDKInit(); }

void ProcedureSDKInit::SDKInit() {
    m_CompleteInit.clear();
    m_Unionid.clear();
    VorSDKInit();
}

void ProcedureSDKInit::VorSDKInit() {
    // Entered as false before anything can fail, so without an SDK the start stays in this
    // procedure.
    m_CompleteInit.try_emplace(StoreFlag, false);
    if (Sdk() == nullptr) {
        Platform::Log::Error("No store SDK is installed; start-up cannot log in.");
        return;
    }
    Platform::StoreOptions options;
    options.ClientId = GameLogic::CDKTool::ClientId();
    options.ClientToken = Setting("Store.ClientToken", "Tq4LmZr9VdHx2NcWpK7sJbYe3GaFu6RnXoE1iQhD");
    options.Region = "CN";
    options.Channel = "Vorlix";
    options.Language = "zh_CN";
    options.GameVersion = Constant::GameVersion;
    options.CustomProperties = R"({"device_login_custom_key":"VorlixSDK初始化"})";
    options.AdvertisingIdPlaceholder = "000-000-0000-00000";
    Sdk()->Init(options);
    Platform::ComplianceOptions compliance;
    compliance.ShowSwitchAccount = false;
    compliance.UseAgeRange = false;
    Sdk()->Init(options, compliance);
    // Must be registered before the account check, which can lead to ComplianceStartup(), whose
    // answer arrives through this callback.
    Sdk()->RegisterComplianceCallback([this](int code, std::string message) { OnCompliance(code, std::move(message)); });
    AccountStateCheck();
}

void ProcedureSDKInit::AccountStateCheck() { Platform::Forget(CheckAccount(this, &m_Unionid), "ProcedureSDKInit.AccountStateCheck"); }

void ProcedureSDKInit::AccountLogin() {
    if (Sdk() == nullptr) return;
    // Hidden while a login is running, so it cannot be started twice; Login() shows it again after
    // a cancel or an error.
    ShowLoginButton(false);
    Platform::Forget(Login(this, &m_Unionid), "ProcedureSDKInit.AccountLogin");
}

void ProcedureSDKInit::AntiAddiction() {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    const std::vector<std::string> blocked = Blacklist();
    const bool isBlocked = std::find(blocked.begin(), blocked.end(), m_Unionid) != blocked.end();
    const std::string bound = store.IsStarted() && store.HasSetting(AccountKey) ? store.GetString(AccountKey) : std::string();
    // The device's local accounts are one player: a local id that differs (a main file from an
    // earlier account file) is bound again, not refused.
    const bool bothLocal = GameLogic::LocalAccount::IsLocal(bound) && GameLogic::LocalAccount::IsLocal(m_Unionid);
    // Saves with no binding accept any account that is not blocked, and it is bound below. Saves
    // bound to a store id refuse every other id, local ones included.
    const bool foreign = !bound.empty() && bound != m_Unionid && !bothLocal;
    // Both rules come before anything is bound or started, so a refused account leaves no trace.
    if (isBlocked || foreign || m_Unionid.empty()) {
        Platform::Log::Warning(isBlocked ? "A blocked store account tried to log in; the game ends."
                                         : "The store account is not the one this device's saves belong to; the game ends.");
        ShowLoginButton(false);
        UILoadTip::ShowMessageBox(isBlocked || m_Unionid.empty() ? "该账号无法进入游戏，游戏即将退出"
                                                                 : "本设备的存档属于另一个账号，当前账号无法进入游戏，游戏即将退出",
                                  MessageShowType::OneButton, StyleEnum::Style_QuitApp, [] { Launcher::QuitApplication(); }, {});
        return;
    }
    Sdk()->SetUserId(m_Unionid);
    Sdk()->ComplianceStartup(m_Unionid);
    ShowLoginButton(false);
    store.VorlixUnionId = m_Unionid;
    // A store binding already in place is not rewritten; only a missing one is added or a local
    // one replaced. If the settings are not started, nothing is bound this time.
    if (store.IsStarted() && (!store.HasSetting(AccountKey) || bothLocal)) store.SetString(AccountKey, m_Unionid);
}

void ProcedureSDKInit::OnCompliance(int code, std::string message) {
    namespace C = Platform::ComplianceCode;
    (void)message;
    switch (code) {
        case C::LoginSuccess: VersionGate(); break;
        case C::Exited:
        case C::SwitchAccount:
        case C::RealNameStopped:
            // The old user is cleared from the SDK before the new login, whose account then goes
            // through AntiAddiction() again.
            Sdk()->Logout();
            Sdk()->ClearUserId();
            Sdk()->ComplianceExit();
            AccountLogin();
            break;
        // Nothing is marked as done here, so the start stays where it is.
        case C::AgeLimit:
        case C::InvalidClientOrNetworkError: break;
        default: Platform::Log::Info("其他可选回调"); break;
    }
}

void ProcedureSDKInit::VersionGate() {
    if (GameLogic::CDKTool::ApiUrl().empty()) {
        // No gift-code service: nothing can turn this version away.
        GatePassed();
        return;
    }
    // The procedure is passed as a parameter and not captured. Captures live in the lambda object,
    // which is gone when VersionGate() returns, while the coroutine keeps its own copy of the
    // parameters.
    auto run = [](ProcedureSDKInit* self) -> Platform::Task<> {
        auto [success, reply] = co_await GameLogic::CDKTool::StartRequest(GateCode());
        (void)success;
        // A whole-number "error" field counts as a real answer, whatever the success flag says.
        // Two values stop the start at the update screen, with the store flag still false; any
        // other lets it go on.
        const auto error = reply.find("error");
        if (error != reply.end() && error->is_number_integer()) {
            const auto value = error->get<int64_t>();
            if (value == 100006 || value == 100009) {
                UILoadMgr::Show(UIDefine::UIUpdateTip);
                co_return;
            }
            self->GatePassed();
            co_return;
        }
        const std::string text = reply.contains("message") && reply["message"].is_string() ? reply["message"].get<std::string>()
                                                                                            : std::string("网络异常，请重试");
        Platform::Log::Warning("The start-up version check got no usable answer: {0}", text);
        // The player may try again or play on without the check.
        UILoadTip::ShowMessageBox(text + "\n点击确定重试，点击取消继续游戏", MessageShowType::TwoButton, StyleEnum::Style_Retry,
                                  [self] { self->VersionGate(); }, [self] { self->GatePassed(); }, {}, [self] { self->GatePassed(); });
    };
    Platform::Forget(run(this), "ProcedureSDKInit.VersionGate");
}

void ProcedureSDKInit::GatePassed() {
    m_CompleteInit[StoreFlag] = true;
    AdSDKInit();
}

void ProcedureSDKInit::AdSDKInit() {
    // try_emplace leaves an existing entry alone, so a second pass does not set a finished step
    // back to false.
    m_CompleteInit.try_emplace(AdFlag, false);
    // An unknown network is logged and plays no videos; the start goes on either way.
    Platform::InstallRewardVideoNetworkFromSettings();
    m_CompleteInit[AdFlag] = true;
}

void ProcedureSDKInit::OnUpdate(float, float) {
    // An empty map means that no step has been entered yet; without this test the loop would find
    // nothing unfinished and move on at once.
    if (m_CompleteInit.empty()) return;
    for (const auto& [name, done] : m_CompleteInit) {
        if (!done) return;
    }
    ChangeState<ProcedureInitPackage>();
}

}  // namespace GameMain
