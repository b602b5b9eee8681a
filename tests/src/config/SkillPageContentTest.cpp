// The shipped skill tree pages against the shipped skill table: one page per career, its groups
// the tiers in order, every node a skill of that career (or no row at all), every group's need the
// UnlockSkillNeed of its nodes, and every skill of the career on its page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/EnumNames.h"
#include "src/config/ConfigSystem.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;

// Gives the digits after the prefix as an int: "Skill_4001" with "Skill_" gives 4001. The bare
// prefix, another start or a tail with a non-digit gives nullopt. "SkillGroup_5" does not start
// with "Skill_", so a group is never taken for a skill node.
std::optional<int> Number(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return std::nullopt;
    const std::string rest = name.substr(prefix.size());
    if (rest.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(rest);
}

// Walks the tree depth first and appends to the caller's vector, so skill nodes nested at any
// depth below a group count towards that group.
void CollectNodes(const nlohmann::json& node, std::vector<int>& ids) {
    if (auto id = Number(node.value("Name", ""), "Skill_")) ids.push_back(*id);
    if (node.contains("Children"))
        for (const auto& child : node["Children"]) CollectNodes(child, ids);
}

TEST(SkillPageContentTest, EveryCareerPageHoldsItsSkillsInTiersWithMatchingNeeds) {
    Tables tables([](const std::string& file) {
        const fs::path folder = fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables";
        auto bytes = ConfigSystem::ReadFile(folder.string(), file);
        if (!bytes || bytes->empty()) throw ConfigError(ConfigErrorKind::MissingFile, file, "LoadByteBuf failed: " + file);
        return ConfigReader(std::move(*bytes), file);
    });
    for (RoleCareer career : {RoleCareer::Warrior, RoleCareer::Archer, RoleCareer::Magic, RoleCareer::TwoSword,
                              RoleCareer::SwordShield, RoleCareer::Assassin, RoleCareer::Summon}) {
        const std::string name = "Pre_" + std::string(Platform::EnumToText(career)) + "_SkillPage";
        std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "ui" / (name + ".json"));
        ASSERT_TRUE(in) << name;
        const nlohmann::json page = nlohmann::json::parse(in);
        std::set<int> shown;
        // Counts only the groups with a numbered name, from 0, because the rows' SkillGroup is
        // compared with it: the third such group must hold rows of SkillGroup 2.
        int tier = 0;
        for (const auto& group : page["Root"]["Children"]) {
            auto need = Number(group.value("Name", ""), "SkillGroup_");
            if (!need) continue;
            std::vector<int> ids;
            CollectNodes(group, ids);
            EXPECT_FALSE(ids.empty()) << name << " tier " << tier;
            for (int id : ids) {
                shown.insert(id);
                const DRSkill* row = tables.DRSkillTable().GetOrDefault(id);
                // A node without a row is let through here, but its id is already in shown.
                if (!row) continue;
                EXPECT_EQ(row->CareerLimit, career) << name << " node " << id;
                EXPECT_EQ(row->SkillGroup, tier) << name << " node " << id;
                // The number in the group's name is the need itself: under "SkillGroup_5" each row
                // found must have UnlockSkillNeed 5.
                EXPECT_EQ(row->UnlockSkillNeed, *need) << name << " node " << id;
            }
            ++tier;
        }
        EXPECT_EQ(tier, 5) << name;
        // The other direction: the loop above only sees skills that are on the page, so one left
        // out shows up only by going through the table.
        for (const DRSkill* row : tables.DRSkillTable().DataList())
            if (row->CareerLimit == career) {
                EXPECT_EQ(shown.count(row->Id), 1u) << name << " lacks skill " << row->Id;
            }
    }
}

}  // namespace
}  // namespace GameLogic
