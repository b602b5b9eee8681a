#pragma once
// The pooled show record of a summoned creature: its config row, life time, hurt flag, move speed
// and the share of the role's properties it fights with.
//
// Create sends OnSummonChangeEventId (id, true); releasing the record (by the summon's hide, or by
// a show that failed before any entity took it) sends (id, false), so the two always balance.
#include "platform/core/OrderedMap.h"
#include "platform/framework/ReferencePool.h"
#include "src/battle/Entity.h"
#include "src/config/ConfigRows.h"

namespace GameLogic {

class IDamage;

class SummonData : public EntityData, public Platform::IReference {
public:
    SummonData() = default;

    // radio scales the inherited attack and health, damage the attack once more. A DRSummon id
    // without a row throws before a record is taken or an event sent.
    static SummonData* Create(int id, float duration, bool enableHurt, float radio, float damage, IDamage* owner,
                              int skillId);

    int SkillId() const { return m_SkillId; }
    const DRSummon* Config() const { return m_Config; }
    float Duration() const { return m_Duration; }
    bool EnableHurt() const { return m_EnableHurt; }
    float MoveSpeed() const { return m_MoveSpeed; }
    const Platform::OrderedMap<PropertyType, float>& Properties() const { return m_Properties; }
    Platform::OrderedMap<PropertyType, float>& Properties() { return m_Properties; }

    void Clear() override;

private:
    void Inherit(float radio, float damage, IDamage* owner);

    int m_SkillId = 0;
    float m_Duration = 0.0f;
    bool m_EnableHurt = false;
    float m_MoveSpeed = 0.0f;
    const DRSummon* m_Config = nullptr;
    Platform::OrderedMap<PropertyType, float> m_Properties;
};

}  // namespace GameLogic
