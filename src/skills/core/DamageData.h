#pragma once
// The record of one hit, from the attacker's Create to the receiver's release.
//
// Ownership: a pooled record (Platform::ReferencePool). It belongs to its creator until the creator
// calls IDamage::DoDamage, then to the receiver, which releases it once before DoDamage returns
// (HitPipeline::Receive). No one holds a record after that: it is handed out again.
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/framework/ReferencePool.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class IDamage;

class DamageData : public Platform::IReference {
public:
    DamageData();

    Platform::LargeNumber Damage;      // 0 after a dodge; listeners and receivers change it in place
    bool IsCritical = false;
    int OwnerID = -1;                  // attacker's entity id; -1 without owner
    std::vector<PropertyType> DamageTypes;  // each type once, in the order added
    bool IsElite = false;              // dealt by an elite enemy
    bool IsRealy = false;              // real damage: no dodge, reduction, armour or damage types
    Platform::Vector2 HitPos;
    int SkillId = -1;                  // DRSkill id of the hit; -1 for none, damage-over-time ticks -1 too
    bool IsBuffDamage = false;         // the periodic damage of a buff

    // A direct hit: dodge, the owner's damage add and critical roll, the hurter's reduction and
    // armour. owner must be an entity (its id becomes OwnerID). A null hurter is logged and gives a
    // record of damage 0; a null or non-entity owner is logged and adds no owner terms.
    static DamageData* Create(const Platform::LargeNumber& damage, IDamage* owner, IDamage* hurter, bool isElite,
                              Platform::Vector2 hitPos, int skillId);
    // Projectiles and ownerless damage: no damage add and no critical roll (settled by the caller);
    // real damage keeps the amount unchanged.
    static DamageData* Create(const Platform::LargeNumber& damage, int ownerId, IDamage* hurter, bool isElite,
                              Platform::Vector2 hitPos, bool isCritical, int skillId, bool isRealy);

    // Applies the owner's bonus for the type and the hurter's "{0}Reduce" property, and lists the
    // type. None and real damage do nothing. A type the hit already carries counts once: a second
    // call changes nothing.
    void GetDamageType(PropertyType type, IDamage* owner, IDamage* hurter);
    // The same without the owner's bonus (projectiles).
    void GetDamageType(PropertyType type, IDamage* hurter) { GetDamageType(type, nullptr, hurter); }

    bool HasDamageType(PropertyType type) const;

    // The reduction property of a damage type found by name ("FireDamage" -> FireDamageReduce), or
    // None when there is none.
    static PropertyType ReduceTypeOf(PropertyType type);

    void Clear() override;

private:
    static void ApplyHurterTerms(DamageData& data, IDamage& hurter);
};

}  // namespace GameLogic
