// The package road of the launcher: pick and verify the package in play; with a patch server, ask
// for its version and manifest, count what is missing, download it with bar and speed and install
// it; every failure asks the player (retry, play on, or quit).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/assets/PackageManager.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/StringId.h"
#include "platform/tasks/Task.h"
#include "src/launcher/Procedures.h"
#include "src/launcher/TextMode.h"
#include "src/launcher/UILoad.h"

namespace GameMain {

namespace {

using Platform::PackageFailure;
using Platform::PackageManager;

void Show(const std::string& text) { UILoadMgr::Show(UIDefine::UILoadUpdate, text); }

void Quit() { Launcher::QuitApplication(); }

// The safe choice of an unattended run at an update box: play what is installed.
std::function<void()> PlayInstalled(Platform::ProcedureManager* owner, std::weak_ptr<char> visit = {}) {
    // A default weak_ptr is already expired, so whether a visit was given has to be read here.
    // Inside the lambda, a visit that has since ended would look the same as none. With no visit
    // the action always changes procedure; with one it acts only while that visit lasts.
    const bool guarded = !visit.expired();
    return [owner, visit, guarded] {
        if (!guarded || !visit.expired()) owner->ChangeProcedure<ProcedureInitResources>();
    };
}

int TimeoutSeconds(const char* key, int defaultSeconds) {
    const int64_t seconds = Platform::AppConfig::Instance().GetInt(key, defaultSeconds);
    // Only 1 to 3600 seconds is accepted, so a setting of 0 or 7200 falls back to the default. The
    // range is tested on the 64-bit value, before the cast, so a huge number cannot wrap into a
    // valid one.
    return seconds > 0 && seconds <= 3600 ? static_cast<int>(seconds) : defaultSeconds;
}

std::string Reason(const std::string& head, const std::string& reason) {
    return head + " \n \n <color=#FF0000>原因" + reason + "</color>";
}

// The steady clock does not jump when the device's time is changed. Its zero point means nothing
// by itself, so only differences between two calls are useful.
double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The loaded package's version on the loading screen.
void ShowPackageVersion() {
    const std::string version = PackageManager::Instance().CurrentVersion();
    if (version.empty()) return;
    SetPackageVersion(version);
    // The screen may not be up, in which case only the version set above takes effect.
    if (auto* screen = UILoadMgr::GetActive<UILoadUpdate>(UIDefine::UILoadUpdate)) screen->RefreshVersion();
}

void MoveBar(int percent) { Platform::EventBus::Instance().Send(Platform::StringId::Get(LoadUpdateEvent), percent); }

}  // namespace

// Counts below 1024 stay whole bytes ("1023 B"); larger ones are divided by 1024 until they fit a
// unit, so 1536 gives "1.50 KB" and 1048576 gives "1.00 MB".
std::string FormatByteSize(uint64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " B";
    static constexpr const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    // The limit of 3 keeps the index inside the four units. Beyond TB the number simply grows:
    // 2048 TB prints as "2048.00 TB".
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %s", value, units[unit]);
    return text;
}

// Retry is the procedure that the confirm button enters, so each caller picks how far back to go:
// the version and manifest steps name themselves, the download step names the downloader step.
// Cancel plays the installed package instead of quitting. All the actions hold the owner and a
// weak visit, not this, and do nothing if the box outlives the visit it was opened in.
template <class Retry>
void PackageProcedureBase::ShowRefusal(const std::string& reason) {
    Platform::Log::Error("Update refused: {0}", reason);
    Platform::ProcedureManager* owner = Owner();
    std::weak_ptr<char> visit = m_Visit;
    UILoadTip::ShowMessageBox(
        Reason("更新包校验失败，已保留当前版本。点击确认重试，点击取消使用当前版本进入游戏", reason), MessageShowType::TwoButton,
        StyleEnum::Style_Retry,
        [owner, visit] {
            if (!visit.expired()) owner->ChangeProcedure<Retry>();
        },
        [owner, visit] {
            if (!visit.expired()) owner->ChangeProcedure<ProcedureInitResources>();
        },
        {}, PlayInstalled(owner, visit));
}

// ---- package init ----

void ProcedureInitPackage::OnEnter() { InitPackage(); }

// The 0.1 s wait runs on the procedure's own updates (real time), then the package is picked.
void ProcedureInitPackage::InitPackage() {
    m_Wait = 0.1f;
    m_Waiting = true;
}

// Counts down in real time and then runs once. With updates 0.04 s apart, m_Wait goes 0.06, 0.02,
// -0.02, so the third update does the work.
void ProcedureInitPackage::OnUpdate(float, float real) {
    if (!m_Waiting) return;
    m_Wait -= real;
    if (m_Wait > 0.0f) return;
    // Cleared before the work, or every later update would initialize again while a failure box is
    // open. Retry() sets it again through InitPackage().
    m_Waiting = false;
    std::string failure;
    try {
        PackageManager& manager = PackageManager::Instance();
        // A manager that is already initialized is left as it is, and the step counts as a
        // success.
        if (!manager.IsInitialized()) {
            const Platform::PackageOperation op = manager.Initialize();
            // The failure text is also the flag tested below, so a failed operation with an empty
            // error must get some text or it would pass as a success.
            if (!op.Succeeded()) failure = op.Error.empty() ? std::string("unknown") : op.Error;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) OnInitSuccess();
    else OnInitPackageFailed(failure);
}

// The notice is taken in an unattended run too, but no box is opened there, since nobody could
// close it. The box gets the same go-on action for its button and for the unattended slot, and
// that action checks the visit because the box may stay open for long.
void ProcedureInitPackage::OnInitSuccess() {
    ShowPackageVersion();
    // A package that was not played says why, once (logged; to a player also in a box), and the
    // start goes on when the box is closed.
    if (const std::string notice = PackageManager::Instance().TakeNotice(); !notice.empty() && !Launcher::Unattended()) {
        const std::string version = PackageManager::Instance().CurrentVersion();
        std::weak_ptr<char> visit = BeginVisit();
        auto goOn = [this, visit] {
            if (!visit.expired()) ChooseRoad();
        };
        UILoadTip::ShowMessageBox(Reason("已安装的更新包未被使用，本次使用版本 " + version + " 进入游戏", notice), MessageShowType::OneButton,
                                  StyleEnum::Style_Default, goOn, {}, {}, goOn);
        return;
    }
    ChooseRoad();
}

void ProcedureInitPackage::ChooseRoad() {
    if (PackageManager::ServerUrl().empty()) {
        // The server address can come back empty although the setting has a value, so the line
        // saying that it is not set is logged only when the setting itself is empty.
        if (Platform::AppConfig::Instance().GetString("Package.Server").empty()) {
            Platform::Log::Info("Package.Server is not set: no update is asked for, the installed package plays.");
        }
        Platform::Log::Info("Package resource mode detected.");
        ChangeState<ProcedureInitResources>();
        return;
    }
    UILoadMgr::Show(UIDefine::UILoadUpdate);
    Platform::Log::Info("Updatable resource mode detected.");
    ChangeState<ProcedureUpdateVersion>();
}

// Without an initialized package there is nothing to play, so unlike the later failure boxes this
// one offers no way into the game: the choice is retry or quit. An unattended run reports the
// failure and quits, as retrying would need a player.
void ProcedureInitPackage::OnInitPackageFailed(const std::string& message) {
    UILoadMgr::Show(UIDefine::UILoadUpdate);
    Platform::Log::Error(message);
    Show("资源初始化失败！");
    if (Launcher::Unattended()) {
        Launcher::Fail();
        Quit();
        return;
    }
    UILoadTip::ShowMessageBox(Reason("资源初始化失败！点击确认重试", message), MessageShowType::TwoButton, StyleEnum::Style_Retry,
                              [this] { Retry(); }, [] { Quit(); });
}

// Stays in this procedure and goes through the same short wait, so the next attempt again runs
// from OnUpdate and not from inside the button's callback.
void ProcedureInitPackage::Retry() {
    Show("重新初始化资源中...");
    InitPackage();
}

// ---- version ----

std::string& ProcedureUpdateVersion::FoundVersion() {
    // Hands the version from this procedure to ProcedureUpdateManifest, which reads it when it
    // asks for the manifest. The string is allocated once and never freed, so it stays valid even
    // while other statics are destroyed at exit.
    static std::string* version = new std::string();
    return *version;
}

void ProcedureUpdateVersion::OnEnter() {
    Show("更新静态版本文件...");
    Show(LoadText::Instance().Label_RequestVersionIng);
    GetStaticVersion();
}

void ProcedureUpdateVersion::GetStaticVersion() {
    Platform::Forget(GetStaticVersionTask(BeginVisit()), "ProcedureUpdateVersion.GetStaticVersion");
}

// The procedure can be left while this task is suspended, so the visit is checked after each
// co_await, before any member is used or the state is changed. The weak pointer is taken by value,
// so the coroutine keeps its own copy across the waits.
Platform::Task<void> ProcedureUpdateVersion::GetStaticVersionTask(std::weak_ptr<char> visit) {
    co_await Platform::Delay(500);
    if (visit.expired()) co_return;
    const Platform::PackageOperation op =
        co_await PackageManager::Instance().RequestPackageVersion(TimeoutSeconds("Package.VersionTimeoutSeconds", 60));
    if (visit.expired()) co_return;
    // Must come before the plain success case, or a package that already failed to start here
    // would be fetched and installed again.
    if (op.Succeeded() && PackageManager::Instance().IsSetAside(op.Version)) {
        Platform::Log::Warning("The server offers {0}, which did not start here and was set aside; the package in play stays.", op.Version);
        ChangeState<ProcedureInitResources>();
    } else if (op.Succeeded()) {
        // Stored before the change of state, since the manifest step works from this value.
        FoundVersion() = op.Version;
        ChangeState<ProcedureUpdateManifest>();
    } else if (op.Failure == PackageFailure::NoNetwork) {
        OnNoNetwork();
    } else if (op.Failure == PackageFailure::Refused) {
        ShowRefusal<ProcedureUpdateVersion>(op.Error);
    } else {
        OnGetStaticVersionError(op.Error);
    }
}

// Confirm repeats the request inside this procedure, while cancel goes into the game with the
// installed package. This differs from the general error box, where cancel quits.
void ProcedureUpdateVersion::OnNoNetwork() {
    Platform::Log::Warning("The device is not connected to the network");
    const std::string& text = LoadText::Instance().Label_Net_UnReachable;
    Show(text);
    Platform::ProcedureManager* owner = Owner();
    UILoadTip::ShowMessageBox(
        text, MessageShowType::TwoButton, StyleEnum::Style_Retry, [this] { GetStaticVersion(); },
        [owner] { owner->ChangeProcedure<ProcedureInitResources>(); }, {}, PlayInstalled(owner));
}

// Confirm enters the procedure afresh, so OnEnter runs again with its texts and a new visit.
// Cancel quits; only an unattended run goes on with the installed package from here.
void ProcedureUpdateVersion::OnGetStaticVersionError(const std::string& error) {
    Platform::Log::Error(error);
    Platform::ProcedureManager* owner = Owner();
    UILoadTip::ShowMessageBox(Reason("用户尝试更新静态版本失败！点击确认重试", error), MessageShowType::TwoButton, StyleEnum::Style_Retry,
                              [owner] { owner->ChangeProcedure<ProcedureUpdateVersion>(); }, [] { Quit(); }, {}, PlayInstalled(owner));
}

// ---- manifest ----

void ProcedureUpdateManifest::OnEnter() {
    Platform::Log::Info("更新资源清单！！！");
    Show("更新清单文件...");
    Platform::Forget(UpdateManifest(BeginVisit()), "ProcedureUpdateManifest.UpdateManifest");
}

// Needs the version that the previous procedure left in FoundVersion(). As there, the visit is
// checked after each wait.
Platform::Task<void> ProcedureUpdateManifest::UpdateManifest(std::weak_ptr<char> visit) {
    co_await Platform::Delay(500);
    if (visit.expired()) co_return;
    const Platform::PackageOperation op = co_await PackageManager::Instance().UpdatePackageManifest(
        ProcedureUpdateVersion::FoundVersion(), TimeoutSeconds("Package.ManifestTimeoutSeconds", 60));
    if (visit.expired()) co_return;
    if (op.Succeeded()) {
        // Not updatable while playing: everything is downloaded before the game starts.
        ChangeState<ProcedureCreateDownloader>();
        co_return;
    }
    // A refused manifest gets its own box, where cancel still leads into the game with the
    // installed version. For other failures, cancel quits.
    if (op.Failure == PackageFailure::Refused) {
        ShowRefusal<ProcedureUpdateManifest>(op.Error);
        co_return;
    }
    Platform::Log::Error(op.Error);
    Platform::ProcedureManager* owner = Owner();
    UILoadTip::ShowMessageBox(Reason("用户尝试更新清单失败！点击确认重试", op.Error), MessageShowType::TwoButton, StyleEnum::Style_Retry,
                              [owner] { owner->ChangeProcedure<ProcedureUpdateManifest>(); }, [] { Quit(); }, {}, PlayInstalled(owner));
}

// ---- downloader ----

std::string ProcedureCreateDownloader::SizeText(uint64_t bytes) {
    // Never shows less than 0.1, so a 20000 byte patch reads "0.1" and not "0.0"; 5767168 bytes
    // read "5.5".
    const double mb = std::max(0.1, static_cast<double>(bytes) / 1048576.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mb);
    return text;
}

void ProcedureCreateDownloader::OnEnter() {
    Platform::Log::Info("创建补丁下载器");
    Show("创建补丁下载器...");
    Platform::Forget(CreateDownloader(BeginVisit()), "ProcedureCreateDownloader.CreateDownloader");
}

Platform::Task<void> ProcedureCreateDownloader::CreateDownloader(std::weak_ptr<char> visit) {
    co_await Platform::Delay(500);
    if (visit.expired()) co_return;
    // The manager keeps the downloader; ProcedureDownloadFile fetches the same one through
    // CurrentDownloader(), so nothing is passed along by hand.
    Platform::PackageDownloader& downloader = PackageManager::Instance().CreateResourceDownloader();
    // With nothing missing the player is not asked, and the download step is skipped altogether.
    if (downloader.TotalDownloadCount() == 0) {
        Platform::Log::Info("Not found any download files !");
        ChangeState<ProcedureDownloadOver>();
        co_return;
    }
    const int count = downloader.TotalDownloadCount();
    Platform::Log::Info("Found total {0} files that need download ！", count);
    UILoadTip::ShowMessageBox(
        Platform::Format("Found update patch files, Total count {0} Total size {1}MB", count, SizeText(downloader.TotalDownloadBytes())),
        MessageShowType::TwoButton, StyleEnum::Style_StartUpdate_Notice, [this] { StartDownFile(); }, [] { Quit(); }, {},
        PlayInstalled(Owner()));
}

void ProcedureCreateDownloader::StartDownFile() { ChangeState<ProcedureDownloadFile>(); }

// ---- download ----

void ProcedureDownloadFile::OnEnter() {
    Platform::Log::Info("开始下载更新文件！");
    Show("开始下载更新文件...");
    // The speed is measured between progress reports, so the first report needs a start: zero
    // bytes at the moment of entry.
    _lastUpdateDownloadedSize = 0;
    m_LastMeasureSeconds = RealSeconds();
    m_CurrentSpeed = 0.0f;
    // A value left over from an earlier try would hide the box of a download that ends without an
    // error report.
    m_ErrorShown = false;
    Platform::Forget(BeginDownload(BeginVisit()), "ProcedureDownloadFile.BeginDownload");
}

Platform::Task<void> ProcedureDownloadFile::BeginDownload(std::weak_ptr<char> visit) {
    Platform::PackageDownloader* downloader = PackageManager::Instance().CurrentDownloader();
    if (downloader == nullptr) {
        OnDownloadErrorCallback(Platform::PackageManifest::ManifestName, "no downloader");
        co_return;
    }
    // Both callbacks are set before the download begins, so its first report is not missed. They
    // stay on the downloader after this task ends, hence the visit check before this is touched.
    downloader->OnDownloadError = [this, visit](const std::string& file, const std::string& error) {
        if (!visit.expired()) OnDownloadErrorCallback(file, error);
    };
    downloader->OnDownloadProgress = [this, visit](int totalCount, int currentCount, uint64_t totalBytes, uint64_t currentBytes) {
        if (!visit.expired()) OnDownloadProgressCallback(totalCount, currentCount, totalBytes, currentBytes);
    };
    co_await downloader->BeginDownload();
    if (visit.expired()) co_return;
    // Success moves on. On failure, a box that the error callback has already opened is enough, so
    // a second one is added only when m_ErrorShown is still false.
    if (downloader->Status() == Platform::PackageOperationStatus::Succeed) {
        ChangeState<ProcedureDownloadOver>();
    } else if (!m_ErrorShown) {
        // A download that ends without saying why still gets its box.
        OnDownloadErrorCallback(Platform::PackageManifest::ManifestName, downloader->Error().empty() ? "the download ended unfinished" : downloader->Error());
    }
}

void ProcedureDownloadFile::OnDownloadErrorCallback(const std::string& fileName, const std::string& error) {
    // Set first, so that BeginDownload() knows about the box whichever of the two below is opened.
    m_ErrorShown = true;
    Platform::PackageDownloader* downloader = PackageManager::Instance().CurrentDownloader();
    if (downloader && downloader->Failure() == PackageFailure::Refused) {
        // Going on from here means the downloader step, not this one: what is missing is counted
        // again and a new downloader is made. The plain failure box below does the same.
        ShowRefusal<ProcedureCreateDownloader>(fileName + ": " + error);
        return;
    }
    Platform::Log::Error("Failed to download file : {0} ({1})", fileName, error);
    Platform::ProcedureManager* owner = Owner();
    UILoadTip::ShowMessageBox("Failed to download file : " + fileName, MessageShowType::TwoButton, StyleEnum::Style_Default,
                              [owner] { owner->ChangeProcedure<ProcedureCreateDownloader>(); }, [] { Quit(); }, {}, PlayInstalled(owner));
}

void ProcedureDownloadFile::OnDownloadProgressCallback(int totalCount, int currentCount, uint64_t totalBytes, uint64_t currentBytes) {
    Platform::PackageDownloader* downloader = PackageManager::Instance().CurrentDownloader();
    const uint64_t sofar = downloader ? downloader->CurrentDownloadBytes() : currentBytes;
    const double now = RealSeconds();
    const double passed = now - m_LastMeasureSeconds;
    // The counters are unsigned, so a total lower than the last one would wrap to a huge gain; it
    // counts as no gain instead.
    const uint64_t gained = sofar >= _lastUpdateDownloadedSize ? sofar - _lastUpdateDownloadedSize : 0;
    // Two reports at the same instant would divide by zero, so they give speed 0. Otherwise
    // 3145728 bytes in 2 s give 1572864 a second, shown as "1.50 MB".
    m_CurrentSpeed = passed > 0.0 ? static_cast<float>(std::floor(static_cast<double>(gained) / passed)) : 0.0f;
    _lastUpdateDownloadedSize = sofar;
    m_LastMeasureSeconds = now;
    const float progress = downloader ? downloader->Progress() : 0.0f;
    const uint64_t speed = static_cast<uint64_t>(m_CurrentSpeed);
    // The bar first: its handler writes the loading text, which the download's own line replaces.
    MoveBar(static_cast<int>(std::floor(progress * 100.0f)));
    Show(Platform::Format("正在更新，已更新{0}，总更新{1}，已更新大小{2}，总更新大小{3}，更新进度{4}，当前网速{5}/s", currentCount, totalCount,
                          FormatByteSize(currentBytes), FormatByteSize(totalBytes), progress, FormatByteSize(speed)));
    // Whole seconds left at the current speed: 10000000 bytes at 80000 a second give 125, printed
    // below as "02:05". The test avoids a division by zero and an unsigned wrap once everything
    // has arrived; both cases print "00:00".
    const uint64_t remaining = speed > 0 && totalBytes > currentBytes ? (totalBytes - currentBytes) / speed : 0;
    char time[16];
    std::snprintf(time, sizeof time, "%02llu:%02llu", static_cast<unsigned long long>(remaining / 60 % 100),
                  static_cast<unsigned long long>(remaining % 60));
    Platform::Log::Info("剩余时间 {0}({1}/s)", std::string(time), FormatByteSize(speed));
}

// ---- download over ----

void ProcedureDownloadOver::OnEnter() {
    Platform::Log::Info("下载完成!!!");
    Show("下载完成...");
    // The version is read again here, as it was last shown before the update steps ran.
    ShowPackageVersion();
}

// Moves on at the first update and not from OnEnter, so entering is finished before the next
// change.
void ProcedureDownloadOver::OnUpdate(float, float) { ChangeState<ProcedureLoadAssembly>(); }

// ---- left-overs ----

void ClearUnusedPackageFiles() {
    std::error_code ec;
    // The error_code form does not throw, and a folder that does not exist is no error: the count
    // is then 0. On failure the returned count is meaningless, so it is logged only when ec is
    // clear.
    const auto removed = std::filesystem::remove_all(PackageManager::IncomingFolder(), ec);
    if (ec) Platform::Log::Warning("Cannot remove the unfinished download: {0}", ec.message());
    else Platform::Log::Info("Removed {0} files of an unfinished download.", static_cast<uint64_t>(removed));
}

}  // namespace GameMain
