#include "platform/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include <cerrno>
#include <cstdio>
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

std::atomic<int64_t> g_Steps{0};
std::atomic<int64_t> g_Writes{0};
std::atomic<int64_t> g_Syncs{0};
std::atomic<uint64_t> g_TempNumber{0};
std::atomic<int64_t> g_WriteNanoseconds{0};

// Adds the wall time of one write to the counts, however it ends.
struct WriteTimer {
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    ~WriteTimer() {
        g_WriteNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - Start).count();
    }
};

int64_t KillAtStep() {
    static const int64_t step = [] {
        const char* text = std::getenv("EMBERHOLD_KILL_AT_FILE_STEP");
        return text && *text ? std::strtoll(text, nullptr, 10) : 0LL;
    }();
    return step;
}

// One file step of a write; the crash tests' kill comes just before it.
void Step() {
    const int64_t step = ++g_Steps;
    if (step == KillAtStep()) ::kill(::getpid(), SIGKILL);
}

[[noreturn]] void FailErrno(std::string_view what, const fs::path& file, int error) {
    throw FileError(Format("{0} '{1}': {2}", what, file.string(), std::strerror(error)));
}

// Closes the descriptor and removes the temp file unless the write got through.
class TempFile {
public:
    explicit TempFile(fs::path path) : m_Path(std::move(path)) {
        Step();
        // Made new: an existing name, or a link planted under it, is never written through.
        m_Fd = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
        Step();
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
        Step();
        ++g_Syncs;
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
    Step();
    ++g_Syncs;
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

fs::path TempPath(const fs::path& file) {
    return fs::path(file.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(++g_TempNumber) + ".tmp");
}

std::optional<std::string> TempTarget(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) return std::nullopt;
    std::string_view target = name.substr(0, name.size() - suffix.size());
    // ".<pid>-<n>" of the unique names; a bare "<file>.tmp" is the older form.
    const size_t dot = target.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        const std::string_view tag = target.substr(dot + 1);
        const size_t dash = tag.find('-');
        auto digits = [](std::string_view t) {
            return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (dash != std::string_view::npos && digits(tag.substr(0, dash)) && digits(tag.substr(dash + 1))) target = target.substr(0, dot);
    }
    return std::string(target);
}

fs::path PreviousPath(const fs::path& file) { return fs::path(file.string() + ".prev"); }

void Write(const fs::path& file, std::string_view bytes, const WriteOptions& options) {
    WriteTimer timer;
    TempFile temp(TempPath(file));
    temp.WriteAll(bytes);
    if (options.SyncToDisk) temp.Sync();
    temp.Close();
    if (options.BeforeRename) options.BeforeRename(temp.Path());
    if (options.KeepPrevious) {
        // The old file is never changed in place (every write renames a new one over it), so a
        // second name for it is its copy. Linked under a temp name first, then renamed over the
        // older generation: the previous file is whole at every moment, and so is the file.
        const fs::path previousTemp = TempPath(PreviousPath(file));
        Step();
        if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, previousTemp.c_str(), 0) == 0) {
            Step();
            if (::rename(previousTemp.c_str(), PreviousPath(file).c_str()) != 0) {
                const int error = errno;
                ::unlink(previousTemp.c_str());
                FailErrno("Cannot keep the previous generation of", file, error);
            }
        } else if (errno != ENOENT) {
            FailErrno("Cannot keep the previous generation of", file, errno);
        }
    }
    Step();
    if (::rename(temp.Path().c_str(), file.c_str()) != 0) FailErrno("Cannot replace", file, errno);
    temp.Keep();
    ++g_Writes;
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
        const std::optional<std::string> target = TempTarget(name);
        if (!target) continue;
        std::error_code typeError;
        const fs::file_status status = it->symlink_status(typeError);
        if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
        if (filter && !filter(*target)) continue;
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

int64_t FileSteps() { return g_Steps.load(); }

Counts WriteCounts() { return Counts{g_Writes.load(), g_Syncs.load(), static_cast<double>(g_WriteNanoseconds.load()) / 1e9}; }

bool Read(const fs::path& file, std::string& out) {
    // One read into a string of the file's size: a stream copy through a string stream costs more
    // than the parse of what was read.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return false;
    out.clear();
    struct stat st {};
    if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

}  // namespace Platform::SafeFile
