// A magic role of level 25 with skills and runes a player could take, on classical level 15: it wins
// every seed, clears faster and deals more damage per second than the same role without skills,
// and its report shows each active of the build cast and dealing damage.
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;
namespace fs = std::filesystem;

// Epic items of level 25 in every slot (they grant the magic equipment runes of their slot).
nlohmann::json Items() {
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({30000 + 100 * slot + 3, "Epic", 25});
    return items;
}

// 25 points: more bolts, a mark and fire bolts; three chained strikes; the storm with its slow;
// the detonation marks; the full-energy boost; the frost aura; the mana barrier.
nlohmann::json Skills() {
    return nlohmann::json::array({{3000, 1}, {3001, 3}, {3006, 1}, {3002, 1}, {3007, 3}, {3010, 2}, {3027, 3},
                                  {3028, 1}, {3024, 3}, {3087, 2}, {3037, 3}, {3076, 2}});
}

struct Battle {
    bool Skilled = false;
    int Seed = 0;
    int ExitCode = -1;
    nlohmann::json Report;
    std::string Output;
};

double Seconds(const Battle& b) { return b.Report["simulatedSeconds"].get<double>(); }
double PerSecond(const Battle& b) { return std::stod(b.Report["damageDealt"].get<std::string>()) / Seconds(b); }

TEST(MagicHarness, ABuildOfLevel25WinsLevel15FasterAndHitsHarderThanNoSkills) {
    const fs::path dir = FreshFolder("magic_builds");
    const fs::path skilled = dir / "skilled.json", plain = dir / "plain.json";
    std::ofstream(skilled) << nlohmann::json{{"skills", Skills()}, {"items", Items()}}.dump();
    std::ofstream(plain) << nlohmann::json{{"items", Items()}}.dump();

    std::vector<Battle> battles;
    for (int seed = 1; seed <= 5; ++seed)
        for (bool withSkills : {true, false}) battles.push_back({withSkills, seed});
    E2e::ParallelFor(battles.size(), [&](size_t i) {
        Battle& b = battles[i];
        const fs::path folder = FreshFolder("magic_" + std::to_string(i));
        const fs::path report = folder / "report.json";
        auto run = RunGame({"--battle", "Magic:classical:15", "--build", (b.Skilled ? skilled : plain).string(),
                            "--role-level", "25", "--seed", std::to_string(b.Seed), "--report", report.string()},
                           folder / "data");
        b.ExitCode = run.ExitCode;
        b.Report = ReadJson(report);
        b.Output = run.Output;
    });

    double skilledTime = 0, plainTime = 0, skilledRate = 0, plainRate = 0, explosionDamage = 0;
    for (const Battle& b : battles) {
        ASSERT_EQ(b.ExitCode, 0) << b.Output.substr(0, 4000);
        ASSERT_TRUE(b.Report.is_object()) << b.Output.substr(0, 4000);
        if (!b.Skilled) {
            plainTime += Seconds(b);
            plainRate += PerSecond(b);
            continue;
        }
        EXPECT_EQ(b.Report["result"], "win") << "seed " << b.Seed;
        skilledTime += Seconds(b);
        skilledRate += PerSecond(b);
        const nlohmann::json& skills = b.Report["skills"];
        for (const char* active : {"3007", "3027", "3037"}) {
            ASSERT_TRUE(skills.contains(active)) << active << " seed " << b.Seed;
            EXPECT_GT(skills[active]["casts"].get<int>(), 0) << active;
        }
        for (const char* hitter : {"3007", "3027", "3000"})
            EXPECT_GT(std::stod(skills[hitter]["damage"].get<std::string>()), 0.0) << hitter << " seed " << b.Seed;
        ASSERT_TRUE(skills.contains("3024")) << "seed " << b.Seed;
        EXPECT_GT(skills["3024"]["casts"].get<int>(), 0) << "3024's detonations, seed " << b.Seed;
        // A mark often fills on the hit that kills: that explosion is dropped, so count them all.
        explosionDamage += std::stod(skills["3024"]["damage"].get<std::string>());
    }
    EXPECT_GT(explosionDamage, 0.0);
    EXPECT_LT(skilledTime, plainTime) << "mean clear time";
    EXPECT_GE(skilledRate, 1.25 * plainRate) << "damage per second: " << skilledRate / 5 << " against " << plainRate / 5;
}

}  // namespace
