/*
 * Builds the pooled record of one hit and works out its damage as a chain of multipliers. Each
 * Create takes a record from the pool and fills it; unless the damage is real or the target is
 * null, it then rolls the dodge and runs ApplyHurterTerms. Damage types are added afterwards
 * through GetDamageType, which pairs a type with its reduction through the table behind
 * ReduceTypeOf. Properties are read as percentages, hence the 0.01, except Armor, which goes
 * through a curve.
 */
#include "src/skills/core/DamageData.h"

#include <array>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/interfaces/IDamage.h"

namespace GameLogic {

namespace {

// The armour value at which a hit is halved; raising it makes each point of armour weaker.
constexpr float ArmorBase = 3500.0f;

// The name lookup "{0}Reduce" over the enum's names, exact and case-sensitive, done once.
struct ReduceTable {
    static constexpr int Size = 128;
    std::array<PropertyType, Size> Reduce{};
    ReduceTable() {
        for (const auto& item : EmberholdEnumNames(static_cast<const PropertyType*>(nullptr))) {
            int index = static_cast<int>(item.Value);
            // ReduceTypeOf has the same range test, so Size must stay above the highest type that
            // has a reduction. Types without a matching name keep the zero value from Reduce{}.
            if (index < 0 || index >= Size) continue;
            std::string wanted = std::string(item.Name) + "Reduce";
            for (const auto& other : EmberholdEnumNames(static_cast<const PropertyType*>(nullptr)))
                if (other.Name == wanted) Reduce[static_cast<size_t>(index)] = other.Value;
        }
    }
};

const ReduceTable& Reductions() {
    // Built on the first call and kept, so the nested scan over the names does not run for each
    // hit.
    static const ReduceTable table;
    return table;
}

int EntityIdOf(IDamage* owner) {
    auto* entity = dynamic_cast<Platform::EntityLogic*>(owner);
    return entity == nullptr ? -1 : entity->Id();
}

}  // namespace

// Clear empties the list but keeps its capacity, so a reused record allocates only beyond four
// types.
DamageData::DamageData() { DamageTypes.reserve(4); }

PropertyType DamageData::ReduceTypeOf(PropertyType type) {
    int index = static_cast<int>(type);
    if (index < 0 || index >= ReduceTable::Size) return PropertyType::None;
    return Reductions().Reduce[static_cast<size_t>(index)];
}

void DamageData::ApplyHurterTerms(DamageData& data, IDamage& hurter) {
    // DamageReduce 20 leaves 80 of 100 damage; 100 leaves nothing.
    float reduce = 1.0f - hurter.GetPropertyState(PropertyType::DamageReduce) * 0.01f;
    data.Damage *= static_cast<double>(reduce);
    float armor = hurter.GetPropertyState(PropertyType::Armor);
    if (armor > 0.0f) {
        // Equal to ArmorBase / (armor + ArmorBase): armour 3500 gives 0.5 and 7000 gives a third,
        // so the factor never reaches zero. Armour of zero or below is skipped and does not raise
        // the damage.
        float factor = 1.0f + (ArmorBase / (armor + ArmorBase) - 1.0f);
        data.Damage *= static_cast<double>(factor);
    }
}

DamageData* DamageData::Create(const Platform::LargeNumber& damage, IDamage* owner, IDamage* hurter, bool isElite,
                               Platform::Vector2 hitPos, int skillId) {
    auto* data = Platform::ReferencePool::Acquire<DamageData>();
    data->OwnerID = EntityIdOf(owner);
    data->HitPos = hitPos;
    data->IsElite = isElite;
    data->SkillId = skillId;
    if (hurter == nullptr) {
        Platform::Log::Error("DamageData.Create: no target for the hit of skill {0}.", skillId);
        data->Damage = Platform::LargeNumber::Zero();
        return data;
    }
    // The hit still goes on with OwnerID -1, so HitPipeline::FindOwner will find no attacker for
    // it.
    if (data->OwnerID < 0) Platform::Log::Error("DamageData.Create: the owner of the hit of skill {0} is not an entity.", skillId);

    // Dodge 25 means a roll below 0.25 misses. A dodged hit returns before the critical roll, so
    // this overload never marks it critical.
    if (Platform::Random::Value() < hurter->GetPropertyState(PropertyType::Dodge) * 0.01f) {
        data->Damage = Platform::LargeNumber::Zero();
        return data;
    }
    Platform::LargeNumber result = damage;
    if (owner != nullptr) {
        // With damage 100, DamageAdd 20 gives 120, and a critical hit with CriticalDamage 50 then
        // gives 180. The target's terms are applied to that result.
        float add = 1.0f + owner->GetPropertyState(PropertyType::DamageAdd) * 0.01f;
        result *= static_cast<double>(add);
        data->IsCritical = Platform::Random::Value() < owner->GetPropertyState(PropertyType::Critical) * 0.01f;
        if (data->IsCritical) {
            float critical = 1.0f + owner->GetPropertyState(PropertyType::CriticalDamage) * 0.01f;
            result *= static_cast<double>(critical);
        }
    }
    data->Damage = result;
    ApplyHurterTerms(*data, *hurter);
    return data;
}

DamageData* DamageData::Create(const Platform::LargeNumber& damage, int ownerId, IDamage* hurter, bool isElite,
                               Platform::Vector2 hitPos, bool isCritical, int skillId, bool isRealy) {
    auto* data = Platform::ReferencePool::Acquire<DamageData>();
    data->OwnerID = ownerId;
    data->HitPos = hitPos;
    data->IsElite = isElite;
    data->IsCritical = isCritical;
    data->IsRealy = isRealy;
    data->SkillId = skillId;
    data->Damage = damage;
    // Leaves before the null test, so real damage keeps its amount even without a target.
    if (isRealy) return data;
    if (hurter == nullptr) {
        Platform::Log::Error("DamageData.Create: no target for the hit of skill {0}.", skillId);
        data->Damage = Platform::LargeNumber::Zero();
        return data;
    }
    if (Platform::Random::Value() < hurter->GetPropertyState(PropertyType::Dodge) * 0.01f) {
        // IsCritical keeps the caller's value here, so a dodged record can still be marked
        // critical.
        data->Damage = Platform::LargeNumber::Zero();
        return data;
    }
    ApplyHurterTerms(*data, *hurter);
    return data;
}

bool DamageData::HasDamageType(PropertyType type) const {
    for (PropertyType listed : DamageTypes)
        if (listed == type) return true;
    return false;
}

void DamageData::GetDamageType(PropertyType type, IDamage* owner, IDamage* hurter) {
    if (type == PropertyType::None || IsRealy) return;
    // One hit counts each of its damage types once, however often an attacker names it.
    if (HasDamageType(type)) return;
    if (owner != nullptr) {
        // A bonus of 20 against a reduction of 10 turns 100 into 120 and then 108.
        float bonus = 1.0f + owner->GetPropertyState(type) * 0.01f;
        Damage *= static_cast<double>(bonus);
    }
    PropertyType reduce = ReduceTypeOf(type);
    if (reduce != PropertyType::None && hurter != nullptr) {
        float factor = 1.0f - hurter->GetPropertyState(reduce) * 0.01f;
        Damage *= static_cast<double>(factor);
    }
    // Listed even when neither factor applied, so a later call for the same type is still ignored.
    DamageTypes.push_back(type);
}

// Neither Create sets IsBuffDamage or empties DamageTypes, so a reused record depends on this
// reset. OwnerID and HitPos are left alone because both overloads assign them.
void DamageData::Clear() {
    IsCritical = false;
    Damage = Platform::LargeNumber::Zero();
    DamageTypes.clear();
    IsElite = false;
    IsRealy = false;
    IsBuffDamage = false;
    SkillId = -1;
}

}  // namespace GameLogic
