#include "platform/core/Paths.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace Platform {

namespace {

std::optional<std::filesystem::path> g_AssetRoot;
std::optional<std::filesystem::path> g_DataFolder;
bool g_DataFolderReady = false;

std::filesystem::path DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "emberhold";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "emberhold";
    // No home at all (a bare service account): keep the data beside the working folder.
    return std::filesystem::current_path() / "emberhold-data";
}

}  // namespace

std::filesystem::path Paths::ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path Paths::AssetRoot() {
    if (!g_AssetRoot) g_AssetRoot = (ExecutableDir() / ".." / "assets").lexically_normal();
    return *g_AssetRoot;
}

void Paths::SetAssetRoot(std::filesystem::path root) { g_AssetRoot = std::move(root); }

std::filesystem::path Paths::DataFolder() {
    if (!g_DataFolder) g_DataFolder = DefaultDataFolder();
    if (!g_DataFolderReady) {
        std::error_code ec;
        std::filesystem::create_directories(*g_DataFolder, ec);
        if (ec) {
            Log::Error("Cannot create the data folder '{0}': {1}", g_DataFolder->string(), ec.message());
        }
        // Tried once either way; the failure shows again where a file is written.
        g_DataFolderReady = true;
    }
    return *g_DataFolder;
}

void Paths::SetDataFolder(std::filesystem::path folder) {
    g_DataFolder = std::move(folder);
    g_DataFolderReady = false;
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
            SetDataFolder(arguments[++i]);
        } else if (arg.starts_with("--data-dir=")) {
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

void Paths::Reset() {
    g_AssetRoot.reset();
    g_DataFolder.reset();
    g_DataFolderReady = false;
}

}  // namespace Platform
