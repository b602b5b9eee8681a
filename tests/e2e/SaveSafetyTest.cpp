// Saves that are never lost by the game itself, over the real program: a played folder whose main
// file is damaged or gone plays on with its role; a role file with one byte flipped plays on from
// its previous generation; a second copy of the game on a folder in use stops without writing; a
// kill at each of the first file steps of a fresh folder is followed by a start that plays on; a
// role bound to another account never leaves the autopilot spinning.
#include <csignal>
#include <fstream>
#include <map>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;

using E2e::Autoplay;
using E2e::PlayAuto;

std::string Tail(const std::string& text) { return text.size() > 6000 ? text.substr(text.size() - 6000) : text; }

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

// A played folder (a warrior with a few battles behind it) of the test's own, in "<name>/data",
// with the report of that play as "<name>/played.json".
fs::path PlayedFolder(const std::string& name) {
    const fs::path dir = FreshFolder(name);
    Autoplay first = PlayAuto(dir, {"--minutes", "2", "--seed", "3"});
    EXPECT_EQ(first.Run.ExitCode, 0) << Tail(first.Run.Output);
    fs::copy_file(dir / "report.json", dir / "played.json");
    return dir;
}

// The played role starts again with what it had.
// `exact`: nothing was played on the folder since (else the role may have grown).
void ExpectPlaysOn(const fs::path& dir, const std::string& what, bool exact = true) {
    SCOPED_TRACE(what);
    const nlohmann::json played = ReadJson(dir / "played.json");
    ASSERT_TRUE(played.is_object());
    Autoplay again = PlayAuto(dir, {"--minutes", "0", "--seed", "3"});
    ASSERT_EQ(again.Run.ExitCode, 0) << Tail(again.Run.Output);
    EXPECT_NE(again.Run.Output.find("continuing the saved role"), std::string::npos) << Tail(again.Run.Output);
    EXPECT_EQ(again.Run.Output.find("belongs to another store account"), std::string::npos) << Tail(again.Run.Output);
    ASSERT_TRUE(again.Report.is_object()) << Tail(again.Run.Output);
    EXPECT_EQ(again.Report["roleId"], played["roleId"]);
    EXPECT_EQ(again.Report["career"], played["career"]);
    if (exact) {
        EXPECT_EQ(again.Report["roleLevelBefore"], played["roleLevel"]);
        EXPECT_EQ(again.Report["dungeonLevel"], played["dungeonLevel"]);
    } else {
        EXPECT_GE(again.Report["roleLevelBefore"].get<int>(), played["roleLevel"].get<int>());
    }
}

}  // namespace

TEST(SaveSafety, ADamagedOrLostMainFileKeepsItsRoles) {
    struct Case {
        const char* Name;
        std::vector<const char*> Remove;  // besides the damage to the main file
    };
    const std::vector<Case> cases = {
        {"main file with one byte flipped", {}},
        {"both generations of the main file gone", {"EmberholdSettings.dat.prev"}},
        {"main files and the account file gone", {"EmberholdSettings.dat.prev", "LocalAccount.txt"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const fs::path dir = PlayedFolder("saves_main_" + std::to_string(i));
        ASSERT_TRUE(fs::exists(dir / "data" / "LocalAccount.txt"));
        ASSERT_TRUE(fs::exists(dir / "data" / "EmberholdSettings.dat.prev"));
        const fs::path main = dir / "data" / "EmberholdSettings.dat";
        if (cases[i].Remove.empty()) {
            std::string bytes = ReadBytes(main);
            bytes[1] ^= 0x01;
            WriteBytes(main, bytes);
        } else {
            fs::remove(main);
        }
        for (const char* name : cases[i].Remove) fs::remove(dir / "data" / name);
        ExpectPlaysOn(dir, cases[i].Name);
        // And again: the recovery is on disk.
        ExpectPlaysOn(dir, std::string(cases[i].Name) + ", second start");
    }
}

TEST(SaveSafety, ARoleFileWithOneByteFlippedPlaysOnFromItsPreviousGeneration) {
    const fs::path dir = PlayedFolder("saves_role_flip");
    const nlohmann::json played = ReadJson(dir / "played.json");
    const fs::path role = dir / "data" / ("RoleData_Warrior_" + std::to_string(played["roleId"].get<int>()) + ".dat");
    ASSERT_TRUE(fs::exists(role.string() + ".prev"));
    std::string bytes = ReadBytes(role);
    bytes[2] ^= 0x01;
    WriteBytes(role, bytes);

    Autoplay again = PlayAuto(dir, {"--minutes", "1", "--seed", "3"});
    ASSERT_EQ(again.Run.ExitCode, 0) << Tail(again.Run.Output);
    EXPECT_NE(again.Run.Output.find("continuing the saved role"), std::string::npos) << Tail(again.Run.Output);
    ASSERT_TRUE(again.Report.is_object());
    EXPECT_EQ(again.Report["roleId"], played["roleId"]);
    // At most the last save is lost, never the role.
    EXPECT_GE(again.Report["roleLevelBefore"].get<int>(), 1);
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        keptAside = keptAside || entry.path().filename().string().find(role.filename().string() + ".damaged-") == 0;
    EXPECT_TRUE(keptAside) << "the damaged file is kept aside";
}

TEST(SaveSafety, ASecondCopyOnAFolderInUseStopsWithoutWriting) {
    const fs::path dir = PlayedFolder("saves_two");
    const fs::path data = dir / "data";
    std::vector<std::string> all = {E2e::GameBinary().string(), "--headless", "--assets", E2e::Assets().string(), "--data-dir",
                                    data.string(), "--autoplay", "--minutes", "60", "--seed", "5"};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::setenv("XDG_STATE_HOME", (data.string() + "-state").c_str(), 1);
        const int out = ::open((dir / "first.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Until the first copy holds the folder and plays.
    for (int i = 0; i < 600 && ReadBytes(dir / "first.out").find("battle 1 running") == std::string::npos; ++i) ::usleep(50 * 1000);
    if (ReadBytes(dir / "first.out").find("battle 1 running") == std::string::npos) {
        ::kill(first, SIGKILL);
        ::waitpid(first, nullptr, 0);
        FAIL() << "the first copy did not play: " << ReadBytes(dir / "first.out");
    }
    ::kill(first, SIGSTOP);  // nothing changes the folder while the second copy runs
    const auto before = FolderBytes(data);
    E2e::Run second = RunGame({"--autoplay", "--minutes", "1"}, data);
    const auto after = FolderBytes(data);
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_NE(second.ExitCode, 0) << second.Output;
    EXPECT_NE(second.Output.find("is in use by another copy of the game"), std::string::npos) << second.Output;
    EXPECT_EQ(std::count(second.Output.begin(), second.Output.end(), '\n'), 1) << "one line: " << second.Output;
    EXPECT_EQ(before, after) << "the second copy wrote nothing";

    // The lock went with the killed process.
    ExpectPlaysOn(dir, "after the first copy was killed", false);
}

// The first role of a fresh folder: a kill at each of the first file steps (the account file, the
// role file's first rename, the main file), then a start that plays on.
TEST(SaveSafety, AKillAtEachOfTheFirstFileStepsOfAFreshFolderPlaysOn) {
    constexpr int steps = 24;
    std::vector<std::string> failures(steps + 1);
    E2e::ParallelFor(steps, [&](size_t i) {
        const int step = static_cast<int>(i) + 1;
        const fs::path dir = FreshFolder("saves_kill_" + std::to_string(step));
        Autoplay killed = PlayAuto(dir, {"--minutes", "1", "--seed", "6"}, "EMBERHOLD_KILL_AT_FILE_STEP=" + std::to_string(step));
        // A role file, not a temp file of one cut short.
        bool roleFile = false;
        for (const auto& entry : fs::directory_iterator(dir / "data")) {
            const std::string name = entry.path().filename().string();
            roleFile = roleFile || (name.starts_with("RoleData_") && (name.ends_with(".dat") || name.ends_with(".dat.prev")));
        }
        Autoplay again = PlayAuto(dir, {"--minutes", "1", "--seed", "6"});
        std::string& f = failures[static_cast<size_t>(step)];
        if (killed.Run.ExitCode == 0) f = "was not killed";
        else if (again.Run.ExitCode != 0) f = "the restart failed: " + Tail(again.Run.Output);
        else if (roleFile && again.Run.Output.find("continuing the saved role") == std::string::npos)
            f = "the role on disk was not continued: " + Tail(again.Run.Output);
        else if (!again.Report.is_object() || again.Report["battles"].empty()) f = "no battle after the restart";
    });
    for (int step = 1; step <= steps; ++step) EXPECT_EQ(failures[static_cast<size_t>(step)], "") << "kill at file step " << step;
}

TEST(SaveSafety, ARefusedRoleNeverLeavesTheAutopilotSpinning) {
    const fs::path dir = PlayedFolder("saves_refused");
    const nlohmann::json played = ReadJson(dir / "played.json");
    const fs::path role = dir / "data" / ("RoleData_Warrior_" + std::to_string(played["roleId"].get<int>()) + ".dat");
    const std::string tool = E2e::Quote((fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold-save").string());
    // The role is bound to a store account that is not this device's.
    FILE* dump = ::popen((tool + " dump " + E2e::Quote(role.string())).c_str(), "r");
    ASSERT_NE(dump, nullptr);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, dump)) > 0) text.append(buffer, n);
    ASSERT_EQ(::pclose(dump), 0);
    nlohmann::json entries = nlohmann::json::parse(text);
    nlohmann::json roleJson = nlohmann::json::parse(entries["RoleData_Key"].get<std::string>());
    roleJson["UnionId"] = "Ab3Cd5Ef7Gh9Ij1Kl3Mn5Op==";
    entries["RoleData_Key"] = roleJson.dump();
    FILE* write = ::popen((tool + " write " + E2e::Quote(role.string())).c_str(), "w");
    ASSERT_NE(write, nullptr);
    const std::string input = entries.dump();
    std::fwrite(input.data(), 1, input.size(), write);
    ASSERT_EQ(::pclose(write), 0);
    fs::remove(role.string() + ".prev");

    Autoplay again = PlayAuto(dir, {"--minutes", "1", "--seed", "3"});
    ASSERT_TRUE(again.Report.is_object()) << Tail(again.Run.Output);
    // A new role is made and plays; the refused one stays on disk untouched.
    EXPECT_EQ(again.Run.ExitCode, 0) << Tail(again.Run.Output);
    EXPECT_NE(again.Run.Output.find("new Warrior role"), std::string::npos) << Tail(again.Run.Output);
    EXPECT_FALSE(again.Report["battles"].empty());
    EXPECT_LT(again.Report["simulatedSeconds"].get<double>(), 400.0) << "it did not wait at role select";
}

TEST(SaveSafety, AnEmptyDataFolderNameIsRefused) {
    const fs::path cwd = FreshFolder("saves_empty_name");
    const std::string command = "cd " + E2e::Quote(cwd.string()) + " && XDG_STATE_HOME=" + E2e::Quote(cwd.string() + "-state") + " " +
                                E2e::Quote(E2e::GameBinary().string()) + " --headless --assets " + E2e::Assets().string() +
                                " --data-dir '' --battle Warrior:classical:1 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
    EXPECT_NE(output.find("--data-dir needs a folder"), std::string::npos) << output;
    EXPECT_TRUE(fs::is_empty(cwd)) << "nothing was written into the current folder";
}
