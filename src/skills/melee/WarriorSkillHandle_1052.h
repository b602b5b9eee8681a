#pragma once
// The warrior's blood-rage stance: a timed buff that heals at low health. Its runes make it fire
// projectiles at random enemies while it lasts, or make it last practically for good.
#include <functional>
#include <memory>
#include <string>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class BulletData;
class EnemyEntity;
class RoleCareerBase;

class WarriorSkillHandle_1052 : public ActiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;

    float LeftTime() const { return m_LeftTime; }
    float StanceDuration() const { return m_Duration; }
    float Interval() const { return m_Interval; }
    float BulletDamage() const { return m_BulletDamage; }
    const DRBullet* Bullet() const { return m_Bullet; }
    bool IsRange() const { return m_IsRange; }
    int Shots() const { return m_Shots; }
    // Where a shot at that enemy starts and the way it flies (side +1 or -1 of the crossing shot).
    Platform::Vector2 RangeStart(IDamage* enemy, float side) const;

    // Fires a projectile record: the game's projectiles by default; tests put their own.
    using Shooter = std::function<void(const DRBullet& row, BulletData* record)>;
    static inline Shooter Shoot;

private:
    RoleCareerBase* Career() const;
    void Fire(EnemyEntity* enemy);
    void OnRoleHealthChange(float radio) { m_CurHealthRadio = radio; }
    // The projectile row of a rune; a missing row is logged and leaves none.
    static const DRBullet* BulletRow(int id, int runeId);
    void _1053Rune(int skillId);
    void _1054Rune(int skillId);
    void _1055Rune(int skillId);
    void _1106Rune(int skillId);
    void _1108Rune(int skillId);

    CareerRunes m_Runes;
    BuffHandleBase::BuffAction m_Callback;
    float m_HealthRecover = 0.0f;
    std::string m_AssetName;
    float m_Duration = 0.0f;
    float m_LeftTime = 0.0f;
    float m_ShootInterval = 0.0f;
    float m_Interval = 1.0f;
    const DRBullet* m_Bullet = nullptr;
    float m_BulletDamage = 0.0f;
    bool m_IsRange = false;
    float m_CurHealthRadio = 0.0f;
    float m_MinHealthRadio = 0.0f;
    int m_Shots = 0;
    EventHook<WarriorSkillHandle_1052, float> m_Listener{Constant::GameEvent::RoleHealthChangeEventId, this,
                                  &WarriorSkillHandle_1052::OnRoleHealthChange};
};

}  // namespace GameLogic
