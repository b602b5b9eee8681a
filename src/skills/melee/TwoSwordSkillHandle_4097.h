#pragma once
// The role deals less damage to bosses and more to every other enemy.
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class TwoSwordSkillHandle_4097 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_BossDamageReduce = 1.0f;
    float m_EnemyDamageUp = 1.0f;
};

}  // namespace GameLogic
