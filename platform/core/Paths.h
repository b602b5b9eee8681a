#pragma once
// Where the game finds its shipped assets and keeps the player's data.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

class Paths {
public:
    // The folder of the running executable.
    static std::filesystem::path ExecutableDir();

    // The shipped assets; default <dir of executable>/../assets.
    static std::filesystem::path AssetRoot();
    static void SetAssetRoot(std::filesystem::path root);

    // The player's data folder, created on first use; default $XDG_DATA_HOME/emberhold, else
    // ~/.local/share/emberhold. A folder that cannot be made is logged once; writes to it fail later.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);

    // Whether files can be made in the data folder (it is made first): false with the reason, such as
    // a regular file in its place or a read-only parent, so the game can say so once at start.
    static bool DataFolderWritable(std::string& reason);

    // Holds the data folder for this process alone (an flock on the folder itself, so the lock goes
    // with the process and no file is left behind). False when another process holds it (inUse) or
    // the folder cannot be opened; taking it again in the same process is true.
    static bool LockDataFolder(bool& inUse);

    // Where the log files go: $XDG_STATE_HOME/emberhold, else ~/.local/state/emberhold.
    static std::filesystem::path StateFolder();

    // Applies "--data-dir PATH" / "--data-dir=PATH" from a command line; returns false (logged) when
    // the option lacks its value.
    static bool ApplyCommandLine(std::span<char* const> arguments);

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace Platform
