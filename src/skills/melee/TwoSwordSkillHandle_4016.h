#pragma once
// The two-sword fire whirl: it follows the role and strikes what it touches with melee and fire
// damage at short intervals. A rune leaves sword zones on the ground instead, each launching homing
// swords at intervals while it lasts, one zone at a time.
#include <array>
#include <memory>
#include <vector>

#include "platform/framework/EntityManager.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;
class VFXBuffEntity;
class VFXEntity;

class TwoSwordSkillHandle_4016 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;
    static constexpr const char* ZoneClip = "Anim_Skill4016";

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    bool IsFollow() const { return m_IsFollow; }
    float DamageInterval() const { return m_DamageInterval; }
    float LeftTime() const { return m_LeftTime; }
    size_t ZoneCount() const { return m_Zones.size(); }
    bool IsSpawning() const { return m_IsSpawn; }
    int SwordNumber() const { return m_SwordNumber; }
    Platform::Vector2 WhirlSize() const { return m_Size; }
    // Where the whirl's capsule lies: above the crosshair.
    Platform::Vector2 WhirlCentre() const;

private:
    struct Zone {
        VFXEntity* Entity = nullptr;
        Platform::ShowToken Token;
        float Time = 0.0f;  // to the next launch
    };

    RoleCareerBase* Career() const;
    Platform::Task<> ShowWhirl(std::weak_ptr<const void> life);
    Platform::Task<> ShowZone(std::weak_ptr<const void> life);
    Platform::Task<> LaunchRoutine(std::weak_ptr<const void> life, Platform::Vector2 at, float damage);
    void Tick();
    void UpdateZones(float deltaTime);
    void HideWhirl();
    void _4017Rune(int skillId);
    void _4018Rune(int skillId);
    void _4019Rune(int skillId);
    void _4109Rune(int skillId);
    void _4020Rune(int skillId);
    void _4021Rune(int skillId);
    void _4022Rune(int skillId);
    void _4072Rune(int skillId);
    void _4029Rune(int skillId);
    void _4205Rune(int skillId, int preSkillId);
    void _4206Rune(int skillId, int preSkillId);
    void _4007Rune(int skillId);

    CareerRunes m_Runes;
    float m_LeftDamageTime = 0.0f;
    float m_DamageInterval = 0.3f;
    float m_Duration = 0.0f;
    float m_LeftTime = 0.0f;
    float m_4017Damage = 0.0f;
    float m_4018Damage = 0.0f;
    float m_4020Damage = 0.0f;
    float m_4022Damage = 0.0f;
    int m_SwordNumber = 0;
    const DRBullet* m_4020Bullet = nullptr;
    const DRSkill* m_4017Skill = nullptr;
    int m_4017Floor = 0;
    VFXBuffEntity* m_ViewEntity = nullptr;
    Platform::ShowToken m_ViewToken;
    std::vector<Zone> m_Zones;  // in creation order
    bool m_IsFollow = true;
    bool m_IsSpawn = false;
    std::array<IDamage*, HitSlots> m_Colliders{};
    const Platform::Vector2 m_Size{6.0f, 3.5f};
};

}  // namespace GameLogic
