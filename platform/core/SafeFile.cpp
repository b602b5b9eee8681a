#include "platform/core/SafeFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace Platform::SafeFile {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void FailErrno(std::string_view what, const fs::path& file, int error) {
    throw FileError(Format("{0} '{1}': {2}", what, file.string(), std::strerror(error)));
}

// Closes the descriptor and removes the temp file unless the write got through.
class TempFile {
public:
    explicit TempFile(fs::path path) : m_Path(std::move(path)) {
        m_Fd = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (m_Fd < 0) FailErrno("Cannot create", m_Path, errno);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (m_Fd >= 0) ::close(m_Fd);
        if (!m_Kept) {
            std::error_code ec;
            fs::remove(m_Path, ec);
        }
    }
    void WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::write(m_Fd, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                FailErrno("Cannot write", m_Path, errno);
            }
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }
    void Sync() {
        if (::fsync(m_Fd) != 0) FailErrno("Cannot flush", m_Path, errno);
    }
    void Close() {
        int fd = m_Fd;
        m_Fd = -1;
        if (::close(fd) != 0) FailErrno("Cannot close", m_Path, errno);
    }
    void Keep() { m_Kept = true; }
    const fs::path& Path() const { return m_Path; }

private:
    fs::path m_Path;
    int m_Fd = -1;
    bool m_Kept = false;
};

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename is done; durability of the folder entry is best effort
    ::fsync(fd);
    ::close(fd);
}

std::string UtcStamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(WallClock::UtcNow());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

fs::path TempPath(const fs::path& file) { return fs::path(file.string() + ".tmp"); }

void Write(const fs::path& file, std::string_view bytes, const WriteOptions& options) {
    TempFile temp(TempPath(file));
    temp.WriteAll(bytes);
    if (options.SyncToDisk) temp.Sync();
    temp.Close();
    if (options.BeforeRename) options.BeforeRename(temp.Path());
    if (::rename(temp.Path().c_str(), file.c_str()) != 0) FailErrno("Cannot replace", file, errno);
    temp.Keep();
    if (options.SyncToDisk) SyncFolder(file.parent_path());
}

std::optional<fs::path> KeepAside(const fs::path& file, std::string_view reason) {
    const std::string base = file.string() + "." + std::string(reason) + "-" + UtcStamp();
    fs::path target = base;
    for (int n = 2; n < 1000; ++n) {
        // Never over an earlier copy: the rename fails instead of replacing one.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without that rename: a hard link fails the same way on a taken name.
            if (::link(file.c_str(), target.c_str()) == 0) {
                ::unlink(file.c_str());
                return target;
            }
        }
        if (errno != EEXIST) break;
        target = base + "-" + std::to_string(n);
    }
    Log::Error("Cannot keep '{0}' aside as '{1}': {2}", file.string(), target.string(), std::strerror(errno));
    return std::nullopt;
}

int RemoveTempFiles(const fs::path& folder, const std::function<bool(std::string_view fileName)>& filter) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(".tmp") || name.size() <= 4) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (filter && !filter(std::string_view(name).substr(0, name.size() - 4))) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
            Log::Warning("Removed the temp file '{0}' that an interrupted save left behind.", it->path().string());
        } else if (removeError) {
            Log::Error("Cannot remove the temp file '{0}': {1}", it->path().string(), removeError.message());
        }
    }
    return removed;
}

}  // namespace Platform::SafeFile
