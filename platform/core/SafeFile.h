#pragma once
// Files that a crash or a full disk never leaves half written: a temp file "<name>.tmp" in the same
// folder, flushed to disk, then renamed over the old file; a file that fails to load moved aside
// without ever replacing an earlier copy; and the temp files a crash left behind removed.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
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
};

// "<file>.tmp".
std::filesystem::path TempPath(const std::filesystem::path& file);

// Replaces the file with the bytes; throws FileError (naming the file and the cause) and leaves the
// old file as it was on any failure.
void Write(const std::filesystem::path& file, std::string_view bytes, const WriteOptions& options = {});

// Renames the file to "<name>.<reason>-<UTC yyyyMMdd-HHmmss>" (plus "-2", "-3" when taken) in its
// folder, never over another file; the new path, or nothing when it could not be moved (logged as
// an error).
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view reason);

// Removes the temp files of the folder whose file name without ".tmp" the filter accepts; logs
// each as a warning and returns how many went.
int RemoveTempFiles(const std::filesystem::path& folder, const std::function<bool(std::string_view fileName)>& filter);

}  // namespace SafeFile
}  // namespace Platform
