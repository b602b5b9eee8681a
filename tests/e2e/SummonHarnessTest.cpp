// A summoner build a level-25 player could have (skills, talent runes, summoner items with their
// equipment runes) against the same role without skills on classical level 15: the build wins every
// seed, faster and with more damage a second, and every active of the build casts.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

// Skeletons with their mark and count, the toxic slash with its snakes and venom, the slowing nova.
const nlohmann::json Items = nlohmann::json::parse(
    R"([[70603, "Epic", 20], [70503, "Epic", 20], [70103, "Epic", 20], [70803, "Epic", 20]])");
const std::vector<int> Actives = {6005, 6028, 6038};

struct Result {
    int ExitCode = -1;
    nlohmann::json Report;
};

double DamagePerSecond(const nlohmann::json& report) {
    return std::stod(report["damageDealt"].get<std::string>()) / report["simulatedSeconds"].get<double>();
}

TEST(SummonHarness, TheLevel25BuildClearsClassical15FasterAndHarderThanNoSkills) {
    const nlohmann::json skills =
        E2e::ReadJson(fs::path(EMBERHOLD_SOURCE_DIR) / "tests" / "e2e" / "builds" / "Summon_25.json")["skills"];
    const std::vector<int> seeds = {1, 2, 3, 4, 5};
    std::vector<Result> built(seeds.size()), plain(seeds.size());
    E2e::ParallelFor(seeds.size() * 2, [&](size_t i) {
        const size_t s = i / 2;
        const bool withSkills = i % 2 == 0;
        nlohmann::json build = {{"items", Items}};
        if (withSkills) build["skills"] = skills;
        const fs::path dir = E2e::FreshFolder("summon_" + std::string(withSkills ? "build_" : "plain_") + std::to_string(seeds[s]));
        const fs::path file = dir / "build.json";
        std::ofstream(file) << build.dump();
        const fs::path report = dir / "report.json";
        const auto run = E2e::RunGame({"--battle", "Summon:classical:15", "--build", file.string(), "--role-level", "25",
                                       "--seed", std::to_string(seeds[s]), "--report", report.string()},
                                      dir / "data");
        (withSkills ? built : plain)[s] = {run.ExitCode, E2e::ReadJson(report)};
    });
    double builtTime = 0.0, plainTime = 0.0, builtDps = 0.0, plainDps = 0.0;
    for (size_t s = 0; s < seeds.size(); ++s) {
        SCOPED_TRACE("seed " + std::to_string(seeds[s]));
        ASSERT_EQ(built[s].ExitCode, 0);
        ASSERT_EQ(plain[s].ExitCode, 0);
        EXPECT_EQ(built[s].Report["result"], "win");
        for (int id : Actives) {
            const std::string key = std::to_string(id);
            ASSERT_TRUE(built[s].Report["skills"].contains(key)) << "skill " << id << " never showed up";
            EXPECT_GT(built[s].Report["skills"][key]["casts"].get<int>(), 0) << "skill " << id;
        }
        builtTime += built[s].Report["simulatedSeconds"].get<double>();
        plainTime += plain[s].Report["simulatedSeconds"].get<double>();
        builtDps += DamagePerSecond(built[s].Report);
        plainDps += DamagePerSecond(plain[s].Report);
    }
    EXPECT_LT(builtTime, plainTime);
    EXPECT_GT(builtDps, 1.25 * plainDps);
}

}  // namespace
