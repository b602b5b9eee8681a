#pragma once
// Settings-format files on disk (the main settings file and the role save files): read a container
// from a path, write one atomically (a temp file in the same folder, flushed, then renamed over the
// old file, so a crash or a full disk leaves the old file whole) keeping the replaced file as
// "<name>.prev", fall back to that generation when a file cannot be read, and keep a file that
// fails to load aside before anything can overwrite it.
//
// Saves of one file that follow each other closely are coalesced: a save asked for within
// CoalesceSeconds of the file's last write waits, and only the newest bytes are written at the end
// of that time (FlushDue, each frame) or at FlushAll (battle end, leaving a screen, quit, package
// switch). A crash loses at most the changes of that time. With Background set, the writes run on
// a writer thread of their own, in order, so play never waits on the disk; whatever reads, moves or
// removes a save file, a package switch and quit first wait for the writes handed over to finish.
// Main thread only (the writer thread is internal).
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "src/runtime/setting/DefaultSettingSerializer.h"

namespace GameLogic {

class DefaultSetting;

class SettingFile {
public:
    struct WriteOptions {
        // fsync the temp file and the folder before and after the rename (off in tests and benches).
        bool SyncToDisk = true;
        // Called after the temp file is complete and before the rename; a throw here stands for a
        // crash at that point (tests).
        std::function<void(const std::filesystem::path& tempFile)> BeforeRename;
        // Saves of one file closer together than this are written once, at the end of the time
        // (0: every save is written at once, as in tests).
        double CoalesceSeconds = 0.0;
        // Seconds for the coalescing (tests); unset, the wall clock: a crash happens in real time.
        std::function<double()> Clock;
        // Writes go to the writer thread (the game); off, each write is done before Save returns.
        bool Background = false;
    };
    static WriteOptions& Options();

    // The file's whole content into the container (emptied first). Throws on any failure, keeping
    // the entries read before it.
    static void Read(const std::filesystem::path& file, DefaultSetting& setting,
                     const DefaultSettingSerializer& serializer = DefaultSettingSerializer::Standard());
    // Writes atomically; throws on any failure, and the old file is then as it was.
    static void Write(const std::filesystem::path& file, const DefaultSetting& setting,
                      const DefaultSettingSerializer& serializer = DefaultSettingSerializer::Standard());

    // Loading as the game does it: a missing file is fine (true, container untouched). A failure logs
    // the warning "Load settings failure with exception '{0}'.", moves the file aside (a second
    // warning says where) and returns false; the container keeps what was read.
    static bool Load(const std::filesystem::path& file, DefaultSetting& setting,
                     const DefaultSettingSerializer& serializer = DefaultSettingSerializer::Standard());
    // Saving as the game does it: a failure logs the warning "Save settings failure with exception
    // '{0}'." and returns false. A file that failed to load and could not be moved aside is never
    // overwritten.
    static bool Save(const std::filesystem::path& file, const DefaultSetting& setting,
                     const DefaultSettingSerializer& serializer = DefaultSettingSerializer::Standard());

    // Writes the waiting saves whose time has come / every waiting save. Each failure counts as a
    // failed save. FlushAll returns once everything is on disk; HandOverAll (battle end, leaving a
    // screen) only starts the writes of every waiting save.
    static void FlushDue();
    static void FlushAll();
    static void HandOverAll();
    // Whether a save of the file waits to be written.
    static bool IsPending(const std::filesystem::path& file);

    // How many Save calls of this run failed: the programs tell the player that progress was lost.
    // The writes handed over are waited for first.
    static int FailedSaves();
    static void CountFailedSave() { ++s_FailedSaves; }

    // Renames the file to "<name>.<reason>-<UTC yyyyMMdd-HHmmss>" (plus "-2", "-3" when taken) in its
    // folder, never over another file; the new path, or nothing when it could not be moved (logged
    // as an error).
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view reason = "damaged");

private:
    static inline int s_FailedSaves = 0;
};

}  // namespace GameLogic
