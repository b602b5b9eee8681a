// An assassin at role level 25 with skills and runes a player could have learned, against the
// same role and items without skills, on classical level 15, seeds 1 to 5: the build wins every
// seed, clears faster on average and deals at least 1.25 times the damage per second; its actives
// are cast and deal damage, and the damage over time counts under skill id -1.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;
namespace fs = std::filesystem;

// Rare level-15 items in every slot of the assassin.
nlohmann::json Items() {
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({60000 + 100 * slot + 2, "Rare", 15});
    return items;
}

// 25 points: the piercing basic attack with its bleed, the poisoned bouncing volley, the piercing
// shot empowered every third cast on a shorter cooldown, and four passives.
nlohmann::json Skills() {
    return nlohmann::json::parse(R"([[9000, 3], [9002, 1], [9006, 2], [9015, 3], [9019, 1], [9020, 1], [9021, 2],
        [9031, 2], [9032, 1], [9033, 1], [9025, 2], [9151, 2], [9154, 2], [9039, 2]])");
}

struct Result {
    nlohmann::json Report;
    int ExitCode = -1;
    std::string Output;
};

TEST(AssassinHarness, TheLevel25BuildWinsEverySeedFasterAndHarderThanTheRoleWithoutSkills) {
    const fs::path dir = FreshFolder("assassin_build");
    const fs::path build = dir / "build.json";
    const fs::path plain = dir / "plain.json";
    std::ofstream(build) << nlohmann::json{{"skills", Skills()}, {"items", Items()}}.dump();
    std::ofstream(plain) << nlohmann::json{{"items", Items()}}.dump();

    std::vector<Result> runs(10);
    E2e::ParallelFor(runs.size(), [&](size_t i) {
        const bool skilled = i < 5;
        const std::string seed = std::to_string(i % 5 + 1);
        const fs::path run = dir / ((skilled ? "build_" : "plain_") + seed);
        fs::create_directories(run);
        auto result = RunGame({"--battle", "Assassin:classical:15", "--build", (skilled ? build : plain).string(),
                               "--role-level", "25", "--seed", seed, "--report", (run / "r.json").string()},
                              run / "data");
        runs[i] = {ReadJson(run / "r.json"), result.ExitCode, result.Output};
    });

    double seconds[2] = {0, 0};
    double dps[2] = {0, 0};
    for (size_t i = 0; i < runs.size(); ++i) {
        const bool skilled = i < 5;
        SCOPED_TRACE((skilled ? "build, seed " : "no skills, seed ") + std::to_string(i % 5 + 1));
        ASSERT_EQ(runs[i].ExitCode, 0) << runs[i].Output.substr(0, 3000);
        const nlohmann::json& r = runs[i].Report;
        ASSERT_TRUE(r.is_object());
        const double time = r["simulatedSeconds"].get<double>();
        seconds[skilled] += time / 5.0;
        dps[skilled] += std::stod(r["damageDealt"].get<std::string>()) / time / 5.0;
        if (!skilled) continue;
        EXPECT_EQ(r["result"], "win");
        const nlohmann::json& skills = r["skills"];
        for (const char* active : {"9015", "9031"}) {
            ASSERT_TRUE(skills.contains(active)) << active;
            EXPECT_GT(skills[active]["casts"].get<int>(), 0) << active;
            EXPECT_GT(std::stod(skills[active]["damage"].get<std::string>()), 0.0) << active;
        }
        ASSERT_TRUE(skills.contains("-1")) << "bleed and poison ticks";
        EXPECT_GT(std::stod(skills["-1"]["damage"].get<std::string>()), 0.0);
    }
    EXPECT_LT(seconds[1], seconds[0]) << "mean clear time";
    EXPECT_GE(dps[1], 1.25 * dps[0]) << "damage per second";
    std::cout << "mean clear " << seconds[1] << " s against " << seconds[0] << " s; damage per second " << dps[1]
              << " against " << dps[0] << "\n";
}

}  // namespace
