#include "src/runtime/setting/SettingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "src/runtime/setting/DefaultSetting.h"

namespace GameLogic {

namespace fs = std::filesystem;

namespace {

// Files that failed to load and stayed in place: saving over them would lose them.
std::set<fs::path>& HeldFiles() {
    static std::set<fs::path> held;
    return held;
}

fs::path Key(const fs::path& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    return (ec ? file : absolute).lexically_normal();
}

[[noreturn]] void FailErrno(std::string_view what, const fs::path& file, int error) {
    throw Platform::SettingError(Platform::Format("{0} '{1}': {2}", what, file.string(), std::strerror(error)));
}

// Closes the descriptor and removes the temp file unless the write got through.
class TempFile {
public:
    explicit TempFile(fs::path path) : m_Path(std::move(path)) {
        m_Fd = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (m_Fd < 0) FailErrno("Cannot create", m_Path, errno);
    }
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
    std::time_t t = std::chrono::system_clock::to_time_t(Platform::WallClock::UtcNow());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

SettingFile::WriteOptions& SettingFile::Options() {
    static WriteOptions options;
    return options;
}

void SettingFile::Read(const fs::path& file, DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    std::ifstream in(file, std::ios::binary);
    if (!in) FailErrno("Cannot open", file, errno);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) FailErrno("Cannot read", file, errno);
    std::string content = std::move(bytes).str();
    SettingReader reader(content);
    serializer.Deserialize(reader, setting);
}

void SettingFile::Write(const fs::path& file, const DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    if (HeldFiles().count(Key(file))) {
        throw Platform::SettingError(Platform::Format(
            "The file '{0}' failed to load and could not be kept aside; it is not overwritten.", file.string()));
    }
    std::string bytes;
    if (!serializer.Serialize(bytes, setting)) throw Platform::SettingError("The serialize callback reported a failure.");

    const WriteOptions& options = Options();
    TempFile temp(fs::path(file.string() + ".tmp"));
    temp.WriteAll(bytes);
    if (options.SyncToDisk) temp.Sync();
    temp.Close();
    if (options.BeforeRename) options.BeforeRename(temp.Path());
    if (::rename(temp.Path().c_str(), file.c_str()) != 0) FailErrno("Cannot replace", file, errno);
    temp.Keep();
    if (options.SyncToDisk) SyncFolder(file.parent_path());
}

bool SettingFile::Load(const fs::path& file, DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    std::error_code ec;
    if (!fs::exists(file, ec) && !ec) return true;
    try {
        if (ec) FailErrno("Cannot inspect", file, ec.value());
        Read(file, setting, serializer);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Warning("Load settings failure with exception '{0}'.", e.what());
    }
    if (std::optional<fs::path> aside = KeepAside(file)) {
        HeldFiles().erase(Key(file));
        Platform::Log::Warning("The settings file '{0}' that failed to load was kept as '{1}'.", file.string(), aside->string());
    } else {
        HeldFiles().insert(Key(file));
        Platform::Log::Warning("The settings file '{0}' that failed to load stays in place and will not be overwritten.",
                               file.string());
    }
    return false;
}

bool SettingFile::Save(const fs::path& file, const DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    try {
        Write(file, setting, serializer);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Warning("Save settings failure with exception '{0}'.", e.what());
        ++s_FailedSaves;
        return false;
    }
}

std::optional<fs::path> SettingFile::KeepAside(const fs::path& file) {
    std::string base = file.string() + ".damaged-" + UtcStamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        Platform::Log::Error("Cannot keep '{0}' aside as '{1}': {2}", file.string(), target.string(), std::strerror(errno));
        return std::nullopt;
    }
    return target;
}

}  // namespace GameLogic
