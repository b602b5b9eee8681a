/*
 * Works out the asset, data and state folders from overrides, environment variables and the
 * location of the executable. The asset root and the data folder are settled at first use and
 * cached in the globals below, while the state folder is computed anew on each call and not
 * created. DataFolder() also tries to create its folder, and the write probe and the lock both go
 * through it. An override from the command line therefore belongs before the first use, or the
 * default folder will already have been made.
 */
#include "platform/core/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace Platform {

namespace {

std::optional<std::filesystem::path> g_AssetRoot;
std::optional<std::filesystem::path> g_DataFolder;
// Means that creating the folder has been tried, not that it worked; the outcome is in
// g_DataFolderError, empty on success.
bool g_DataFolderReady = false;
std::string g_DataFolderError;

std::filesystem::path XdgFolder(const char* name, const std::filesystem::path& fallback);

std::filesystem::path DefaultDataFolder() {
    std::filesystem::path folder = XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
    // No home at all (a bare service account): keep the data beside the working folder.
    return folder.empty() ? std::filesystem::current_path() / "emberhold-data" : folder;
}

// $NAME/emberhold when NAME holds an absolute path, else ~/<fallback>/emberhold.
std::filesystem::path XdgFolder(const char* name, const std::filesystem::path& fallback) {
    const char* xdg = std::getenv(name);
    // A relative value counts as unset and falls through to HOME, so the folder does not depend on
    // where the program was started.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "emberhold";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / fallback / "emberhold";
    return {};
}

}  // namespace

std::filesystem::path Paths::ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path Paths::AssetRoot() {
    // For an executable in /opt/game/bin this gives /opt/game/assets. The ".." is resolved in the
    // text alone, without asking the file system whether the folder exists.
    if (!g_AssetRoot) g_AssetRoot = (ExecutableDir() / ".." / "assets").lexically_normal();
    return *g_AssetRoot;
}

void Paths::SetAssetRoot(std::filesystem::path root) { g_AssetRoot = std::move(root); }

std::filesystem::path Paths::DataFolder() {
    if (!g_DataFolder) g_DataFolder = DefaultDataFolder();
    if (!g_DataFolderReady) {
        std::error_code ec;
        std::filesystem::create_directories(*g_DataFolder, ec);
        // Tried once either way: the game says so at start (DataFolderWritable), and each write that
        // fails there logs its own failure.
        g_DataFolderError = ec ? ec.message() : std::string();
        g_DataFolderReady = true;
    }
    return *g_DataFolder;
}

void Paths::SetDataFolder(std::filesystem::path folder) {
    g_DataFolder = std::move(folder);
    // Makes the next DataFolder() call create the new folder and replace the stored error of the
    // old one.
    g_DataFolderReady = false;
}

bool Paths::DataFolderWritable(std::string& reason) {
    const std::filesystem::path folder = DataFolder();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        if (std::filesystem::exists(folder, ec)) {
            reason = "it is a file, not a folder";
        } else {
            reason = g_DataFolderError.empty() ? "it cannot be made" : g_DataFolderError;
        }
        return false;
    }
    // A probe file made and removed again: permissions alone do not tell (root, read-only mounts).
    // Made new under a name of this process: a file or link already there is never written through.
    const std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, "1", 1) == 1;
    const bool closed = ::close(fd) == 0;
    ::unlink(probe.c_str());
    // Some file systems report a failed write only at close, so both results count.
    if (!written || !closed) {
        reason = "a file written there does not keep its content";
        return false;
    }
    return true;
}

bool Paths::LockDataFolder(bool& inUse) {
    static int s_LockFd = -1;
    static std::filesystem::path s_Locked;
    inUse = false;
    const std::filesystem::path folder = DataFolder();
    // Needed for a repeated call: flock treats a second open of the folder as a rival even within
    // one process, so locking again would fail against our own lock.
    if (s_LockFd >= 0 && s_Locked == folder) return true;
    // Close-on-exec keeps a program started from this one from inheriting the descriptor, which
    // would hold the lock after this process ends.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it. Other flock errors return false with
        // inUse still false.
        inUse = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    // The lock on an earlier folder is released only once the new one is held, so a failed switch
    // keeps the old lock.
    if (s_LockFd >= 0) ::close(s_LockFd);
    // Kept open for the life of the process: the lock ends with it, however it ends.
    s_LockFd = fd;
    s_Locked = folder;
    return true;
}

std::filesystem::path Paths::StateFolder() {
    std::filesystem::path folder = XdgFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state");
    return folder.empty() ? std::filesystem::current_path() / "emberhold-state" : folder;
}

bool Paths::ApplyCommandLine(std::span<char* const> arguments) {
    constexpr std::string_view option = "--data-dir";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!arguments[i]) continue;
        std::string_view arg = arguments[i];
        if (arg == option) {
            if (i + 1 >= arguments.size() || !arguments[i + 1] || !*arguments[i + 1]) {
                Log::Error("The option --data-dir needs a folder.");
                return false;
            }
            // Steps over the value so that it is not examined as an option itself. When the option
            // is repeated, the last one wins.
            SetDataFolder(arguments[++i]);
        } else if (arg.starts_with("--data-dir=")) {
            // The extra 1 skips the equals sign: "--data-dir=/tmp/x" leaves "/tmp/x".
            std::string_view value = arg.substr(option.size() + 1);
            if (value.empty()) {
                Log::Error("The option --data-dir needs a folder.");
                return false;
            }
            SetDataFolder(std::filesystem::path(value));
        }
    }
    return true;
}

// Forgets the cached folders, so the next call reads the environment again. A lock already taken
// by LockDataFolder stays held.
void Paths::Reset() {
    g_AssetRoot.reset();
    g_DataFolder.reset();
    g_DataFolderReady = false;
}

}  // namespace Platform
