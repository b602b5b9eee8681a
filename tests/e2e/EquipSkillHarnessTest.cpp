// Equipment and pet skills in whole battles through the harness: damage skills on worn items raise
// the training run's damage per second over the same gear without skills, and the pet that
// resolves everything turns the items a classical run picks up into materials.
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

using E2e::FreshFolder;
using E2e::Battle;
using E2e::PlayAll;
using E2e::ReadJson;
namespace fs = std::filesystem;


std::string WriteBuild(const fs::path& dir, const std::string& name, const nlohmann::json& build) {
    fs::create_directories(dir);
    const fs::path file = dir / (name + ".json");
    std::ofstream(file) << build.dump();
    return file.string();
}

TEST(EquipSkillHarness, DamageSkillsOnWornItemsRaiseTheTrainingDamagePerSecond) {
    const fs::path dir = FreshFolder("equip_skill_builds");
    const nlohmann::json skills =
        ReadJson(fs::path(EMBERHOLD_SOURCE_DIR) / "tests" / "e2e" / "builds" / "Warrior_25.json")["skills"];
    // Epic warrior pieces, which the table gives no skill, each with one damage skill or none: worn
    // items, the owner's hits, a window, a skill group, a raised skill ratio and fire skill hits.
    const std::vector<std::pair<int, int>> pieces = {{10003, 7000}, {10103, 7041}, {10203, 7042},
                                                     {10303, 7040}, {10403, 7037}, {10603, 7038}};
    nlohmann::json plain = nlohmann::json::array(), skilled = nlohmann::json::array();
    for (const auto& [item, skill] : pieces) {
        plain.push_back({item, "Epic", 25, nlohmann::json::array()});
        skilled.push_back({item, "Epic", 25, {skill}});
    }
    auto run = [&](const std::string& name, const nlohmann::json& items) {
        Battle b;
        b.Args = {"--battle", "Warrior:training:0", "--seed", "5", "--seconds", "20", "--role-level", "25",
                  "--build", WriteBuild(dir, name, {{"skills", skills}, {"items", items}})};
        return b;
    };
    std::vector<Battle> battles = {run("plain", plain), run("skilled", skilled)};
    PlayAll(battles, "equip_skill_training");
    for (const Battle& b : battles) {
        ASSERT_EQ(b.ExitCode, 0) << b.Output.substr(0, 3000);
        ASSERT_TRUE(b.Report.is_object());
    }
    const double without = battles[0].Report["damagePerSecond"].get<double>();
    const double with = battles[1].Report["damagePerSecond"].get<double>();
    EXPECT_GT(without, 0.0);
    // 7000 alone gives 6 x 2 % on every own hit; the owner's 8 % comes on top.
    EXPECT_GT(with, without * 1.15) << "with skills " << with << ", without " << without;
}

TEST(EquipSkillHarness, ThePetThatResolvesEverythingTurnsPickedUpItemsIntoMaterialsTheSameForTheSameSeed) {
    const fs::path dir = FreshFolder("pet_resolve_builds");
    const std::string pet = WriteBuild(dir, "pet", {{"pet", 1005}});
    const std::string none = WriteBuild(dir, "none", nlohmann::json::object());
    const std::vector<std::string> battle = {"--battle", "Warrior:classical:3", "--seed", "11", "--role-level", "10"};
    auto with = [&](const std::string& build) {
        Battle b;
        b.Args = battle;
        b.Args.insert(b.Args.end(), {"--build", build});
        return b;
    };
    std::vector<Battle> battles = {with(none), with(pet), with(pet)};
    PlayAll(battles, "pet_resolve");
    for (const Battle& b : battles) {
        ASSERT_EQ(b.ExitCode, 0) << b.Output.substr(0, 3000);
        ASSERT_TRUE(b.Report.is_object());
    }
    const nlohmann::json& kept = battles[0].Report;
    const nlohmann::json& resolved = battles[1].Report;
    // Without the pet the items picked up go to the backpack (or onto an empty slot); none is resolved.
    ASSERT_GT(kept["backpackItems"].get<int>(), 0) << kept.dump();
    EXPECT_EQ(kept["materials"].get<int>(), 0);
    // With it every one of them is resolved as it is picked up.
    EXPECT_EQ(resolved["backpackItems"].get<int>(), 0) << resolved.dump();
    EXPECT_GT(resolved["materials"].get<int>(), 0) << resolved.dump();
    nlohmann::json a = battles[1].Report, b = battles[2].Report;
    a.erase("wallClockMs");
    b.erase("wallClockMs");
    EXPECT_EQ(a, b);
}

}  // namespace
