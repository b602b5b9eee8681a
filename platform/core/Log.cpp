#include "platform/core/Log.h"

#include <algorithm>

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
    if (level >= Threshold()) Logger(channel).log(ToSpd(level), "{}", message);
}

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& all = Captures();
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
