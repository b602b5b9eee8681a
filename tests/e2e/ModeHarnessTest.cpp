// The boss, tower and training modes through the battle harness, every career: a strong build
// wins boss dungeon 1 (four kills) but not dungeon 10 and a fresh role loses it, the tower ends by
// its waves or its altar, the training reports its readouts, and builds no player could have are
// refused with the rule.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::Battle;
using E2e::PlayAll;
using E2e::ReadJson;
using E2e::RunGame;
namespace fs = std::filesystem;

// The order is part of the data: StrongBuild works out item numbers from a career's position here.
// Moving a name would give that career another one's items.
const std::vector<std::string> Careers = {"Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"};

// Mythic items of level 50 in every slot of the career, for a level-50 role, with the skills of the
// career's level-25 build where there is one: the archer's Mythic pieces carry runes of its skills in
// place of a property skill, which a role that learned nothing cannot use.
std::string StrongBuild(size_t careerIndex, const fs::path& dir) {
    nlohmann::json build = {{"items", nlohmann::json::array()}};
    // Each entry is item number, quality and level. For the archer, at index 1, slot 3 gives 10000
    // * 2 + 300 + 6 = 20306.
    for (int slot = 0; slot < 10; ++slot)
        build["items"].push_back({10000 * static_cast<int>(careerIndex + 1) + 100 * slot + 6, "Mythic", 50});
    const fs::path skills = fs::path(EMBERHOLD_SOURCE_DIR) / "tests" / "e2e" / "builds" / (Careers[careerIndex] + "_25.json");
    // Without a skills file the member is left out altogether, and the build carries items only.
    if (fs::exists(skills)) build["skills"] = ReadJson(skills)["skills"];
    fs::create_directories(dir);
    // The career is in the file name because all the builds of a test share one folder; with a
    // fixed name the last would overwrite the others before any battle starts.
    fs::path file = dir / ("strong_" + Careers[careerIndex] + ".json");
    std::ofstream(file) << build.dump();
    return file.string();
}

// Armour and jewellery of the strong build but no weapons: a guard that outlasts the enemies of
// tower 30 but kills them slowly, so they pile up round the altar.
std::string WeakGuard(const fs::path& dir) {
    nlohmann::json items = nlohmann::json::array();
    // Slots 6 and 7 are the ones left out. The numbers are built as in StrongBuild with the career
    // fixed to Warrior, so slot 9 gives 10906.
    for (int slot : {0, 1, 2, 3, 4, 5, 8, 9}) items.push_back({10000 + 100 * slot + 6, "Mythic", 50});
    fs::create_directories(dir);
    fs::path file = dir / "weak_guard.json";
    std::ofstream(file) << nlohmann::json{{"items", items}}.dump();
    return file.string();
}


// The arguments as the test wrote them, for failure messages. PlayAll adds --report to a copy, so
// it does not show up here.
std::string Describe(const Battle& b) {
    std::string text;
    for (const auto& a : b.Args) text += a + " ";
    return text;
}

// Seven battles for each career: five seeds of dungeon 1 and one of dungeon 10 with the strong
// build, then one of dungeon 1 with none. They are all queued first and played together, and the
// checks tell them apart by their arguments.
TEST(ModeHarness, AStrongBuildWinsBossDungeonOneButNeitherDungeonTenNorAFreshRoleDoes) {
    const fs::path builds = FreshFolder("boss_builds");
    std::vector<Battle> battles;
    for (size_t c = 0; c < Careers.size(); ++c) {
        const std::string build = StrongBuild(c, builds);
        for (int seed = 1; seed <= 5; ++seed)
            battles.push_back({{"--battle", Careers[c] + ":boss:1", "--seed", std::to_string(seed), "--build", build,
                                "--role-level", "50"}});
        battles.push_back({{"--battle", Careers[c] + ":boss:10", "--seed", "1", "--build", build, "--role-level", "50"}});
        // No build and no level: these four arguments alone mark the battle as a fresh role's in
        // the checks below.
        battles.push_back({{"--battle", Careers[c] + ":boss:1", "--seed", "1"}});
    }
    // Fills in each battle's exit code, report and output in place, so the order of the list is
    // kept.
    PlayAll(battles, "boss");
    std::map<std::string, int> strongWins;
    for (const Battle& b : battles) {
        ASSERT_EQ(b.ExitCode, 0) << Describe(b) << "\n" << b.Output.substr(0, 3000);
        ASSERT_TRUE(b.Report.is_object()) << Describe(b);
        // A fresh battle has exactly four arguments, a strong one eight. Giving the fresh battle
        // another option would turn it into a strong one here.
        const bool strong = b.Args.size() > 4;
        // The second argument is the battle itself, so --battle has to stay first in every list
        // above.
        const std::string spec = b.Args[1];
        const std::string result = b.Report["result"];
        EXPECT_TRUE(result == "win" || result == "lose") << Describe(b) << " ended by " << result;
        // Reading a member that is not there from a const json value is undefined, so its presence
        // is settled first.
        ASSERT_TRUE(b.Report.contains("bossesKilled")) << Describe(b);
        const int killed = b.Report["bossesKilled"];
        // Holds in both directions: four kills without a win fails, and so does a win with three.
        EXPECT_EQ(killed == 4, result == "win") << Describe(b) << ": the fourth death, and only it, wins";
        // Dungeon 10 must be lost even with the strong build. Strong losses in dungeon 1 are let
        // through here and only show in the count after the loop.
        if (!strong || spec.ends_with(":boss:10")) EXPECT_EQ(result, "lose") << Describe(b);
        else if (result == "win") ++strongWins[spec];
    }
    for (const auto& career : Careers)
        EXPECT_GE(strongWins[career + ":boss:1"], 4) << career << ": a strong build wins boss dungeon 1 in 4 of 5 seeds";
}

TEST(ModeHarness, TheTowerEndsByItsWavesOrItsAltarForEveryCareer) {
    const fs::path builds = FreshFolder("tower_builds");
    std::vector<Battle> battles;
    for (size_t c = 0; c < Careers.size(); ++c)
        battles.push_back({{"--battle", Careers[c] + ":tower:30", "--seed", std::to_string(c + 1), "--build",
                            StrongBuild(c, builds), "--role-level", "50", "--altar", "Thunder"}});
    battles.push_back({{"--battle", "Warrior:tower:30", "--seed", "2"}});
    // Taken straight after the fresh battle is added. What comes later in the list is a weak
    // guard, which the checks recognise by an index above this one, so new battles of another kind
    // belong before it.
    const size_t fresh = battles.size() - 1;
    // The weak guard with the altar that neither heals nor strikes back.
    const std::string weak = WeakGuard(builds);
    for (int seed = 1; seed <= 5; ++seed)
        battles.push_back({{"--battle", "Warrior:tower:30", "--seed", std::to_string(seed), "--build", weak,
                            "--role-level", "50", "--altar", "Blood"}});
    PlayAll(battles, "tower");
    int falls = 0;
    for (size_t i = 0; i < battles.size(); ++i) {
        const Battle& b = battles[i];
        ASSERT_EQ(b.ExitCode, 0) << Describe(b) << "\n" << b.Output.substr(0, 3000);
        ASSERT_TRUE(b.Report.is_object()) << Describe(b);
        const std::string result = b.Report["result"];
        const bool weakGuard = i > fresh;
        // A weak guard may also hold out against the last wave's stragglers until the harness's limit.
        EXPECT_TRUE(result == "win" || result == "lose" || (weakGuard && result == "timeout"))
            << Describe(b) << " ended by " << result;
        // Health is a fraction-bearing number and anything under 1 counts as fallen: 0.4 must be a
        // loss. A battle that timed out therefore has to show at least 1.
        if (b.Report["altarHealth"].get<double>() < 1.0) {
            EXPECT_EQ(result, "lose") << Describe(b) << ": a fallen altar loses the battle";
            ++falls;
        }
        for (const char* key : {"wave", "waves", "altar", "altarHealth"}) EXPECT_TRUE(b.Report.contains(key)) << key;
        // The tower's wide camera stays on its ground too.
        EXPECT_GT(b.Report["mapEdgeFrames"].get<int>(), 0) << Describe(b);
        EXPECT_EQ(b.Report["offMapFrames"], 0) << Describe(b);
        // The fresh battle names no altar and is skipped. For the others the word after --altar is
        // the expected name.
        if (auto asked = std::find(b.Args.begin(), b.Args.end(), "--altar"); asked != b.Args.end())
            EXPECT_EQ(b.Report["altar"], *(asked + 1)) << Describe(b) << ": the altar asked for, whatever the seed draws";
        if (result == "win") {
            EXPECT_EQ(b.Report["wave"], b.Report["waves"]) << Describe(b);
            EXPECT_GE(b.Report["altarHealth"].get<double>(), 1.0);
        }
    }
    EXPECT_EQ(battles[fresh].Report["result"], "lose") << "a fresh role cannot guard the altar at level 30";
    EXPECT_GE(falls, 1) << "the enemies that reach the altar past a weak guard strike it down";
}

TEST(ModeHarness, TrainingReportsReadoutsAndDamagePerSecondTheSameForTheSameSeed) {
    std::vector<Battle> battles;
    for (const auto& career : Careers)
        battles.push_back({{"--battle", career + ":training:0", "--seed", "3", "--seconds", "20"}});
    // A second copy of the first battle, Warrior with seed 3, placed last so that front() and
    // back() are the pair compared at the end.
    battles.push_back(battles.front());
    PlayAll(battles, "training");
    for (const Battle& b : battles) {
        ASSERT_EQ(b.ExitCode, 0) << Describe(b) << "\n" << b.Output.substr(0, 3000);
        ASSERT_TRUE(b.Report.is_object()) << Describe(b);
        // Training has no winner; the run ends by its --seconds.
        EXPECT_EQ(b.Report["result"], "none") << Describe(b);
        // The next line reads the first dummy, so a wrong count stops the test here.
        ASSERT_EQ(b.Report["dummies"].size(), 5u) << Describe(b);
        EXPECT_EQ(b.Report["dummies"][0]["readouts"].size(), 3u);
        EXPECT_GT(b.Report["damagePerSecond"].get<double>(), 0.0) << Describe(b);
        // The run may stop a little off the 20 seconds asked for: 18.5 to 21.5 passes.
        EXPECT_NEAR(b.Report["simulatedSeconds"].get<double>(), 20.0, 1.5);
    }
    nlohmann::json a = battles.front().Report, z = battles.back().Report;
    // Real time differs from run to run, so it is taken out of both copies. Everything else in the
    // report must match exactly, and any new field that depends on the clock has to be removed
    // here too.
    a.erase("wallClockMs");
    z.erase("wallClockMs");
    EXPECT_EQ(a, z);
}

TEST(ModeHarness, BuildsNoPlayerCouldHaveAreRefusedNamingTheRule) {
    const fs::path dir = FreshFolder("bad_builds");
    struct Case {
        std::string Build;
        std::string Level;
        std::string Says;
    };
    // Each build is meant to break one rule while staying inside the others, so that the expected
    // message is the one that comes up. Six levels of skill 1000 fit the 10 points of a level 10
    // role, which leaves the skill's own limit of 5 to refuse them; the two Shoulder items are
    // level 5, below the role's 10.
    const std::vector<Case> cases = {
        {R"({"skills": [[1000, 5], [1008, 5]]})", "5", "the skills take 10 points, but a role of level 5 has 5"},
        {R"({"skills": [[1000, 1], [1026, 1]]})", "10", "locked tier"},
        {R"({"skills": [[1000, 1], [1008, 1], [1015, 1]]})", "10", "exclude each other (two active skills of one tier)"},
        {R"({"skills": [[2000, 1]]})", "10", "skill 2000 belongs to another career"},
        {R"({"skills": [[99999, 1]]})", "10", "skill 99999 does not exist"},
        {R"({"skills": [[7000, 1]]})", "10", "skill 7000 is of no career"},
        {R"({"skills": [[1000, 6]]})", "10", "skill 1000 has 5 levels, not 6"},
        {R"({"items": [[10106, "Mythic", 50]]})", "10", "above the role's level 10"},
        {R"({"items": [[10106, "Mythic", 5], [10105, "Inherit", 5]]})", "10", "two items for the Shoulder slot"},
        {R"({"skill": []})", "10", "unknown member 'skill'"},
        {R"({"items": [[10103, "Epic", 5, [2009]]]})", "10", "item 10103: skill 2009 belongs to another career"},
        {R"({"items": [[10103, "Epic", 5, [99999]]]})", "10", "item 10103: skill 99999 does not exist"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        fs::path file = dir / ("build" + std::to_string(i) + ".json");
        std::ofstream(file) << cases[i].Build;
        auto run = RunGame({"--battle", "Warrior:classical:1", "--build", file.string(), "--role-level", cases[i].Level},
                           dir / ("data" + std::to_string(i)));
        // Here any failing code will do, since the message identifies the rule; the missing
        // --battle below must give exactly 2.
        EXPECT_NE(run.ExitCode, 0) << cases[i].Says;
        EXPECT_NE(run.Output.find(cases[i].Says), std::string::npos) << cases[i].Says << "\n" << run.Output.substr(0, 2000);
    }
    // The file does not exist and need not: the option is refused for lacking --battle, and the
    // message has to say that.
    auto run = RunGame({"--build", "x.json"}, dir / "other");
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Output.find("go with --battle"), std::string::npos);
}

}  // namespace
