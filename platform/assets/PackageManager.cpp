#include "platform/assets/PackageManager.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/AppConfig.h"
#include "platform/core/Crypto.h"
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

int SecondsSetting(const char* key, int defaultSeconds) {
    const double seconds = AppConfig::Instance().GetDouble(key, defaultSeconds);
    return seconds > 0.0 ? static_cast<int>(seconds * 1000.0) : defaultSeconds * 1000;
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

}  // namespace

PackageManager& PackageManager::Instance() {
    static PackageManager* manager = new PackageManager();
    return *manager;
}

fs::path PackageManager::ShippedFolder() const { return m_Shipped.empty() ? Paths::AssetRoot() / "tables" : m_Shipped; }
fs::path PackageManager::InstalledFolder() { return Paths::DataFolder() / "package"; }
fs::path PackageManager::IncomingFolder() { return Paths::DataFolder() / "package.new"; }
fs::path PackageManager::CurrentFolder() const { return m_Initialized ? m_CurrentFolder : ShippedFolder(); }

std::string PackageManager::ServerUrl() {
    std::string server = AppConfig::Instance().GetString("Package.Server");
    while (!server.empty() && server.back() == '/') server.pop_back();
    if (server.empty()) return {};
    if (!IsSecureOrLocalUrl(server) || server.find_first_of(" \r\n\t?#") != std::string::npos) {
        Log::Error("Package.Server '{0}' is not an https address (plain http only to 127.0.0.1); no updates are asked for.", server);
        return {};
    }
    return server;
}

std::string PackageManager::PublicKey() { return AppConfig::Instance().GetString("Package.PublicKey"); }

void PackageManager::Reset() {
    m_CurrentFolder.clear();
    m_Manifest = PackageManifest{};
    m_Initialized = false;
    m_Pending.reset();
    m_PendingBytes.clear();
    m_PendingSignature.clear();
    m_Downloader.reset();
}

PackageOperation PackageManager::Initialize() {
    const std::string key = PublicKey();
    std::string shippedError, installedError;
    std::optional<PackageManifest> shipped = VerifyPackage(ShippedFolder(), key, shippedError);
    std::optional<PackageManifest> installed;
    std::error_code ec;
    if (fs::exists(InstalledFolder(), ec)) {
        installed = VerifyPackage(InstalledFolder(), key, installedError);
        if (!installed) Log::Error("The installed package is not used: {0}", installedError);
    }
    if (installed && (!shipped || ComparePackageVersions(installed->Version, shipped->Version) >= 0)) {
        m_CurrentFolder = InstalledFolder();
        m_Manifest = std::move(*installed);
    } else if (shipped) {
        if (installed) Log::Info("The shipped package {0} is newer than the installed {1}.", shipped->Version, installed->Version);
        m_CurrentFolder = ShippedFolder();
        m_Manifest = std::move(*shipped);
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
    for (const PackageFile& file : d.m_Manifest.Files) {
        // Absent or differing files are fetched, so a damaged one is repaired too.
        const PackageFile* known = m_Manifest.Find(file.Path);
        const bool have = known && known->Sha256 == file.Sha256 && known->Size == file.Size && PackageFileMatches(d.m_Current, file);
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
    // Everything the downloads did not bring comes from the package in play.
    for (const PackageFile& file : d.m_Manifest.Files) {
        const fs::path target = incoming / file.Path;
        if (PackageFileMatches(incoming, file)) continue;
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(d.m_Current / file.Path, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy '" + file.Path + "': " + ec.message();
            return false;
        }
    }
    try {
        SafeFile::WriteOptions options;
        SafeFile::Write(incoming / PackageManifest::ManifestName, d.m_ManifestBytes, options);
        SafeFile::Write(incoming / PackageManifest::SignatureName, d.m_Signature, options);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    std::optional<PackageManifest> verified = VerifyPackage(incoming, PublicKey(), error);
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
    const fs::path incoming = PackageManager::IncomingFolder();
    RemoveAll(incoming);
    std::error_code ec;
    fs::create_directories(incoming, ec);
    if (ec) {
        Fail(PackageManifest::ManifestName, PackageFailure::Refused, "cannot make " + incoming.string() + ": " + ec.message());
        co_return;
    }
    const int stallMs = SecondsSetting("Package.StallTimeoutSeconds", 30);
    for (const PackageFile& file : m_Files) {
        const fs::path target = incoming / file.Path;
        fs::create_directories(target.parent_path(), ec);
        const uint64_t before = m_CurrentBytes;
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
            RemoveAll(incoming);
            Fail(file.Path, FailureOf(response), response.Error.empty() ? "the download failed" : response.Error);
            co_return;
        }
        if (response.TooLarge || !PackageFileMatches(incoming, file)) {
            RemoveAll(incoming);
            Fail(file.Path, PackageFailure::Refused, "the file does not match its size and SHA-256 in the manifest");
            co_return;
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
