#pragma once
// Runs the game executable as a player's machine would: a fresh data folder, the build's assets,
// headless; captures what it prints and its exit code.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace E2e {

namespace fs = std::filesystem;

inline fs::path GameBinary() { return fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold"; }
inline fs::path Assets() { return fs::path(EMBERHOLD_BINARY_DIR) / "assets"; }

struct Run {
    int ExitCode = -1;
    std::string Output;  // standard output and standard error
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `environment`: further "NAME=value" words put before the command.
inline Run RunGame(const std::vector<std::string>& args, const fs::path& dataDir, const std::string& environment = "") {
    // The log files of test runs stay beside their data, not in the user's state folder.
    std::string command = environment + " XDG_STATE_HOME=" + Quote(dataDir.string() + "-state") + " " + Quote(GameBinary().string()) +
                          " --headless --assets " + Quote(Assets().string()) +
                          " --data-dir " + Quote(dataDir.string());
    for (const auto& a : args) command += " " + Quote(a);
    command += " 2>&1";
    Run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, n);
    int status = ::pclose(pipe);
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A fresh folder under the build's test area, emptied first.
inline fs::path FreshFolder(const std::string& name) {
    fs::path dir = fs::path(EMBERHOLD_BINARY_DIR) / "e2e" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

inline nlohmann::json ReadJson(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return nullptr;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return nlohmann::json::parse(text, nullptr, false);
}

// Runs job(0) .. job(count - 1) on a pool of threads (each job its own game process).
inline void ParallelFor(size_t count, const std::function<void(size_t)>& job) {
#if defined(__SANITIZE_ADDRESS__)
    // Instrumented game processes take several times the memory: half the cores at once.
    const size_t workers = std::max(2u, std::thread::hardware_concurrency() / 2);
#else
    const size_t workers = std::max(2u, std::thread::hardware_concurrency());
#endif
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (size_t w = 0; w < std::min(workers, count); ++w)
        pool.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++) job(i);
        });
    for (auto& t : pool) t.join();
}

// One game process of a harness test: its arguments and what came back.
struct Battle {
    std::vector<std::string> Args;
    int ExitCode = -1;
    nlohmann::json Report;
    std::string Output;
};

// Plays the battles side by side, each in a fresh folder "<tag>_<index>" and with its report file.
inline void PlayAll(std::vector<Battle>& battles, const std::string& tag) {
    ParallelFor(battles.size(), [&](size_t i) {
        auto dir = FreshFolder(tag + "_" + std::to_string(i));
        auto report = dir / "report.json";
        std::vector<std::string> args = battles[i].Args;
        args.insert(args.end(), {"--report", report.string()});
        auto run = RunGame(args, dir / "data");
        battles[i].ExitCode = run.ExitCode;
        battles[i].Report = ReadJson(report);
        battles[i].Output = run.Output;
    });
}

}  // namespace E2e
