// The battle harness over the real game: careers against the first and the last tuned level, the
// same seed giving the same report, and bad requests refused.
#include <atomic>
#include <future>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;

struct Battle {
    int ExitCode = -1;
    nlohmann::json Report;
    std::string Output;
};

Battle PlayBattle(const std::string& request, int seed, const std::string& folder) {
    auto dir = FreshFolder(folder);
    auto report = dir / "report.json";
    auto run = RunGame({"--battle", request, "--seed", std::to_string(seed), "--report", report.string()}, dir / "data");
    return {run.ExitCode, ReadJson(report), run.Output};
}

// Runs many battles at once: each is its own process with its own data folder.
std::vector<Battle> PlayAll(const std::vector<std::pair<std::string, int>>& battles, const std::string& tag) {
    std::vector<Battle> results(battles.size());
    E2e::ParallelFor(battles.size(), [&](size_t i) {
        results[i] = PlayBattle(battles[i].first, battles[i].second, tag + "_" + std::to_string(i));
    });
    return results;
}

const std::vector<std::string> Careers = {"Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"};

TEST(BattleHarness, EveryCareerWinsTheFirstLevelAndAFreshRoleLosesTheLast) {
    std::vector<std::pair<std::string, int>> battles;
    for (const auto& career : Careers)
        for (int seed = 1; seed <= 10; ++seed) battles.emplace_back(career + ":classical:1", seed);
    for (int seed = 1; seed <= 3; ++seed) battles.emplace_back("Warrior:classical:30", seed);
    auto results = PlayAll(battles, "careers");

    std::map<std::string, int> wins;
    for (size_t i = 0; i < battles.size(); ++i) {
        const Battle& b = results[i];
        ASSERT_EQ(b.ExitCode, 0) << battles[i].first << " seed " << battles[i].second << "\n" << b.Output.substr(0, 4000);
        ASSERT_TRUE(b.Report.is_object()) << b.Output.substr(0, 4000);
        if (b.Report["result"] == "win") ++wins[battles[i].first];
        // Every creature stays on the drawn battlefield and the camera shows nothing beyond it.
        EXPECT_GT(b.Report["mapEdgeFrames"].get<int>(), 0) << battles[i].first;
        EXPECT_EQ(b.Report["offMapFrames"], 0) << battles[i].first << " seed " << battles[i].second;
        if (battles[i].first == "Warrior:classical:30") {
            EXPECT_EQ(b.Report["result"], "lose") << "a fresh role must not clear level 30 (seed " << battles[i].second
                                                  << ")";
        }
    }
    for (const auto& career : Careers) {
        EXPECT_GE(wins[career + ":classical:1"], 9) << career << " must win level 1 in at least 9 of 10 seeds";
    }
    // A won level pays: kills, gold and experience.
    const nlohmann::json& won = results[0].Report;
    if (won["result"] == "win") {
        EXPECT_GT(won["kills"].get<int>(), 0);
        EXPECT_GT(won["gold"].get<int64_t>(), 0);
        EXPECT_GT(won["experience"].get<double>(), 0.0);
    }
}

// Also for a crowd pressing on a melee role, whose bodies rest, slide and sleep by the physics.
TEST(BattleHarness, TheSameSeedGivesTheSameReport) {
    auto results = PlayAll({{"Archer:classical:1", 7}, {"Archer:classical:1", 7}, {"Warrior:classical:15", 4},
                            {"Warrior:classical:15", 4}},
                           "seed");
    ASSERT_EQ(results.size(), 4u);
    for (size_t i = 0; i < results.size(); i += 2) {
        nlohmann::json first = results[i].Report, second = results[i + 1].Report;
        ASSERT_TRUE(first.is_object()) << results[i].Output.substr(0, 4000);
        ASSERT_TRUE(second.is_object()) << results[i + 1].Output.substr(0, 4000);
        first.erase("wallClockMs");
        second.erase("wallClockMs");
        EXPECT_EQ(first, second) << first["career"];
    }
    const nlohmann::json& a = results[0].Report;
    for (const char* key : {"career", "mode", "level", "seed", "result", "simulatedSeconds", "frames", "kills",
                            "damageDealt", "damageTaken", "gold", "experience", "drops", "skills"}) {
        EXPECT_TRUE(a.contains(key)) << key;
    }
}

// The stress minute holds its enemies and its projectiles (both ways, so both the avatar's and the
// enemies' shots fly) and reports the counts it held and the frame-time figures.
TEST(BattleHarness, AStressRunHoldsItsEnemiesAndProjectilesAndReportsFrameTimes) {
    auto dir = FreshFolder("stress");
    auto report = dir / "report.json";
    auto run = RunGame({"--battle", "Warrior:classical:1", "--seed", "3", "--stress", "12", "--projectiles", "30",
                        "--report", report.string()},
                       dir / "data");
    ASSERT_EQ(run.ExitCode, 0) << run.Output.substr(0, 4000);
    nlohmann::json r = ReadJson(report);
    EXPECT_EQ(r["stressEnemies"], 12);
    EXPECT_EQ(r["stressProjectiles"], 30);
    EXPECT_GE(r["stressLiveEnemiesMean"].get<double>(), 11.0);
    EXPECT_GE(r["stressLiveProjectilesMean"].get<double>(), 25.0);
    EXPECT_GT(r["stressLiveProjectilesMin"].get<int>(), 0);
    // A warrior summons nothing: the creature count is there and stays at none.
    EXPECT_EQ(r["stressLiveCreaturesMin"], 0);
    EXPECT_DOUBLE_EQ(r["stressLiveCreaturesMean"].get<double>(), 0.0);
    // Hits on the crowd keep their damage (the skills' listeners see it), yet nobody dies of them.
    EXPECT_NE(r["damageDealt"], "0") << r.dump(2);
    EXPECT_EQ(r["kills"], 0);
    const double median = r["stressFrameMsMedian"], p99 = r["stressFrameMsP99"], max = r["stressFrameMsMax"];
    EXPECT_GT(median, 0.0);
    EXPECT_LE(median, p99);
    EXPECT_LE(p99, max);
}

// Elites met on level 20 by a strong warrior, ten seeds: the report counts them and, per elite-skill
// row, how many carried it; every row that can be drawn turns up.
TEST(BattleHarness, TheReportCountsElitesAndEveryDrawableEliteSkillTurnsUp) {
    auto builds = FreshFolder("elite_builds");
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({10000 + 100 * slot + 6, "Mythic", 50});
    const auto build = builds / "strong_warrior.json";
    std::ofstream(build) << nlohmann::json{{"items", items}}.dump();

    std::vector<nlohmann::json> reports(10);
    std::vector<std::string> outputs(10);
    E2e::ParallelFor(reports.size(), [&](size_t i) {
        auto dir = FreshFolder("elite_" + std::to_string(i));
        auto report = dir / "report.json";
        auto run = RunGame({"--battle", "Warrior:classical:20", "--seed", std::to_string(i + 1), "--build",
                            build.string(), "--role-level", "50", "--report", report.string()},
                           dir / "data");
        reports[i] = ReadJson(report);
        outputs[i] = run.Output;
    });
    std::set<std::string> seen;
    int elites = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        ASSERT_TRUE(reports[i].is_object()) << outputs[i].substr(0, 3000);
        ASSERT_TRUE(reports[i].contains("eliteSkills"));
        elites += reports[i]["elites"].get<int>();
        for (const auto& [id, carried] : reports[i]["eliteSkills"].items()) {
            EXPECT_GT(carried.get<int>(), 0) << id;
            EXPECT_LE(carried.get<int>(), reports[i]["elites"].get<int>()) << id;
            seen.insert(id);
        }
    }
    EXPECT_GT(elites, 0);
    std::ifstream in(std::filesystem::path(EMBERHOLD_SOURCE_DIR) / "content" / "tables" / "DREnemySkillTable.json");
    const nlohmann::json rows = nlohmann::json::parse(in);
    int drawable = 0;
    for (const auto& row : rows) {
        if (row["Weight"].get<int>() <= 0) continue;
        ++drawable;
        EXPECT_TRUE(seen.contains(std::to_string(row["Id"].get<int>()))) << "elite skill " << row["Id"] << " never drawn";
    }
    EXPECT_GE(drawable, 3);
}

TEST(BattleHarness, BadRequestsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> Args;
        std::string Says;
    };
    const std::vector<Case> cases = {
        {{"--battle", "Knight:classical:1"}, "unknown career 'Knight'"},
        {{"--battle", "Warrior:arena:1"}, "unknown mode 'arena'"},
        {{"--battle", "Warrior:classical:x"}, "the level must be a whole number"},
        {{"--battle", "Warrior"}, "--battle needs CAREER:MODE:LEVEL"},
        {{"--stress", "10"}, "go with --battle"},
        {{"--projectiles", "10"}, "go with --battle"},
        {{"--battle", "Warrior:classical:1", "--elite"}, "--elite goes with --stress"},
        {{"--battle", "Warrior:classical:1", "--stress", "10", "--projectiles", "-1"}, "--projectiles"},
    };
    auto dir = FreshFolder("bad");
    for (const auto& c : cases) {
        auto run = RunGame(c.Args, dir);
        EXPECT_EQ(run.ExitCode, 2) << c.Says;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
    }
    auto run = RunGame({"--battle", "Warrior:classical:9999"}, dir);
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Output.find("classical levels, not 9999"), std::string::npos) << run.Output;
}

}  // namespace
