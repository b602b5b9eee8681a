#pragma once
// Files that a crash or a full disk never leaves half written: a temp file "<name>.<pid>-<n>.tmp"
// made new in the same folder (never through an existing name or link), flushed to disk, then
// renamed over the old file; optionally the old file kept as "<name>.prev" by the same step; a file
// that fails to load moved aside without ever replacing an earlier copy; and the temp files a
// crash left behind removed.
//
// For crash tests the environment variable EMBERHOLD_KILL_AT_FILE_STEP=N kills the process (SIGKILL)
// just before the N-th file step (open, write, fsync, link, rename) of the writes here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace SafeFile {

struct WriteOptions {
    // fsync the temp file before the rename and the folder after it (off in tests and benches).
    bool SyncToDisk = true;
    // Called after the temp file is complete and before the rename; a throw here stands for a crash
    // at that point (tests).
    std::function<void(const std::filesystem::path& tempFile)> BeforeRename;
    // Keep the file being replaced as PreviousPath(file), in the same step: at every moment the
    // file and its previous generation are each whole.
    bool KeepPrevious = false;
};

// A temp name of the file, new on every call: "<file>.<pid>-<n>.tmp", so that two writers never share
// one.
std::filesystem::path TempPath(const std::filesystem::path& file);
// The file a temp file name stands in for ("a.dat" for "a.dat.123-4.tmp" and for "a.dat.tmp"), or
// nothing when the name is not a temp name.
std::optional<std::string> TempTarget(std::string_view tempFileName);
// "<file>.prev": the generation before the file's current one.
std::filesystem::path PreviousPath(const std::filesystem::path& file);

// Replaces the file with the bytes; throws FileError (naming the file and the cause) and leaves the
// old file as it was on any failure.
void Write(const std::filesystem::path& file, std::string_view bytes, const WriteOptions& options = {});

// The whole file in one read into out (sized from the file); false when it cannot be opened or read.
bool Read(const std::filesystem::path& file, std::string& out);

// Renames the file to "<name>.<reason>-<UTC yyyyMMdd-HHmmss>" (plus "-2", "-3" when taken) in its
// folder, never over another file; the new path, or nothing when it could not be moved (logged as
// an error).
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view reason);

// Removes the temp files of the folder whose target name (TempTarget) the filter accepts; logs
// each as a warning and returns how many went. A link with a temp name goes too (the link, not
// what it names).
int RemoveTempFiles(const std::filesystem::path& folder, const std::function<bool(std::string_view fileName)>& filter);

// File steps of the writes here so far (what EMBERHOLD_KILL_AT_FILE_STEP counts).
int64_t FileSteps();
// Counts of what reached the disk, for measurements: whole writes and fsyncs.
struct Counts {
    int64_t Writes = 0;
    int64_t Syncs = 0;
    double Seconds = 0.0;  // wall time spent in the writes
};
Counts WriteCounts();

}  // namespace SafeFile
}  // namespace Platform
