// A sword-and-shield build against the same role without skills, through the battle harness: on
// classical level 15 it wins every seed faster and with more damage a second, the training dummy
// shows the same, and the report counts each learned active's casts and damage; builds naming a
// skill or rune the career cannot have are refused with the entry.
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

// 25 points for a level-25 role: the basic attack, the whirl with its holy rune, the thrown shield
// with its burn, the energy buff and the heal per energy spent.
const nlohmann::json SkillBuild = {
    {"skills", {{5000, 5}, {5009, 5}, {5013, 3}, {5027, 5}, {5031, 3}, {5025, 1}, {5045, 3}}}};
const std::vector<int> Actives = {5009, 5027, 5045};
constexpr double Ratio = 1.25;

using E2e::Battle;

std::string Write(const fs::path& dir, const std::string& name, const nlohmann::json& build) {
    fs::path file = dir / (name + ".json");
    std::ofstream(file) << build.dump();
    return file.string();
}

double Damage(const nlohmann::json& report) { return std::stod(report["damageDealt"].get<std::string>()); }

TEST(SwordShieldHarness, TheBuildBeatsTheSameRoleWithoutSkillsOnLevelFifteenAndTheDummy) {
    const fs::path dir = E2e::FreshFolder("swordshield_builds");
    const std::string skills = Write(dir, "skills", SkillBuild);
    const std::string plain = Write(dir, "plain", nlohmann::json::object());
    std::vector<Battle> battles;
    auto add = [&battles](std::vector<std::string> args) {
        Battle battle;
        battle.Args = std::move(args);
        battles.push_back(std::move(battle));
    };
    for (const std::string& build : {skills, plain}) {
        for (int seed = 1; seed <= 5; ++seed)
            add({"--battle", "SwordShield:classical:15", "--seed", std::to_string(seed), "--build", build,
                 "--role-level", "25"});
        add({"--battle", "SwordShield:training:0", "--seed", "1", "--seconds", "60", "--build", build, "--role-level",
             "25"});
    }
    E2e::PlayAll(battles, "swordshield_build");
    for (const Battle& b : battles) {
        ASSERT_EQ(b.ExitCode, 0) << b.Args[1] << " " << b.Args[3] << "\n" << b.Output.substr(0, 3000);
        ASSERT_TRUE(b.Report.is_object()) << b.Args[1];
    }
    // Classical: every seed won by the build; mean clear time and damage a second against the plain role.
    double seconds[2] = {0, 0};
    double damage[2] = {0, 0};
    for (size_t side = 0; side < 2; ++side) {
        for (size_t s = 0; s < 5; ++s) {
            const nlohmann::json& r = battles[side * 6 + s].Report;
            if (side == 0) {
                EXPECT_EQ(r["result"], "win") << "seed " << s + 1;
            }
            std::cout << (side == 0 ? "build" : "plain") << " seed " << s + 1 << ": " << r["result"].get<std::string>()
                      << " in " << r["simulatedSeconds"] << " s, damage " << r["damageDealt"].get<std::string>() << "\n";
            seconds[side] += r["simulatedSeconds"].get<double>();
            damage[side] += Damage(r);
        }
    }
    const double buildDps = damage[0] / seconds[0];
    const double plainDps = damage[1] / seconds[1];
    std::cout << "classical 15, seeds 1-5: mean clear " << seconds[0] / 5 << " s against " << seconds[1] / 5
              << " s, damage a second " << buildDps << " against " << plainDps << "\n";
    EXPECT_LT(seconds[0], seconds[1]);
    EXPECT_GE(buildDps, Ratio * plainDps);

    // Training: the same ratio on the dummy over 60 s, and each learned active's casts and damage.
    const nlohmann::json& trained = battles[5].Report;
    const nlohmann::json& untrained = battles[11].Report;
    const double trainedDps = trained["damagePerSecond"].get<double>();
    const double untrainedDps = untrained["damagePerSecond"].get<double>();
    std::cout << "training 60 s: damage a second " << trainedDps << " against " << untrainedDps << "\n"
              << "skills: " << trained["skills"].dump() << "\n";
    EXPECT_GE(trainedDps, Ratio * untrainedDps);
    ASSERT_TRUE(trained.contains("skills"));
    for (int id : Actives) {
        const std::string key = std::to_string(id);
        ASSERT_TRUE(trained["skills"].contains(key)) << key;
        EXPECT_GT(trained["skills"][key]["casts"].get<int>(), 0) << key;
        if (id != 5045) {
            EXPECT_GT(std::stod(trained["skills"][key]["damage"].get<std::string>()), 0.0) << key;
        }
    }
}

// The rush strikes only what it touches: against the dummy, which stands still at weapon reach, the
// role must run into it, or the rush is two seconds of no attacks at all.
TEST(SwordShieldHarness, TheRushAloneReachesTheDummyAndCostsNoDamage) {
    const fs::path dir = E2e::FreshFolder("swordshield_rush");
    std::vector<Battle> battles;
    for (const nlohmann::json& build : {nlohmann::json{{"skills", {{5000, 1}, {5016, 1}}}}, nlohmann::json::object()}) {
        Battle battle;
        battle.Args = {"--battle", "SwordShield:training:0", "--seed", "7", "--seconds", "60", "--build",
                       Write(dir, build.empty() ? "plain" : "rush", build), "--role-level", "25"};
        battles.push_back(std::move(battle));
    }
    E2e::PlayAll(battles, "swordshield_rush");
    for (const Battle& b : battles) ASSERT_TRUE(b.Report.is_object()) << b.Output.substr(0, 3000);
    const nlohmann::json& rush = battles[0].Report;
    std::cout << "rush: " << rush["damagePerSecond"] << " a second against " << battles[1].Report["damagePerSecond"]
              << "; skills " << rush["skills"].dump() << "\n";
    ASSERT_TRUE(rush["skills"].contains("5016")) << rush["skills"].dump();
    EXPECT_GT(rush["skills"]["5016"]["casts"].get<int>(), 0);
    EXPECT_GE(rush["damagePerSecond"].get<double>(), 0.95 * battles[1].Report["damagePerSecond"].get<double>());
}

TEST(SwordShieldHarness, BuildsWithSkillsOrRunesTheCareerCannotHaveAreRefused) {
    const fs::path dir = E2e::FreshFolder("swordshield_bad_builds");
    struct Case {
        std::string Build;
        std::string Says;
    };
    const std::vector<Case> cases = {
        {R"({"skills": [[5000, 1], [1008, 1]]})", "skill 1008 belongs to another career (Warrior)"},
        {R"({"skills": [[5000, 1], [5069, 1]]})", "skill 5069 is of no career"},  // an equipment rune
        {R"({"skills": [[5000, 1], [5010, 1]]})", "skill 5010 needs its prerequisite 5009 learned first"},
        {R"({"skills": [[5000, 1], [5009, 1], [5010, 1], [5013, 1]]})", "skills 5010 and 5013 exclude each other"},
        {R"({"skills": [[5000, 1], [5009, 1], [5010, 4]]})", "skill 5010 has 3 levels, not 4"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string file = Write(dir, "build" + std::to_string(i), nlohmann::json::parse(cases[i].Build));
        const E2e::Run run = E2e::RunGame({"--battle", "SwordShield:classical:1", "--build", file, "--role-level", "25"},
                                          dir / ("data" + std::to_string(i)));
        EXPECT_NE(run.ExitCode, 0) << cases[i].Says;
        EXPECT_NE(run.Output.find(cases[i].Says), std::string::npos) << cases[i].Says << "\n" << run.Output.substr(0, 2000);
    }
}

}  // namespace
