// A broken setup is a clear failure at start, never a damaged save or a silent empty battle: no
// usable cipher key, or a table the game needs damaged or empty. The game says so in one line,
// exits non-zero and leaves the player's saves exactly as they were.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using E2e::FreshFolder;
using E2e::AssetsWith;
using E2e::Quote;

// Two snapshots are equal only when the same names hold the same bytes, so an added, removed or
// rewritten file shows up. Only the direct entries of the folder are listed.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// The environment text goes in unquoted so that the shell splits it into arguments for env: "-u
// NAME" drops an inherited variable, "NAME=value" sets one. The paths are quoted. Standard error
// joins the output, so a line count covers both streams.
E2e::Run RunWith(const std::string& environment, const fs::path& assets, const fs::path& data) {
    std::string command = "env " + environment + " " + Quote(E2e::GameBinary().string()) + " --headless --assets " + Quote(assets.string()) +
                          " --data-dir " + Quote(data.string()) + " --battle Warrior:classical:1 --seed 1 2>&1";
    E2e::Run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Output.append(buffer, n);
    const int status = ::pclose(pipe);
    // The exit status has meaning only after a normal exit; an end by signal becomes -1.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(BrokenSetup, NoKeyOrANeededTableBrokenFailsTheStartAndTouchesNoSave) {
    const fs::path dir = FreshFolder("broken_setup");
    const fs::path data = dir / "data";
    auto first = E2e::RunGame({"--battle", "Warrior:classical:1", "--seed", "1"}, data);
    ASSERT_EQ(first.ExitCode, 0) << first.Output.substr(0, 2000);
    const auto saves = Snapshot(data);
    // Without a save in the first snapshot, the comparisons below could pass on an empty folder.
    ASSERT_TRUE(saves.count("EmberholdSettings.dat"));

    struct Case {
        const char* Name;
        std::string Environment;
        std::map<std::string, std::string> Replaced;
        std::string Says;
        bool OneLine;
    };
    // The table bytes carry an explicit length because they contain zeros: built from a plain
    // literal, the string would stop at the first zero, leaving two bytes of the five and none of
    // the one.
    const std::vector<Case> cases = {
        {"no key", "-u EMBERHOLD_CIPHER_KEY", {{"config/emberhold.json", R"({"Http": {"TimeoutSeconds": 30}})"}}, "No cipher key", true},
        {"short key", "EMBERHOLD_CIPHER_KEY=short", {}, "must be 32 bytes", true},
        {"negative row count", "-u EMBERHOLD_CIPHER_KEY", {{"tables/drenemytable", std::string("\xF0\x80\x00\x00\x00", 5)}},
         "drenemytable at byte 0", false},
        {"empty table", "-u EMBERHOLD_CIPHER_KEY", {{"tables/drenemytable", std::string("\x00", 1)}}, "DREnemyTable (\"drenemytable\") has no rows",
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder per case, assets0 to assets3, keeps one case's replaced files out of the
        // next. The data folder is shared, and every case is compared with the same first
        // snapshot.
        const fs::path assets = AssetsWith(dir / ("assets" + std::to_string(n++)), c.Replaced);
        auto run = RunWith(c.Environment, assets, data);
        EXPECT_NE(run.ExitCode, 0) << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
        if (c.OneLine) EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
        EXPECT_EQ(Snapshot(data), saves) << "the saves are untouched";
    }
}

}  // namespace
