// The autopilot over the real game and its screens: a fresh role plays ten simulated minutes and
// grows, the saves it leaves read back and carry the role into the next run, a kill in the middle of
// a battle costs at most that battle, every career gets back to the menu after its first level, and
// the same seed plays the same game.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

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

// The save files the game writes: what `emberhold-save dump` makes of one, and whether it read.
bool Dumps(const fs::path& file, std::string& output) {
    const fs::path tool = fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold-save";
    std::string command = E2e::Quote(tool.string()) + " dump " + E2e::Quote(file.string()) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[4096];
    size_t n;
    output.clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && nlohmann::json::parse(output, nullptr, false).is_object();
}

// Every file of the data folder reads with the dump tool, and none was set aside as damaged.
void ExpectSavesSound(const fs::path& data) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".damaged-"), std::string::npos) << "a save was found damaged: " << entry.path();
        if (name.find(".tmp") != std::string::npos) continue;  // a write cut short is never the file itself
        if (name == "LocalAccount.txt") continue;                // the device's account, plain text
        std::string dump;
        EXPECT_TRUE(Dumps(entry.path(), dump)) << entry.path() << "\n" << dump.substr(0, 2000);
        ++files;
    }
    EXPECT_GT(files, 0);
}

bool ListsFile(const nlohmann::json& report, const std::string& part) {
    for (const auto& f : report["saveFiles"])
        if (f.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

TEST(Autoplay, AFreshRoleGrowsInTenMinutesAndTheNextRunContinuesIt) {
    const fs::path dir = FreshFolder("autoplay_fresh");
    const fs::path shots = fs::path(EMBERHOLD_BINARY_DIR) / "e2e-screenshots";
    fs::remove_all(shots);
    Autoplay first = PlayAuto(dir, {"--minutes", "10", "--seed", "1", "--screenshots", shots.string()});
    ASSERT_EQ(first.Run.ExitCode, 0) << Tail(first.Run.Output);
    const nlohmann::json& a = first.Report;
    ASSERT_TRUE(a.is_object()) << Tail(first.Run.Output);
    ASSERT_GE(a["battles"].size(), 2u) << a.dump(2);
    EXPECT_GE(a["simulatedSeconds"].get<double>(), 600.0);
    EXPECT_GT(a["roleLevel"].get<int>(), a["roleLevelBefore"].get<int>()) << a.dump(2);
    EXPECT_GT(a["gold"].get<int64_t>(), a["goldBefore"].get<int64_t>()) << a.dump(2);
    EXPECT_GE(a["dungeonLevel"].get<int>(), 2) << "it went on past the first level: " << a.dump(2);
    EXPECT_EQ(a["battles"][0]["level"], 1);
    // One line per battle on the output.
    EXPECT_NE(first.Run.Output.find("autopilot: battle 1: level 1 "), std::string::npos) << Tail(first.Run.Output);
    // The role file and the settings file are written and read back with the dump tool.
    EXPECT_TRUE(ListsFile(a, "RoleData_Warrior_" + std::to_string(a["roleId"].get<int>()) + ".dat")) << a["saveFiles"].dump();
    EXPECT_TRUE(ListsFile(a, "EmberholdSettings.dat")) << a["saveFiles"].dump();
    ExpectSavesSound(dir / "data");
    for (const char* shot : {"roleselect", "menu", "battle", "result"}) {
        EXPECT_TRUE(fs::exists(shots / (std::string(shot) + ".png"))) << shot;
    }

    // The second run starts the saved role from role select and picks up where the first ended.
    Autoplay second = PlayAuto(dir, {"--minutes", "1", "--seed", "2"});
    ASSERT_EQ(second.Run.ExitCode, 0) << Tail(second.Run.Output);
    const nlohmann::json& b = second.Report;
    ASSERT_TRUE(b.is_object()) << Tail(second.Run.Output);
    EXPECT_NE(second.Run.Output.find("continuing the saved role"), std::string::npos);
    EXPECT_EQ(b["roleId"], a["roleId"]);
    EXPECT_EQ(b["career"], a["career"]);
    EXPECT_EQ(b["roleLevelBefore"], a["roleLevel"]);
    EXPECT_EQ(b["goldBefore"], a["gold"]);
    ASSERT_FALSE(b["battles"].empty());
    EXPECT_GE(b["battles"][0]["level"].get<int>(), a["dungeonLevel"].get<int>()) << "it starts at the level it reached";
    ExpectSavesSound(dir / "data");
}

// Starts the game and kills it once its output shows `line`; what it printed until then.
std::string KillWhenPrinted(const std::vector<std::string>& args, const fs::path& data, const std::string& line,
                            bool& sawLine) {
    int out[2];
    if (::pipe(out) != 0) return {};
    std::vector<std::string> all = {E2e::GameBinary().string(), "--headless", "--assets", E2e::Assets().string(),
                                    "--data-dir", data.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_STATE_HOME", (data.string() + "-state").c_str(), 1);  // its log beside its data
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    sawLine = false;
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
        if (text.find(line) != std::string::npos) {
            sawLine = true;
            // A few simulated seconds into the battle, well before its end.
            ::usleep(20 * 1000);
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

TEST(Autoplay, AKillInTheMiddleOfABattleLosesAtMostThatBattle) {
    const fs::path dir = FreshFolder("autoplay_kill");
    bool saw = false;
    const std::string output =
        KillWhenPrinted({"--autoplay", "--minutes", "30", "--seed", "4"}, dir / "data", "battle 2 running", saw);
    ASSERT_TRUE(saw) << Tail(output);
    const size_t at = output.find("autopilot: battle 1: level 1 ");
    ASSERT_NE(at, std::string::npos) << Tail(output);
    const bool firstWon = output.compare(at + std::string("autopilot: battle 1: level 1 ").size(), 3, "win") == 0;
    const size_t goldAt = output.find(" gold", at);
    const size_t goldFrom = output.rfind(", ", goldAt);
    ASSERT_TRUE(goldAt != std::string::npos && goldFrom != std::string::npos) << Tail(output);
    const int64_t firstGold = std::stoll(output.substr(goldFrom + 2, goldAt - goldFrom - 2));
    EXPECT_EQ(output.find("autopilot: battle 2: "), std::string::npos) << "the kill came before battle 2 ended";
    ExpectSavesSound(dir / "data");

    // The role comes back with what the first battle brought.
    Autoplay again = PlayAuto(dir, {"--minutes", "0", "--seed", "4"});
    ASSERT_EQ(again.Run.ExitCode, 0) << Tail(again.Run.Output);
    EXPECT_NE(again.Run.Output.find("continuing the saved role"), std::string::npos) << Tail(again.Run.Output);
    const nlohmann::json& r = again.Report;
    ASSERT_TRUE(r.is_object()) << Tail(again.Run.Output);
    EXPECT_TRUE(r["battles"].empty()) << "no time was left for a battle";
    if (firstWon) {
        EXPECT_GE(r["dungeonLevel"].get<int>(), 1) << r.dump(2);
    }
    EXPECT_GE(r["gold"].get<int64_t>(), firstGold) << "the first battle's gold was kept: " << r.dump(2);
    EXPECT_GT(firstGold, 0);
    ExpectSavesSound(dir / "data");
}

TEST(Autoplay, EveryCareerIsBackInTheMenuAfterItsFirstLevel) {
    const std::vector<std::string> careers = {"Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"};
    std::vector<Autoplay> results(careers.size());
    std::vector<std::thread> pool;
    for (size_t i = 0; i < careers.size(); ++i) {
        pool.emplace_back([&, i] {
            results[i] = PlayAuto(FreshFolder("autoplay_career_" + careers[i]), {"--minutes", "0", "--career", careers[i], "--seed", "1"});
        });
    }
    for (auto& t : pool) t.join();
    for (size_t i = 0; i < careers.size(); ++i) {
        const Autoplay& a = results[i];
        // The run ends well only once the menu is back after the battle.
        EXPECT_EQ(a.Run.ExitCode, 0) << careers[i] << "\n" << Tail(a.Run.Output);
        ASSERT_TRUE(a.Report.is_object()) << careers[i] << "\n" << Tail(a.Run.Output);
        EXPECT_EQ(a.Report["career"], careers[i]);
        ASSERT_EQ(a.Report["battles"].size(), 1u) << careers[i];
        EXPECT_EQ(a.Report["battles"][0]["level"], 1);
    }
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    std::vector<Autoplay> runs(2);
    std::vector<std::thread> pool;
    for (int i = 0; i < 2; ++i) {
        pool.emplace_back([&, i] {
            runs[static_cast<size_t>(i)] =
                PlayAuto(FreshFolder("autoplay_seed_" + std::to_string(i)), {"--minutes", "3", "--seed", "9", "--career", "Archer"});
        });
    }
    for (auto& t : pool) t.join();
    ASSERT_TRUE(runs[0].Report.is_object()) << Tail(runs[0].Run.Output);
    ASSERT_TRUE(runs[1].Report.is_object()) << Tail(runs[1].Run.Output);
    EXPECT_EQ(runs[0].Report, runs[1].Report);
}

TEST(Autoplay, WithoutADisplayTheGameSaysSoOnceAndPlaysTheDemo) {
    const fs::path dir = FreshFolder("autoplay_nodisplay");
    // No --headless and no display: the player's default data folder under XDG_DATA_HOME.
    const fs::path errors = dir / "stderr.txt";
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + E2e::Quote(dir.string()) +
                          " XDG_STATE_HOME=" + E2e::Quote((dir / "state").string()) + " " +
                          E2e::Quote(E2e::GameBinary().string()) + " --assets " + E2e::Quote(E2e::Assets().string()) +
                          " 2>" + E2e::Quote(errors.string());
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Tail(output);
    const std::string says = "emberhold: no display found";
    ASSERT_EQ(output.rfind(says, 0), 0u) << "the first line says why: " << Tail(output);
    EXPECT_EQ(output.find(says, 1), std::string::npos) << "it says so once";
    EXPECT_NE(output.find("autopilot: battle 1: level 1 "), std::string::npos) << Tail(output);
    EXPECT_NE(output.find("\"simulatedSeconds\""), std::string::npos) << "the demo ran to its end: " << Tail(output);
    EXPECT_TRUE(fs::exists(dir / "emberhold" / "EmberholdSettings.dat"));
    // Its progress lines and real errors alone: no debug leftovers, no routine ad failures...
    std::ifstream err(errors, std::ios::binary);
    for (std::string line; std::getline(err, line);) {
        EXPECT_NE(line.find("] [error] "), std::string::npos) << "only errors reach the terminal: " << line;
        EXPECT_EQ(line.find("onAdLoadFail"), std::string::npos) << line;
    }
    // ...while the log file under XDG_STATE_HOME has the whole run.
    std::ifstream log(dir / "state" / "emberhold" / "emberhold.log", std::ios::binary);
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("Engine started: null backend"), std::string::npos) << logText.substr(0, 2000);
}

TEST(Autoplay, OptionsThatNeedTheAutopilotAreRefusedWithoutIt) {
    struct Case {
        std::vector<std::string> Args;
        std::string Says;
    };
    const std::vector<Case> cases = {
        {{"--minutes", "3"}, "go with --autoplay"},
        {{"--autoplay", "--minutes", "soon"}, "--minutes needs a number"},
        {{"--autoplay", "--career", "Knight"}, "unknown career 'Knight'"},
        {{"--report", "r.json"}, "--report goes with --battle or --autoplay"},
        {{"--autoplay", "--battle", "Warrior:classical:1"}, "do not go together"},
    };
    const fs::path dir = FreshFolder("autoplay_bad");
    for (const auto& c : cases) {
        auto run = RunGame(c.Args, dir);
        EXPECT_EQ(run.ExitCode, 2) << c.Says;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
    }
    auto help = RunGame({"--help"}, dir);
    for (const char* option : {"--data-dir", "--seed", "--headless", "--screenshot", "--autoplay", "--minutes", "--battle",
                               "--report", "XDG_DATA_HOME"}) {
        EXPECT_NE(help.Output.find(option), std::string::npos) << option;
    }
}

}  // namespace
