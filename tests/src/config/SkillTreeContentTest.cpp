// The shipped skill trees and texts against what the handles do with their rows: a page holds its
// career's tree and nothing that items grant, every basic-attack row raises the attack's ratio at
// every level, and a text's "{0}" and the times it names are the numbers the handle applies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EnumNames.h"
#include "src/config/ConfigSystem.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;

constexpr RoleCareer AllCareers[] = {RoleCareer::Warrior,     RoleCareer::Archer,   RoleCareer::Magic,
                                     RoleCareer::TwoSword,    RoleCareer::SwordShield, RoleCareer::Assassin,
                                     RoleCareer::Summon};

Tables& ShippedTables() {
    static Tables tables([](const std::string& file) {
        const fs::path folder = fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables";
        auto bytes = ConfigSystem::ReadFile(folder.string(), file);
        if (!bytes || bytes->empty()) throw ConfigError(ConfigErrorKind::MissingFile, file, "LoadByteBuf failed: " + file);
        return ConfigReader(std::move(*bytes), file);
    });
    return tables;
}

void CollectNodes(const nlohmann::json& node, std::set<int>& ids) {
    const std::string name = node.value("Name", "");
    if (name.rfind("Skill_", 0) == 0 && name.size() > 6 && name.find_first_not_of("0123456789", 6) == std::string::npos)
        ids.insert(std::stoi(name.substr(6)));
    if (node.contains("Children"))
        for (const auto& child : node["Children"]) CollectNodes(child, ids);
}

std::set<int> PageNodes(RoleCareer career) {
    const std::string name = "Pre_" + std::string(Platform::EnumToText(career)) + "_SkillPage";
    std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "ui" / (name + ".json"));
    std::set<int> ids;
    if (!in) {
        ADD_FAILURE() << name << " is missing";
        return ids;
    }
    CollectNodes(nlohmann::json::parse(in)["Root"], ids);
    return ids;
}

TEST(SkillTreeContentTest, EveryPageHoldsOnlyItsCareersTreeWithTheBasicAttackRunes) {
    Tables& tables = ShippedTables();
    // Whatever an item grants is worn, not studied: no page may offer it.
    std::set<int> granted;
    for (const DREquip* item : tables.DREquipTable().DataList())
        granted.insert(item->SkillIds.begin(), item->SkillIds.end());
    // The talent runes the basic-attack handles apply (the other careers' runes have rows too).
    const std::vector<int> basicRunes = {4001, 4002, 4003, 4006, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008};
    std::set<int> onPages;
    for (RoleCareer career : AllCareers) {
        const std::string page = Platform::EnumToText(career);
        const std::set<int> nodes = PageNodes(career);
        // The whole tree: a row of the career missing from its page could never be learned.
        for (const DRSkill* row : tables.DRSkillTable().DataList())
            if (row->CareerLimit == career) {
                EXPECT_EQ(nodes.count(row->Id), 1u) << page << " lacks skill " << row->Id;
            }
        for (int id : nodes) {
            onPages.insert(id);
            EXPECT_EQ(granted.count(id), 0u) << page << " offers skill " << id << ", which items grant";
            const DRSkill* row = tables.DRSkillTable().GetOrDefault(id);
            ASSERT_NE(row, nullptr) << page << " node " << id;
            EXPECT_EQ(row->CareerLimit, career) << page << " node " << id;
            if (row->PreSkills > 0) {
                EXPECT_EQ(nodes.count(row->PreSkills), 1u) << page << " node " << id << " needs " << row->PreSkills;
            }
        }
    }
    for (int id : basicRunes) {
        EXPECT_EQ(onPages.count(id), 1u) << "basic-attack rune " << id << " is on no page";
        const DRSkill* row = tables.DRSkillTable().GetOrDefault(id);
        if (row == nullptr) continue;
        EXPECT_EQ(row->SkillGroup, 0) << id;
        EXPECT_GE(row->SkillValues.size(), 1u) << id;
    }
}

TEST(SkillTreeContentTest, EveryBasicAttackLevelRaisesTheRatioAboveNoSkill) {
    int basics = 0;
    for (const DRSkill* row : ShippedTables().DRSkillTable().DataList()) {
        const std::string& handle = row->SkillHandle;
        if (handle.size() < 15 || handle.compare(handle.size() - 15, 15, "BaseSkillHandle") != 0) continue;
        ++basics;
        ASSERT_FALSE(row->SkillValues.empty()) << row->Id;
        if (handle == "GameLogic.MagicBaseSkillHandle") {
            // This handle's ratio is BaseRadio at every level: one level, whose value says it.
            EXPECT_EQ(row->SkillValues.size(), 1u) << row->Id << ": levels that buy nothing";
            EXPECT_EQ(row->SkillValues.front(), row->BaseRadio) << row->Id;
            EXPECT_GE(row->BaseRadio, 100.0f) << row->Id;
            continue;
        }
        // The others take the level's value as the ratio; without the skill the ratio is 100 %.
        EXPECT_GE(row->SkillValues.front(), 100.0f) << row->Id << ": learning it lowers the damage";
        for (size_t i = 1; i < row->SkillValues.size(); ++i)
            EXPECT_GT(row->SkillValues[i], row->SkillValues[i - 1]) << row->Id << " level " << i + 1;
    }
    EXPECT_EQ(basics, 7);
}

TEST(SkillTreeContentTest, TextNumbersAreTheNumbersApplied) {
    const auto& skills = ShippedTables().DRSkillTable();
    for (const DRSkill* row : skills.DataList())
        if (row->SkillDec.find("{0}") != std::string::npos) {
            EXPECT_FALSE(row->SkillValues.empty()) << row->Id << " shows a number it has not";
        }
    // A time a skill's text names is its row's Duration or Cd, so that a retuned row cannot leave
    // its text behind; only these intervals, lifetimes and windows are the handles' own constants.
    const std::map<int, std::set<float>> handleSeconds = {{1031, {0.21f}}, {4016, {0.3f}}, {9015, {0.2f}},
                                                          {6004, {5.0f}},  {6012, {3.0f}}, {6086, {5.0f}},
                                                          {9131, {1.0f}}};
    const std::regex seconds(R"((\d+(?:\.\d+)?)秒)");
    // A rune without a handle of its own that stacks (BuffFloor) lays a state for its Duration on the
    // one its skill hits (a mark, a burn, a slow, a root): its text says how long.
    const std::set<int> laysTimedState = {1007, 2014, 3004, 4028, 5011, 5031};
    for (const DRSkill* row : skills.DataList()) {
        bool saysDuration = false;
        for (std::sregex_iterator it(row->SkillDec.begin(), row->SkillDec.end(), seconds), end; it != end; ++it) {
            const float said = std::stof((*it)[1].str());
            const auto own = handleSeconds.find(row->Id);
            saysDuration = saysDuration || said == row->Duration;
            const bool known = said == row->Duration || said == row->Cd ||
                               (own != handleSeconds.end() && own->second.count(said) > 0);
            EXPECT_TRUE(known) << row->Id << " says " << (*it)[0].str() << " but lasts " << row->Duration
                               << " s with a cooldown of " << row->Cd << " s";
        }
        const bool rune = row->SkillHandle.empty() && row->BuffFloor > 0 && row->Duration > 0.0f;
        if (laysTimedState.count(row->Id) > 0) {
            EXPECT_TRUE(rune) << row->Id << " no longer reads as a rune laying a timed state";
        }
        if (rune) {
            EXPECT_TRUE(saysDuration) << row->Id << " lays a state of " << row->Duration << " s that its text leaves out: "
                                      << row->SkillDec;
        }
    }
    // Creatures of these rows get the row's BaseRadio as their record's ratio times the value: with
    // a ratio of 1 they inherit the value the text names.
    for (int id : {6005, 6016, 6050}) {
        const DRSkill* row = skills.GetOrDefault(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->BaseRadio, 100.0f) << id << ": creatures would inherit another share than the text's";
    }
    // Inheritance shares count only for the properties a summon record reads.
    const std::set<PropertyType> inherited = {
        PropertyType::AttackRate,     PropertyType::AttackSpeed, PropertyType::Dodge,
        PropertyType::HealthRate,     PropertyType::Critical,    PropertyType::CriticalDamage,
        PropertyType::DamageAdd,      PropertyType::EliteDamageAdd, PropertyType::AllDamageAdd,
        PropertyType::ElementDamage,  PropertyType::MoveSpeed};
    for (int id : {6088, 6090}) {
        const DRSkill* row = skills.GetOrDefault(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(inherited.count(row->BuffProperty), 1u) << id << " shares a property no creature reads";
        if (row->DamageType != PropertyType::None) {
            EXPECT_EQ(inherited.count(row->DamageType), 1u) << id << " shares a damage type no creature reads";
        }
    }
}

}  // namespace
}  // namespace GameLogic
