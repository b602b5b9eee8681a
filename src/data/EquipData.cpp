/*
 * Rolls, upgrades, saves and sorts equipment, and moves it between the worn slots and the backpack
 * of the role in play. An item keeps its row id, level, quality and rolled properties; whatever
 * depends on the config row is looked up when needed. Wearing goes through RemoveWearEquip for the
 * old item, then the slot, the skills, the role properties, the save and the events, in that
 * order. The role is reached through PlayerData and may be absent, so the operations that need it
 * check for it first.
 */
#include "src/data/EquipData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipSkillData.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

using Item = EquipData::EquipItemData;

// Looked up anew on each call, not cached. Callers must handle null: EquipType falls back to Head
// and IsSuit to false.
const DREquip* Item::Config() const {
    try {
        return ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(EquipId);
    } catch (const std::exception&) {
        // The table failed to load (already reported by the table loader); items still save.
        return nullptr;
    }
}

EquipType Item::EquipType() const {
    const DREquip* row = Config();
    return row ? row->EquipType : GameLogic::EquipType::Head;
}

bool Item::IsSuit() const {
    const DREquip* row = Config();
    return row && row->Suit > 0;
}

// Suit items stay at 1. For others the level is the quality's number less 2, at least 1: number 4
// gives 2, number 3 and below give 1.
int32_t Item::SkillLevel() const {
    if (IsSuit()) return 1;
    return std::max(static_cast<int32_t>(Quality) - 2, 1);
}

namespace {

constexpr const char* BackpackFullTip = "背包已满，请清理后再尝试";

// Rounded up to a whole number, clamped into the 32-bit range first.
int32_t CeilToInt(float value) { return CutToInt(std::ceil(value)); }

// Converting an out-of-range float or NaN to an integer is undefined in C++, so both are handled
// before the cast: NaN gives 0 and the rest is held to the 64-bit limits.
int64_t CutToInt64(float value) {
    if (std::isnan(value)) return 0;
    constexpr float Limit = 9223372036854775807.0f;  // 2^63 as a float
    if (value >= Limit) return std::numeric_limits<int64_t>::max();
    if (value <= -Limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// The half-step roll of [min, max]: min + 0.5 k, k uniform in 0 .. floor(2 (max - min)).
float HalfStepRoll(float min, float max) {
    // For 2 to 4.3, floor(4.6) gives 4 steps, so the roll is 2, 2.5, 3, 3.5 or 4. The lower clamp
    // turns a reversed range into min alone; the upper one keeps steps + 1 from overflowing.
    const int32_t steps = std::clamp(CutToInt(std::floor(2.0f * (max - min))), 0, std::numeric_limits<int32_t>::max() - 1);
    return min + 0.5f * static_cast<float>(Platform::Random::Range(0, steps + 1));
}

// A rolled value shrunk by the level factor, never below 1.
float LevelCut(float v, float f) { return std::max(v + static_cast<float>(CutToInt((f - 1.0f) * v)), 1.0f); }

// These types hold whole numbers: their rolls are rounded up instead of taken in half steps, and
// GetPropertyValue cuts their bonus to a whole number.
bool IsWholeValueType(PropertyType type) {
    return type == PropertyType::Health || type == PropertyType::EnergyMaxAdd || type == PropertyType::HealthRecover;
}

// The [min, max] entry of a property row for a quality; a missing entry fails like a missing row.
std::pair<float, float> RangeOf(const DRProperty& row, EquipQuality quality) {
    auto it = row.RandomMinMax.find(quality);
    if (it == row.RandomMinMax.end() || it->second.size() < 2)
        throw std::out_of_range(Platform::Format("property {0} has no range for quality {1}", row.Property, quality));
    return {it->second[0], it->second[1]};
}

std::optional<RoleCareer> CareerInPlay() {
    if (!PlayerData::RoleData) return std::nullopt;
    return PlayerData::RoleData->Career;
}

// An empty career list, or one that starts with None, fits every career.
bool FitsCareer(const DREquip& row, RoleCareer career) {
    if (row.Career.empty() || row.Career.front() == RoleCareer::None) return true;
    return std::find(row.Career.begin(), row.Career.end(), career) != row.Career.end();
}

void RefreshRoleProperty() {
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
}

void SaveRoleInPlay() {
    if (PlayerData::RoleData) PlayerData::RoleData->ResaveData(true, false);
}

}  // namespace

// The immortal types are only reserved here, as None placeholders whose number is the number
// wanted; RollProperties replaces them with types the item really has. Such a roll needs a Mythic
// drop in a game of level 180 or more.
Item::EquipItemData(int32_t equipid, EquipQuality quality, int32_t equipLevel, bool isDrop)
    : EquipId(equipid), EquipLevel(equipLevel), Quality(quality), IsNew(true) {
    bool immortal = false;
    if (quality == EquipQuality::Mythic && isDrop) {
        const IGame* game = IGame::Instance;
        if (game && game->GameLevel() >= 180) {
            const int32_t heigh = PlayerData::RoleData ? PlayerData::RoleData->DropHeighLevel : 0;
            // The chance grows linearly with the role's DropHeighLevel: at 0 it is the constant
            // itself, at 4 five times that.
            if (Platform::Random::Value() < Constant::Play::DropImmortalBlessingRadio * static_cast<float>(heigh + 1)) {
                immortal = true;
                ImmortalTypes = std::vector<PropertyType>(static_cast<size_t>(Platform::Random::Range(1, 5)), PropertyType::None);
            }
        }
    }
    // Settled before the roll, because RollProperties reads IsGold for the main value. An immortal
    // item is gold without a draw; below Epic the flag is not touched.
    if (quality >= EquipQuality::Epic) IsGold = immortal || Platform::Random::Value() < Constant::Play::GodEquipRadio;
    RollLogged(false, immortal);
}

// The bought item: Mythic, gold and with four immortal types reserved, its main property taken
// from the top of the range instead of drawn.
Item::EquipItemData(int32_t equipid, int32_t equipLevel)
    : EquipId(equipid), EquipLevel(equipLevel), Quality(EquipQuality::Mythic), IsGold(true), IsNew(true) {
    ImmortalTypes = std::vector<PropertyType>(4, PropertyType::None);
    RollLogged(true, true);
}

// Only the row id and the level come from the source item; the properties are rolled afresh.
// RollProperties is called directly, not through RollLogged, so that a failed roll yields no item
// instead of an incomplete one.
std::optional<Item> Item::MakeCast(const Item& useData) {
    Item item;
    item.EquipId = useData.EquipId;
    item.EquipLevel = useData.EquipLevel;
    item.Quality = EquipQuality::Mythic;
    item.IsGold = true;
    item.IsNew = true;
    try {
        item.RollProperties(false, false);
    } catch (const std::exception& e) {
        Platform::Log::Error("The cast of equipment {0} cannot be made: {1}", useData.EquipId, e.what());
        return std::nullopt;
    }
    return item;
}

// Used by the constructors, so a missing row or role does not stop an item from being made: it
// keeps its id, level and quality, and whatever was rolled before the failure.
void Item::RollLogged(bool bought, bool immortal) {
    try {
        RollProperties(bought, immortal);
    } catch (const std::exception& e) {
        Platform::Log::Error("The properties of equipment {0} cannot be rolled: {1}", EquipId, e.what());
    }
}

// Rolls in a fixed order: the main property, move speed for shoes, the weighted draws, and last
// the immortal types, which pick from what the earlier steps put in. The order also sets the
// positions by which ReplaceProperty and GetIndexPropertyType address the entries, with the main
// property first. Throws when there is no role or a row or range is missing; the callers catch
// that.
void Item::RollProperties(bool bought, bool immortal) {
    Tables& tables = ConfigSystem::Instance().Tables();
    const std::optional<RoleCareer> career = CareerInPlay();
    if (!career) throw std::runtime_error("there is no role in play");
    const DREquip& equip = tables.DREquipTable().Get(EquipId);
    const DREquipProperty& rolls = tables.DREquipPropertyTable().Get(equip.EquipType);
    const DRProperty& mainRow = tables.DRPropertyTable().Get(rolls.BaseProperty);
    const auto [min, max] = RangeOf(mainRow, Quality);
    auto para = mainRow.LevelQualityPara.find(Quality);
    if (para == mainRow.LevelQualityPara.end())
        throw std::out_of_range(Platform::Format("property {0} has no level factor for quality {1}", mainRow.Property, Quality));
    // The level factor, at most 1. If the row gave 20 and MaxLevel were 100, an item of level 30
    // would get 0.5.
    const float f = std::min((para->second + static_cast<float>(EquipLevel)) / static_cast<float>(RoleData::MaxLevel), 1.0f);
    // The number of further properties to roll, at most 4. Shoes spend one of them on move speed.
    int32_t n = std::min(static_cast<int32_t>(Quality), 4);

    float x = 0.0f;
    if (bought) {
        x = f * (rolls.BasePropertyRadio * max) * Constant::Play::GodPropertyMulty;
    } else {
        const float r = Platform::Random::Range(min, max);
        x = f * (rolls.BasePropertyRadio * r) * (IsGold ? Constant::Play::GodPropertyMulty : 1.0f);
    }
    MainPropertyValue = CeilToInt(x);
    PropertyValues.clear();
    PropertyValues.insert_or_assign(rolls.BaseProperty, static_cast<float>(MainPropertyValue));

    if (equip.EquipType == GameLogic::EquipType::Shoes) {
        const auto [a, c] = RangeOf(tables.DRPropertyTable().Get(PropertyType::MoveSpeed), Quality);
        // The factor shrinks the roll by a whole amount: a roll of 10 at factor 0.5 loses 5 and
        // gives 5, and a result under 1 is raised to 1.
        PropertyValues.insert_or_assign(PropertyType::MoveSpeed, LevelCut(HalfStepRoll(a, c), f));
        --n;
    }

    // A copy, so the row's cached weights stay untouched.
    std::vector<std::pair<PropertyType, int32_t>> pool(rolls.GetEquipWeights().begin(), rolls.GetEquipWeights().end());
    // A weighted draw without replacement. With weights 3, 5 and 2 the sum is 10; a draw of 0.6
    // makes t 6, which passes the first entry (6 - 3 = 3) and stops at the second, as 3 <= 5. The
    // drawn entry leaves the pool, so the loop may also end because the pool is empty.
    while (n > 0 && !pool.empty()) {
        float sum = 0.0f;
        for (const auto& entry : pool) sum += static_cast<float>(entry.second);
        float t = Platform::Random::Value() * sum;
        size_t drawn = pool.size() - 1;  // rounding at the very end falls to the last entry
        for (size_t i = 0; i < pool.size(); ++i) {
            const float w = static_cast<float>(pool[i].second);
            if (t <= w) {
                drawn = i;
                break;
            }
            t -= w;
        }
        const PropertyType k = pool[drawn].first;
        // The range belongs to the type as listed in the pool; only afterwards does
        // GetRandomProperty turn that type into the one stored for this career.
        const auto [a, c] = RangeOf(tables.DRPropertyTable().Get(k), Quality);
        float value = 0.0f;
        if (IsWholeValueType(k)) value = std::ceil(f * StaticUtility::RandomSystem(a, c));
        else value = LevelCut(HalfStepRoll(a, c), f);
        --n;
        // A repeated concrete type keeps its first position and takes the new value.
        PropertyValues.insert_or_assign(StaticUtility::GetRandomProperty(k, *career), value);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(drawn));
    }

    // Each immortal type is a different property of the item other than the main one, and its
    // value is raised to the top of its range without the level factor.
    if (immortal && ImmortalTypes) {
        std::vector<PropertyType> others;
        for (const auto& entry : PropertyValues)
            if (entry.first != rolls.BaseProperty) others.push_back(entry.first);
        std::vector<PropertyType>& types = *ImmortalTypes;
        // Filled from the back, so unfilled placeholders sit together at the front. With four
        // reserved and two candidates, positions 3 and 2 are filled, then at i = 1 the first two
        // are erased.
        for (int32_t i = static_cast<int32_t>(types.size()) - 1; i >= 0; --i) {
            if (others.empty()) {
                // Fewer entries than immortal types: only the marked ones remain.
                types.erase(types.begin(), types.begin() + i + 1);
                break;
            }
            const PropertyType p = StaticUtility::GetListRandomValue(others);
            const DRProperty& row = tables.DRPropertyTable().Get(StaticUtility::GetProperty(p, *career));
            PropertyValues.insert_or_assign(p, RangeOf(row, Quality).second);
            types[static_cast<size_t>(i)] = p;
            others.erase(std::find(others.begin(), others.end(), p));
        }
    }
}

// The stored roll plus the immortal and craft bonuses. Each bonus is a share of the stored value,
// so they add up and do not compound. Attack and Armor are returned as stored.
float Item::GetPropertyValue(PropertyType type) const {
    auto it = PropertyValues.find(type);
    if (it == PropertyValues.end()) {
        Platform::Log::Error("Equipment {0} has no property {1}.", EquipId, type);
        return 0.0f;
    }
    const float v = it->second;
    if (type == PropertyType::Attack || type == PropertyType::Armor) return v;
    float a = 0.0f;
    if (ImmortalTypes && std::find(ImmortalTypes->begin(), ImmortalTypes->end(), type) != ImmortalTypes->end())
        a = ImmoralUpRadio * v;
    // Each craft pick recorded in CraftTypes takes one level out of the general bonus and gives it
    // to its own type at CraftOneRadio. At craft level 9 with two picks, one of them this type,
    // the bonus is one share of CraftOneRadio and seven of CrafEachRadio.
    if (CraftTypes) {
        int32_t s = 0;
        for (const auto& entry : *CraftTypes) s += entry.second;
        if (auto c = CraftTypes->find(type); c != CraftTypes->end())
            a = a + v * static_cast<float>(c->second) * CraftOneRadio;
        a = a + v * CrafEachRadio * static_cast<float>(CraftLevel - s);
    } else {
        a = a + v * static_cast<float>(CraftLevel) * CrafEachRadio;
    }
    // Only the bonus is cut; the stored value is added unchanged.
    if (IsWholeValueType(type)) a = static_cast<float>(CutToInt(a));
    return v + a;
}

// Works from the stored values, so the craft and immortal bonuses of GetPropertyValue do not
// count. From Epic up each skill level adds 4500.
int64_t Item::GetPower() const {
    float power = 0.0f;
    for (const auto& [type, value] : PropertyValues) power += value * StaticUtility::GetPropertyPowerParameter(type);
    if (Quality >= EquipQuality::Epic) power += 4500.0f * static_cast<float>(SkillLevel());
    return CutToInt64(power);
}

// The caller supplies the row. A suit item reports None in place of its stored quality; with a
// null row the stored quality is returned.
EquipQuality Item::GetQuality(const DREquip* config) const {
    return config && config->Suit > 0 ? EquipQuality::None : Quality;
}

// Draws one candidate and a value for it without changing the item; ReplaceProperty is what
// applies such a result.
std::pair<PropertyType, float> Item::GetRefineProperty(const std::vector<RefineRange>& data) const {
    if (data.empty()) {
        Platform::Log::Error("GetRefineProperty: there are no candidates.");
        return {PropertyType::None, 0.0f};
    }
    const RefineRange pick = StaticUtility::GetListRandomValue(data);
    if (IsWholeValueType(pick.Type)) {
        // The draw reaches a hair past Max and rounds up: the result is pulled back into the range,
        // to its highest whole number where it has one.
        float value = std::ceil(StaticUtility::RandomSystem(pick.Min, pick.Max));
        // For 10 to 12.5, a draw of 12.3 rounds up to 13 and is pulled back to 12. For 3.2 to 3.6
        // there is no whole number in the range, so the result is 3.6.
        if (value > pick.Max) value = std::floor(pick.Max) >= pick.Min ? std::floor(pick.Max) : pick.Max;
        return {pick.Type, value};
    }
    return {pick.Type, HalfStepRoll(pick.Min, pick.Max)};
}

// Puts a property on the item, records the position as RefineIndex, then refreshes the role's
// properties before saving. A position outside the list changes nothing.
void Item::ReplaceProperty(int32_t index, PropertyType type, float vlaue) {
    if (index < 0 || index >= static_cast<int32_t>(PropertyValues.size())) {
        Platform::Log::Error("ReplaceProperty: equipment {0} has no property at {1}.", EquipId, index);
        return;
    }
    RefineIndex = index;
    if (auto it = PropertyValues.find(type); it != PropertyValues.end()) {
        it->second = vlaue;
    } else {
        // A new type must take over the position of the one it replaces, while inserting it into
        // the existing map would put it at the end. The map is therefore rebuilt in order with
        // that one entry exchanged.
        Platform::OrderedMap<PropertyType, float> rebuilt;
        int32_t i = 0;
        for (const auto& entry : PropertyValues) {
            if (i++ == index) rebuilt.insert_or_assign(type, vlaue);
            else rebuilt.insert_or_assign(entry.first, entry.second);
        }
        PropertyValues = std::move(rebuilt);
    }
    RefreshRoleProperty();
    SaveRoleInPlay();
}

PropertyType Item::GetIndexPropertyType(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(PropertyValues.size())) return PropertyType::None;
    return (PropertyValues.begin() + index)->first;
}

// The third material for the step from the current craft level to the next. Levels 0 to 3 cost
// 2000 to 8000 GemDebris, 4 to 7 cost 1000 to 2500 LegendMat, and from 8 on GodStone is used,
// starting at 600.
std::pair<PropType, int32_t> Item::GetCraftOtherMatNumber() const {
    const int32_t level = CraftLevel;
    if (level <= 3) return {PropType::GemDebris, 2000 * (level + 1)};
    if (level <= 7) return {PropType::LegendMat, 500 * level - 1000};
    return {PropType::GodStone, 300 * level - 1800};
}

// Raises the craft level by one for gold, stones and a third material. All checks come before the
// first change, so a refusal leaves both the item and the role's props as they were.
bool Item::EquipCraft() {
    RoleData* role = PlayerData::RoleData.get();
    if (!role) {
        Platform::Log::Error("EquipCraft: there is no role in play.");
        return false;
    }
    const int32_t level = CraftLevel;
    // The level indexes the two price arrays, so it must be inside them; a negative one would turn
    // into a huge index.
    if (level < 0 || level >= CraftMaxLevel) {
        Platform::Log::Error("EquipCraft: equipment {0} is at craft level {1}, past the price table.", EquipId, level);
        return false;
    }
    const int64_t gold = CraftNeedGold[static_cast<size_t>(level)];
    const int64_t stone = CraftNeedStone[static_cast<size_t>(level)];
    // Read before CraftLevel is raised, because the material and its count depend on the level
    // being left.
    const auto [mat, matCount] = GetCraftOtherMatNumber();
    if (role->GetPropCount(PropType::Gold) < gold) {
        EquipTip::ShowTip("金币数量不足");
        return false;
    }
    if (role->GetPropCount(PropType::CraftStone) < stone) {
        EquipTip::ShowTip("因瑟石数量不足");
        return false;
    }
    if (role->GetPropCount(mat) < matCount) {
        EquipTip::ShowTip("道具数量不足");
        return false;
    }
    CraftLevel = level + 1;
    // Reaching level 4, 8 or 12 gives one random property an extra pick, and the same property may
    // be picked again. Attack and Armor are left out because GetPropertyValue gives them no bonus.
    if (CraftLevel == 4 || CraftLevel == 8 || CraftLevel == 12) {
        std::vector<PropertyType> candidates;
        for (const auto& entry : PropertyValues)
            if (entry.first != PropertyType::Attack && entry.first != PropertyType::Armor) candidates.push_back(entry.first);
        if (!candidates.empty()) {
            if (!CraftTypes) CraftTypes.emplace();
            (*CraftTypes)[StaticUtility::GetListRandomValue(candidates)] += 1;
        }
    }
    role->UpdatePropCount(PropType::Gold, -gold, false, false);
    role->UpdatePropCount(mat, -static_cast<int64_t>(matCount), false, false);
    role->UpdatePropCount(PropType::CraftStone, -stone, false, true);
    return true;
}

// Takes the item back to craft level 0 and forgets its picks, for a price in gold. The rolled
// properties and immortal types stay, and no crafting material is returned.
bool Item::ResetCraft() {
    RoleData* role = PlayerData::RoleData.get();
    if (!role) {
        Platform::Log::Error("ResetCraft: there is no role in play.");
        return false;
    }
    if (role->GetPropCount(PropType::Gold) < CraftResetGold) {
        EquipTip::ShowTip("道具数量不足");
        return false;
    }
    CraftLevel = 0;
    if (CraftTypes) CraftTypes->clear();
    role->UpdatePropCount(PropType::Gold, -CraftResetGold, false, true);
    return true;
}

void Item::ChangeLockState() {
    IsLock = !IsLock;
    SaveRoleInPlay();
}

// OwerPage lists the equipment pages that use the item, each at most once. During a page change
// the item comes off but its page stays listed, so only a real removal drops it.
void Item::UpdateOwerPage(bool isWear, int32_t page, bool isChangePage) {
    IsEquiped = isWear;
    auto it = std::find(OwerPage.begin(), OwerPage.end(), page);
    if (isWear) {
        if (it == OwerPage.end()) OwerPage.push_back(page);
    } else if (!isChangePage && it != OwerPage.end()) {
        OwerPage.erase(it);
    }
}

EquipData::EquipData() {
    // Each slot gets an entry from the start, so a null entry means an empty slot, while WearEquip
    // treats a missing entry as an error.
    for (GameLogic::EquipType type : SlotOrder) EquipedData.insert_or_assign(type, nullptr);
    HouseEquip.insert_or_assign(1, std::vector<ItemPtr>{});
}

namespace {

// Writes one name and value without a comma; the caller places the separators.
template <class T>
void Member(Platform::Json::Writer& w, std::string_view name, const T& value) {
    w.Key(name);
    Platform::Json::Write(w, value);
}

template <class T>
void ReadMember(const Platform::Json::Node& value, std::string_view name, T& into) {
    // A failure is rethrown with the member's name, so the error tells where in the data it
    // occurred.
    try {
        Platform::Json::Read(value, into);
    } catch (const Platform::Json::JsonError& e) {
        Platform::Json::detail::Rethrow(e, name);
    }
}

}  // namespace

void EmberholdJsonWrite(Platform::Json::Writer& w, const Item& item) {
    // The row is fetched once for the three derived members written near the end. Without a row
    // they are written as Head, not a suit, and the level from the quality.
    const DREquip* row = item.Config();
    const bool isSuit = row && row->Suit > 0;
    w.Raw('{');
    Member(w, "EquipId", item.EquipId);
    w.Raw(',');
    Member(w, "EquipLevel", item.EquipLevel);
    w.Raw(',');
    Member(w, "MainPropertyValue", item.MainPropertyValue);
    w.Raw(',');
    Member(w, "PropertyValues", item.PropertyValues);
    w.Raw(',');
    Member(w, "Quality", item.Quality);
    w.Raw(',');
    Member(w, "IsLock", item.IsLock);
    w.Raw(',');
    Member(w, "IsEquiped", item.IsEquiped);
    w.Raw(',');
    Member(w, "IsGold", item.IsGold);
    w.Raw(',');
    Member(w, "IsNew", item.IsNew);
    w.Raw(',');
    Member(w, "RefineIndex", item.RefineIndex);
    w.Raw(',');
    Member(w, "OwerPage", item.OwerPage);
    w.Raw(',');
    Member(w, "CraftLevel", item.CraftLevel);
    w.Raw(',');
    Member(w, "ImmortalTypes", item.ImmortalTypes);
    w.Raw(',');
    Member(w, "CraftTypes", item.CraftTypes);
    w.Raw(',');
    Member(w, "EquipType", row ? row->EquipType : EquipType::Head);
    w.Raw(',');
    Member(w, "IsSuit", isSuit);
    w.Raw(',');
    // The same rule as SkillLevel(), worked out from the row already at hand; the two must stay in
    // step.
    Member(w, "SkillLevel", isSuit ? 1 : std::max(static_cast<int32_t>(item.Quality) - 2, 1));
    w.Raw(',');
    Member(w, "CanResolve", item.CanResolve());
    w.Raw('}');
}

void EmberholdJsonRead(const Platform::Json::Node& node, Item& into) {
    if (node.is_null()) {
        // A null node resets the item to its defaults. With an object, members that do not appear
        // in it keep the value they had in the target.
        into = Item{};
        return;
    }
    if (!node.is_object()) Platform::Json::detail::FailKind(node, "an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Platform::Json::Node& value = it.value();
        if (key == "EquipId") ReadMember(value, key, into.EquipId);
        else if (key == "EquipLevel") ReadMember(value, key, into.EquipLevel);
        else if (key == "MainPropertyValue") ReadMember(value, key, into.MainPropertyValue);
        else if (key == "PropertyValues") ReadMember(value, key, into.PropertyValues);
        else if (key == "Quality") ReadMember(value, key, into.Quality);
        else if (key == "IsLock") ReadMember(value, key, into.IsLock);
        else if (key == "IsEquiped") ReadMember(value, key, into.IsEquiped);
        else if (key == "IsGold") ReadMember(value, key, into.IsGold);
        else if (key == "IsNew") ReadMember(value, key, into.IsNew);
        else if (key == "RefineIndex") ReadMember(value, key, into.RefineIndex);
        else if (key == "OwerPage") ReadMember(value, key, into.OwerPage);
        else if (key == "CraftLevel") ReadMember(value, key, into.CraftLevel);
        else if (key == "ImmortalTypes") ReadMember(value, key, into.ImmortalTypes);
        else if (key == "CraftTypes") ReadMember(value, key, into.CraftTypes);
        else if (key == "CanResolve") ReadMember(value, key, into.m_CanResolve);
        // EquipType, IsSuit and SkillLevel follow from the row; unknown members are skipped.
    }
}


// ---- The role's equipment record ----

void EquipData::WearEquip(const ItemPtr& equip) {
    // Puts an item into the slot its row names and sends the one worn there back to the backpack.
    // All refusals come before the first change.
    RoleData* role = PlayerData::RoleData.get();
    if (!role || !equip) {
        Platform::Log::Error("WearEquip: {0}.", role ? "there is no item" : "there is no role in play");
        return;
    }
    const DREquip* row = equip->Config();
    if (!row) {
        Platform::Log::Error("WearEquip: there is no equipment row {0}.", equip->EquipId);
        return;
    }
    if (!FitsCareer(*row, role->Career)) {
        EquipTip::ShowTip("无法穿戴其他职业装备");
        return;
    }
    const GameLogic::EquipType slot = row->EquipType;
    auto it = EquipedData.find(slot);
    if (it == EquipedData.end()) {
        Platform::Log::Error("WearEquip: there is no slot {0}.", slot);
        return;
    }
    const ItemPtr old = it->second;
    if (old == equip) return;  // already worn there
    // Passed as a replacement, so the capacity check is skipped: the backpack may go one over its
    // limit until RemoveEquipItem takes the new item out below.
    if (old) RemoveWearEquip(old, true, false);
    equip->UpdateOwerPage(true, role->EquipPageIndex, false);
    EquipedData.insert_or_assign(slot, equip);
    RemoveEquipItem(equip, false);
    // Skills, then properties, then the save; the event goes out last, so its listeners find the
    // change complete.
    EquipSkillData::Refresh(*role);
    RefreshRoleProperty();
    role->ResaveData(true, false);
    Platform::EventBus::Instance().Send(Constant::GameEvent::RoleEquipChangeEventId, row, slot);
    // GetTypeEquipPower gives one fixed figure for any worn item of Legend or better, so this
    // exchange does not alter how backpack items compare with the slot.
    const bool legendForLegend = old && old->Quality >= EquipQuality::Legend && equip->Quality >= EquipQuality::Legend;
    if (!legendForLegend) RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::EQUIP);
}

void EquipData::RemoveWearEquip(const ItemPtr& equip, bool isReplace, bool isChangePage) {
    RoleData* role = PlayerData::RoleData.get();
    if (!role || !equip) {
        Platform::Log::Error("RemoveWearEquip: {0}.", role ? "there is no item" : "there is no role in play");
        return;
    }
    // Checked before the slot is emptied, so a full backpack leaves the item worn.
    if (!isReplace && static_cast<int32_t>(BackpackItems.size()) >= BackpackCapacity) {
        EquipTip::ShowTip(BackpackFullTip);
        return;
    }
    const DREquip* row = equip->Config();
    auto it = row ? EquipedData.find(row->EquipType) : EquipedData.end();
    if (it == EquipedData.end() || it->second != equip) {
        Platform::Log::Error("RemoveWearEquip: equipment {0} is not worn.", equip->EquipId);
        return;
    }
    const GameLogic::EquipType slot = row->EquipType;
    // Emptied before the item is added to the backpack, so AddEquipItem does not find the item
    // still worn and compare it with itself.
    it->second = nullptr;
    equip->UpdateOwerPage(false, role->EquipPageIndex, isChangePage);
    AddEquipItem(equip, false, isReplace);
    // When replacing, the wearing that follows recomputes the skills once for both items.
    if (isReplace) return;
    EquipSkillData::Refresh(*role);
    RefreshRoleProperty();
    role->ResaveData(true, false);
    // The cast gives the null the same argument type as the row sent by WearEquip; here it tells
    // that the slot is now empty.
    Platform::EventBus::Instance().Send(Constant::GameEvent::RoleEquipChangeEventId, static_cast<const DREquip*>(nullptr), slot);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::EQUIP);
}

// Puts an item into the backpack, or straight onto the role when it is picked up during a game
// whose level has ChangeEquip, its slot is empty and the career fits. The capacity is not checked
// here; RemoveWearEquip does that before calling.
void EquipData::AddEquipItem(const ItemPtr& itemData, bool isPickup, bool isEquiped) {
    if (!itemData) {
        Platform::Log::Error("AddEquipItem: there is no item.");
        return;
    }
    const DREquip* row = itemData->Config();
    ItemPtr worn;
    if (row) {
        if (auto it = EquipedData.find(row->EquipType); it != EquipedData.end()) worn = it->second;
    } else {
        Platform::Log::Error("AddEquipItem: there is no equipment row {0}; the item is kept in the backpack.", itemData->EquipId);
    }
    bool checkWorn = true;
    if (isPickup && row && !worn && IGame::Instance) {
        const IGame* game = IGame::Instance;
        const DRBattleLevel* level = game ? game->Config() : nullptr;
        if (level && level->ChangeEquip) {
            const RoleData* role = PlayerData::RoleData.get();
            if (role && FitsCareer(*row, role->Career)) {
                // The item never enters the backpack on this path; RemoveEquipItem, called by
                // WearEquip, then finds nothing to erase but still sends the backpack event.
                WearEquip(itemData);
                return;
            }
            checkWorn = false;
        }
    }
    if (checkWorn && worn && worn->Quality <= EquipQuality::Epic) RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::EQUIP);
    BackpackItems.push_back(itemData);
    // During a replacement the event is held back, because WearEquip sends it through
    // RemoveEquipItem once both items have moved.
    if (!isEquiped) Platform::EventBus::Instance().Send(Constant::GameEvent::BackpackEquipChangeEventId);
}

// Finds the item itself, not one with the same id, so duplicates of a row stay apart. An item that
// is not there changes nothing.
void EquipData::RemoveEquipItem(const ItemPtr& itemData, bool isArray) {
    auto it = std::find(BackpackItems.begin(), BackpackItems.end(), itemData);
    if (it != BackpackItems.end()) BackpackItems.erase(it);
    if (!isArray) Platform::EventBus::Instance().Send(Constant::GameEvent::BackpackEquipChangeEventId);
}

// Removes the items silently and sends a single event for the whole batch.
void EquipData::RemoveEquipItem(const std::vector<ItemPtr>& datas) {
    for (auto it = datas.rbegin(); it != datas.rend(); ++it) RemoveEquipItem(*it, true);
    Platform::EventBus::Instance().Send(Constant::GameEvent::BackpackEquipChangeEventId);
}

int64_t EquipData::GetPower() const {
    int64_t power = 0;
    for (const auto& [slot, item] : EquipedData)
        if (item) power += item->GetPower();
    return power;
}

// The figure a backpack item has to beat: 0 for an empty slot, and the largest 32-bit number once
// Legend or better is worn, whatever its actual power.
int64_t EquipData::GetTypeEquipPower(GameLogic::EquipType type) const {
    auto it = EquipedData.find(type);
    if (it == EquipedData.end() || !it->second) return 0;
    if (it->second->Quality >= EquipQuality::Legend) return 2147483647;
    return it->second->GetPower();
}

// Takes the first worn item whose row gives the skill; when there is none, data is set to null.
bool EquipData::TryGetEquipItemWithSkillId(int32_t skillId, ItemPtr& data) const {
    for (const auto& [slot, item] : EquipedData) {
        if (item && GetSkillId(item->EquipId) == skillId) {
            data = item;
            return true;
        }
    }
    data = nullptr;
    return false;
}

// Returns 0, after logging, when the table cannot be read or has no such row.
int32_t EquipData::GetSkillId(int32_t equipId) {
    const DREquip* row = nullptr;
    try {
        row = ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(equipId);
    } catch (const std::exception& e) {
        Platform::Log::Error("GetSkillId: the equipment table cannot be read: {0}", e.what());
        return 0;
    }
    if (!row) {
        Platform::Log::Error("GetSkillId: there is no equipment row {0}.", equipId);
        return 0;
    }
    return StaticUtility::GetEquipSkillId(*row);
}

// What one item of the quality yields when resolved. Legend has no case of its own and takes the
// default.
std::vector<std::pair<PropType, int64_t>> EquipData::GetResolveYield(EquipQuality quality) {
    switch (quality) {
        case EquipQuality::Common: return {{PropType::CommonMat, 7}};
        case EquipQuality::Rare: return {{PropType::RareMat, 7}};
        case EquipQuality::Epic: return {{PropType::EpicMat, 7}};
        case EquipQuality::Mythic: return {{PropType::LegendMat, 7}, {PropType::GodStone, 1}};
        default: return {{PropType::LegendMat, 7}};
    }
}

// ---- Sort order ----

EquipItemComparer::EquipItemComparer() {
    // Holds a plain pointer to the role's equipment, so a comparer must not outlive that record.
    // Without it each slot counts as power 0.
    if (PlayerData::RoleData) m_Worn = PlayerData::RoleData->EquipData.get();
}

// Compares an item with what is worn in its slot: against a worn power of 12000, one of 15000
// ranks 1, one of 9000 ranks -1 and an equal one 0.
int EquipItemComparer::Rank(const Item& item) const {
    const int64_t power = item.GetPower();
    const int64_t worn = m_Worn ? m_Worn->GetTypeEquipPower(item.EquipType()) : 0;
    return power > worn ? 1 : (power < worn ? -1 : 0);
}

// A negative result puts x first. The first difference decides, in this order: rank against the
// worn item, having immortal types, more of them, higher quality, suit, slot type and lower id.
// Different items that agree in all of these compare as 0.
int EquipItemComparer::Compare(const Item& x, const Item& y) const {
    auto first = [](bool xFirst) { return xFirst ? -1 : 1; };
    const int rx = Rank(x), ry = Rank(y);
    if (rx != ry) return first(rx > ry);
    const bool ix = x.ImmortalTypes.has_value(), iy = y.ImmortalTypes.has_value();
    if (ix != iy) return first(ix);
    // Past the check above both items have immortal types or neither does, so testing one is
    // enough before reading both.
    if (ix && x.ImmortalTypes->size() != y.ImmortalTypes->size())
        return first(x.ImmortalTypes->size() > y.ImmortalTypes->size());
    if (x.Quality != y.Quality) return first(x.Quality > y.Quality);
    const bool sx = x.IsSuit(), sy = y.IsSuit();
    if (sx != sy) return first(sx);
    const GameLogic::EquipType tx = x.EquipType(), ty = y.EquipType();
    if (tx != ty) return first(tx < ty);
    if (x.EquipId != y.EquipId) return first(x.EquipId < y.EquipId);
    return 0;
}

}  // namespace GameLogic
