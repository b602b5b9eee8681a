#pragma once
// The game's package: the signed folder the game data is read from. Two places hold one:
//   - the shipped package, built and signed with the app (default <asset root>/tables);
//   - the installed package, <data folder>/package, which downloads replace.
// Initialize plays the installed one when it verifies and is not older than the shipped one, else
// the shipped one. The files of the package in play are read and checked once, into memory, and
// the game reads them from there (File), so a file changed on disk later is never used.
// The data folder's <data>/package.state remembers the highest installed version that started the
// game there and the installed version being started: an installed package older than the highest
// is refused, and one whose last start never reached the game is set aside (<data>/package.aside)
// and not taken again; either way the shipped one plays, with a line (Notice).
// The host road asks the patch server (the setting "Package.Server", https; plain http only to a
// loopback address) for
//   <server>/version               the newest version, as text
//   <server>/<version>/manifest.json, manifest.sig, and each listed file by its path
// and never takes a version older than the one in play. A download fills <data>/package.new with
// the new version's files (those the package in play already holds with the right hash are copied,
// the absent or differing ones downloaded; files an earlier try brought and that check are kept),
// and once every file verifies one rename makes it the installed package; until then, and after
// any refusal, the package in play stays.
// Settings: "Package.PublicKey" (hex Ed25519 key that signs every package), "Package.Server",
// "Package.VersionTimeoutSeconds" and "Package.ManifestTimeoutSeconds" (60), and
// "Package.StallTimeoutSeconds" (30: a download that receives nothing that long fails; at most an
// hour).
// Main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Package.h"
#include "platform/tasks/Task.h"

namespace Platform {

enum class PackageOperationStatus { None, Processing, Succeed, Failed };

// Why an operation failed: no connection at all, a time-out, a reply that is not what was asked
// for (an HTTP error, HTML, a cut reply), or a package refused (bad signature, hash, size, an older
// version).
enum class PackageFailure { None, NoNetwork, TimedOut, BadReply, Refused };

struct PackageOperation {
    PackageOperationStatus Status = PackageOperationStatus::None;
    PackageFailure Failure = PackageFailure::None;
    std::string Error;
    std::string Version;  // the version found (version requests)
    bool Succeeded() const { return Status == PackageOperationStatus::Succeed; }
};

class PackageDownloader {
public:
    using ErrorCallback = std::function<void(const std::string& fileName, const std::string& error)>;
    using ProgressCallback = std::function<void(int totalCount, int currentCount, uint64_t totalBytes, uint64_t currentBytes)>;

    int TotalDownloadCount() const { return static_cast<int>(m_Files.size()); }
    uint64_t TotalDownloadBytes() const { return m_TotalBytes; }
    int CurrentDownloadCount() const { return m_CurrentCount; }
    uint64_t CurrentDownloadBytes() const { return m_CurrentBytes; }
    float Progress() const;
    PackageOperationStatus Status() const { return m_Status; }
    const std::string& Error() const { return m_Error; }
    PackageFailure Failure() const { return m_Failure; }

    ErrorCallback OnDownloadError;
    ProgressCallback OnDownloadProgress;

    // Downloads what is missing, then installs the new package (see the header). Completes with the
    // status; a failure has called OnDownloadError first.
    Task<void> BeginDownload();

private:
    friend class PackageManager;
    void Fail(const std::string& file, PackageFailure failure, std::string error);

    PackageManifest m_Manifest;
    std::string m_ManifestBytes, m_Signature, m_Server;
    std::filesystem::path m_Current;  // the folder in play when the downloader was made
    std::vector<PackageFile> m_Files;  // to download
    uint64_t m_TotalBytes = 0, m_CurrentBytes = 0;
    int m_CurrentCount = 0;
    std::chrono::steady_clock::time_point m_LastProgress{};
    PackageOperationStatus m_Status = PackageOperationStatus::None;
    PackageFailure m_Failure = PackageFailure::None;
    std::string m_Error;
};

class PackageManager {
public:
    static constexpr const char* VersionFile = "version";
    static PackageManager& Instance();

    // The shipped package's folder (default <asset root>/tables) and the data folder's places.
    std::filesystem::path ShippedFolder() const;
    void SetShippedFolder(std::filesystem::path folder) { m_Shipped = std::move(folder); }
    static std::filesystem::path InstalledFolder();
    static std::filesystem::path IncomingFolder();
    static std::filesystem::path AsideFolder();
    static std::filesystem::path StateFile();

    // The patch server's address from "Package.Server" (no trailing "/"); empty when none is set
    // or it is not https (nor http to a loopback address), the latter logged.
    static std::string ServerUrl();
    static std::string PublicKey();

    // Picks and verifies the package in play (see the header); a failure leaves nothing in play.
    PackageOperation Initialize();
    bool IsInitialized() const { return m_Initialized; }
    // The folder and manifest in play; before Initialize the shipped folder and an empty manifest.
    std::filesystem::path CurrentFolder() const;
    const PackageManifest& CurrentManifest() const { return m_Manifest; }
    std::string CurrentVersion() const { return m_Manifest.Version; }
    // The checked bytes of a file of the package in play; nullopt when it lists no such file (or
    // before Initialize).
    std::optional<std::string_view> File(std::string_view path) const;
    // A code module's checked bytes in their sealed memory; nullptr when the package holds no such
    // module (or before Initialize).
    SealedBytes* SealedFile(std::string_view path);
    // Lets go of a file's bytes once they are used for good (a loaded code module).
    void ReleaseFile(std::string_view path);
    // What Initialize had to say about a package it did not play (set aside, or older than one
    // already played here), once; empty when nothing.
    std::string TakeNotice();
    // Whether the version was set aside here because it did not start.
    bool IsSetAside(std::string_view version) const;

    // Around the start of the game from the package in play: StartingGame before its code loads,
    // GameStarted once the game runs. A start that never gets there sets the installed package
    // aside at the next Initialize.
    void StartingGame();
    void GameStarted();

    // The version the patch server offers (a valid version, not older than the one in play).
    Task<PackageOperation> RequestPackageVersion(int timeoutSeconds);
    // Fetches and verifies the manifest of that version and keeps it for the downloader.
    Task<PackageOperation> UpdatePackageManifest(std::string version, int timeoutSeconds);
    // What the kept manifest needs beyond the package in play; becomes the current downloader. With
    // nothing to download and a newer manifest, the new package is installed at once.
    PackageDownloader& CreateResourceDownloader();
    PackageDownloader* CurrentDownloader() { return m_Downloader.get(); }

    // Forgets everything (tests, and the start of a new chain).
    void Reset();

private:
    friend class PackageDownloader;
    // The data folder's memory of its packages (package.state).
    struct State {
        std::string Highest;   // the highest installed version that started the game here
        std::string Starting;  // the installed version being started, until it runs
        std::string SetAside;  // the last version set aside because it did not start
    };
    static State ReadState();
    static void WriteState(const State& state);
    bool Install(PackageDownloader& downloader, std::string& error);
    bool PlaysInstalled() const { return m_Initialized && m_CurrentFolder == InstalledFolder(); }

    std::filesystem::path m_Shipped;
    std::filesystem::path m_CurrentFolder;
    PackageManifest m_Manifest;
    PackageContents m_Contents;
    State m_State;
    std::string m_Notice;
    bool m_Initialized = false;
    // The verified manifest of the version to install.
    std::optional<PackageManifest> m_Pending;
    std::string m_PendingBytes, m_PendingSignature;
    std::unique_ptr<PackageDownloader> m_Downloader;
};

}  // namespace Platform
