#pragma once
// The magic career's basic attack. Its runes add bolts (one after another, or a fan), switch the
// bolt row, make bolts bounce, poison, chill an area or mark the target, heal per attack, execute
// weakened enemies, boost critical hits and scale the attack by the role's element damage.
#include <array>

#include "src/skills/magic/MagicSupport.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class MagicBaseSkillHandle : public RangedBasicSkill {
public:
    static constexpr int SlowSlots = 30;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void ClearEffect() override;
    void CastSkill() override;

    float HealthRecover() const { return m_HealthRecover; }
    float AllElementDamage() const { return m_AllElementDamage; }

protected:
    void Refresh() override;

private:
    void _3001Rune(int skillId);
    void _3055Rune(int skillId);
    void _3002Rune(int skillId);
    void _3003Rune(int skillId);
    void _3004Rune(int skillId);
    void _3005Rune(int skillId);
    void _3006Rune(int skillId);
    void _3082Rune(int skillId);
    void _3095Rune(int skillId);
    void _3099Rune(int skillId);
    void _3201Rune(int skillId);
    void _3202Rune(int skillId);
    void SetBulletRow(const Rune& rune);

    BuffHandleBase::BuffAction m_HitDamageBuffAction;
    std::array<IDamage*, SlowSlots> m_3005Collider{};
    float m_3004Damage = 0.0f;
    float m_3082Radio = 0.0f;
    float m_HealthRecover = 0.0f;
    float m_3202DamageAdd = 0.0f;
    float m_AllElementDamage = 0.0f;
};

}  // namespace GameLogic
