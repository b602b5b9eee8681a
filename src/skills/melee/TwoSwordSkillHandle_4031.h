/*
 * Holds the state that ties the stance together: one timer, two event bindings, the bullet row and
 * the values set by runes. The cast starts the timer, the attack binding reads it, and the energy
 * binding feeds the damage ratio.
 */
#pragma once
// The two-sword stance: for its duration every basic attack sends projectiles across the target
// from one side or the other, stronger the fuller the energy.
#include <memory>

#include "src/runtime/Constant.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class TwoSwordSkillHandle_4031 : public ActiveSkillHandleBase {
public:
    // Distance from the target at which a projectile starts, in world units.
    static constexpr float SideDistance = 10.0f;
    // Wait after each projectile of a burst, in milliseconds.
    static constexpr int ShotGapMs = 100;
    static constexpr const char* StanceClip = "Anim_Skill4031_Buff";

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    // Zero or negative means that no stance is running; the value is not clamped.
    float StanceLeft() const { return m_Duration; }
    float EnergyRatio() const { return m_LeftEnergyRadio; }
    int BulletNumber() const { return m_BulletNumber; }

private:
    void OnEnergyChange(float value) { m_LeftEnergyRadio = value; }
    void OnCommonAttack();
    Platform::Task<> SideRoutine(std::weak_ptr<const void> life);
    void _4032Rune(int skillId);
    void _4033Rune(int skillId);
    void _4067Rune(int skillId);
    void _4034Rune(int skillId);
    void _4035Rune(int skillId);
    void _4073Rune(int skillId);
    void _4202Rune(int skillId, int preSkillId);
    void _4005Rune(int skillId);
    void _4015Rune(int skillId);
    void _4201Rune(int skillId);

    CareerRunes m_Runes;
    // Bound in InitSkill and unbound in Clear, like the energy binding below.
    EventBinding<> m_Attacked{Constant::GameEvent::OnBasicAttackEventId};
    EventBinding<float> m_Energy{Constant::GameEvent::RoleEnergyChangeEventId};
    int m_BulletNumber = 0;
    // Null until UpdateSkillEffect finds a row, and attacks launch nothing while it is null.
    const DRBullet* m_Bullet = nullptr;
    float m_Duration = 0.0f;  // counts on below 0
    // Both are fractions and stay 0 without their runes.
    float m_4067Damage = 0.0f;
    float m_4073Damage = 0.0f;
    float m_LeftEnergyRadio = 0.0f;  // 0 until the first energy event
};

}  // namespace GameLogic
