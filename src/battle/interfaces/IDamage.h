#pragma once
// What every damageable battle entity offers: its aim point and health, taking a hit, knock-back,
// and the table of buffs it bears.
//
// A hit is handed over with DoDamage: from that call on the record belongs to the receiver, which
// releases it to its pool exactly once, on every path, before DoDamage returns (HitPipeline does the
// announcing, applying and releasing in that order). Buffs returned by TryGetBuff or AddBuffState
// stay owned by the bearer; a holder must not keep one past the frame (the bearer may release it).
#include <span>
#include <string>

#include "platform/core/LargeNumber.h"
#include "platform/core/OrderedMap.h"
#include "platform/engine/physics/Vector2.h"
#include "src/battle/interfaces/IProperty.h"
#include "src/config/ConfigEnums.h"

namespace Platform {
class Transform;
}

namespace GameLogic {

class DamageData;
class BuffHandleBase;
class SkillHandleBase;

// Property values a buff grants per floor, in the order they were set.
using BuffValues = Platform::OrderedMap<PropertyType, float>;

class IDamage : public IProperty {
public:
    // The aim point: projectiles fly at it, melee hits record its position, targeting measures from it.
    virtual Platform::Transform* Crosshair() = 0;
    // The root transform, for movement and placement.
    virtual Platform::Transform* Trans() = 0;
    // True once the entity died or is no longer shown.
    virtual bool IsDead() = 0;
    // Current health over maximum health.
    virtual Platform::LargeNumber HealthRadio() = 0;
    virtual Platform::LargeNumber MaxHealth() = 0;
    // Takes one hit and releases the record (see above). A null record is ignored.
    virtual void DoDamage(DamageData* data) = 0;
    // Knock-back by the given vector.
    virtual void DoRepel(Platform::Vector2 repel) = 0;
    // True when any buff borne has one of the given types.
    virtual bool HasBuff(std::span<const BuffType> types) = 0;
    // The buff of that id, if borne.
    virtual bool TryGetBuff(int id, BuffHandleBase*& buff) = 0;
    // Ends the buff of that id at once (forced) and forgets it; nothing when absent.
    virtual void RemoveBuff(int id) = 0;
    // Drops every buff share of the properties and lets every buff add its share again.
    virtual void RefreshAllBuffProperty() = 0;
    // Adds the buff of that id, or stacks it when present (one more floor up to maxfloor), and returns
    // it. duration <= 0 is permanent; datas may be null (no property values) and is copied by the buff.
    virtual BuffHandleBase* AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration,
                                         int maxfloor, SkillHandleBase* skill, const std::string& icon) = 0;
};

}  // namespace GameLogic
