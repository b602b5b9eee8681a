// A two-sword build against the same role without skills over the real game: level 25 on classical
// level 15, seeds 1 to 5. The build must win every seed, clear sooner on average and deal at least
// 1.25 times the damage per second; the training run must show the same ratio.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;

// 25 points: the basic attack, the automatic volley, the whirl's sword zones, zones on the ground,
// the group raise over the basic attack and the first tier, two passives.
constexpr const char* Build = R"({"skills": [
    [4000, 3], [4009, 3], [4013, 1], [4014, 1], [4015, 1], [4004, 2], [4094, 1],
    [4016, 3], [4020, 1], [4021, 1], [4097, 2],
    [4042, 2], [4043, 1], [4053, 1], [4054, 2]]})";

struct Outcome {
    bool Won = false;
    double Seconds = 0.0;
    double DamagePerSecond = 0.0;
    nlohmann::json Report;
};

Outcome Play(const std::string& request, int seed, bool withBuild, const std::string& tag) {
    auto dir = FreshFolder(tag);
    std::vector<std::string> args = {"--battle", request, "--seed", std::to_string(seed), "--role-level", "25",
                                     "--report", (dir / "report.json").string()};
    if (withBuild) {
        std::ofstream(dir / "build.json") << Build;
        args.insert(args.end(), {"--build", (dir / "build.json").string()});
    }
    auto run = RunGame(args, dir / "data");
    EXPECT_EQ(run.ExitCode, 0) << request << " seed " << seed << "\n" << run.Output.substr(0, 4000);
    Outcome o;
    o.Report = ReadJson(dir / "report.json");
    if (!o.Report.is_object()) return o;
    o.Won = o.Report.value("result", "") == "win";
    o.Seconds = o.Report.value("simulatedSeconds", 0.0);
    const double dealt = std::stod(o.Report.value("damageDealt", std::string("0")));
    o.DamagePerSecond = o.Seconds > 0.0 ? dealt / o.Seconds : 0.0;
    return o;
}

TEST(TwoSwordHarness, TheBuildWinsEverySeedSoonerAndHitsHarderThanTheSameRoleWithoutSkills) {
    const int seeds = 5;
    std::vector<Outcome> built(seeds), bare(seeds);
    E2e::ParallelFor(2 * seeds, [&](size_t i) {
        const int seed = static_cast<int>(i % seeds) + 1;
        const bool withBuild = i < static_cast<size_t>(seeds);
        (withBuild ? built : bare)[seed - 1] =
            Play("TwoSword:classical:15", seed, withBuild, "twosword_" + std::to_string(i));
    });
    double builtSeconds = 0.0, bareSeconds = 0.0, builtDps = 0.0, bareDps = 0.0;
    for (int s = 0; s < seeds; ++s) {
        EXPECT_TRUE(built[s].Won) << "seed " << s + 1 << ": " << built[s].Report.dump();
        builtSeconds += built[s].Seconds / seeds;
        bareSeconds += bare[s].Seconds / seeds;
        builtDps += built[s].DamagePerSecond / seeds;
        bareDps += bare[s].DamagePerSecond / seeds;
    }
    std::cout << "mean clear " << builtSeconds << " s against " << bareSeconds << " s; damage per second "
              << builtDps << " against " << bareDps << " (x" << (bareDps > 0 ? builtDps / bareDps : 0) << ")\n";
    EXPECT_LT(builtSeconds, bareSeconds);
    EXPECT_GE(builtDps, 1.25 * bareDps);
}

TEST(TwoSwordHarness, TrainingShowsTheSameRatio) {
    Outcome built, bare;
    E2e::ParallelFor(2, [&](size_t i) {
        (i == 0 ? built : bare) = Play("TwoSword:training:0", 1, i == 0, "twosword_training_" + std::to_string(i));
    });
    const double b = built.Report.value("damagePerSecond", 0.0);
    const double n = bare.Report.value("damagePerSecond", 0.0);
    std::cout << "training damage per second " << b << " against " << n << "\n";
    EXPECT_GE(b, 1.25 * n);
}

}  // namespace
