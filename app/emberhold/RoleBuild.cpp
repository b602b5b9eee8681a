/*
 * Turns a JSON role build (skills, items, a pet, an amplify skill) into a RoleBuild, tests it
 * against the config tables and puts it on a role. Load reads the file and hands the text to
 * Parse, which passes the parsed root to FromJson; these steps look at the form of the data only.
 * Check then holds ids, levels and career against the tables. ApplyToRole, GrantItemSkills and
 * WearItems report no errors, so a build should pass Check first, with the same career and role
 * level. GrantItemSkills changes the shared equipment rows, the other two work on the role.
 */
#include "app/emberhold/RoleBuild.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "src/config/ConfigRows.h"
#include "src/config/Tables.h"
#include "src/data/EquipData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleRecords.h"

namespace GameMain {

using Platform::Format;

namespace {

// The type is tested before get, so a text or a fraction gives false instead of an exception or a
// rounded value; 3.0 is refused too.
bool WholeNumber(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) return false;
    out = j.get<int>();
    return true;
}

bool ReadPair(const nlohmann::json& j, std::pair<int, int>& out) {
    return j.is_array() && j.size() == 2 && WholeNumber(j[0], out.first) && WholeNumber(j[1], out.second);
}

}  // namespace

// An absent member keeps the RoleBuild default, so an empty object is a valid build. The first
// mistake ends the reading with an error text.
std::optional<RoleBuild> RoleBuild::FromJson(const nlohmann::json& root, std::string& error) {
    if (!root.is_object()) {
        error = "the build must be a JSON object";
        return std::nullopt;
    }
    // An unknown key is an error, so that a misspelt member is not silently left out of the build.
    for (const auto& [key, value] : root.items()) {
        if (key != "skills" && key != "items" && key != "pet" && key != "amplify") {
            error = "unknown member '" + key + "' (skills, items, pet, amplify)";
            return std::nullopt;
        }
    }
    RoleBuild build;
    if (root.contains("skills")) {
        const nlohmann::json& skills = root["skills"];
        if (!skills.is_array()) {
            error = "'skills' must be a list of [id, level]";
            return std::nullopt;
        }
        for (const nlohmann::json& s : skills) {
            std::pair<int, int> skill;
            if (!ReadPair(s, skill) || skill.second < 1) {
                error = "each skill must be [id, level] with a level from 1, not " + s.dump();
                return std::nullopt;
            }
            build.Skills.push_back(skill);
        }
    }
    if (root.contains("items")) {
        const nlohmann::json& items = root["items"];
        if (!items.is_array()) {
            error = "'items' must be a list of [id, quality, level]";
            return std::nullopt;
        }
        for (const nlohmann::json& i : items) {
            Item item;
            // The array test and the size test come first: the indexing after them relies on both.
            bool ok = i.is_array() && (i.size() == 3 || i.size() == 4) && WholeNumber(i[0], item.Id) &&
                      WholeNumber(i[2], item.Level) && item.Level >= 1;
            if (ok && i.size() == 4) {
                // The list exists as soon as a fourth element is given. An empty one, as in [id,
                // quality, level, []], therefore differs from none: GrantItemSkills then takes the
                // row's skills away instead of leaving them.
                item.SkillIds.emplace();
                ok = i[3].is_array();
                for (size_t k = 0; ok && k < i[3].size(); ++k) {
                    int id = 0;
                    ok = WholeNumber(i[3][k], id) && id > 0;
                    item.SkillIds->push_back(id);
                }
            }
            // A quality given as a number is cast without a range test here; Check later compares
            // it with the qualities the item's row lists.
            if (ok && i[1].is_string()) ok = Platform::EnumFromText(i[1].get<std::string>(), item.Quality);
            else if (ok && i[1].is_number_integer()) item.Quality = static_cast<GameLogic::EquipQuality>(i[1].get<int>());
            else ok = false;
            if (!ok || item.Quality == GameLogic::EquipQuality::None) {
                error = "each item must be [id, quality, level] or [id, quality, level, [skill ids]] with a quality "
                        "name (Common ... Mythic), a level from 1 and skill ids from 1, not " + i.dump();
                return std::nullopt;
            }
            build.Items.push_back(item);
        }
    }
    // Pet 0 is accepted and means no pet: Check and ApplyToRole act on ids above 0 only.
    if (root.contains("pet") && (!WholeNumber(root["pet"], build.Pet) || build.Pet < 0)) {
        error = "'pet' must be a pet id";
        return std::nullopt;
    }
    if (root.contains("amplify") && (!ReadPair(root["amplify"], build.Amplify) || build.Amplify.second < 1)) {
        error = "'amplify' must be [id, level] with a level from 1";
        return std::nullopt;
    }
    return build;
}

std::optional<RoleBuild> RoleBuild::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the build file '" + file.string() + "' cannot be read";
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto build = Parse(text, error);
    // An empty error after a failed Parse stands for broken JSON syntax; otherwise the text from
    // FromJson is put behind the file name.
    if (!build) error = "the build file '" + file.string() + "'" + (error.empty() ? " is not valid JSON" : ": " + error);
    return build;
}

std::optional<RoleBuild> RoleBuild::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, bad syntax yields a discarded value. The error is cleared then,
    // because Load tells this case from a wrong build by the empty text.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error.clear();
        return std::nullopt;
    }
    return FromJson(root, error);
}

// Returns the first objection as text, or an empty string when the build fits. Nothing is changed,
// neither the build nor the role.
std::string RoleBuild::Check(GameLogic::Tables& tables, GameLogic::RoleCareer career, int roleLevel) const {
    const auto& skills = tables.DRSkillTable();
    // Walks the skills in their order, as a player studies them.
    std::map<int, int> learned;  // id -> level, in study order below
    std::vector<const GameLogic::DRSkill*> order;
    int points = 0;
    for (const auto& [id, level] : Skills) {
        const GameLogic::DRSkill* row = skills.GetOrDefault(id);
        if (row == nullptr) return Format("skill {0} does not exist", id);
        if (learned.count(id)) return Format("skill {0} is listed twice", id);
        // Only the career's own skill tree is studied; rows of no career come from items and pets.
        if (row->CareerLimit == GameLogic::RoleCareer::None)
            return Format("skill {0} is of no career: no role studies it", id);
        if (row->CareerLimit != career)
            return Format("skill {0} belongs to another career ({1})", id, ToText(row->CareerLimit));
        const int most = static_cast<int>(row->SkillValues.size());
        if (level > most) return Format("skill {0} has {1} levels, not {2}", id, most, level);
        // Only skills listed earlier count, so a prerequisite must stand before the skill that
        // needs it, even if both are in the build.
        if (row->PreSkills > 0 && !learned.count(row->PreSkills))
            return Format("skill {0} needs its prerequisite {1} learned first", id, row->PreSkills);
        // Adds up the levels learned so far in smaller SkillGroup values. With a need of 5,
        // earlier skills of levels 2 and 2 give 4 and the skill is refused; points listed after it
        // do not help.
        int lowerTiers = 0;
        for (const GameLogic::DRSkill* s : order)
            if (s->SkillGroup < row->SkillGroup) lowerTiers += learned[s->Id];
        if (lowerTiers < row->UnlockSkillNeed)
            return Format("skill {0} is in a locked tier: it needs {1} points in the lower tiers, the build has {2}",
                          id, row->UnlockSkillNeed, lowerTiers);
        // Two rules exclude a pair: both have SkillType 0 in the same SkillGroup, or both name the
        // same prerequisite. Comparing with the earlier skills is enough, since each later one is
        // compared in its turn.
        for (const GameLogic::DRSkill* s : order) {
            const bool bothActive = row->SkillType == 0 && s->SkillType == 0 && s->SkillGroup == row->SkillGroup;
            const bool samePrerequisite = row->PreSkills > 0 && row->PreSkills == s->PreSkills;
            if (bothActive || samePrerequisite)
                return Format("skills {0} and {1} exclude each other ({2})", s->Id, id,
                              bothActive ? "two active skills of one tier" : "two choices of one prerequisite");
        }
        points += level;
        learned[id] = level;
        order.push_back(row);
    }
    // One point per role level: at level 10, skills of levels 5 and 5 pass, while 5 and 6 take 11
    // and are refused.
    if (points > roleLevel)
        return Format("the skills take {0} points, but a role of level {1} has {1}", points, roleLevel);

    std::set<GameLogic::EquipType> slots;
    for (const Item& item : Items) {
        const GameLogic::DREquip* row = tables.DREquipTable().GetOrDefault(item.Id);
        if (row == nullptr) return Format("item {0} does not exist", item.Id);
        bool quality = false;
        for (GameLogic::EquipQuality q : row->Qualitys) quality = quality || q == item.Quality;
        if (!quality) return Format("item {0} does not come in {1}", item.Id, ToText(item.Quality));
        // An item fits when its row names no career at all, or lists this career or None.
        bool fits = row->Career.empty();
        for (GameLogic::RoleCareer c : row->Career) fits = fits || c == career || c == GameLogic::RoleCareer::None;
        if (!fits) return Format("item {0} is not worn by the {1} career", item.Id, ToText(career));
        if (item.Level > roleLevel)
            return Format("item {0} is of level {1}, above the role's level {2}", item.Id, item.Level, roleLevel);
        // The insert fails when the EquipType is already taken, which also catches the same item
        // listed twice.
        if (!slots.insert(row->EquipType).second)
            return Format("two items for the {0} slot", ToText(row->EquipType));
        for (int id : item.SkillIds.value_or(std::vector<int>{})) {
            const GameLogic::DRSkill* skill = skills.GetOrDefault(id);
            if (skill == nullptr) return Format("item {0}: skill {1} does not exist", item.Id, id);
            // Unlike the studied skills above, an item's skill may be of no career.
            if (skill->CareerLimit != GameLogic::RoleCareer::None && skill->CareerLimit != career)
                return Format("item {0}: skill {1} belongs to another career ({2})", item.Id, id,
                              ToText(skill->CareerLimit));
        }
    }
    if (Pet > 0 && tables.DRPetTable().GetOrDefault(Pet) == nullptr) return Format("pet {0} does not exist", Pet);
    if (Amplify.first > 0) {
        const GameLogic::DRSkill* row = skills.GetOrDefault(Amplify.first);
        if (row == nullptr) return Format("amplify skill {0} does not exist", Amplify.first);
        const int most = static_cast<int>(row->SkillValues.size());
        if (Amplify.second > most)
            return Format("amplify skill {0} has {1} levels, not {2}", Amplify.first, most, Amplify.second);
    }
    return {};
}

// Replaces the role's level, experience and skills. Pet and amplify are written only for ids above
// 0; otherwise the role keeps what it has.
void RoleBuild::ApplyToRole(GameLogic::RoleData& role, int roleLevel) const {
    role.Level = roleLevel;
    role.RoleEXP = 0.0f;
    role.SkillData.clear();
    for (const auto& [id, level] : Skills) {
        auto skill = std::make_shared<GameLogic::SkillData>();
        skill->SkillId = id;
        skill->SkillLevel = level;
        skill->IsEnable = true;
        role.SkillData[id] = skill;
    }
    // A role without PetData gets no pet, and no error tells of it.
    if (Pet > 0 && role.PetData) {
        role.PetData->GetPet(Pet, false);
        role.PetData->EquipPetId = Pet;
    }
    if (Amplify.first > 0) {
        role.AmplifyData[Amplify.first] = Amplify.second;
        role.AmplifySkill = Amplify.first;
    }
}

// Writes the skill lists into the table rows themselves, so whoever reads such a row later sees
// the new skills, whichever role it is for. Items without a list of their own leave their row
// alone.
void RoleBuild::GrantItemSkills(GameLogic::Tables& tables) const {
    for (const Item& item : Items) {
        if (!item.SkillIds) continue;
        const GameLogic::DREquip* found = tables.DREquipTable().GetOrDefault(item.Id);
        if (found == nullptr) continue;
        // The loaded rows are the process's own copies; the table files are not touched.
        auto* row = const_cast<GameLogic::DREquip*>(found);
        row->SkillIds = *item.SkillIds;
        // The references are rebuilt along with the ids, one per id in the same order, so the two
        // lists stay in step. An id without a row would leave a null pointer here; Check refuses
        // such builds.
        row->SkillIds_Ref.clear();
        for (int id : row->SkillIds) row->SkillIds_Ref.push_back(tables.DRSkillTable().GetOrDefault(id));
    }
}

void RoleBuild::WearItems(GameLogic::RoleData& role) const {
    if (!role.EquipData) return;
    for (const Item& item : Items) {
        // The same shared object is first added to the role's equipment and then worn, so both
        // calls speak of one item and not of two copies.
        auto equip = std::make_shared<GameLogic::EquipData::EquipItemData>(item.Id, item.Quality, item.Level, false);
        role.EquipData->AddEquipItem(equip, false, false);
        role.EquipData->WearEquip(equip);
    }
}

}  // namespace GameMain
