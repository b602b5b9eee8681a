// The warrior's skills in play, through the battle harness: a build a level-25 player could have
// clears classical level 15 on every seed faster and with at least 1.25 times the damage per second
// of the same role without skills, the 60 s training shows the same ratio, and every learned attack
// skill is cast and deals damage.
#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;
namespace fs = std::filesystem;

const fs::path BuildFile = fs::path(EMBERHOLD_SOURCE_DIR) / "tests" / "e2e" / "builds" / "Warrior_25.json";

struct Battle {
    std::vector<std::string> Args;
    nlohmann::json Report;
    std::string Output;
    int ExitCode = -1;
};

double DamagePerSecond(const nlohmann::json& report) {
    const double seconds = report["simulatedSeconds"].get<double>();
    return seconds > 0.0 ? std::stod(report["damageDealt"].get<std::string>()) / seconds : 0.0;
}

TEST(WarriorSkills, ALevel25BuildClearsFasterWithMoreDamageAndEveryActiveIsCastAndHits) {
    ASSERT_TRUE(fs::exists(BuildFile)) << BuildFile;
    std::vector<Battle> battles;
    for (bool skills : {true, false}) {
        for (int seed = 1; seed <= 5; ++seed) {
            Battle b{{"--battle", "Warrior:classical:15", "--seed", std::to_string(seed), "--role-level", "25"}};
            if (skills) b.Args.insert(b.Args.end(), {"--build", BuildFile.string()});
            battles.push_back(b);
        }
        Battle t{{"--battle", "Warrior:training:0", "--seed", "1", "--seconds", "60", "--role-level", "25"}};
        if (skills) t.Args.insert(t.Args.end(), {"--build", BuildFile.string()});
        battles.push_back(t);
    }
    E2e::ParallelFor(battles.size(), [&](size_t i) {
        auto dir = FreshFolder("warrior_" + std::to_string(i));
        std::vector<std::string> args = battles[i].Args;
        args.insert(args.end(), {"--report", (dir / "report.json").string()});
        auto run = RunGame(args, dir / "data");
        battles[i].ExitCode = run.ExitCode;
        battles[i].Output = run.Output;
        battles[i].Report = ReadJson(dir / "report.json");
    });
    for (const Battle& b : battles) {
        ASSERT_EQ(b.ExitCode, 0) << b.Output.substr(0, 3000);
        ASSERT_TRUE(b.Report.is_object()) << b.Output.substr(0, 3000);
    }
    double timeWith = 0.0, timeWithout = 0.0, dpsWith = 0.0, dpsWithout = 0.0;
    for (int i = 0; i < 5; ++i) {
        const nlohmann::json& with = battles[static_cast<size_t>(i)].Report;
        const nlohmann::json& without = battles[static_cast<size_t>(i + 6)].Report;
        EXPECT_EQ(with["result"], "win") << "seed " << i + 1 << "\n" << with.dump(2);
        timeWith += with["simulatedSeconds"].get<double>();
        timeWithout += without["simulatedSeconds"].get<double>();
        dpsWith += DamagePerSecond(with);
        dpsWithout += DamagePerSecond(without);
    }
    EXPECT_LT(timeWith, timeWithout) << "the mean clear time";
    EXPECT_GE(dpsWith, 1.25 * dpsWithout) << dpsWith / 5.0 << " against " << dpsWithout / 5.0;

    const nlohmann::json& trainWith = battles[5].Report;
    const nlohmann::json& trainWithout = battles[11].Report;
    EXPECT_GE(trainWith["damagePerSecond"].get<double>(), 1.25 * trainWithout["damagePerSecond"].get<double>())
        << trainWith["damagePerSecond"] << " against " << trainWithout["damagePerSecond"];
    for (const char* active : {"1000", "1008", "1026"}) {
        ASSERT_TRUE(trainWith["skills"].contains(active)) << active << "\n" << trainWith["skills"].dump(2);
        EXPECT_GT(trainWith["skills"][active]["casts"].get<int>(), 0) << active;
        EXPECT_NE(trainWith["skills"][active]["damage"], "0") << active;
    }
    // The rage deals nothing itself: it is cast, and its energy feeds the strikes.
    ASSERT_TRUE(trainWith["skills"].contains("1044")) << trainWith["skills"].dump(2);
    EXPECT_GT(trainWith["skills"]["1044"]["casts"].get<int>(), 0);
}

}  // namespace
