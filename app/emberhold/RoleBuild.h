#pragma once
// A role build for the battle harness: the skills, worn items, pet and amplify skill a player could
// have reached at a given role level, read from a JSON file and put on a fresh role the way studying
// and wearing would. A build no player could have is refused with the rule it breaks.
//
// The file:
//   {"skills": [[skillId, level], ...],            learned in this order (a prerequisite first)
//    "items": [[equipId, "Quality", level], ...],  worn (one a slot); quality by name or number
//    (an item may add a fourth entry, [skillId, ...]: its equipment row's SkillIds in this run in
//    place of the table's, of which the item grants the last that fits the career; [] for none. A
//    test facility to compare the same gear with and without skills, not something a player has)
//    "pet": petId,                                 owned at level 1, quality 1, and followed
//    "amplify": [skillId, level]}                  the amplify skill at that level
// Every member may be left out.
//
// The rules: skill points (the levels learned together) never exceed the role level; a skill is of
// the role's career, within its levels, its prerequisite learned before it, its tier
// unlocked (UnlockSkillNeed points in the lower tiers), and excluded by no learned skill (two active
// skills of one tier, or two skills of one prerequisite); an item exists in that quality, fits the
// career and is not above the role level; one item a slot; a pet exists; an amplify skill exists,
// within its levels.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/config/ConfigEnums.h"

namespace GameLogic {
class RoleData;
class Tables;
}  // namespace GameLogic

namespace GameMain {

struct RoleBuild {
    struct Item {
        int Id = 0;
        GameLogic::EquipQuality Quality = GameLogic::EquipQuality::Common;
        int Level = 1;
        std::optional<std::vector<int>> SkillIds;  // the row's skill ids for this run
    };
    std::vector<std::pair<int, int>> Skills;  // id, level
    std::vector<Item> Items;
    int Pet = 0;
    std::pair<int, int> Amplify{0, 0};  // id, level; id 0 for none

    // Reads the build's JSON; nullopt with the reason for a malformed one.
    static std::optional<RoleBuild> FromJson(const nlohmann::json& root, std::string& error);
    static std::optional<RoleBuild> Load(const std::filesystem::path& file, std::string& error);
    // A build file's text: nullopt with an empty error when it is not JSON, else as FromJson.
    static std::optional<RoleBuild> Parse(std::string_view text, std::string& error);

    // The first rule the build breaks for a role of that career and level; empty when it is one a
    // player could have.
    std::string Check(GameLogic::Tables& tables, GameLogic::RoleCareer career, int roleLevel) const;
    // The role's records: level, learned skills, pet, amplify. Check first.
    void ApplyToRole(GameLogic::RoleData& role, int roleLevel) const;
    // Wears the items on the role in play (after it is put in play, as wearing acts on it).
    void WearItems(GameLogic::RoleData& role) const;
    // Gives the equipment rows of the items that list skill ids those ids, in this process only
    // (before the battle makes its skill handles). Check first.
    void GrantItemSkills(GameLogic::Tables& tables) const;
};

}  // namespace GameMain
