#pragma once
// Runs the game executable as a player's machine would: a fresh data folder, the build's assets,
// headless; captures what it prints and its exit code.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <functional>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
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

// `environment`: further "NAME=value" words put before the command. With a time limit (seconds), a
// run still going then is killed (exit code 124 or 137).
inline Run RunGame(const std::vector<std::string>& args, const fs::path& dataDir, const std::string& environment, int timeLimit = 0) {
    // The log files of test runs stay beside their data, not in the user's state folder.
    const std::string limit = timeLimit > 0 ? "timeout -k 5 " + std::to_string(timeLimit) + " " : std::string();
    std::string command = environment + " XDG_STATE_HOME=" + Quote(dataDir.string() + "-state") + " " + limit + Quote(GameBinary().string()) +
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

inline Run RunGame(const std::vector<std::string>& args, const fs::path& dataDir, int timeLimit = 0) {
    return RunGame(args, dataDir, std::string(), timeLimit);
}

// The last 4000 characters of a run's output, for a failure message.
inline std::string Tail(const std::string& text) { return text.size() > 4000 ? text.substr(text.size() - 4000) : text; }

inline size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A fresh folder under the build's test area, emptied first.
inline fs::path FreshFolder(const std::string& name) {
    fs::path dir = fs::path(EMBERHOLD_BINARY_DIR) / "e2e" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

// The build's assets with some files replaced (relative path, bytes): links to every other file,
// and the tables signed again with the build's key, so a changed table reaches the game's own checks.
inline fs::path AssetsWith(const fs::path& dir, const std::map<std::string, std::string>& replaced) {
    for (const auto& entry : fs::recursive_directory_iterator(Assets())) {
        if (entry.is_directory()) continue;
        const fs::path rel = fs::relative(entry.path(), Assets());
        fs::create_directories((dir / rel).parent_path());
        if (!replaced.count(rel.string())) fs::create_symlink(entry.path(), dir / rel);
    }
    for (const auto& [rel, bytes] : replaced) std::ofstream(dir / rel, std::ios::binary) << bytes;
    const fs::path tool = GameBinary().parent_path() / "emberhold-package";
    const fs::path keys = GameBinary().parent_path().parent_path() / "package-key";
    const std::string sign = Quote(tool.string()) + " ship " + Quote((dir / "tables").string()) + " 1.0.0 " + Quote(keys.string()) + " " +
                             Quote((dir / "config" / "emberhold.json").string()) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(sign.c_str()), 0) << sign;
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

// An autoplay run of the game on `dir`/data with its report read back.
struct Autoplay {
    E2e::Run Run;
    nlohmann::json Report;
};

inline Autoplay PlayAuto(const fs::path& dir, std::vector<std::string> args, const std::string& environment = "") {
    const fs::path report = dir / "report.json";
    std::error_code ec;
    fs::remove(report, ec);
    args.insert(args.begin(), {"--autoplay", "--report", report.string()});
    Autoplay a;
    a.Run = RunGame(args, dir / "data", environment);
    a.Report = ReadJson(report);
    return a;
}

}  // namespace E2e
