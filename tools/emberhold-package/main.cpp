// emberhold-package: makes signing keys, builds and signs packages, verifies them and lays them out
// for a patch server.
//   emberhold-package keygen DIR                      DIR (0700)/package.key (private, 0600) and DIR/package.pub
//   emberhold-package build FOLDER VERSION KEYFILE    writes FOLDER/manifest.json and manifest.sig
//   emberhold-package verify FOLDER PUBLIC_KEY        PUBLIC_KEY: 64 hex digits or a .pub file
//   emberhold-package publish FOLDER ROOT             copies a verified-by-build package to ROOT/<version>
//                                                     and writes ROOT/version (serve ROOT over https)
//   emberhold-package ship FOLDER VERSION KEYDIR CONFIG
//                                                     the build's step: a key in KEYDIR (made once), the
//                                                     package built and signed, its public key written
//                                                     to CONFIG's "Package.PublicKey"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/Package.h"
#include "platform/core/Crypto.h"
#include "platform/core/SafeFile.h"

namespace {

namespace fs = std::filesystem;
using Platform::ByteBuffer;

constexpr const char* PrivateKeyFile = "package.key";
constexpr const char* PublicKeyFile = "package.pub";

constexpr const char* UsageText =
    "usage: emberhold-package keygen DIR\n"
    "       emberhold-package build FOLDER VERSION KEYFILE\n"
    "       emberhold-package verify FOLDER PUBLIC_KEY|PUBFILE\n"
    "       emberhold-package publish FOLDER ROOT\n"
    "       emberhold-package ship FOLDER VERSION KEYDIR CONFIG\n"
    "       emberhold-package --help\n";

int Usage() {
    std::cerr << UsageText;
    return 2;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// A file written whole under a temporary name of its own (made new, with the given mode from its
// first byte) and then given its name: an interruption leaves no part-written key, and an existing
// name is never replaced.
void WriteNew(const fs::path& file, const std::string& text, mode_t mode) {
    const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());  // a left-over of an earlier interrupted run of this process id
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) throw std::runtime_error("cannot write " + temp.string() + ": " + std::strerror(errno));
    size_t done = 0;
    bool ok = ::fchmod(fd, mode) == 0;  // the mode exactly, whatever the umask left of it
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // A hard link gives the name only if nobody has it yet.
    if (!ok || ::link(temp.c_str(), file.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
    }
    ::unlink(temp.c_str());
}

// Whether the key file is there with something in it; an empty one (what an interrupted older
// keygen could leave) holds no key and is taken away.
bool HasKeyFile(const fs::path& key) {
    struct stat info {};
    if (::lstat(key.c_str(), &info) != 0) return false;
    if (S_ISREG(info.st_mode) && info.st_size == 0) {
        ::unlink(key.c_str());
        return false;
    }
    return true;
}

ByteBuffer PrivateKey(const fs::path& file);

// Makes the key pair in DIR (made 0700), or finishes one an interrupted run left with only its
// private key.
void WriteKeys(const fs::path& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        if (dir.has_parent_path()) fs::create_directories(dir.parent_path());
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) throw std::runtime_error("cannot make " + dir.string() + ": " + std::strerror(errno));
    }
    // What interrupted runs left under temporary names goes.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(PrivateKeyFile) + ".tmp-") || name.starts_with(std::string(PublicKeyFile) + ".tmp-")) {
            fs::remove(entry.path(), ec);
        }
    }
    const fs::path key = dir / PrivateKeyFile;
    const fs::path pub = dir / PublicKeyFile;
    if (HasKeyFile(key)) {
        if (fs::exists(pub, ec)) throw std::runtime_error(key.string() + " exists; not replaced");
        // The private key was written, the public one not yet.
        WriteNew(pub, Platform::ToHex(Platform::Ed25519PublicKey(PrivateKey(key))) + "\n", 0644);
        return;
    }
    const Platform::Ed25519Keys keys = Platform::Ed25519Generate();
    // A public key without its private key is of no use: it is made again with the new one.
    ::unlink(pub.c_str());
    WriteNew(key, Platform::ToHex(keys.PrivateKey) + "\n", 0600);
    WriteNew(pub, Platform::ToHex(keys.PublicKey) + "\n", 0644);
}

ByteBuffer PrivateKey(const fs::path& file) {
    ByteBuffer key = Platform::FromHex(ReadText(file));
    if (key.size() != 32) throw std::runtime_error(file.string() + " is not a 32-byte private key");
    return key;
}

std::string PublicKeyArgument(const std::string& argument) {
    if (argument.size() == 64 && !fs::exists(argument)) return argument;
    return ReadText(argument);
}

int Verify(const fs::path& folder, const std::string& publicKey) {
    std::string error;
    auto manifest = Platform::VerifyPackage(folder, publicKey, error);
    if (!manifest) {
        std::cerr << folder.string() << ": refused: " << error << "\n";
        return 1;
    }
    std::cout << folder.string() << ": version " << manifest->Version << ", " << manifest->Files.size() << " files, "
              << manifest->TotalBytes() << " bytes, verified\n";
    return 0;
}

void SetPublicKey(const fs::path& config, const std::string& publicKey) {
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(ReadText(config));
    if (!root.is_object()) throw std::runtime_error(config.string() + " is not a JSON object");
    if (root.contains("Package") && root["Package"].is_object() && root["Package"].value("PublicKey", "") == publicKey) return;
    root["Package"]["PublicKey"] = publicKey;
    Platform::SafeFile::WriteOptions options;
    options.SyncToDisk = false;
    Platform::SafeFile::Write(config, root.dump(2) + "\n", options);
}

int Run(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (argc == 2 && (command == "--help" || command == "-h" || command == "help")) {
        std::cout << UsageText;
        return 0;
    }
    if (command == "keygen" && argc == 3) {
        WriteKeys(argv[2]);
        std::cout << "keys written to " << argv[2] << " (" << PrivateKeyFile << " stays private; " << PublicKeyFile
                  << " goes into the setting Package.PublicKey)\n";
        return 0;
    }
    if (command == "build" && argc == 5) {
        const auto manifest = Platform::BuildPackage(argv[2], argv[3], PrivateKey(argv[4]));
        std::cout << argv[2] << ": version " << manifest.Version << ", " << manifest.Files.size() << " files signed\n";
        return 0;
    }
    if (command == "verify" && argc == 4) return Verify(argv[2], PublicKeyArgument(argv[3]));
    if (command == "publish" && argc == 4) {
        std::string error;
        // Signature checks need the key; here only the manifest's form and the files' hashes matter,
        // the game checks the signature.
        const fs::path folder = argv[2];
        auto manifest = Platform::PackageManifest::Parse(ReadText(folder / Platform::PackageManifest::ManifestName) + "\n", error);
        if (!manifest) throw std::runtime_error("the manifest is refused: " + error);
        for (const auto& file : manifest->Files) {
            if (!Platform::PackageFileMatches(folder, file)) throw std::runtime_error("'" + file.Path + "' does not match the manifest");
        }
        const fs::path target = fs::path(argv[3]) / manifest->Version;
        fs::create_directories(target);
        fs::copy(folder, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Platform::SafeFile::Write(fs::path(argv[3]) / "version", manifest->Version + "\n");
        std::cout << "version " << manifest->Version << " published in " << argv[3] << "\n";
        return 0;
    }
    if (command == "ship" && argc == 6) {
        const fs::path keys = argv[4];
        if (!HasKeyFile(keys / PrivateKeyFile) || !fs::exists(keys / PublicKeyFile)) WriteKeys(keys);
        const ByteBuffer key = PrivateKey(keys / PrivateKeyFile);
        Platform::BuildPackage(argv[2], argv[3], key);
        SetPublicKey(argv[5], Platform::ToHex(Platform::Ed25519PublicKey(key)));
        return 0;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "emberhold-package: " << e.what() << "\n";
        return 1;
    }
}
