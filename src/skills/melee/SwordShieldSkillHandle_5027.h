#pragma once
// The sword-and-shield thrown shield: one shield flies at the target (or six around the role), turns
// at the skill's range and comes back to the role. Runes make it hit on the way back, follow the
// role's attack speed or speed up with every throw, swap the shield, burn the struck and lower the
// cost. No new throw while a shield is still out.
#include <vector>

#include "platform/framework/EntityManager.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RangeFlyBullet;
class RoleCareerBase;

class SwordShieldSkillHandle_5027 : public ActiveSkillHandleBase {
public:
    static constexpr int RoundShields = 6;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    size_t ShieldsOut() const { return m_ViewEntitiesData.size(); }
    bool IsCasting() const { return m_IsCasting; }
    float CurSpeed() const { return m_CurSpeed; }

private:
    struct Shield {
        RangeFlyBullet* Logic = nullptr;
        Platform::ShowToken Token;  // the show that is this throw's; a pooled shield shown again is not ours
    };
    RoleCareerBase* Career() const;
    Platform::Task<> CastRoutine(std::weak_ptr<const void> life);
    void _5028Rune(int skillId);
    void _5029Rune(int skillId);
    void _5099Rune(int skillId);
    void _5030Rune(int skillId);
    void _5031Rune(int skillId);
    void _5079Rune(int skillId);
    void _5207Rune(int skillId);
    void _5208Rune(int skillId);

    CareerRunes m_Runes;
    bool m_IsCasting = false;
    float m_BackDamage = 0.0f;
    bool m_5029Enable = false;
    int m_5031BuffFloor = 0;
    float m_CurSpeed = 1.0f;
    bool m_IsRound = false;
    std::vector<Shield> m_ViewEntitiesData;
    float m_5031MaxSpeed = 0.0f;
    float m_5031SpeedAdd = 0.0f;
    int m_5031Number = 0;  // throws over the handle's whole life
    float m_5031Value = 0.0f;
    const DRSkill* m_5031Skill = nullptr;
    BuffHandleBase::BuffAction m_HitDamageBuffAction;
};

}  // namespace GameLogic
