// Every career's level-25 build through the battle harness: its active skills and their runes deal
// at least 30 % of the damage in the 60 s training and, over five seeds, on classical level 15. A
// hit counts for the active whose rune chain (PreSkills) it comes from; damage over time and other
// secondary hits count for nobody.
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

const std::vector<std::string> Careers = {"Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"};

struct Share {
    double Active = 0.0;
    double Total = 0.0;
};

TEST(ActiveShare, EveryCareersBuildDealsAThirdOfItsDamageWithItsActives) {
    const nlohmann::json table = ReadJson(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "tables" / "DRSkillTable.json");
    std::map<int, const nlohmann::json*> rows;
    for (const auto& row : table) rows[row["Id"].get<int>()] = &row;
    // The career of the active at the root of a skill's chain, or "" when the root is no active.
    auto activeOf = [&](int id) -> std::string {
        for (int guard = 0; guard < 10 && rows.count(id); ++guard) {
            const nlohmann::json& row = *rows[id];
            if (row["PreSkills"].get<int>() <= 0)
                return row["SkillType"].get<int>() == 0 ? row["CareerLimit"].get<std::string>() : "";
            id = row["PreSkills"].get<int>();
        }
        return "";
    };

    struct Battle {
        std::string Career, Mode;
        int Seed;
        nlohmann::json Report;
    };
    std::vector<Battle> battles;
    for (const std::string& career : Careers) {
        battles.push_back({career, "training:0", 7, {}});
        for (int seed = 1; seed <= 5; ++seed) battles.push_back({career, "classical:15", seed, {}});
    }
    E2e::ParallelFor(battles.size(), [&](size_t i) {
        Battle& b = battles[i];
        const fs::path dir = FreshFolder("share_" + b.Career + "_" + std::to_string(i));
        const fs::path build = fs::path(EMBERHOLD_SOURCE_DIR) / "tests" / "e2e" / "builds" / (b.Career + "_25.json");
        RunGame({"--battle", b.Career + ":" + b.Mode, "--build", build.string(), "--role-level", "25", "--seed",
                 std::to_string(b.Seed), "--report", (dir / "report.json").string()},
                dir / "data");
        b.Report = ReadJson(dir / "report.json");
    });
    std::map<std::string, Share> shares;  // by career and mode
    for (const Battle& b : battles) {
        ASSERT_TRUE(b.Report.is_object() && b.Report.contains("skills")) << b.Career << " " << b.Mode << " " << b.Seed;
        Share& share = shares[b.Career + " " + b.Mode];
        for (const auto& [id, tally] : b.Report["skills"].items()) {
            const double damage = std::stod(tally["damage"].get<std::string>());
            share.Total += damage;
            if (std::stoi(id) > 0 && activeOf(std::stoi(id)) == b.Career) share.Active += damage;
        }
    }
    for (const auto& [what, share] : shares) {
        ASSERT_GT(share.Total, 0.0) << what;
        EXPECT_GE(share.Active / share.Total, 0.30) << what << ": the actives deal " << share.Active / share.Total;
    }
}

}  // namespace
