#include "src/runtime/setting/SettingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/AppConfig.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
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

// A save that waits for the end of its file's coalescing time.
struct PendingSave {
    fs::path File;
    std::string Bytes;
    double Due = 0.0;
};

// What this process last read from or wrote to a file, and the file's identity then.
struct KnownBytes {
    std::string Bytes;
    struct stat Stat {};
};

// A write handed to the writer thread and not yet taken back: its number and bytes.
struct HandedOver {
    uint64_t Id = 0;
    std::string Bytes;
};

struct Coalescer {
    std::map<fs::path, double> LastWrite;  // by Key(file)
    std::map<fs::path, PendingSave> Pending;
    std::map<fs::path, KnownBytes> OnDisk;
    std::map<fs::path, HandedOver> InFlight;  // the newest write of each file handed over
};

// The writer thread: whole writes in the order they were handed over, each reported back; what is
// known about the files stays with the main thread, which takes the reports in.
class Writer {
public:
    struct Done {
        uint64_t Id = 0;
        fs::path File;
        std::string Bytes;
        std::string Error;  // empty when written
        struct stat Stat {};
    };

    uint64_t Post(fs::path file, std::string bytes, Platform::SafeFile::WriteOptions options) {
        std::lock_guard lock(m_Mutex);
        if (!m_Running) {
            std::thread([this] { Run(); }).detach();
            m_Running = true;
        }
        const uint64_t id = ++m_Next;
        m_Jobs.push_back(Job{id, std::move(file), std::move(bytes), std::move(options)});
        m_Work.notify_one();
        return id;
    }
    std::vector<Done> Take() {
        std::lock_guard lock(m_Mutex);
        return std::exchange(m_Done, {});
    }
    void WaitIdle() {
        std::unique_lock lock(m_Mutex);
        m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Busy; });
    }

private:
    struct Job {
        uint64_t Id = 0;
        fs::path File;
        std::string Bytes;
        Platform::SafeFile::WriteOptions Options;
    };
    void Run() {
        std::unique_lock lock(m_Mutex);
        for (;;) {
            m_Work.wait(lock, [this] { return !m_Jobs.empty(); });
            Job job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            m_Busy = true;
            lock.unlock();
            Done done{job.Id, job.File, std::move(job.Bytes), {}, {}};
            try {
                Platform::SafeFile::Write(job.File, done.Bytes, job.Options);
                ::stat(job.File.c_str(), &done.Stat);
            } catch (const std::exception& e) {
                done.Error = e.what();
                if (done.Error.empty()) done.Error = "unknown";
            }
            lock.lock();
            m_Done.push_back(std::move(done));
            m_Busy = false;
            if (m_Jobs.empty()) m_Idle.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Work, m_Idle;
    std::deque<Job> m_Jobs;
    std::vector<Done> m_Done;
    uint64_t m_Next = 0;
    bool m_Running = false, m_Busy = false;
};

// Never destroyed (a write may still run while the process exits); a forked child, which has no
// copy of the thread, gets a writer of its own.
Writer& TheWriter() {
    static Writer* writer = nullptr;
    static pid_t owner = 0;
    if (writer == nullptr || owner != ::getpid()) {
        writer = new Writer();
        owner = ::getpid();
    }
    return *writer;
}

Coalescer& Saves() {
    static Coalescer* coalescer = new Coalescer();  // never destroyed: a flush at exit stays safe
    return *coalescer;
}

double Now(const SettingFile::WriteOptions& options) {
    if (options.Clock) return options.Clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CheckNotHeld(const fs::path& file) {
    if (HeldFiles().count(Key(file))) {
        throw Platform::SettingError(Platform::Format(
            "The file '{0}' failed to load and could not be kept aside; it is not overwritten.", file.string()));
    }
}

std::string Bytes(const DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    std::string bytes;
    if (!serializer.Serialize(bytes, setting)) throw Platform::SettingError("The serialize callback reported a failure.");
    return bytes;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Remembers the bytes the file now holds (after a read or a write of this process).
void RememberBytes(const fs::path& file, std::string bytes) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return;
    Saves().OnDisk[Key(file)] = KnownBytes{std::move(bytes), st};
}

// Whether the file still holds exactly these bytes as this process last saw them: writing them
// again would only turn the previous generation into a copy of the file.
bool AlreadyOnDisk(const fs::path& file, std::string_view bytes) {
    if (auto handed = Saves().InFlight.find(Key(file)); handed != Saves().InFlight.end()) return handed->second.Bytes == bytes;
    auto it = Saves().OnDisk.find(Key(file));
    if (it == Saves().OnDisk.end() || it->second.Bytes != bytes) return false;
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && SameFile(st, it->second.Stat);
}

void WaitForWriter();

// Writes the bytes, on the writer thread when the options say so and `mayHandOver`.
void WriteBytes(const fs::path& file, std::string_view bytes, bool mayHandOver = true) {
    CheckNotHeld(file);
    const SettingFile::WriteOptions& options = SettingFile::Options();
    // A file this process has not read or written yet (a new role's) is written at once: whoever
    // makes it learns whether it could be made.
    const fs::path key = Key(file);
    const bool known = Saves().OnDisk.count(key) > 0 || Saves().InFlight.count(key) > 0;
    const bool background = options.Background && mayHandOver && known;
    // A write done here lands after every write handed over before it.
    if (!background) WaitForWriter();
    if (AlreadyOnDisk(file, bytes)) return;
    Platform::SafeFile::WriteOptions write{options.SyncToDisk, options.BeforeRename, true};
    if (background) {
        const uint64_t id = TheWriter().Post(file, std::string(bytes), std::move(write));
        Saves().InFlight[key] = HandedOver{id, std::string(bytes)};
        Saves().LastWrite[key] = Now(options);
        return;
    }
    Platform::SafeFile::Write(file, bytes, write);
    Saves().LastWrite[key] = Now(options);
    RememberBytes(file, std::string(bytes));
}

// Takes in the writer's reports: what each file now holds, and the failures (logged, counted).
void TakeReports() {
    Coalescer& saves = Saves();
    if (saves.InFlight.empty()) return;
    for (Writer::Done& done : TheWriter().Take()) {
        const fs::path key = Key(done.File);
        if (done.Error.empty()) {
            saves.OnDisk[key] = KnownBytes{std::move(done.Bytes), done.Stat};
        } else {
            Platform::Log::Warning("Save settings failure with exception '{0}'.", done.Error);
            SettingFile::CountFailedSave();
        }
        auto handed = saves.InFlight.find(key);
        if (handed != saves.InFlight.end() && handed->second.Id == done.Id) saves.InFlight.erase(handed);
    }
}

// Until every write handed over is on disk (or failed).
void WaitForWriter() {
    if (Saves().InFlight.empty()) return;
    TheWriter().WaitIdle();
    TakeReports();
}

// Writes one waiting save; false (logged) on failure.
bool WritePending(const PendingSave& save) {
    try {
        WriteBytes(save.File, save.Bytes);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Warning("Save settings failure with exception '{0}'.", e.what());
        return false;
    }
}

// A save of the file still waiting goes to disk before the file is read or moved.
void FlushFile(const fs::path& file) {
    auto& pending = Saves().Pending;
    auto it = pending.find(Key(file));
    if (it != pending.end()) {
        PendingSave save = std::move(it->second);
        pending.erase(it);
        if (!WritePending(save)) SettingFile::CountFailedSave();
    }
    WaitForWriter();
}

}  // namespace

SettingFile::WriteOptions& SettingFile::Options() {
    static WriteOptions options;
    return options;
}

void SettingFile::Read(const fs::path& file, DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    FlushFile(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) FailErrno("Cannot open", file, errno);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) FailErrno("Cannot read", file, errno);
    std::string content = std::move(bytes).str();
    SettingReader reader(content);
    serializer.Deserialize(reader, setting);
    RememberBytes(file, std::move(content));
}

void SettingFile::Write(const fs::path& file, const DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    CheckNotHeld(file);
    const std::string bytes = Bytes(setting, serializer);
    // A waiting save is older than this one. The write is done before this returns, or throws.
    Saves().Pending.erase(Key(file));
    WriteBytes(file, bytes, false);
}

bool SettingFile::Load(const fs::path& file, DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    FlushFile(file);
    const fs::path previous = Platform::SafeFile::PreviousPath(file);
    std::error_code ec;
    std::error_code previousEc;
    const bool hasPrevious = fs::exists(previous, previousEc);
    if (!fs::exists(file, ec) && !ec) {
        if (!hasPrevious) return true;
        // The file went (deleted by hand, or kept aside by an earlier start) but its previous
        // generation is whole: that is the save.
        DefaultSetting fallback;
        try {
            Read(previous, fallback, serializer);
        } catch (const std::exception& e) {
            Platform::Log::Warning("The settings file '{0}' is missing and its previous generation '{1}' cannot be read ({2}).",
                                   file.string(), previous.string(), e.what());
            return true;
        }
        setting = std::move(fallback);
        Platform::Log::Warning("The settings file '{0}' is missing; its previous generation '{1}' is used.", file.string(),
                               previous.string());
        return true;
    }
    std::string failure;
    try {
        if (ec) FailErrno("Cannot inspect", file, ec.value());
        Read(file, setting, serializer);
        return true;
    } catch (const Platform::AppConfigError& e) {
        // No usable key says nothing about the file: it stays as it is, and no save replaces it.
        Platform::Log::Error("The settings file '{0}' cannot be read without a cipher key: {1}", file.string(), e.what());
        HeldFiles().insert(Key(file));
        return false;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (hasPrevious) {
        DefaultSetting fallback;
        bool readable = true;
        try {
            Read(previous, fallback, serializer);
        } catch (const std::exception&) {
            readable = false;
        }
        if (readable) {
            if (std::optional<fs::path> aside = KeepAside(file)) {
                HeldFiles().erase(Key(file));
                setting = std::move(fallback);
                Platform::Log::Warning(
                    "The settings file '{0}' cannot be read ({1}); it was kept as '{2}' and its previous generation '{3}' is used.",
                    file.string(), failure, aside->string(), previous.string());
                return true;
            }
        }
    }
    Platform::Log::Warning("Load settings failure with exception '{0}'.", failure);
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
        const WriteOptions& options = Options();
        CheckNotHeld(file);
        std::string bytes = Bytes(setting, serializer);
        Coalescer& saves = Saves();
        const fs::path key = Key(file);
        if (options.CoalesceSeconds <= 0.0) {
            saves.Pending.erase(key);
            WriteBytes(file, bytes);
            return true;
        }
        if (auto waiting = saves.Pending.find(key); waiting != saves.Pending.end()) {
            waiting->second.Bytes = std::move(bytes);
            return true;
        }
        const double now = Now(options);
        auto last = saves.LastWrite.find(key);
        if (last != saves.LastWrite.end() && now - last->second < options.CoalesceSeconds && now >= last->second) {
            saves.Pending[key] = PendingSave{file, std::move(bytes), last->second + options.CoalesceSeconds};
            return true;
        }
        WriteBytes(file, bytes);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Warning("Save settings failure with exception '{0}'.", e.what());
        ++s_FailedSaves;
        return false;
    }
}

void SettingFile::FlushDue() {
    TakeReports();
    Coalescer& saves = Saves();
    if (saves.Pending.empty()) return;
    const double now = Now(Options());
    for (auto it = saves.Pending.begin(); it != saves.Pending.end();) {
        if (it->second.Due > now) {
            ++it;
            continue;
        }
        PendingSave save = std::move(it->second);
        it = saves.Pending.erase(it);
        if (!WritePending(save)) ++s_FailedSaves;
    }
}

void SettingFile::HandOverAll() {
    Coalescer& saves = Saves();
    while (!saves.Pending.empty()) {
        PendingSave save = std::move(saves.Pending.begin()->second);
        saves.Pending.erase(saves.Pending.begin());
        if (!WritePending(save)) ++s_FailedSaves;
    }
    TakeReports();
}

void SettingFile::FlushAll() {
    HandOverAll();
    WaitForWriter();
}

int SettingFile::FailedSaves() {
    WaitForWriter();
    return s_FailedSaves;
}

bool SettingFile::IsPending(const fs::path& file) { return Saves().Pending.count(Key(file)) > 0; }

std::optional<fs::path> SettingFile::KeepAside(const fs::path& file, std::string_view reason) {
    FlushFile(file);
    return Platform::SafeFile::KeepAside(file, reason);
}

}  // namespace GameLogic
