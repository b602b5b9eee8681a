/*
 * Decides whether a folder is a package: a signed JSON manifest of a version and files, each with
 * its path, size and SHA-256, and the files it lists. Verification runs from the signature over
 * the raw manifest bytes, to the parsed manifest, to the files; a failing step returns no value.
 * BuildPackage goes the other way and writes the manifest and signature that this reading accepts.
 * Code modules can be sealed ahead on a worker thread. That one state is shared behind a mutex,
 * and a copy from it is used only after its size and hash match the manifest.
 */
#include "platform/assets/Package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Hashes are later compared as plain strings, so only one spelling is admitted. Empty text passes,
// which is why the caller checks the length of 64 first.
bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Needs text that IsValidPackageVersion accepts: characters are not checked here, and a letter
// would give a meaningless number. "1.20.3" becomes {1, 20, 3}.
std::vector<uint64_t> VersionParts(std::string_view version) {
    std::vector<uint64_t> parts;
    uint64_t value = 0;
    for (char c : version) {
        if (c == '.') {
            parts.push_back(value);
            value = 0;
        } else {
            value = value * 10 + static_cast<uint64_t>(c - '0');
        }
    }
    // The last part has no dot after it, so it is added once the text ends.
    parts.push_back(value);
    return parts;
}

// Gives nullopt both for a file that cannot be read and for one above `limit`. The limit is tested
// after each block, so at most one 64 KiB block beyond it is held before the refusal.
std::optional<std::string> ReadWhole(const fs::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    // The last block is usually short: read() then fails, yet gcount() still tells how many bytes
    // arrived, and they must be kept.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > limit) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A manifest of 100,000 entries stays well below this.
constexpr size_t MaxManifestBytes = 32u * 1024u * 1024u;

}  // namespace

// Accepts one to four dot-separated runs of one to nine digits. "1..2" fails at its second dot and
// "1." at the final test, since both leave a part without digits. Nine digits a part keep
// VersionParts far from overflowing.
bool IsValidPackageVersion(std::string_view version) {
    if (version.empty()) return false;
    int parts = 1, digits = 0;
    for (char c : version) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 9) return false;
        } else {
            return false;
        }
    }
    return digits > 0 && parts <= 4;
}

int ComparePackageVersions(std::string_view a, std::string_view b) {
    std::vector<uint64_t> x = VersionParts(a), y = VersionParts(b);
    const size_t n = std::max(x.size(), y.size());
    x.resize(n, 0);
    y.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

std::optional<std::string> ReadVersionReply(std::string_view body) {
    // A version text is small; anything larger is not what was asked for.
    constexpr size_t MaxVersionReply = 64;
    // The size is judged before the spaces are trimmed, so a short version with a long tail of
    // blanks is refused too.
    if (body.size() > MaxVersionReply) return std::nullopt;
    // The cast matters: isspace is undefined for a negative char, which a byte above 0x7f can be.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!body.empty() && space(body.back())) body.remove_suffix(1);
    while (!body.empty() && space(body.front())) body.remove_prefix(1);
    if (!IsValidPackageVersion(body)) return std::nullopt;
    return std::string(body);
}

// Keeps a listed path inside the package folder once it is appended to it: no leading slash, no
// empty, "." or ".." part, no backslash, colon or control character.
bool IsSafePackagePath(std::string_view path) {
    if (path.empty() || path.size() > PackageManifest::MaxPathLength || path.front() == '/') return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and refuses. For "a" the next start is 2, past the size of
    // 1, and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':') return false;
        }
        start = end + 1;
    }
    // The manifest and its signature are the package's own.
    return path != PackageManifest::ManifestName && path != PackageManifest::SignatureName;
}

// Refuses the whole manifest at the first bad entry, with the reason in `error`; on success
// `error` is left as it was. What it returns has safe, unique paths, bounded sizes and well-formed
// hashes, and the code that opens files relies on that.
std::optional<PackageManifest> PackageManifest::Parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the manifest is not a JSON object";
        return std::nullopt;
    }
    PackageManifest manifest;
    auto version = root.find("version");
    if (version == root.end() || !version->is_string() || !IsValidPackageVersion(version->get_ref<const std::string&>())) {
        error = "the manifest has no valid version";
        return std::nullopt;
    }
    manifest.Version = version->get<std::string>();
    auto files = root.find("files");
    if (files == root.end() || !files->is_array()) {
        error = "the manifest has no file list";
        return std::nullopt;
    }
    if (files->size() > MaxFiles) {
        error = "the manifest lists more than " + std::to_string(MaxFiles) + " files";
        return std::nullopt;
    }
    std::set<std::string> paths, folders;
    for (const nlohmann::json& entry : *files) {
        if (!entry.is_object()) {
            error = "a file entry is not an object";
            return std::nullopt;
        }
        auto path = entry.find("path");
        auto size = entry.find("size");
        auto hash = entry.find("sha256");
        if (path == entry.end() || !path->is_string() || !IsSafePackagePath(path->get_ref<const std::string&>())) {
            error = "a file entry has no safe relative path";
            if (path != entry.end() && path->is_string()) error += ": '" + path->get<std::string>() + "'";
            return std::nullopt;
        }
        PackageFile file;
        file.Path = path->get<std::string>();
        // Only a non-negative JSON integer counts as unsigned, so -1, 1.5 and "10" are refused
        // before the value is read.
        if (size == entry.end() || !size->is_number_unsigned() || size->get<uint64_t>() > MaxFileSize) {
            error = "the size of '" + file.Path + "' is missing or above 1 GiB";
            return std::nullopt;
        }
        file.Size = size->get<uint64_t>();
        if (hash == entry.end() || !hash->is_string() || hash->get_ref<const std::string&>().size() != 64 ||
            !IsLowerHex(hash->get_ref<const std::string&>())) {
            error = "the SHA-256 of '" + file.Path + "' is not 64 lowercase hex digits";
            return std::nullopt;
        }
        file.Sha256 = hash->get<std::string>();
        if (!paths.insert(file.Path).second) {
            error = "'" + file.Path + "' is listed twice";
            return std::nullopt;
        }
        manifest.Files.push_back(std::move(file));
    }
    // A file and a folder of the same name cannot both be on disk.
    for (const std::string& p : paths) {
        // Collects each parent folder: "a/b/c" adds "a" and "a/b". Listing both "a" and "a/b" is
        // then refused below, because "a" is in both sets.
        for (size_t slash = p.find('/'); slash != std::string::npos; slash = p.find('/', slash + 1)) folders.insert(p.substr(0, slash));
    }
    for (const std::string& folder : folders) {
        if (paths.count(folder)) {
            error = "'" + folder + "' is listed as a file and holds files";
            return std::nullopt;
        }
    }
    return manifest;
}

// The ordered JSON type keeps the keys in the order they are added, so equal manifests give equal
// bytes. The signature covers these bytes, so any change of layout here changes it as well.
std::string PackageManifest::ToJson() const {
    nlohmann::ordered_json root;
    root["version"] = Version;
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const PackageFile& f : Files) files.push_back({{"path", f.Path}, {"size", f.Size}, {"sha256", f.Sha256}});
    root["files"] = std::move(files);
    return root.dump(1) + "\n";
}

// The pointer leads into Files and holds only while that list is neither changed nor destroyed.
const PackageFile* PackageManifest::Find(std::string_view path) const {
    for (const PackageFile& f : Files) {
        if (f.Path == path) return &f;
    }
    return nullptr;
}

uint64_t PackageManifest::TotalBytes() const {
    uint64_t total = 0;
    for (const PackageFile& f : Files) total += f.Size;
    return total;
}

// The signature is checked over the bytes as received, before any of them are parsed. Reformatting
// a manifest without changing its meaning therefore still breaks the match.
std::optional<PackageManifest> VerifySignedManifest(std::string_view manifestBytes, std::span<const uint8_t> signature,
                                                     std::string_view publicKeyHex, std::string& error) {
    ByteBuffer key;
    try {
        key = FromHex(publicKeyHex);
    } catch (const CryptoError&) {
        // A text that is not hex ends up as an empty key, so the length test below reports both
        // mistakes with one message.
        key.clear();
    }
    if (key.size() != 32) {
        error = "the setting Package.PublicKey is not a 64-digit hex Ed25519 key";
        return std::nullopt;
    }
    if (!Ed25519Verify(key, AsBytes(manifestBytes), signature)) {
        error = "the manifest's signature does not match";
        return std::nullopt;
    }
    return PackageManifest::Parse(manifestBytes, error);
}

std::optional<PackageManifest> ReadSignedManifest(const fs::path& folder, std::string_view publicKeyHex, std::string& error,
                                                  std::string* manifestBytes) {
    std::optional<std::string> manifest = ReadWhole(folder / PackageManifest::ManifestName, MaxManifestBytes);
    if (!manifest) {
        error = "no readable " + std::string(PackageManifest::ManifestName) + " in " + folder.string();
        return std::nullopt;
    }
    std::optional<std::string> signature = ReadWhole(folder / PackageManifest::SignatureName, 1024);
    if (!signature) {
        error = "no readable " + std::string(PackageManifest::SignatureName) + " in " + folder.string();
        return std::nullopt;
    }
    auto parsed = VerifySignedManifest(*manifest, AsBytes(*signature), publicKeyHex, error);
    // The caller gets the exact bytes that were verified, and only on success; otherwise its
    // string stays untouched.
    if (parsed && manifestBytes) *manifestBytes = std::move(*manifest);
    return parsed;
}

// Hashes from the descriptor's current position to the end and leaves closing it to the caller.
// `size` counts the bytes actually read, not what the file system reports; after a failure it
// holds a partial count.
std::optional<std::string> HashFileDescriptor(int fd, uint64_t& size) {
    Sha256Stream hash;
    std::vector<uint8_t> buffer(1 << 20);
    size = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            // A read interrupted by a signal has lost nothing and is simply repeated.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        hash.Update(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
        size += static_cast<uint64_t>(n);
    }
    return hash.FinishHex();
}

// Compares the size first, which spares reading a file that cannot match.
bool PackageFileMatches(const fs::path& folder, const PackageFile& file) {
    std::error_code ec;
    const fs::path path = folder / file.Path;
    if (!fs::is_regular_file(fs::status(path, ec)) || fs::file_size(path, ec) != file.Size || ec) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint64_t size = 0;
    std::optional<std::string> hash = HashFileDescriptor(fd, size);
    ::close(fd);
    // The size is tested again from the bytes read, since the file may have changed after the
    // first look.
    return hash && size == file.Size && *hash == file.Sha256;
}

// The name must have something before the ending: "libgame.so" counts, while ".so" alone and
// "libgame.so.1" do not.
bool IsCodeModulePath(std::string_view path) { return path.size() > 3 && path.substr(path.size() - 3) == ".so"; }

namespace {

// A code module sealed ahead, with the file it was copied from.
struct Prefetched {
    // Device and inode together identify the file whatever path it is reached by.
    dev_t Device = 0;
    ino_t Inode = 0;
    std::unique_ptr<SealedBytes> Sealed;
};

// Lock guards the other members. Work holds the result until the first taker moves it to Ready.
// Started is never reset, so sealing ahead runs at most once per process.
struct PrefetchState {
    std::mutex Lock;
    bool Started = false;
    std::future<std::vector<Prefetched>> Work;  // its destructor waits for the thread at exit
    std::vector<Prefetched> Ready;
};

PrefetchState& Prefetch() {
    static PrefetchState state;
    return state;
}

// Runs on the worker thread and touches no shared state, so it needs no lock. It looks only at the
// folder's top level. A module that cannot be opened or sealed is skipped, and ReadPackageFile
// then seals it itself.
std::vector<Prefetched> SealCodeModules(const fs::path& folder) {
    std::vector<Prefetched> made;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsCodeModulePath(name)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // The identity is taken from the open descriptor, so it belongs to the very file being
        // copied, even if the name is pointed elsewhere meanwhile.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            std::string error;
            std::unique_ptr<SealedBytes> sealed = SealedBytes::FromFile(fd, static_cast<uint64_t>(info.st_size), name, error);
            if (sealed) made.push_back({info.st_dev, info.st_ino, std::move(sealed)});
        }
        ::close(fd);
    }
    return made;
}

// The copy sealed ahead from the file of `info`, if any (taken out: it is used at most once).
std::unique_ptr<SealedBytes> TakePrefetched(const struct stat& info) {
    PrefetchState& p = Prefetch();
    std::lock_guard<std::mutex> lock(p.Lock);
    if (p.Work.valid()) {
        try {
            // Waits for the worker to finish all modules, with the lock held. get() leaves Work
            // invalid even when it rethrows the worker's exception, so the result is collected
            // once and later calls go straight to Ready.
            p.Ready = p.Work.get();
        } catch (const std::exception& e) {
            Log::Warning("The code modules sealed ahead are not used: {0}", e.what());
        }
    }
    for (auto it = p.Ready.begin(); it != p.Ready.end(); ++it) {
        if (it->Device != info.st_dev || it->Inode != info.st_ino) continue;
        std::unique_ptr<SealedBytes> sealed = std::move(it->Sealed);
        p.Ready.erase(it);
        return sealed;
    }
    return nullptr;
}

}  // namespace

void PrefetchCodeModules(const fs::path& folder) {
    PrefetchState& p = Prefetch();
    std::lock_guard<std::mutex> lock(p.Lock);
    if (p.Started) return;
    p.Started = true;
    // std::async copies `folder`, so the caller's path need not outlive the call. The async policy
    // starts a thread at once instead of deferring the work to get().
    p.Work = std::async(std::launch::async, SealCodeModules, folder);
}

// Waits for the worker, then frees the copies nobody took. Later reads of code modules seal from
// the file, as Started stays set and no new run begins.
void FinishCodeModulePrefetch() {
    PrefetchState& p = Prefetch();
    std::lock_guard<std::mutex> lock(p.Lock);
    if (p.Work.valid()) p.Work.wait();
    p.Work = {};
    p.Ready.clear();
}

// Gives the listed file's bytes only if size and hash match: Sealed for a code module, Text for
// any other file. The bytes hashed are the bytes returned, so a later change on disk cannot slip
// between check and use.
std::optional<PackageBytes> ReadPackageFile(const fs::path& folder, const PackageFile& file) {
    const int fd = ::open((folder / file.Path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<PackageBytes> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) == file.Size) {
        if (IsCodeModulePath(file.Path)) {
            std::unique_ptr<SealedBytes> sealed = TakePrefetched(info);
            // The same inode may have been rewritten since it was sealed ahead, so the early copy
            // must match the manifest; otherwise a new one is made from the open file.
            if (!sealed || sealed->Size() != file.Size || sealed->Sha256() != file.Sha256) {
                std::string error;
                sealed = SealedBytes::FromFile(fd, file.Size, file.Path, error);
            }
            if (sealed && sealed->Sha256() == file.Sha256) bytes.emplace().Sealed = std::move(sealed);
        } else {
            // One byte more than listed is read too, so a file that grew since is seen.
            std::string data(static_cast<size_t>(file.Size) + 1, '\0');
            size_t have = 0;
            bool failed = false;
            while (have < data.size()) {
                const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) failed = true;
                if (n <= 0) break;
                have += static_cast<size_t>(n);
            }
            // With 10 bytes listed the buffer holds 11: a file grown to 12 gives 11 and is
            // refused, one cut to 8 gives 8 and is refused. An empty file reads 0 of 1 and
            // matches.
            if (!failed && have == file.Size) {
                data.resize(have);
                if (Sha256Hex(data) == file.Sha256) bytes.emplace().Text = std::move(data);
            }
        }
    }
    ::close(fd);
    return bytes;
}

// Without `contents` the files are only hashed; with it their checked bytes are kept in memory as
// well. Files in the folder that the manifest does not list are not looked at.
std::optional<PackageManifest> VerifyPackage(const fs::path& folder, std::string_view publicKeyHex, std::string& error,
                                             PackageContents* contents) {
    std::optional<PackageManifest> manifest = ReadSignedManifest(folder, publicKeyHex, error);
    if (!manifest) return std::nullopt;
    PackageContents read;
    for (const PackageFile& file : manifest->Files) {
        bool matches = false;
        if (contents) {
            std::optional<PackageBytes> bytes = ReadPackageFile(folder, file);
            if (bytes) read.emplace(file.Path, std::move(*bytes));
            matches = bytes.has_value();
        } else {
            matches = PackageFileMatches(folder, file);
        }
        if (!matches) {
            error = "'" + file.Path + "' is missing or does not match the manifest";
            return std::nullopt;
        }
    }
    // Handed over only after every file matched, so a failure leaves the caller's contents as they
    // were.
    if (contents) *contents = std::move(read);
    return manifest;
}

// Signs the folder as it stands and throws on the first file it cannot take, before anything is
// written.
PackageManifest BuildPackage(const fs::path& folder, const std::string& version, std::span<const uint8_t> privateKey) {
    if (!IsValidPackageVersion(version)) throw std::runtime_error("'" + version + "' is not a version (1 to 4 dotted numbers)");
    if (privateKey.size() != 32) throw std::runtime_error("the private key is not 32 bytes");
    PackageManifest manifest;
    manifest.Version = version;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    for (const fs::path& path : files) {
        const std::string relative = path.lexically_relative(folder).generic_string();
        // Skips the results of an earlier build, which IsSafePackagePath would otherwise refuse.
        // Files of the same names in subfolders are listed normally.
        if (relative == PackageManifest::ManifestName || relative == PackageManifest::SignatureName) continue;
        if (!IsSafePackagePath(relative)) throw std::runtime_error("'" + relative + "' is not a file name a package can hold");
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("cannot read " + path.string());
        PackageFile file;
        file.Path = relative;
        std::optional<std::string> hash = HashFileDescriptor(fd, file.Size);
        ::close(fd);
        if (!hash) throw std::runtime_error("cannot read " + path.string());
        if (file.Size > PackageManifest::MaxFileSize) throw std::runtime_error("'" + relative + "' is above 1 GiB");
        file.Sha256 = *hash;
        manifest.Files.push_back(std::move(file));
    }
    // Directory order is unspecified; sorting by path makes the same files give the same manifest.
    // Ed25519 signatures are deterministic, so the signature repeats too.
    std::sort(manifest.Files.begin(), manifest.Files.end(), [](const PackageFile& a, const PackageFile& b) { return a.Path < b.Path; });
    const std::string text = manifest.ToJson();
    const ByteBuffer signature = Ed25519Sign(privateKey, AsBytes(text));
    SafeFile::WriteOptions options;
    options.SyncToDisk = false;
    // Unchanged files keep their time, so builds that change nothing rewrite nothing.
    auto write = [&](const fs::path& file, std::string_view bytes) {
        std::optional<std::string> old = ReadWhole(file, MaxManifestBytes);
        if (old && *old == bytes) return;
        SafeFile::Write(file, bytes, options);
    };
    write(folder / PackageManifest::ManifestName, text);
    write(folder / PackageManifest::SignatureName, std::string_view(reinterpret_cast<const char*>(signature.data()), signature.size()));
    return manifest;
}

}  // namespace Platform
