#pragma once
// Skeletons that stay until killed, up to a cap; runes make them tougher, let them slash around
// themselves on a timer, and raise ghosts where they kill or where other creatures die. When a
// skeleton dies, the ghosts raised since the last skeleton death die with it.
#include <array>

#include "platform/engine/physics/Physics.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/runtime/Constant.h"
#include "src/skills/ranged/RangedSkill.h"
#include "src/skills/summon/SummonSpawn.h"

namespace GameLogic {

class SummonSkillHandle_6005 : public RangedActiveSkill {
public:
    static constexpr size_t HitSlots = 50;
    static constexpr const char* SlashClip = "Anim_Skill_6058";

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;

    int SkeletonNumber() const { return m_SkeletonNumber; }
    int SkeletonMaxNumber() const { return m_SkeletonMaxNumber; }
    int GhostNumber() const { return m_GhostNumber; }
    int DeathCount() const { return m_6008Number; }
    size_t SkeletonCount() const { return m_Skeletons.Size(); }
    size_t GhostCount() const { return m_Ghosts.Size(); }
    // The seconds to the skeleton's next slash, or -1 when it is not one of this handle's.
    float SlashTimer(SummonBase* skeleton);

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> CastRoutine(RoutineLife life);
    Platform::Task<> RaiseGhost(RoutineLife life, Platform::Vector2 at);
    void TryGhost(Platform::Vector2 at);
    void Slash(SummonBase* skeleton);
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void OnSummonDead(SummonBase* summon);
    void DropHidden();
    void _6006Rune(int id);
    void _6009Rune(int id);

    EventHook<SummonSkillHandle_6005, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &SummonSkillHandle_6005::OnEnemyDie};
    EventHook<SummonSkillHandle_6005, SummonBase*> m_SummonDeadHook{
        Constant::GameEvent::OnSummonDeadEventId, this, &SummonSkillHandle_6005::OnSummonDead};

    float m_Radio = 0.0f;
    int m_SkeletonMaxNumber = 0;
    int m_GhostMaxNumber = 0;
    int m_SummonId = 0;
    int m_GhostId = 0;
    float m_6010Radio = 0.0f;
    int m_6008Number = 0;
    float m_6008Value = 0.0f;
    float m_DamageReduce = 0.0f;
    float m_6011DamageValue = 0.0f;
    int m_GhostNumber = 0;
    int m_ExplosionId = 0;
    SummonTable m_Skeletons;  // in order of raising
    SummonTable m_Ghosts;     // raised since the last skeleton death
    int m_SkeletonNumber = 0;
    EntityTable<float> m_TimeDatas;  // seconds to each skeleton's next slash
    float m_SlashInterval = 0.0f;
    float m_6058Damage = 0.0f;
    std::array<Platform::Collider2D*, HitSlots> m_Hits{};
    const Platform::Vector2 m_Size{4.5f, 2.0f};
};

}  // namespace GameLogic
