/*
 * Sends each log record to three places: the live captures, a coloured stderr logger per channel,
 * and a log file while one is open. WriteLog is where they meet and where levels are filtered; the
 * spdlog loggers themselves let everything through. The shared state sits in function-local
 * statics, so it is built at first use and logging works even during the start-up of other
 * globals. The loggers and the sinks are the unlocked, single-threaded kind.
 */
#include "platform/core/Log.h"

#include <algorithm>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Platform {
namespace {

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel& Threshold() {
    static LogLevel level = LogLevel::Info;
    return level;
}

spdlog::logger& Logger(LogChannel channel) {
    static auto framework = spdlog::stderr_color_st("framework");
    static auto console = spdlog::stderr_color_st("console");
    // Runs once, after both loggers exist. The trace level matters: spdlog's own default is info,
    // which would drop Debug records that Threshold() had let through.
    static bool configured = [] {
        framework->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        console->set_pattern("[%H:%M:%S.%e] [console %^%l%$] %v");
        framework->set_level(spdlog::level::trace);
        console->set_level(spdlog::level::trace);
        return true;
    }();
    (void)configured;
    return channel == LogChannel::Framework ? *framework : *console;
}

struct LogFile {
    std::shared_ptr<spdlog::logger> Logger;
    std::filesystem::path Path;
};
LogFile& File() {
    static LogFile file;
    return file;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Fatal: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

}  // namespace

void SetLogLevel(LogLevel level) { Threshold() = level; }
LogLevel GetLogLevel() { return Threshold(); }

void WriteLog(LogChannel channel, LogLevel level, std::string_view message) {
    for (LogCapture* capture : Captures()) capture->m_Records.push_back({channel, level, std::string(message)});
    // The message goes in as an argument, not as the format text, so braces inside it are printed
    // as they are.
    if (level >= Threshold()) Logger(channel).log(ToSpd(level), "{}", message);
    // With the threshold at Error the minimum is Info, so a Warning skips stderr but still reaches
    // the file; with the threshold at Debug, Debug records reach both.
    if (File().Logger && level >= std::min(Threshold(), LogLevel::Info)) {
        File().Logger->log(ToSpd(level), "{}{}", channel == LogChannel::Console ? "console: " : "", message);
    }
}

bool OpenLogFile(const std::filesystem::path& folder, int keepOld, std::string& error) {
    // Closed before the files are moved, so the open log is flushed and can be renamed like any
    // other. If a later step fails, no log file is open and LogFilePath() is empty.
    CloseLogFile();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    auto old = [&](int n) { return folder / ("emberhold." + std::to_string(n) + ".log"); };
    const std::filesystem::path current = folder / "emberhold.log";
    // Oldest first, so that no rename lands on a file still to be moved.
    std::filesystem::remove(old(std::max(keepOld, 0)), ec);
    // With keepOld 3: .3 was removed above, then .2 becomes .3 and .1 becomes .2, which frees .1
    // for the current log. With keepOld 0 nothing moves, and the sink below truncates the current
    // file.
    for (int n = keepOld - 1; n >= 1; --n) {
        if (std::filesystem::exists(old(n), ec)) std::filesystem::rename(old(n), old(n + 1), ec);
    }
    if (keepOld > 0 && std::filesystem::exists(current, ec)) std::filesystem::rename(current, old(1), ec);
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(current.string(), true);
        auto logger = std::make_shared<spdlog::logger>("file", sink);
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        logger->set_level(spdlog::level::trace);
        // Every record reaches the disk at once: the last lines before a crash are the ones wanted.
        logger->flush_on(spdlog::level::trace);
        File() = {logger, current};
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::filesystem::path LogFilePath() { return File().Path; }

void CloseLogFile() {
    if (File().Logger) File().Logger->flush();
    File() = {};
}

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& all = Captures();
    // Removed by value, not popped from the end, so captures may be destroyed in any order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(m_Records.begin(), m_Records.end(), [&](const LogRecord& r) {
        return r.Level == level && r.Message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(m_Records.begin(), m_Records.end(),
                       [&](const LogRecord& r) { return r.Message.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(m_Records.begin(), m_Records.end(),
                                             [&](const LogRecord& r) { return r.Level == level; }));
}

}  // namespace Platform
