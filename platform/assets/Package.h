#pragma once
// Signed packages: a folder of files with "manifest.json" (the package version and, for every file,
// its path, size and SHA-256) and "manifest.sig", the Ed25519 signature of the manifest's exact
// bytes. The signature is checked before the manifest is parsed, and a file is used only once its
// size and hash match the manifest.
//
// manifest.json: {"version":"1.0.2","files":[{"path":"DRSkillTable.bytes","size":1234,"sha256":"…"}]}
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SealedBytes.h"

namespace Platform {

struct PackageFile {
    std::string Path;  // relative, "/"-separated
    uint64_t Size = 0;
    std::string Sha256;  // lowercase hex
};

struct PackageManifest {
    static constexpr const char* ManifestName = "manifest.json";
    static constexpr const char* SignatureName = "manifest.sig";
    static constexpr uint64_t MaxFileSize = 1ull << 30;
    static constexpr size_t MaxFiles = 100000;
    static constexpr size_t MaxPathLength = 512;

    std::string Version;
    std::vector<PackageFile> Files;

    // Nullopt with the reason for anything but a manifest whose every entry is sound: a version of
    // dotted numbers, paths relative without "..", "." or empty parts, backslashes or repeats, sizes
    // up to 1 GiB, 64-digit lowercase hashes.
    static std::optional<PackageManifest> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;
    const PackageFile* Find(std::string_view path) const;
    uint64_t TotalBytes() const;
};

// A version is 1 to 4 dot-separated decimal numbers of at most 9 digits ("1.0.12").
bool IsValidPackageVersion(std::string_view version);
// -1, 0 or 1, part by part as numbers ("1.10" is newer than "1.9"; "1.0" equals "1.0.0").
int ComparePackageVersions(std::string_view a, std::string_view b);
// The version a patch server's version file names (white space around it allowed); nullopt for
// anything else, a reply longer than 64 bytes included.
std::optional<std::string> ReadVersionReply(std::string_view body);
bool IsSafePackagePath(std::string_view path);

// The manifest of the given bytes once the signature matches them under the public key (hex);
// nullopt with the reason otherwise. Nothing is parsed before the signature holds.
std::optional<PackageManifest> VerifySignedManifest(std::string_view manifestBytes, std::span<const uint8_t> signature,
                                                     std::string_view publicKeyHex, std::string& error);
// The same for the manifest and signature files of a package folder.
std::optional<PackageManifest> ReadSignedManifest(const std::filesystem::path& folder, std::string_view publicKeyHex,
                                                  std::string& error, std::string* manifestBytes = nullptr);

// Whether the package path names a code module (".so"), whose bytes the loader maps.
bool IsCodeModulePath(std::string_view path);

// The checked bytes of one file of a package: a code module's in sealed memory (copied in once and
// hashed there, so the loader maps the very bytes that were checked), any other file's in a string.
struct PackageBytes {
    std::string Text;
    std::unique_ptr<SealedBytes> Sealed;
    std::string_view View() const { return Sealed ? Sealed->View() : std::string_view(Text); }
};

// The lowercase SHA-256 of everything an open file descriptor reads from its current offset on;
// nullopt on a read error. `size` receives the bytes read.
std::optional<std::string> HashFileDescriptor(int fd, uint64_t& size);
// Whether the file of the folder has the entry's size and hash.
bool PackageFileMatches(const std::filesystem::path& folder, const PackageFile& file);
// The bytes of the folder's file, read once and returned only when they have the entry's size and
// hash (a code module's in sealed memory); nullopt otherwise.
std::optional<PackageBytes> ReadPackageFile(const std::filesystem::path& folder, const PackageFile& file);

// Starts copying the folder's code modules into sealed memory (and hashing them) on a thread of
// its own, so that the next ReadPackageFile of one of them finds the work done. Nothing is trusted
// ahead: a copy is taken only by a read of the very file it came from (same device and inode) and
// only when its size and hash are those of the manifest entry; otherwise the file is read again.
// A read of any code module takes the copies' thread's result, and the copy of that file is used
// or dropped then. Once per process.
void PrefetchCodeModules(const std::filesystem::path& folder);
// Waits for that thread and drops the copies no read took. Called before the process's teardown: a
// run may end before it checks its package, and the crypto library's exit clean-up must not run
// under a hash in progress.
void FinishCodeModulePrefetch();

// The files of a package as they were checked, by manifest path.
using PackageContents = std::map<std::string, PackageBytes, std::less<>>;

// A signed manifest whose every file matches; nullopt with the first failure. With `contents`, the
// files are read once into memory and those very bytes checked and kept there.
std::optional<PackageManifest> VerifyPackage(const std::filesystem::path& folder, std::string_view publicKeyHex, std::string& error,
                                             PackageContents* contents = nullptr);

// Writes and signs the manifest of every regular file below the folder (the manifest and signature
// themselves left out), in path order. Throws std::runtime_error (a bad version, an unsafe file
// name, a file over 1 GiB, a key that is not 32 bytes, a write that fails).
PackageManifest BuildPackage(const std::filesystem::path& folder, const std::string& version, std::span<const uint8_t> privateKey);

}  // namespace Platform
