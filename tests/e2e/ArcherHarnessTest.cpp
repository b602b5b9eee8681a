// An archer build a level-25 player could have (skills, talent runes, archer items with their
// equipment runes) against the same role without skills on classical level 15: the build wins
// every seed, faster and with more damage per second, and every active of the build casts and hits.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;
namespace fs = std::filesystem;

// Split basic arrows, the volley with more arrows, the rain with lightning arrows, two passives;
// the items grant the basic-attack, volley and rain runes of their slots.
const nlohmann::json Items = nlohmann::json::parse(
    R"([[20603, "Epic", 20], [20503, "Epic", 20], [20103, "Epic", 20], [20803, "Epic", 20]])");
const nlohmann::json Skills =
    ReadJson(fs::path(EMBERHOLD_SOURCE_DIR) / "tests" / "e2e" / "builds" / "Archer_25.json")["skills"];
const std::vector<int> Actives = {2000, 2009, 2032};

struct Result {
    int ExitCode = -1;
    nlohmann::json Report;
};

Result Play(const fs::path& dir, const nlohmann::json& build, int seed) {
    const fs::path file = dir / "build.json";
    std::ofstream(file) << build.dump();
    const fs::path report = dir / "report.json";
    auto run = RunGame({"--battle", "Archer:classical:15", "--build", file.string(), "--role-level", "25", "--seed",
                        std::to_string(seed), "--report", report.string()},
                       dir / "data");
    return {run.ExitCode, ReadJson(report)};
}

double DamagePerSecond(const nlohmann::json& report) {
    return std::stod(report["damageDealt"].get<std::string>()) / report["simulatedSeconds"].get<double>();
}

TEST(ArcherHarness, TheLevel25BuildClearsClassical15FasterAndHarderThanNoSkills) {
    const std::vector<int> seeds = {1, 2, 3, 4, 5};
    std::vector<Result> built(seeds.size()), plain(seeds.size());
    E2e::ParallelFor(seeds.size() * 2, [&](size_t i) {
        const size_t s = i / 2;
        const bool withSkills = i % 2 == 0;
        nlohmann::json build = {{"items", Items}};
        if (withSkills) build["skills"] = Skills;
        const fs::path dir = FreshFolder("archer_" + std::string(withSkills ? "build_" : "plain_") + std::to_string(seeds[s]));
        (withSkills ? built : plain)[s] = Play(dir, build, seeds[s]);
    });
    double builtTime = 0.0, plainTime = 0.0, builtDps = 0.0, plainDps = 0.0;
    // A rain cast on the last enemies of a wave may find them dead when it lands: damage counts over all seeds.
    std::map<int, double> damage;
    for (size_t s = 0; s < seeds.size(); ++s) {
        SCOPED_TRACE("seed " + std::to_string(seeds[s]));
        ASSERT_EQ(built[s].ExitCode, 0);
        ASSERT_EQ(plain[s].ExitCode, 0);
        const nlohmann::json& report = built[s].Report;
        EXPECT_EQ(report["result"], "win");
        for (int id : Actives) {
            const std::string key = std::to_string(id);
            ASSERT_TRUE(report["skills"].contains(key)) << "skill " << id << " never showed up";
            EXPECT_GT(report["skills"][key]["casts"].get<int>(), 0) << "skill " << id;
            damage[id] += std::stod(report["skills"][key]["damage"].get<std::string>());
        }
        builtTime += report["simulatedSeconds"].get<double>();
        plainTime += plain[s].Report["simulatedSeconds"].get<double>();
        builtDps += DamagePerSecond(report);
        plainDps += DamagePerSecond(plain[s].Report);
    }
    for (int id : Actives) EXPECT_GT(damage[id], 0.0) << "skill " << id << " dealt no damage";
    EXPECT_LT(builtTime, plainTime) << "mean clear time";
    EXPECT_GE(builtDps, 1.25 * plainDps) << "damage per second";
}

}  // namespace
