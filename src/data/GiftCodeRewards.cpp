/*
 * Turns a gift code reply into grants on a role and the rewards to show in the popup. Parse
 * unpacks the reply into name and number pairs, Check tests them against the tables and the
 * configured limits, and Apply carries them out. Apply repeats neither the limits nor the row
 * checks, so it must get only a list for which Check returned an empty text. Unknown names pass
 * Check and are skipped by Apply, so they do not hold back the other grants.
 */
#include "src/data/GiftCodeRewards.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <memory>

#include "platform/core/AppConfig.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/GameData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleRecords.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

namespace {

constexpr const char* SpecialIcon = "itemicon_gift_special";

// The four grants that raise a level of the role, with the field each raises and its popup icon.
struct LevelGrant {
    const char* Name;
    // A pointer to member, so a single statement in Apply can raise whichever field the matching
    // row names.
    int32_t RoleData::*Field;
    const char* Icon;
};
constexpr LevelGrant LevelGrants[] = {
    {"RewardLevel", &RoleData::RewardLevel, SpecialIcon},
    {"EXPAdd", &RoleData::EXPLevel, "ItemIcon_Exp"},
    {"DropRadio", &RoleData::DropLevel, "Icon_Body"},
    {"DropHeigh", &RoleData::DropHeighLevel, "Icon_Body_Mythic"},
};

// The match is exact and case-sensitive. The result points into the constant table and stays
// valid; null means the name is no level grant.
const LevelGrant* LevelGrantOf(const std::string& name) {
    for (const LevelGrant& grant : LevelGrants)
        if (name == grant.Name) return &grant;
    return nullptr;
}

int64_t Setting(const char* key, int64_t fallback) { return Platform::AppConfig::Instance().GetInt(key, fallback); }

// A name of digits means a prop by its number, defined or not.
bool IsPropNumber(const std::string& name) {
    // Makes a number without a defined prop known, so that Check reports it instead of passing it
    // over like an unknown word.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the table knows the name (in the table's order: the fixed names, then a prop).
bool IsKnown(const std::string& name) {
    return name == "Equip" || name == "Tired" || name == "Pet" || name == "MonthRewardDay" ||
           LevelGrantOf(name) != nullptr || IsPropNumber(name) || GiftCodeRewards::PropOf(name).has_value();
}

// Returns the reason for refusing a known grant, or an empty text when it may be applied.
std::string CheckOne(const GiftGrant& grant) {
    // Parse hands over a missing number as null, so it is refused here too. This holds even for
    // Tired, whose number has no other use.
    if (!grant.Number.is_number_integer())
        return Platform::Format("\"{0}\" has a number that is not an integer: {1}", grant.Name, grant.Number.dump());
    const int64_t n = grant.Number.get<int64_t>();
    // Both ends are inclusive.
    auto within = [&](int64_t low, int64_t high) -> std::string {
        if (n >= low && n <= high) return {};
        return Platform::Format("\"{0}\" {1} is outside {2}..{3}", grant.Name, n, low, high);
    };
    Tables& tables = ConfigSystem::Instance().Tables();
    // The range is tested before the cast; otherwise 4294967297 would wrap to 1 and pass as row 1.
    // The pet branch does the same.
    if (grant.Name == "Equip") {
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max() ||
            tables.DREquipTable().GetOrDefault(static_cast<int32_t>(n)) == nullptr)
            return Platform::Format("no equipment row {0}", n);
        if (DREquipTable::IsExcludedId(static_cast<int32_t>(n)))
            return Platform::Format("equipment {0} is starting gear, not a gift", n);
        return {};
    }
    if (grant.Name == "Tired") return {};
    if (LevelGrantOf(grant.Name) != nullptr) return within(1, Setting("GiftCode.MaxLevelGrant", 10));
    if (grant.Name == "Pet") {
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max() ||
            tables.DRPetTable().GetOrDefault(static_cast<int32_t>(n)) == nullptr)
            return Platform::Format("no pet row {0}", n);
        return {};
    }
    if (grant.Name == "MonthRewardDay") return within(1, Setting("GiftCode.MaxMonthDays", 366));
    const std::optional<PropType> prop = GiftCodeRewards::PropOf(grant.Name);
    if (!prop) return Platform::Format("\"{0}\" is no prop", grant.Name);
    // Apply takes the popup's quality and icon from this row, so a defined prop without one is
    // refused before anything is granted.
    if (tables.DRPropDataTable().GetOrDefault(*prop) == nullptr)
        return Platform::Format("prop \"{0}\" has no row", grant.Name);
    return within(1, Setting("GiftCode.MaxPropNumber", 100000000));
}

}  // namespace

// Tries the member names first, then reads the text as a number that must belong to a defined
// member.
std::optional<PropType> GiftCodeRewards::PropOf(const std::string& name) {
    const auto names = EmberholdEnumNames(static_cast<const PropType*>(nullptr));
    for (const auto& item : names)
        if (item.Name == name) return item.Value;
    int32_t value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    // The number must fill the whole text: for "12x" the parse stops at the x, short of the end,
    // and gives no prop.
    if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    for (const auto& item : names)
        if (static_cast<int32_t>(item.Value) == value) return item.Value;
    return std::nullopt;
}

std::optional<std::vector<GiftGrant>> GiftCodeRewards::Parse(const nlohmann::json& reply) {
    if (!reply.is_object() || !reply.contains("content") || !reply["content"].is_string()) {
        Platform::Log::Warning("Gift code: the reply has no content text.");
        return std::nullopt;
    }
    // The content is JSON text inside a JSON string, hence the second parse. With exceptions
    // turned off, malformed text gives a discarded value, which the array test below refuses.
    nlohmann::json content = nlohmann::json::parse(reply["content"].get<std::string>(), nullptr, false);
    if (!content.is_array()) {
        Platform::Log::Warning("Gift code: the reply's content is not a JSON array.");
        return std::nullopt;
    }
    std::vector<GiftGrant> grants;
    for (const nlohmann::json& entry : content) {
        // One malformed entry rejects the whole reply, so a damaged list is never granted in part.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Platform::Log::Warning("Gift code: an entry is not a named object: {0}", entry.dump());
            return std::nullopt;
        }
        // A missing number is kept as null instead of failing here, since only Check can tell
        // whether the name is known and the number matters.
        grants.push_back({entry["name"].get<std::string>(), entry.contains("number") ? entry["number"] : nlohmann::json()});
    }
    return grants;
}

// Returns the first reason found and changes nothing, so a refused list leaves the role as it was.
// Unknown names still count towards the entry limit.
std::string GiftCodeRewards::Check(const std::vector<GiftGrant>& grants) {
    const int64_t most = Setting("GiftCode.MaxEntries", 50);
    if (static_cast<int64_t>(grants.size()) > most)
        return Platform::Format("{0} entries, at most {1}", grants.size(), most);
    for (const GiftGrant& grant : grants) {
        if (!IsKnown(grant.Name)) continue;
        std::string why = CheckOne(grant);
        if (!why.empty()) return why;
    }
    return {};
}

// Grants and popup rewards follow the order of the list. There is no ResaveData here, so saving
// the role's changed fields is left to the caller.
std::vector<GiftReward> GiftCodeRewards::Apply(RoleData& role, const std::vector<GiftGrant>& grants) {
    std::vector<GiftReward> rewards;
    Tables& tables = ConfigSystem::Instance().Tables();
    for (const GiftGrant& grant : grants) {
        // Repeats the two tests that make reading n possible: unknown names reach this point, and
        // their numbers were never checked.
        if (!IsKnown(grant.Name) || !grant.Number.is_number_integer()) continue;
        const int64_t n = grant.Number.get<int64_t>();
        if (grant.Name == "Equip") {
            const DREquip& row = tables.DREquipTable().Get(static_cast<int32_t>(n));
            // The item is created for the role's level at this moment.
            auto item = std::make_shared<EquipData::EquipItemData>(row.Id, role.Level);
            role.AddEquipToBackpack(item, true, true);
            // The popup shows the gift as Mythic whatever quality the row has.
            rewards.push_back({EquipQuality::Mythic, row.Icon, "1"});
        } else if (grant.Name == "Tired") {
            role.DisableTired = true;
            rewards.push_back({EquipQuality::Legend, SpecialIcon, "1"});
        } else if (const LevelGrant* level = LevelGrantOf(grant.Name)) {
            // The narrowing keeps the value as long as the configured limit for level grants stays
            // within int32_t.
            role.*(level->Field) += static_cast<int32_t>(n);
            rewards.push_back({EquipQuality::Legend, level->Icon, "1"});
        } else if (grant.Name == "Pet") {
            const DRPet& pet = tables.DRPetTable().Get(static_cast<int32_t>(n));
            if (role.PetData) role.PetData->GetPet(pet.Id, false);
            rewards.push_back({pet.Quality, Platform::Format("Pet_{0}_Icon", pet.AssetName), "1"});
        } else if (grant.Name == "MonthRewardDay") {
            // Goes to the account record, which is stored at once, independently of the role's
            // save.
            GameData::AddMonthRewardDay(static_cast<int32_t>(n));
            rewards.push_back({EquipQuality::Legend, "set_icon_menu_00_calendar", std::to_string(n)});
        } else if (const std::optional<PropType> prop = PropOf(grant.Name)) {
            const DRPropData& row = tables.DRPropDataTable().Get(*prop);
            role.UpdatePropCount(*prop, n, false, false);
            rewards.push_back({row.Quality, row.Icon, StaticUtility::LongToString_C(n, 3)});
        }
    }
    return rewards;
}

}  // namespace GameLogic
