/*
 * Builds and serves the combined property values of the role in play. RefreshProperty empties both
 * layers, InitProperty runs FillFrom on the role's records, and FillFrom feeds each source through
 * Add into BaseRoleProperty. UpdateProperty puts later changes into BattleTempProperty, and
 * GetProperty joins the two layers when a value is read, so rates and the critical cap are never
 * stored as results. The career factors are read in the constructor and must be there before the
 * first fill, as level growth is multiplied by them.
 */
#include "src/data/RolePropertyManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/EquipSkillData.h"
#include "src/data/PlayerData.h"
#include "src/data/PropertySources.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

namespace {

// A skill row's value for a level (1-based); a row too short for the level is a data error that
// skips only this source, like a missing row, so the rest of the role keeps its properties.
std::optional<float> SkillValue(const DRSkill& row, int32_t level) {
    // Levels count from 1 while the values count from 0, so level 3 reads index 2. Level 0 and
    // negative levels are refused here, before the cast to size_t would turn them into a huge
    // index.
    if (level < 1 || level > static_cast<int32_t>(row.SkillValues.size())) {
        Platform::Log::Error("Skill {0}: no value for level {1} (the row has {2}); its properties are skipped.", row.Id,
                             level, static_cast<int32_t>(row.SkillValues.size()));
        return std::nullopt;
    }
    return row.SkillValues[static_cast<size_t>(level - 1)];
}

}  // namespace

// The growth factors are set nowhere else, so a role with another career needs a new instance.
// Without a role or a readable career row both stay 0, and level growth then adds nothing to
// Health and Attack.
RolePropertyManager::RolePropertyManager() {
    const RoleData* role = PlayerData::RoleData.get();
    if (!role) {
        Platform::Log::Debug("The property table was made without a role in play.");
        return;
    }
    try {
        const DRCareer& career = ConfigSystem::Instance().Tables().DRCareerTable().Get(role->Career);
        m_AttackRadio = career.AttackRadio;
        m_HealthRadio = career.HealthRadio;
    } catch (const std::exception& e) {
        Platform::Log::Error("The career row of {0} cannot be read: {1}", role->Career, e.what());
    }
}

float RolePropertyManager::Base(PropertyType property) const {
    // After InitProperty the entries sit in ascending order, so the entry is found at its value.
    const size_t index = static_cast<size_t>(property);
    // The position is only a shortcut: the entry's key is checked as well, and a layer that is
    // empty or ordered differently falls through to the lookup below. A type without an entry
    // reads as 0.
    if (index < BaseRoleProperty.size()) {
        const auto& entry = *(BaseRoleProperty.begin() + static_cast<std::ptrdiff_t>(index));
        if (entry.first == property) return entry.second;
    }
    auto it = BaseRoleProperty.find(property);
    return it == BaseRoleProperty.end() ? 0.0f : it->second;
}

float RolePropertyManager::Battle(PropertyType property) const {
    if (BattleTempProperty.empty()) return 0.0f;
    // Uses find because operator[] would insert an entry on a mere read; a property no effect has
    // touched counts as 0.
    auto it = BattleTempProperty.find(property);
    return it == BattleTempProperty.end() ? 0.0f : it->second;
}

// Combines through the shared stacking rule in PropertyTool instead of a plain sum. Keep the order
// of the steps in FillFrom unless that rule is known to give the same result in any order.
void RolePropertyManager::Add(PropertyType property, float value) {
    StaticUtility::PropertyTool(BaseRoleProperty, property, value);
}

// Turns an exception from FillFrom into false; whatever was added before the throw stays in the
// base layer. Rows that FillFrom itself finds missing are logged and skipped there, and the result
// is still true.
bool RolePropertyManager::InitProperty() {
    const RoleData* role = PlayerData::RoleData.get();
    if (!role) {
        Platform::Log::Error("InitProperty: there is no role in play.");
        return false;
    }
    try {
        FillFrom(*role);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Error("The role's properties cannot be built: {0}", e.what());
        return false;
    }
}

void RolePropertyManager::FillFrom(const RoleData& role) {
    Tables& tables = ConfigSystem::Instance().Tables();
    // The row's value at a level, times a count, on each of its properties.
    auto addSkill = [&](const DRSkill& row, int32_t level, float times = 1.0f) {
        const std::optional<float> value = SkillValue(row, level);
        if (!value) return;
        // Each property of the row gets the full amount, not a share: a value of 5 with times 3
        // passes 15 to Add for every listed property.
        for (auto it = row.PropertyData.rbegin(); it != row.PropertyData.rend(); ++it) Add(*it, *value * times);
    };

    // 1. Defaults, every type in ascending order.
    BaseRoleProperty.reserve(PropertyTypeCount);
    // Base depends on this order: the type with value n must land at position n. It also gives
    // every type an entry before the later steps run.
    for (int32_t i = 0; i < PropertyTypeCount; ++i) {
        const auto type = static_cast<PropertyType>(i);
        float value = 0.0f;
        if (type == PropertyType::AttackSpeed || type == PropertyType::CriticalDamage) value = 100.0f;
        else if (type == PropertyType::HealthRecover) value = 2.0f;
        BaseRoleProperty.insert_or_assign(type, value);
    }

    // 2. Level growth, stored directly.
    const float level = static_cast<float>(role.Level);
    // At level 1 the bracket is just the base amount. At level 11 it is 100 + 2.5 * 10 = 125 for
    // Health and 3 + 0.3 * 10 = 6 for Attack, each then multiplied by its career factor.
    BaseRoleProperty[PropertyType::Health] += m_HealthRadio * (static_cast<float>(RoleBaseHealth) + 2.5f * (level - 1.0f));
    BaseRoleProperty[PropertyType::Attack] += m_AttackRadio * (3.0f + 0.3f * (level - 1.0f));

    // 3. Learned skills.
    for (const auto& [id, skill] : role.SkillData) {
        // Records may be null, and a disabled skill keeps its record but gives no properties.
        if (!skill || !skill->IsEnable) continue;
        const DRSkill* row = tables.DRSkillTable().GetOrDefault(skill->SkillId);
        if (!row) {
            Platform::Log::Error("Skill {0}: no skill row; its properties are skipped.", skill->SkillId);
            continue;
        }
        addSkill(*row, skill->SkillLevel);
    }

    // 4. Gems, each type's sockets from the last to the first.
    if (role.GemData) {
        for (const auto& [type, sockets] : role.GemData->EquipGemDatas) {
            for (auto it = sockets.rbegin(); it != sockets.rend(); ++it) {
                const auto& gem = *it;
                // An empty socket is a null pointer; a gem whose property is still None has
                // nothing to add to.
                if (!gem || gem->RoleProperty == PropertyType::None) continue;
                Add(gem->RoleProperty, PropertySources::GemPropertyValue(*gem));
            }
        }
    }

    // 5. Peak points.
    if (role.PeakDotData) {
        for (const auto& [type, points] : role.PeakDotData->AddPointData)
            Add(type, PropertySources::PeakPropertyValue(type, points, role.PeakDotData->CurResetNumber));
    }

    // 6-8. Worn equipment in slot order, suit chains, then enchant slots (a worn item's skill is
    // not counted a second time), each source's values before its skill's.
    const GameLogic::EquipData* equip = role.EquipData.get();
    EquipSkillSources sources;
    // The three callbacks have to be set before Visit is called, since Visit decides which sources
    // count and in what order. They capture locals by reference, so they must not outlive this
    // call.
    sources.WornItem = [&](const EquipData::EquipItemData& item) {
        for (const auto& entry : item.PropertyValues) Add(entry.first, item.GetPropertyValue(entry.first));
    };
    sources.EnchantSlot = [&](const EnchantingData::EnchantingItemData& slot) {
        for (const auto& [property, value] : slot.PropertyValues) Add(property, value);
    };
    sources.Skill = [&](int32_t id, int32_t level) {
        const DRSkill* row = tables.DRSkillTable().GetOrDefault(id);
        if (!row) {
            Platform::Log::Error("Skill {0}: no skill row; its properties are skipped.", id);
            return;
        }
        addSkill(*row, level);
    };
    EquipSkillData::Visit(role, sources);

    // 9. The followed pet.
    if (role.PetData) {
        auto it = role.PetData->Pets.find(role.PetData->EquipPetId);
        // The followed id may match no owned pet, for instance when no pet follows; the whole step
        // is then left out.
        if (it != role.PetData->Pets.end() && it->second) {
            const PetData::PetItemData& pet = *it->second;
            const float q = static_cast<float>(pet.PetQuality);
            // A missing row skips only its own part of the pet's bonus.
            if (const DRPetUpgrade* upgrade = tables.DRPetUpgradeTable().GetOrDefault(pet.PetLevel)) {
                Add(PropertyType::Attack, static_cast<float>(upgrade->Attack));
                Add(PropertyType::Health, static_cast<float>(upgrade->Health));
            } else {
                Platform::Log::Error("Pet {0}: no upgrade row for level {1}; its upgrade bonus is skipped.", pet.PetId,
                                     pet.PetLevel);
            }
            // A pet of quality 3 passes 30 to each rate. Rates are percentages that GetProperty
            // applies when Attack or Health is read.
            Add(PropertyType::AttackRate, q * 10.0f);
            Add(PropertyType::HealthRate, q * 10.0f);
            const DRPet* petRow = tables.DRPetTable().GetOrDefault(pet.PetId);
            const DRSkill* row = petRow ? tables.DRSkillTable().GetOrDefault(petRow->SkillId) : nullptr;
            // The pet's quality, not its level, picks the value in the skill row.
            if (row) addSkill(*row, pet.PetQuality);
            else Platform::Log::Error("Pet {0}: no pet or skill row; its skill bonus is skipped.", pet.PetId);
        }
    }

    // An empty slot, a null item and a role without equipment all give None, which fails the
    // quality checks of steps 10 and 11.
    auto wornQuality = [&](EquipType type) {
        if (!equip) return EquipQuality::None;
        auto it = equip->EquipedData.find(type);
        return it != equip->EquipedData.end() && it->second ? it->second->Quality : EquipQuality::None;
    };

    // 10. Forge, for worn Inherit and Mythic items.
    if (role.ForgeData) {
        for (const auto& [type, forgeLevel] : role.ForgeData->EquipForgeData) {
            // Forge levels belong to the equipment type, not to the item, and start at 0 for every
            // type. A level therefore counts only while a fitting item is worn there.
            if (forgeLevel < 1) continue;
            const EquipQuality quality = wornQuality(type);
            if (quality != EquipQuality::Inherit && quality != EquipQuality::Mythic) continue;
            const DRForge* row = tables.DRForgeTable().GetOrDefault(forgeLevel);
            if (!row) {
                Platform::Log::Error("Forge level {0}: no forge row; its bonus is skipped.", forgeLevel);
                continue;
            }
            if (PropertySources::ForgeIsAttack(type)) Add(PropertyType::Attack, static_cast<float>(row->Attack));
            else Add(PropertyType::Health, static_cast<float>(row->Health));
        }
    }

    // 11. Enhance, for worn Mythic items.
    if (role.EnhanceData) {
        for (const auto& [type, enhanceLevel] : role.EnhanceData->EquipEnhanceData) {
            if (enhanceLevel < 1 || wornQuality(type) != EquipQuality::Mythic) continue;
            const float v = PropertySources::EnhancePropertyValue(type, enhanceLevel);
            switch (type) {
                case EquipType::Head: Add(PropertyType::CriticalDamage, v); break;
                case EquipType::Shoulder: Add(PropertyType::Critical, v); break;
                case EquipType::Hand: Add(PropertyType::AttackSpeed, v); break;
                case EquipType::Shoes: Add(PropertyType::MoveSpeed, v); break;
                case EquipType::Armor: Add(PropertyType::HealthRate, v); break;
                case EquipType::Belt: Add(PropertyType::EliteDamageAdd, v); break;
                case EquipType::Weapon: Add(PropertyType::DamageAdd, v); break;
                case EquipType::SubWeapon: Add(PropertyType::AttackRate, v); break;
                // A ring gives the whole value to each of the six damage types: v = 5 passes 5 six
                // times. The necklace does the same for its three.
                case EquipType::Ring:
                    for (PropertyType p : {PropertyType::FireDamage, PropertyType::IceDamage, PropertyType::LightningDamage,
                                           PropertyType::DivineDamage, PropertyType::ToxinDamage, PropertyType::PhysicalDamage})
                        Add(p, v);
                    break;
                case EquipType::Necklace:
                    for (PropertyType p : {PropertyType::MeleeDamage, PropertyType::RemoteDamage, PropertyType::RangeDamage})
                        Add(p, v);
                    break;
            }
        }
    }

    // 12. Equipment book.
    for (const auto& [id, state] : role.EquipStateData) {
        if (state != RewardType::Claimed) continue;
        const auto [type, value] = PropertySources::ClothValue(id);
        Add(type, static_cast<float>(value));
    }

    // Suit levels, as the suit screen shows them.
    for (const auto& [suit, suitLevel] : role.SuitData) {
        // Grows linearly, so a suit at level 3 adds three times the per-level amount.
        Add(PropertyType::Attack, static_cast<float>(RoleData::SuitAttack) * static_cast<float>(suitLevel));
        Add(PropertyType::Health, static_cast<float>(RoleData::SuitHealth) * static_cast<float>(suitLevel));
    }

    // 13. Amplify skills without a handle.
    for (const auto& [id, count] : role.AmplifyData) {
        const DRSkill* row = tables.DRSkillTable().GetOrDefault(id);
        if (!row) {
            Platform::Log::Error("Skill {0}: no skill row; its amplify bonus is skipped.", id);
            continue;
        }
        // A row with a handle adds nothing to the base layer here.
        if (!row->SkillHandle.empty()) continue;
        int32_t n = count;
        // SkillNumber caps the count only from 1 upwards: a count of 5 with SkillNumber 3 gives 3,
        // while with SkillNumber 0 it stays 5. The level 1 value is then multiplied by that
        // number.
        if (row->SkillNumber >= 1) n = std::min(n, row->SkillNumber);
        addSkill(*row, 1, static_cast<float>(n));
    }
}

// Clearing the battle layer drops every change made through UpdateProperty, so effects still
// running must be applied again. The event goes out after the fill, letting listeners read new
// values; a failed fill sends none, though the counter has risen.
void RolePropertyManager::RefreshProperty() {
    ++RefreshCount;
    BaseRoleProperty.clear();
    BattleTempProperty.clear();
    if (!InitProperty()) return;
    Platform::EventBus::Instance().Send(Constant::GameEvent::RolePropertyChangeEventId);
}

float RolePropertyManager::GetProperty(PropertyType property, bool isShow) const {
    const float t = isShow ? 0.0f : Battle(property);
    // The flat parts of both layers are summed first, then the summed rates apply once. Base 50
    // and battle 10 with rates 20 and 30 give 60 * 1.5 = 90; with isShow it is 50 * 1.2 = 60.
    auto withRate = [&](PropertyType rate) {
        const float r = isShow ? 0.0f : Battle(rate);
        return (t + Base(property)) * (1.0f + (Base(rate) + r) * 0.01f);
    };
    switch (property) {
        case PropertyType::Attack: return withRate(PropertyType::AttackRate);
        case PropertyType::Armor: return withRate(PropertyType::ArmorRate);
        case PropertyType::Health: return withRate(PropertyType::HealthRate);
        case PropertyType::CriticalDamage: {
            const float v = t + Base(property);
            return isShow ? v : std::min(v, MaxCriticalDamage);
        }
        case PropertyType::RangeDamage:
        case PropertyType::RemoteDamage:
        case PropertyType::MeleeDamage:
            // AllDamageAdd is a flat addition on top of the type's own value, not a multiplier;
            // ElementDamage works the same way for the group below, physical damage included.
            return t + Base(property) + Base(PropertyType::AllDamageAdd) + (isShow ? 0.0f : Battle(PropertyType::AllDamageAdd));
        case PropertyType::PhysicalDamage:
        case PropertyType::FireDamage:
        case PropertyType::IceDamage:
        case PropertyType::LightningDamage:
        case PropertyType::DivineDamage:
        case PropertyType::ToxinDamage:
            return t + Base(property) + Base(PropertyType::ElementDamage) + (isShow ? 0.0f : Battle(PropertyType::ElementDamage));
        default:
            // The rate types are read here too and come back as plain sums in percent.
            return t + Base(property);
    }
}

// PropertyTool turns the current combined value and the change into an increment, and only that
// increment is stored. The current value is the battle reading, so it includes rates and, for
// CriticalDamage, the cap. The first change to a property creates its entry at 0.
void RolePropertyManager::UpdateProperty(PropertyType property, float value) {
    const float cur = GetProperty(property, false);
    const float d = StaticUtility::PropertyTool(property, cur, value);
    BattleTempProperty[property] += d;
}

}  // namespace GameLogic
