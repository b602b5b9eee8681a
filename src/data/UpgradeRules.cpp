// Upgrades per equipment type: enhance, forge, enchant slots and gems; suit levels; the role's
// combat power.
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/assets/AnimationCurve.h"
#include "src/data/EquipSkillData.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/PropertySources.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RuleSupport.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

using RuleSupport::FindRow;
using RuleSupport::RefreshRoleInPlay;

namespace {

constexpr const char* GoldShort = "<color=#F75826>金币</color> 不足";
constexpr const char* DebrisShort = "<color=#F75826>宝石碎片</color> 不足";

// Casting a float outside the int64 range is undefined, so the ends are caught first. The bound is
// 9.2e18 because INT64_MAX has no exact float. Infinity and NaN give 0; otherwise the fraction is
// dropped: 12.9 becomes 12 and -12.9 becomes -12.
int64_t CutToInt64(float value) {
    if (!std::isfinite(value)) return 0;
    if (value >= 9.2e18f) return INT64_MAX;
    if (value <= -9.2e18f) return INT64_MIN;
    return static_cast<int64_t>(value);
}

// The socket at a position, or null with the refusal logged.
std::shared_ptr<GemData::PosGemData>* Socket(GemData& gems, const char* rule, EquipType pos, int32_t gemIndex) {
    // Null means there is no such socket, whereas a result pointing to an empty pointer means a
    // socket without a gem. The result points into the stored vector, so AddGem can fill the
    // socket through it, but it must not be kept once the vector changes size.
    auto it = gems.EquipGemDatas.find(pos);
    if (it == gems.EquipGemDatas.end() || it->second.empty()) {
        Platform::Log::Error("{0}: {1} has no gem sockets; nothing is changed.", rule, pos);
        return nullptr;
    }
    if (gemIndex < 0 || gemIndex >= static_cast<int32_t>(it->second.size())) {
        Platform::Log::Error("{0}: {1} has no socket {2}; nothing is changed.", rule, pos, gemIndex);
        return nullptr;
    }
    return &it->second[static_cast<size_t>(gemIndex)];
}

}  // namespace

// ---- Enhance

int64_t EnhanceData::GetNeedGold(int32_t level) { return 100000 * (static_cast<int64_t>(level) + 1); }

// Material needed to leave a level: (level + 1) to the power 1.34, cut to a whole number, times
// the factor of the material. At level 9 the power is 21.88, cut to 21, so 21000 CommonMat or
// 16800 RareMat are needed.
int32_t EnhanceData::GetEnhanceNeedMat(PropType type, int32_t level) {
    int64_t factor = 0;
    switch (type) {
        case PropType::CommonMat: factor = 1000; break;
        case PropType::RareMat: factor = 800; break;
        case PropType::EpicMat: factor = 600; break;
        case PropType::LegendMat: factor = 500; break;
        case PropType::GemDebris: factor = 3000; break;
        case PropType::EnhanceBook: factor = 1; break;
        default: return 0;
    }
    // The fraction is cut before the factor is applied: at level 1 the power is 2.53, so CommonMat
    // costs 2000, not 2531. Levels below -1 count as -1, which keeps the base of the power from
    // going negative.
    const int64_t base = static_cast<int64_t>(std::pow(static_cast<double>(std::max(level, -1)) + 1.0, 1.34));
    // The product is formed in 64 bits and capped, so a very high level cannot wrap to a negative
    // price.
    return static_cast<int32_t>(std::min<int64_t>(base * factor, INT32_MAX));
}

// Each equipment type raises one fixed property when enhanced; a type outside the list gives None.
PropertyType EnhanceData::GetPropertyWithEquipType(EquipType type) {
    switch (type) {
        case EquipType::Head: return PropertyType::CriticalDamage;
        case EquipType::Shoulder: return PropertyType::Critical;
        case EquipType::Hand: return PropertyType::AttackSpeed;
        case EquipType::Shoes: return PropertyType::MoveSpeed;
        case EquipType::Armor: return PropertyType::HealthRate;
        case EquipType::Belt: return PropertyType::EliteDamageAdd;
        case EquipType::Weapon: return PropertyType::DamageAdd;
        case EquipType::SubWeapon: return PropertyType::AttackRate;
        case EquipType::Ring: return PropertyType::ElementDamage;
        case EquipType::Necklace: return PropertyType::AllDamageAdd;
        default: return PropertyType::None;
    }
}

float EnhanceData::GetPropertyValueWithEquipType(EquipType type, int32_t level) {
    return PropertySources::EnhancePropertyValue(type, level);
}

// Returns 0 when refused and 2 when the level rose. The level itself rises by one.
int32_t EnhanceData::EnhanceLevelUp(EquipType type, PropType prop) {
    RoleData* role = RuleSupport::RoleInPlay("EnhanceLevelUp");
    if (!role) return 0;
    auto it = EquipEnhanceData.find(type);
    // A type without an entry is refused, not created. INT32_MAX is refused because level + 1
    // would overflow.
    if (it == EquipEnhanceData.end() || it->second < 0 || it->second == INT32_MAX) {
        Platform::Log::Error("EnhanceLevelUp: {0} has no enhance level to raise; nothing is changed.", type);
        return 0;
    }
    const int32_t level = it->second;
    // The price follows the level being left: 100000 gold at level 0, 500000 at level 4. Gold and
    // material are both checked before either is taken, so a shortage never leaves half a payment.
    const int64_t gold = GetNeedGold(level);
    if (role->GetPropCount(PropType::Gold) < gold) {
        EquipTip::ShowTip(GoldShort);
        return 0;
    }
    const int32_t mat = GetEnhanceNeedMat(prop, level);
    if (role->GetPropCount(prop) < mat) {
        EquipTip::ShowTip("道具数量不足");
        return 0;
    }
    // Both payments and the new level reach the file in one write.
    role->UpdatePropCount(prop, -static_cast<int64_t>(mat), false, false);
    role->UpdatePropCount(PropType::Gold, -gold, false, false);
    it->second = level + 1;
    role->ResaveData(true, false);
    return 2;
}

// Every enhance level is worth 1000 power: levels 5 and 3 give 8000.
int64_t EnhanceData::GetPower() const {
    int64_t sum = 0;
    for (const auto& [type, level] : EquipEnhanceData) sum += level;
    return 1000 * sum;
}

// ---- Forge

bool ForgeData::IsAttack(EquipType type) { return PropertySources::ForgeIsAttack(type); }

// Raises the forge level of an equipment type, not of the item worn. At MaxForgeLevel it returns
// false without a log or a tip.
bool ForgeData::ForgeLevelUp(EquipType type) {
    auto it = EquipForgeData.find(type);
    if (it == EquipForgeData.end() || it->second < 0) {
        Platform::Log::Error("ForgeLevelUp: {0} has no forge level to raise; nothing is changed.", type);
        return false;
    }
    const int32_t level = it->second;
    if (level >= MaxForgeLevel) return false;
    RoleData* role = RuleSupport::RoleInPlay("ForgeLevelUp");
    if (!role) return false;
    // The row of the level being left holds the price. Going from 3 to 4 pays the price of row 3,
    // and row 4 must exist as well.
    const DRForge* row = FindRow("ForgeLevelUp", &Tables::DRForgeTable, level);
    // The level reached needs its row for the role's properties.
    if (!row || !FindRow("ForgeLevelUp", &Tables::DRForgeTable, level + 1)) return false;
    // Prices are negated for the payment, so a negative one would add gold or material.
    if (row->CostGold < 0 || row->CostPropNumber < 0) {
        Platform::Log::Error("ForgeLevelUp: forge level {0} has a negative price; nothing is changed.", level);
        return false;
    }
    if (role->GetPropCount(PropType::Gold) < row->CostGold) {
        EquipTip::ShowTip(GoldShort);
        return false;
    }
    if (role->GetPropCount(row->CostPropType) < row->CostPropNumber) {
        EquipTip::ShowTip("材料不足");
        return false;
    }
    it->second = level + 1;
    role->UpdatePropCount(PropType::Gold, -static_cast<int64_t>(row->CostGold), false, true);
    role->UpdatePropCount(row->CostPropType, -static_cast<int64_t>(row->CostPropNumber), false, true);
    // The refresh comes after the new level is set, so that the role's properties are computed
    // from it.
    RefreshRoleInPlay();
    role->ResaveData(true, false);
    return true;
}

// A forge level counts while the item worn in its place is of quality Inherit or Mythic. With
// another quality, or nothing worn, the level is kept but adds no power.
int64_t ForgeData::GetPower(const Platform::OrderedMap<EquipType, EquipData::ItemPtr>& equipData) const {
    int64_t sum = 0;
    for (const auto& [type, level] : EquipForgeData) {
        // Unforged types are skipped before the row lookup, so level 0 needs no row here and logs
        // nothing.
        if (level < 1) continue;
        auto worn = equipData.find(type);
        if (worn == equipData.end() || !worn->second) continue;
        if (worn->second->Quality != EquipQuality::Inherit && worn->second->Quality != EquipQuality::Mythic) continue;
        const DRForge* row = FindRow("Forge power", &Tables::DRForgeTable, level);
        if (!row) continue;
        // A type adds either attack or health, weighted by that property's power factor. Each
        // product is cut on its own: two of 10.6 add 20, not 21.
        if (IsAttack(type))
            sum += CutToInt64(static_cast<float>(row->Attack) * StaticUtility::GetPropertyPowerParameter(PropertyType::Attack));
        else
            sum += CutToInt64(static_cast<float>(row->Health) * StaticUtility::GetPropertyPowerParameter(PropertyType::Health));
    }
    return sum;
}

// ---- Enchant

std::shared_ptr<EnchantingData::EnchantingItemData> EnchantingData::GetData(EquipType type) const {
    auto it = EnchantingDatas.find(type);
    return it == EnchantingDatas.end() ? nullptr : it->second;
}

// Feeds one backpack item and gold to the slot of the item's type, which may yield one of the
// item's properties. All refusals come before the first change and return nullopt. A result
// without a property means that the item was consumed but nothing was drawn.
std::optional<EnchantingData::FeedResult> EnchantingData::UpdateEnchantingItemData(int32_t pageIndex,
                                                                                   const EquipData::ItemPtr& equipData,
                                                                                   const Platform::AnimationCurve& curve) {
    constexpr const char* Rule = "UpdateEnchantingItemData";
    std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role || !role->EquipData || !equipData) {
        Platform::Log::Error("{0}: there is no role in play or no item; nothing is changed.", Rule);
        return std::nullopt;
    }
    if (pageIndex < 0 || pageIndex >= static_cast<int32_t>(role->AllEnchantings.size())) {
        Platform::Log::Error("{0}: there is no enchanting page {1}; nothing is changed.", Rule, pageIndex);
        return std::nullopt;
    }
    auto& page = role->AllEnchantings[static_cast<size_t>(pageIndex)];
    const bool isActive = pageIndex == role->IndexOfEnchantingData;
    // Finds the owning pointer to this very record, needed to store it below. An empty page is
    // accepted when it is the active one and the role already uses this record; any other mismatch
    // is refused.
    std::shared_ptr<EnchantingData> self = page;
    if (!self && isActive && role->EnchantingData.get() == this) self = role->EnchantingData;
    if (self.get() != this) {
        Platform::Log::Error("{0}: the record is not enchanting page {1} of the role in play; nothing is changed.", Rule, pageIndex);
        return std::nullopt;
    }
    // The pointers are compared, so another item with the same EquipId does not count: this very
    // object is removed from the backpack at the end.
    const auto& backpack = role->EquipData->BackpackItems;
    if (std::find(backpack.begin(), backpack.end(), equipData) == backpack.end()) {
        Platform::Log::Error("{0}: item {1} is not in the backpack; nothing is changed.", Rule, equipData->EquipId);
        return std::nullopt;
    }
    const DREquip* row = FindRow(Rule, &Tables::DREquipTable, equipData->EquipId);
    if (!row) return std::nullopt;
    if (role->GetPropCount(PropType::Gold) < EnchantingGoldNumber) {
        EquipTip::ShowTip(GoldShort);
        return std::nullopt;
    }
    // Fills an empty active page with the record. It waits until all checks have passed, so a
    // refused call leaves the page empty.
    page = self;

    const EquipType type = row->EquipType;
    // The level is the numeric quality less 3, so a quality with value 5 gives level 2. A slot at
    // level 3 stays at 3 when such an item is fed, yet takes over its EquipId.
    const int32_t level = static_cast<int32_t>(equipData->Quality) - 3;
    std::shared_ptr<EnchantingItemData>& slot = EnchantingDatas[type];
    if (slot) {
        slot->EquipId = equipData->EquipId;
        slot->Level = std::max(slot->Level, level);
    } else {
        slot = std::make_shared<EnchantingItemData>();
        slot->Level = level;
        slot->EquipId = equipData->EquipId;
    }
    // Counts the items fed since the last successful draw. The first draw of a type needs
    // FirstPropertyNumber of them; later thresholds come from the curve.
    int32_t& fed = EnchantingNumber[type];
    if (!GetPropertyNumber.contains(type)) GetPropertyNumber.insert_or_assign(type, FirstPropertyNumber);
    fed = fed < INT32_MAX ? fed + 1 : fed;

    FeedResult result;
    // Once the threshold is reached, each feed has an even chance of a draw. A miss keeps the
    // count, so the next item tries again at once; a hit resets it and sets a new threshold, where
    // a curve value of 0.25 gives 25.
    if (fed >= GetPropertyNumber[type] && Platform::Random::Value() < 0.5f) {
        fed = 0;
        GetPropertyNumber[type] = CutToInt(curve.Evaluate(Platform::Random::Value()) * 100.0f);
        std::vector<PropertyType> candidates;
        // The item's first property is left out of the draw. An item with that one alone yields
        // nothing, although the count has been reset.
        for (auto it = equipData->PropertyValues.begin(); it != equipData->PropertyValues.end(); ++it)
            if (it != equipData->PropertyValues.begin()) candidates.push_back(it->first);
        if (!candidates.empty()) {
            result.Property = StaticUtility::GetListRandomValue(candidates);
            result.Value = equipData->PropertyValues.find(result.Property)->second;
            // IsNew is settled before the insert, which would make it false. A new property enters
            // a slot with room by itself. With a full slot, or a property already held, the slot
            // stays as it is and the result is just reported; ReplaceProperty can then apply it.
            result.IsNew = !slot->PropertyValues.contains(result.Property);
            if (result.IsNew && slot->PropertyValues.size() < EnchantingItemData::MaxPropertyCount)
                slot->PropertyValues.insert_or_assign(result.Property, result.Value);
        }
    }
    // An inactive page has no effect on the role, so the refresh is skipped. On the active page
    // the role must point to this record first, because the refresh works from the role.
    if (isActive) {
        role->EnchantingData = self;
        EquipSkillData::Refresh(*role);
        RefreshRoleInPlay();
    }
    // The item is removed last, after its quality and properties have been read. The gold taken
    // next was checked above.
    role->EquipData->RemoveEquipItem(equipData, false);
    role->UpdatePropCount(PropType::Gold, -static_cast<int64_t>(EnchantingGoldNumber), false, true);
    return result;
}

// When the slot already holds the property, its value is overwritten and index is ignored, so a
// property never appears twice. Otherwise the property at index gives way to the new one.
void EnchantingData::EnchantingItemData::ReplaceProperty(int32_t index, PropertyType type, float vlaue) {
    if (auto held = PropertyValues.find(type); held != PropertyValues.end()) {
        held->second = vlaue;
    } else {
        if (index < 0 || index >= static_cast<int32_t>(PropertyValues.size())) {
            Platform::Log::Error("ReplaceProperty: the slot holds no property at {0}; nothing is changed.", index);
            return;
        }
        // The map is rebuilt to keep the order of the properties, since index refers to a
        // position: in A, B, C, putting D at 1 gives A, D, C.
        Platform::OrderedMap<PropertyType, float> rebuilt;
        int32_t position = 0;
        for (const auto& [property, value] : PropertyValues) {
            if (position++ == index) rebuilt.insert_or_assign(type, vlaue);
            else rebuilt.insert_or_assign(property, value);
        }
        PropertyValues = std::move(rebuilt);
    }
    RefreshRoleInPlay();
    if (PlayerData::RoleData) PlayerData::RoleData->ResaveData(true, false);
}

int64_t EnchantingData::EnchantingItemData::GetPower() const {
    float sum = 0.0f;
    for (const auto& [property, value] : PropertyValues) sum += value * StaticUtility::GetPropertyPowerParameter(property);
    // The level adds 4500 per step, counted from level + 1: level 0 gives 4500 and level 2 gives
    // 13500, on top of the weighted properties.
    return CutToInt64(sum + 4500.0f * static_cast<float>(Level + 1));
}

int64_t EnchantingData::GetPower() const {
    int64_t sum = 0;
    for (const auto& [type, slot] : EnchantingDatas)
        if (slot) sum += slot->GetPower();
    return sum;
}

// Makes a record the active enchanting page.
bool RoleData::ChangeEnchantingData(int32_t index, const std::shared_ptr<GameLogic::EnchantingData>& data) {
    if (index < 0 || index >= static_cast<int32_t>(AllEnchantings.size()) || !data) {
        Platform::Log::Error("ChangeEnchantingData: there is no enchanting page {0}; nothing is changed.", index);
        return false;
    }
    // The index, the page and the role's current record change together; UpdateEnchantingItemData
    // relies on them agreeing when it looks up the active page.
    IndexOfEnchantingData = index;
    AllEnchantings[static_cast<size_t>(index)] = data;
    EnchantingData = data;
    // A role that is not in play gets the new page and is saved, but the refresh is left out
    // because it acts on the role in play.
    if (PlayerData::RoleData.get() == this) {
        EquipSkillData::Refresh(*this);
        RefreshRoleInPlay();
    }
    ResaveData(true, false);
    return true;
}

// ---- Gems

bool GemData::AddGem(EquipType pos, PropertyType property, int32_t gemIndex) {
    // An empty socket gets a new gem for gem debris; a filled one changes its property for gold
    // and keeps its level.
    std::shared_ptr<PosGemData>* socket = Socket(*this, "AddGem", pos, gemIndex);
    if (!socket) return false;
    RoleData* role = RuleSupport::RoleInPlay("AddGem");
    if (!role || !FindRow("AddGem", &Tables::DRGemPropertyTable, property)) return false;
    if (*socket) {
        const int32_t level = (*socket)->GemLevel;
        // The level selects the price at level - 1, so a value outside 1 to MaxGemLevel must be
        // refused before the list is read.
        if (level < 1 || level > MaxGemLevel) {
            Platform::Log::Error("AddGem: the gem of {0} socket {1} is at level {2}; nothing is changed.", pos, gemIndex, level);
            return false;
        }
        const int64_t price = SwitchGemCost[static_cast<size_t>(level - 1)];
        if (role->GetPropCount(PropType::Gold) < price) {
            EquipTip::ShowTip(GoldShort);
            return false;
        }
        (*socket)->SetProperty(property);
        role->UpdatePropCount(PropType::Gold, -price, false, true);
    } else {
        if (role->GetPropCount(PropType::GemDebris) < GetGemCost) {
            EquipTip::ShowTip(DebrisShort);
            return false;
        }
        auto gem = std::make_shared<PosGemData>();
        gem->RoleProperty = property;
        *socket = std::move(gem);
        role->UpdatePropCount(PropType::GemDebris, -GetGemCost, false, true);
    }
    RefreshRoleInPlay();
    return true;
}

bool GemData::UpgradeGem(EquipType pos, int32_t gemIndex) {
    std::shared_ptr<PosGemData>* socket = Socket(*this, "UpgradeGem", pos, gemIndex);
    if (!socket) return false;
    // The top level is refused because there is nothing to raise to. The lower bound keeps the
    // index of the price list from going below 0.
    if (!*socket || (*socket)->GemLevel < 1 || (*socket)->GemLevel >= MaxGemLevel) {
        Platform::Log::Error("UpgradeGem: {0} socket {1} holds no gem to raise; nothing is changed.", pos, gemIndex);
        return false;
    }
    RoleData* role = RuleSupport::RoleInPlay("UpgradeGem");
    if (!role) return false;
    // The price must be read before Upgrade changes the level: going from 1 to 2 costs entry 0,
    // from 3 to 4 entry 2.
    const int64_t price = UpgradeGemCost[static_cast<size_t>((*socket)->GemLevel - 1)];
    if (role->GetPropCount(PropType::GemDebris) < price) {
        EquipTip::ShowTip(DebrisShort);
        return false;
    }
    (*socket)->Upgrade();
    role->UpdatePropCount(PropType::GemDebris, -price, false, true);
    RefreshRoleInPlay();
    return true;
}

float GemData::PosGemData::GetGemPropertyValue() const { return PropertySources::GemPropertyValue(*this); }

void GemData::PosGemData::Upgrade() {
    // The cap holds here too, for callers that do not come through UpgradeGem.
    if (GemLevel < MaxGemLevel) ++GemLevel;
}

// Every gem level is worth 1000 power: gems at levels 3 and 5 give 8000. Empty sockets add
// nothing, and the gem's property does not matter.
int64_t GemData::GetGemsPower() const {
    int64_t sum = 0;
    for (const auto& [type, sockets] : EquipGemDatas)
        for (const auto& gem : sockets)
            if (gem) sum += gem->GemLevel;
    return 1000 * sum;
}

// ---- Suits and power

void RoleData::UpdateSuitLevel(int32_t suitId, int32_t number) {
    if (number < 0) {
        // The number is widened before it is negated, because the lowest int32 has no positive
        // counterpart in 32 bits.
        Platform::Log::Error("UpdateSuitLevel: suit {0} cannot fall by {1}.", suitId, -static_cast<int64_t>(number));
        return;
    }
    // A suit seen for the first time starts at 0. The addition is capped at INT32_MAX, and the
    // role is saved even when number is 0.
    int32_t& level = SuitData[suitId];
    level = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(level) + number, INT32_MAX));
    ResaveData(true, false);
}

// Adds up the power of the role's parts; a part that does not exist counts as 0.
int64_t RoleData::GetCombatPower() const {
    int64_t sum = 0;
    if (PetData) sum += PetData->GetPetPower();
    if (GemData) sum += GemData->GetGemsPower();
    if (PeakDotData) sum += PeakDotData->GetPower();
    // A failure in the equipment power is logged and that share left out, so the other parts still
    // give a usable total.
    try {
        if (EquipData) sum += EquipData->GetPower();
    } catch (const std::exception& e) {
        Platform::Log::Warning("The equipment power of role {0} cannot be computed: {1}", ID, e.what());
    }
    sum += GetClothPower();
    if (EnchantingData) sum += EnchantingData->GetPower();
    // Forge power needs the worn equipment, because the quality of each worn item decides whether
    // its forge level counts.
    if (ForgeData && EquipData) sum += ForgeData->GetPower(EquipData->EquipedData);
    if (EnhanceData) sum += EnhanceData->GetPower();
    return sum;
}

}  // namespace GameLogic
