#pragma once
// The warrior's rage: a timed self buff of a property, cast only with a target. Runes lengthen it,
// add energy every second and either multiply the role's hits above a health threshold or heal
// below it.
#include <memory>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class WarriorSkillHandle_1044 : public ActiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float LeftTime() const { return m_LeftTime; }
    float BuffDuration() const { return m_Duration; }

private:
    RoleCareerBase* Career() const;
    void OnRoleHealthChange(float radio);
    void _1045Rune(int skillId);
    void _1046Rune(int skillId);
    void _1090Rune(int skillId);

    CareerRunes m_Runes;
    float m_Duration = 0.0f;
    int m_EnergyRecover = 0;
    BuffHandleBase::BuffAction m_Callback;
    int m_1090Value = 0;
    float m_1090Health = 0.0f;
    bool m_IsRecoverHealth = false;
    float m_LeftTime = -1.0f;
    EventHook<WarriorSkillHandle_1044, float> m_Listener{Constant::GameEvent::RoleHealthChangeEventId, this,
                                  &WarriorSkillHandle_1044::OnRoleHealthChange};
};

}  // namespace GameLogic
