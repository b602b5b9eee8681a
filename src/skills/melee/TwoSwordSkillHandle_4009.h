#pragma once
// The two-sword volley: projectiles at random enemies one after another, each stronger than the
// last. Runes turn it into an automatic fire fed by energy, with a self buff that stacks at every
// shot and an empowered shot at intervals; others cut the cooldown per hits and mark enemies so
// that later hits grow.
#include <memory>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class BulletData;
class RoleCareerBase;

class TwoSwordSkillHandle_4009 : public ActiveSkillHandleBase {
public:
    static constexpr int ShotGapMs = 150;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    int BulletNumber() const { return m_BulletNumber; }
    int LeftNumber() const { return m_LeftNumber; }
    float AutoInterval() const { return m_4013Interval; }
    float EmpoweredLeftTime() const { return m_4015LeftTime; }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> VolleyRoutine(std::weak_ptr<const void> life, float attack);
    void AutoFire(RoleCareerBase& career);
    BulletData* Shot(IDamage* target, float damage) const;
    void _4010Rune(int skillId);
    void _4011Rune(int skillId);
    void _4012Rune(int skillId);
    void _4066Rune(int skillId);
    void _4013Rune(int skillId);
    void _4014Rune(int skillId);
    void _4015Rune(int skillId);
    void _4035Rune(int skillId);
    void _4071Rune(int skillId);
    void _4105Rune(int skillId);
    void _4004Rune(int skillId);
    void _4208Rune(int skillId);

    CareerRunes m_Runes;
    int m_BulletNumber = 0;
    int m_LeftNumber = 0;
    float m_4011Damage = 0.0f;
    float m_4013Interval = 0.0f;  // > 0: automatic fire
    float m_4015Damage = 0.0f;
    float m_4208Damage = 0.0f;
    float m_4015Interval = 0.0f;
    float m_4015LeftTime = 0.0f;  // these four run on across refreshes
    float m_DamageLeftTime = 0.0f;
    int m_4014Floor = 0;
    int m_HitEnemyNumber = 0;
    int m_MaxHitEnemy = 0;
    const DRBullet* m_Bullet = nullptr;
    const DRSkill* m_4014Skill = nullptr;
    const DRSkill* m_4012Skill = nullptr;
    const DRSkill* m_4208Skill = nullptr;
};

}  // namespace GameLogic
