#include "platform/assets/PackageManager.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/AppConfig.h"
#include "platform/core/Crypto.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SafeFile.h"
#include "platform/engine/http/Http.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Signatures are small; anything larger is not what was asked for.
constexpr size_t MaxSignatureReply = 64;

// Each path part percent-encoded, the slashes kept.
std::string EncodePath(std::string_view path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

PackageFailure FailureOf(const HttpResponse& response) {
    if (response.CouldNotConnect) return PackageFailure::NoNetwork;
    if (response.TimedOut) return PackageFailure::TimedOut;
    return PackageFailure::BadReply;
}

// Milliseconds of a time-out setting, kept within an hour before any conversion (a larger value
// would not fit the milliseconds).
int SecondsSetting(const char* key, int defaultSeconds) {
    constexpr double MaxSeconds = 3600.0;
    double seconds = AppConfig::Instance().GetDouble(key, defaultSeconds);
    if (!(seconds > 0.0)) return defaultSeconds * 1000;
    if (seconds > MaxSeconds) {
        Log::Warning("{0} = {1} is above {2} s; {2} s is used.", key, seconds, MaxSeconds);
        seconds = MaxSeconds;
    }
    return static_cast<int>(seconds * 1000.0);
}

PackageOperation Failed(PackageFailure failure, std::string error) {
    PackageOperation op;
    op.Status = PackageOperationStatus::Failed;
    op.Failure = failure;
    op.Error = std::move(error);
    return op;
}

void RemoveAll(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) Log::Warning("Cannot remove {0}: {1}", folder.string(), ec.message());
}

// A folder left with nothing in it goes; one that still holds files stays.
void RemoveIfEmpty(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(folder, ec)) && fs::is_empty(folder, ec) && !ec) fs::remove(folder, ec);
}

const std::string& Newer(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return ComparePackageVersions(a, b) >= 0 ? a : b;
}

}  // namespace

PackageManager& PackageManager::Instance() {
    static PackageManager* manager = new PackageManager();
    return *manager;
}

fs::path PackageManager::ShippedFolder() const { return m_Shipped.empty() ? Paths::AssetRoot() / "tables" : m_Shipped; }
fs::path PackageManager::InstalledFolder() { return Paths::DataFolder() / "package"; }
fs::path PackageManager::IncomingFolder() { return Paths::DataFolder() / "package.new"; }
fs::path PackageManager::AsideFolder() { return Paths::DataFolder() / "package.aside"; }
fs::path PackageManager::StateFile() { return Paths::DataFolder() / "package.state"; }
fs::path PackageManager::CurrentFolder() const { return m_Initialized ? m_CurrentFolder : ShippedFolder(); }

std::string PackageManager::ServerUrl() {
    std::string server = AppConfig::Instance().GetString("Package.Server");
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (server.empty()) return {};
    if (!IsSecureOrLocalUrl(server) || server.find_first_of(" \r\n\t?#") != std::string::npos) {
        Log::Error("Package.Server '{0}' is not an https address (plain http only to a loopback address); no updates are asked for.", server);
        return {};
    }
    return server;
}

std::string PackageManager::PublicKey() { return AppConfig::Instance().GetString("Package.PublicKey"); }

void PackageManager::Reset() {
    m_CurrentFolder.clear();
    m_Manifest = PackageManifest{};
    m_Contents.clear();
    m_State = State{};
    m_Notice.clear();
    m_Initialized = false;
    m_Pending.reset();
    m_PendingBytes.clear();
    m_PendingSignature.clear();
    m_Downloader.reset();
}

PackageManager::State PackageManager::ReadState() {
    State state;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(StateFile(), ec))) return state;
    std::string text;
    if (std::FILE* file = std::fopen(StateFile().c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < 65536) text.append(buffer, n);
        std::fclose(file);
    }
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        Log::Warning("{0} cannot be read; it is written anew.", StateFile().string());
        return state;
    }
    auto version = [&](const char* key) {
        auto it = root.find(key);
        return it != root.end() && it->is_string() && IsValidPackageVersion(it->get_ref<const std::string&>()) ? it->get<std::string>()
                                                                                                             : std::string();
    };
    state.Highest = version("highest");
    state.Starting = version("starting");
    state.SetAside = version("setAside");
    return state;
}

void PackageManager::WriteState(const State& state) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    if (!state.Highest.empty()) root["highest"] = state.Highest;
    if (!state.Starting.empty()) root["starting"] = state.Starting;
    if (!state.SetAside.empty()) root["setAside"] = state.SetAside;
    try {
        SafeFile::Write(StateFile(), root.dump() + "\n", SafeFile::WriteOptions{});
    } catch (const std::exception& e) {
        Log::Warning("Cannot write {0}: {1}", StateFile().string(), e.what());
    }
}

PackageOperation PackageManager::Initialize() {
    const std::string key = PublicKey();
    m_State = ReadState();
    m_Notice.clear();
    std::string shippedError, installedError;
    PackageContents shippedContents, installedContents;
    std::optional<PackageManifest> shipped = VerifyPackage(ShippedFolder(), key, shippedError, &shippedContents);
    std::optional<PackageManifest> installed;
    std::error_code ec;
    if (fs::exists(InstalledFolder(), ec)) {
        installed = VerifyPackage(InstalledFolder(), key, installedError, &installedContents);
        if (!installed) Log::Error("The installed package is not used: {0}", installedError);
    }
    const std::string shippedVersion = shipped ? shipped->Version : std::string("?");
    if (installed && installed->Version == m_State.Starting) {
        // Its last start never reached the game: the shipped package plays, and this one is kept
        // aside, not taken again.
        m_Notice = Format("The installed package {0} did not start last time; it is set aside and the shipped package {1} plays.",
                          installed->Version, shippedVersion);
        Log::Error(m_Notice);
        RemoveAll(AsideFolder());
        fs::rename(InstalledFolder(), AsideFolder(), ec);
        if (ec) Log::Warning("Cannot move {0} aside: {1}", InstalledFolder().string(), ec.message());
        m_State.SetAside = installed->Version;
        m_State.Starting.clear();
        WriteState(m_State);
        installed.reset();
    } else if (installed && !m_State.Highest.empty() && ComparePackageVersions(installed->Version, m_State.Highest) < 0) {
        m_Notice = Format("The installed package {0} is older than {1}, already played in this data folder; it is refused and the "
                          "shipped package {2} plays.",
                          installed->Version, m_State.Highest, shippedVersion);
        Log::Error(m_Notice);
        installed.reset();
    }
    if (installed && (!shipped || ComparePackageVersions(installed->Version, shipped->Version) >= 0)) {
        m_CurrentFolder = InstalledFolder();
        m_Manifest = std::move(*installed);
        m_Contents = std::move(installedContents);
    } else if (shipped) {
        if (installed) Log::Info("The shipped package {0} is newer than the installed {1}.", shipped->Version, installed->Version);
        m_CurrentFolder = ShippedFolder();
        m_Manifest = std::move(*shipped);
        m_Contents = std::move(shippedContents);
    } else {
        Log::Error("The shipped package does not verify: {0}", shippedError);
        return Failed(PackageFailure::Refused, shippedError);
    }
    m_Initialized = true;
    Log::Info("Package {0} in play from {1}.", m_Manifest.Version, m_CurrentFolder.string());
    PackageOperation op;
    op.Status = PackageOperationStatus::Succeed;
    op.Version = m_Manifest.Version;
    return op;
}

std::optional<std::string_view> PackageManager::File(std::string_view path) const {
    if (!m_Initialized) return std::nullopt;
    auto it = m_Contents.find(path);
    if (it == m_Contents.end()) return std::nullopt;
    return it->second.View();
}

SealedBytes* PackageManager::SealedFile(std::string_view path) {
    if (!m_Initialized) return nullptr;
    auto it = m_Contents.find(path);
    return it == m_Contents.end() ? nullptr : it->second.Sealed.get();
}

void PackageManager::ReleaseFile(std::string_view path) {
    auto it = m_Contents.find(path);
    if (it != m_Contents.end()) m_Contents.erase(it);
}

std::string PackageManager::TakeNotice() { return std::exchange(m_Notice, std::string()); }

bool PackageManager::IsSetAside(std::string_view version) const {
    return !m_State.SetAside.empty() && ComparePackageVersions(version, m_State.SetAside) == 0;
}

void PackageManager::StartingGame() {
    // Only an installed package can be set aside: the shipped one is all there is to fall back on.
    if (!PlaysInstalled()) return;
    m_State.Starting = m_Manifest.Version;
    WriteState(m_State);
}

void PackageManager::GameStarted() {
    if (!PlaysInstalled()) return;
    const std::string highest = Newer(m_State.Highest, m_Manifest.Version);
    if (m_State.Starting.empty() && highest == m_State.Highest) return;
    m_State.Highest = highest;
    m_State.Starting.clear();
    WriteState(m_State);
}

Task<PackageOperation> PackageManager::RequestPackageVersion(int timeoutSeconds) {
    const std::string server = ServerUrl();
    if (server.empty()) co_return Failed(PackageFailure::BadReply, "no patch server is set");
    HttpRequest request;
    request.Url = server + "/" + VersionFile;
    request.TimeoutMs = timeoutSeconds * 1000;
    const HttpResponse response = co_await HttpClient::Instance().SendAsync(std::move(request));
    if (!response.Succeeded()) co_return Failed(FailureOf(response), response.Error);
    const std::optional<std::string> offered = ReadVersionReply(response.Body);
    if (!offered) co_return Failed(PackageFailure::BadReply, "the version file holds no version");
    const std::string& version = *offered;
    if (m_Initialized && ComparePackageVersions(version, m_Manifest.Version) < 0) {
        co_return Failed(PackageFailure::Refused, "the server offers " + version + ", older than the installed " + m_Manifest.Version);
    }
    if (!m_State.Highest.empty() && ComparePackageVersions(version, m_State.Highest) < 0) {
        co_return Failed(PackageFailure::Refused,
                         "the server offers " + version + ", older than " + m_State.Highest + ", already played in this data folder");
    }
    PackageOperation op;
    op.Status = PackageOperationStatus::Succeed;
    op.Version = version;
    co_return op;
}

Task<PackageOperation> PackageManager::UpdatePackageManifest(std::string version, int timeoutSeconds) {
    m_Pending.reset();
    const std::string server = ServerUrl();
    if (server.empty()) co_return Failed(PackageFailure::BadReply, "no patch server is set");
    if (!IsValidPackageVersion(version)) co_return Failed(PackageFailure::BadReply, "'" + version + "' is not a version");
    auto fetch = [&](const char* name) {
        HttpRequest request;
        request.Url = server + "/" + version + "/" + name;
        request.TimeoutMs = timeoutSeconds * 1000;
        return HttpClient::Instance().SendAsync(std::move(request));
    };
    const HttpResponse manifest = co_await fetch(PackageManifest::ManifestName);
    if (!manifest.Succeeded()) co_return Failed(FailureOf(manifest), manifest.Error);
    const HttpResponse signature = co_await fetch(PackageManifest::SignatureName);
    if (!signature.Succeeded()) co_return Failed(FailureOf(signature), signature.Error);
    if (signature.Body.size() > MaxSignatureReply) co_return Failed(PackageFailure::Refused, "the manifest's signature does not match");
    std::string error;
    std::optional<PackageManifest> parsed = VerifySignedManifest(manifest.Body, AsBytes(signature.Body), PublicKey(), error);
    if (!parsed) co_return Failed(PackageFailure::Refused, error);
    if (parsed->Version != version) {
        co_return Failed(PackageFailure::Refused, "the manifest is of version " + parsed->Version + ", not " + version);
    }
    if (m_Initialized && ComparePackageVersions(parsed->Version, m_Manifest.Version) < 0) {
        co_return Failed(PackageFailure::Refused, "the manifest's version " + parsed->Version + " is older than the installed " + m_Manifest.Version);
    }
    m_Pending = std::move(parsed);
    m_PendingBytes = manifest.Body;
    m_PendingSignature = signature.Body;
    PackageOperation op;
    op.Status = PackageOperationStatus::Succeed;
    op.Version = version;
    co_return op;
}

PackageDownloader& PackageManager::CreateResourceDownloader() {
    if (m_Downloader && m_Downloader->Status() == PackageOperationStatus::Processing) {
        Log::Warning("A download is still running; it stays the current downloader.");
        return *m_Downloader;
    }
    m_Downloader = std::make_unique<PackageDownloader>();
    PackageDownloader& d = *m_Downloader;
    if (!m_Pending) return d;  // nothing to update to
    d.m_Manifest = *m_Pending;
    d.m_ManifestBytes = m_PendingBytes;
    d.m_Signature = m_PendingSignature;
    d.m_Server = ServerUrl() + "/" + m_Pending->Version + "/";
    d.m_Current = CurrentFolder();
    const fs::path incoming = IncomingFolder();
    std::error_code ec;
    const bool earlierTry = fs::is_directory(fs::symlink_status(incoming, ec));
    for (const PackageFile& file : d.m_Manifest.Files) {
        // Absent or differing files are fetched, so a damaged one is repaired too; what an earlier
        // try brought and still checks is kept.
        const PackageFile* known = m_Manifest.Find(file.Path);
        const bool have = (known && known->Sha256 == file.Sha256 && known->Size == file.Size && File(file.Path)) ||
                          (earlierTry && PackageFileMatches(incoming, file));
        if (!have) {
            d.m_Files.push_back(file);
            d.m_TotalBytes += file.Size;
        }
    }
    if (d.m_Files.empty() && (d.m_Manifest.Version != m_Manifest.Version || d.m_Manifest.Files.size() != m_Manifest.Files.size())) {
        std::string error;
        if (Install(d, error)) {
            d.m_Status = PackageOperationStatus::Succeed;
        } else {
            Log::Error("The package {0} cannot be installed: {1}", d.m_Manifest.Version, error);
        }
    }
    return d;
}

bool PackageManager::Install(PackageDownloader& d, std::string& error) {
    const fs::path incoming = IncomingFolder();
    const fs::path installed = InstalledFolder();
    std::error_code ec;
    // Everything the downloads did not bring comes from the package in play, as it was checked.
    SafeFile::WriteOptions options;
    for (const PackageFile& file : d.m_Manifest.Files) {
        const fs::path target = incoming / file.Path;
        if (PackageFileMatches(incoming, file)) continue;
        const std::optional<std::string_view> bytes = File(file.Path);
        if (!bytes) {
            error = "'" + file.Path + "' was neither downloaded nor in the package in play";
            return false;
        }
        fs::create_directories(target.parent_path(), ec);
        try {
            SafeFile::Write(target, *bytes, options);
        } catch (const std::exception& e) {
            error = "cannot copy '" + file.Path + "': " + e.what();
            return false;
        }
    }
    try {
        SafeFile::Write(incoming / PackageManifest::ManifestName, d.m_ManifestBytes, options);
        SafeFile::Write(incoming / PackageManifest::SignatureName, d.m_Signature, options);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    PackageContents contents;
    std::optional<PackageManifest> verified = VerifyPackage(incoming, PublicKey(), error, &contents);
    if (!verified) return false;
    // One rename makes it the installed package: an exchange with the old one, or a plain rename
    // when there was none.
    if (fs::exists(installed, ec)) {
        if (::renameat2(AT_FDCWD, incoming.c_str(), AT_FDCWD, installed.c_str(), RENAME_EXCHANGE) != 0) {
            error = "cannot put the new package in place: " + std::string(std::strerror(errno));
            return false;
        }
        RemoveAll(incoming);  // now the old package
    } else if (::rename(incoming.c_str(), installed.c_str()) != 0) {
        error = "cannot put the new package in place: " + std::string(std::strerror(errno));
        return false;
    }
    m_CurrentFolder = installed;
    m_Manifest = std::move(*verified);
    m_Contents = std::move(contents);
    m_Initialized = true;
    m_Pending.reset();
    Log::Info("Package {0} installed in {1}.", m_Manifest.Version, installed.string());
    return true;
}

float PackageDownloader::Progress() const {
    if (m_TotalBytes == 0) return m_Status == PackageOperationStatus::Succeed ? 1.0f : 0.0f;
    return static_cast<float>(static_cast<double>(m_CurrentBytes) / static_cast<double>(m_TotalBytes));
}

void PackageDownloader::Fail(const std::string& file, PackageFailure failure, std::string error) {
    m_Status = PackageOperationStatus::Failed;
    m_Failure = failure;
    m_Error = error;
    Log::Error("Download of '{0}' failed: {1}", file, error);
    if (OnDownloadError) OnDownloadError(file, error);
}

Task<void> PackageDownloader::BeginDownload() {
    m_Status = PackageOperationStatus::Processing;
    m_CurrentBytes = 0;
    m_CurrentCount = 0;
    // What an earlier try brought and checked stays: only the missing files are asked for.
    const fs::path incoming = PackageManager::IncomingFolder();
    std::error_code ec;
    fs::create_directories(incoming, ec);
    if (ec || !fs::is_directory(fs::symlink_status(incoming, ec))) {
        Fail(PackageManifest::ManifestName, PackageFailure::Refused, "cannot make " + incoming.string() + ": " + ec.message());
        co_return;
    }
    const int stallMs = SecondsSetting("Package.StallTimeoutSeconds", 30);
    for (const PackageFile& file : m_Files) {
        const fs::path target = incoming / file.Path;
        const uint64_t before = m_CurrentBytes;
        // A file that failed leaves nothing behind; the ones before it stay for the next try.
        auto failed = [&, target](PackageFailure failure, const std::string& error) {
            fs::remove(target, ec);
            RemoveIfEmpty(incoming);
            Fail(file.Path, failure, error);
        };
        if (!PackageFileMatches(incoming, file)) {
            fs::create_directories(target.parent_path(), ec);
            HttpRequest request;
            request.Url = m_Server + EncodePath(file.Path);
            request.BodyFile = target.string();
            request.BodyFileMaxBytes = std::max<uint64_t>(file.Size, 1);
            request.StallTimeoutMs = stallMs;
            request.TimeoutMs = 3600 * 1000;  // a large file takes its time; the stall time-out ends a dead one
            request.OnProgress = [this, before](uint64_t received) {
                m_CurrentBytes = before + received;
                // At most about once a frame: the callback draws and logs.
                const auto now = std::chrono::steady_clock::now();
                if (now - m_LastProgress < std::chrono::milliseconds(15)) return;
                m_LastProgress = now;
                if (OnDownloadProgress) OnDownloadProgress(TotalDownloadCount(), m_CurrentCount, m_TotalBytes, m_CurrentBytes);
            };
            const HttpResponse response = co_await HttpClient::Instance().SendAsync(std::move(request));
            if (!response.Succeeded() && !response.TooLarge) {
                failed(FailureOf(response), response.Error.empty() ? "the download failed" : response.Error);
                co_return;
            }
            if (response.TooLarge || !PackageFileMatches(incoming, file)) {
                failed(PackageFailure::Refused, "the file does not match its size and SHA-256 in the manifest");
                co_return;
            }
        }
        m_CurrentBytes = before + file.Size;
        ++m_CurrentCount;
        if (OnDownloadProgress) OnDownloadProgress(TotalDownloadCount(), m_CurrentCount, m_TotalBytes, m_CurrentBytes);
    }
    std::string error;
    if (!PackageManager::Instance().Install(*this, error)) {
        RemoveAll(incoming);
        Fail(PackageManifest::ManifestName, PackageFailure::Refused, error);
        co_return;
    }
    m_Status = PackageOperationStatus::Succeed;
}

}  // namespace Platform
