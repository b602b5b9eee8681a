#pragma once
// The two logs of the game: the framework log (five levels) and the engine console log (info, error).
// Both write through spdlog to stderr, and to a log file once one is open; a LogCapture collects
// their records for tests.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Format.h"

namespace Platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4 };

enum class LogChannel { Framework, Console };

struct LogRecord {
    LogChannel Channel;
    LogLevel Level;
    std::string Message;
};

void WriteLog(LogChannel channel, LogLevel level, std::string_view message);

// Lowest level that reaches stderr (records below it still reach captures). Default: Info.
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();

// Also writes the records at Info and above (and Debug ones when the threshold lets them reach
// stderr) to `folder`/emberhold.log, whatever the stderr threshold. The logs of earlier runs move
// along first: emberhold.log becomes emberhold.1.log, .1 becomes .2, and so on; at most `keepOld` of
// them are kept. False (with the reason) when the folder or the file cannot be made.
bool OpenLogFile(const std::filesystem::path& folder, int keepOld, std::string& error);
// The open log file, or an empty path.
std::filesystem::path LogFilePath();
void CloseLogFile();

// The framework log. Messages with arguments use composite format texts ("{0}").
class Log {
public:
    static void Debug(std::string_view message) { WriteLog(LogChannel::Framework, LogLevel::Debug, message); }
    static void Info(std::string_view message) { WriteLog(LogChannel::Framework, LogLevel::Info, message); }
    static void Warning(std::string_view message) { WriteLog(LogChannel::Framework, LogLevel::Warning, message); }
    static void Error(std::string_view message) { WriteLog(LogChannel::Framework, LogLevel::Error, message); }
    static void Fatal(std::string_view message) { WriteLog(LogChannel::Framework, LogLevel::Fatal, message); }

    template <class A, class... R>
    static void Debug(std::string_view pattern, const A& a, const R&... r) { Debug(Format(pattern, a, r...)); }
    template <class A, class... R>
    static void Info(std::string_view pattern, const A& a, const R&... r) { Info(Format(pattern, a, r...)); }
    template <class A, class... R>
    static void Warning(std::string_view pattern, const A& a, const R&... r) { Warning(Format(pattern, a, r...)); }
    template <class A, class... R>
    static void Error(std::string_view pattern, const A& a, const R&... r) { Error(Format(pattern, a, r...)); }
    template <class A, class... R>
    static void Fatal(std::string_view pattern, const A& a, const R&... r) { Fatal(Format(pattern, a, r...)); }
};

// The engine's console log, used by the red dots, the object pools and a few utilities.
class ConsoleLog {
public:
    static void Info(std::string_view message) { WriteLog(LogChannel::Console, LogLevel::Info, message); }
    static void Error(std::string_view message) { WriteLog(LogChannel::Console, LogLevel::Error, message); }
};

// Collects every record written while it lives (captures nest). Main thread only.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return m_Records; }
    // Whether a record of that level (on either channel) contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_Records.clear(); }

private:
    friend void WriteLog(LogChannel, LogLevel, std::string_view);
    std::vector<LogRecord> m_Records;
};

}  // namespace Platform
