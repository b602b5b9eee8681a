/*
 * Declares skills that plug into RangedActiveSkill through the same overrides: ResetValues and
 * Refresh rebuild the numbers, CastSkill starts the effect. 3027, 3037 and 3046 then count their
 * own time down in SkillUpdate, whereas 3034 leaves the timing to its buff. The private rune
 * methods are called from Refresh or from another rune method, never from outside.
 */
#pragma once
// Four magic actives that act over a duration: a storm that drops a shot on enemies around the
// role at every pulse and may turn spent energy into ice blasts (3027), a turning aura that keeps
// a debuff on every enemy within range (3037), and two buffs on the role: healing and energy
// (3034), element damage and a boost against weakened enemies (3046).
#include <array>

#include "platform/engine/physics/Vector2.h"
#include "platform/framework/EntityManager.h"
#include "src/skills/magic/MagicSupport.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class VFXBuffEntity;

class MagicSkillHandle_3027 : public RangedActiveSkill {
public:
    // Upper limit of enemies per pulse: a SkillNumber above 15 brings no further shots.
    static constexpr int PulseSlots = 15;
    static constexpr int BlastSlots = 50;
    static constexpr float BlastRadius = 3.0f;
    static constexpr float BlastFactor = 5.0f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;

    float Duration() const { return m_Duration; }
    float Interval() const { return m_Interval; }
    int MaxNumber() const { return m_MaxNumber; }
    float AllCostEnergy() const { return m_AllCostEnergy; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void Pulse();
    void OnCostEnergy(float value);
    void _3028Rune(int skillId);
    void _3060Rune(int skillId);
    void _3029Rune(int skillId);
    void _3066Rune(int skillId);
    void _3210Rune(int skillId);

    // Switched on in InitSkill and off in Clear, so payments are counted only between the two.
    EventHook<MagicSkillHandle_3027, float> m_CostHook{Constant::GameEvent::OnCostEnergyEventId, this,
                                                       &MagicSkillHandle_3027::OnCostEnergy};
    // Time left of the storm, not its full length; 0 or less means that no storm is running.
    float m_Duration = 0.0f;
    // Time until the next pulse. In 3037 the same name holds the time left of the whole aura.
    float m_LeftTime = 0.0f;
    float m_Interval = 1.0f;
    int m_MaxNumber = 1;
    int m_Number = 0;
    const DRBullet* m_BulletConfig = nullptr;
    std::array<IDamage*, PulseSlots> m_Colliers{};
    std::array<IDamage*, BlastSlots> m_Hits{};
    // What a blast does not use stays here for the next one.
    float m_AllCostEnergy = 0.0f;
    // Null while the rune is not held; its SkillNumber is the energy a blast takes.
    const DRSkill* m_3210Skill = nullptr;
};

class MagicSkillHandle_3037 : public RangedActiveSkill {
public:
    // Shorter than DebuffTime, so an enemy who stays in range gets the debuff renewed about 0.1
    // seconds before it would run out.
    static constexpr float PulseInterval = 0.9f;
    static constexpr float DebuffTime = 1.0f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;

    float LeftTime() const { return m_LeftTime; }
    float DamageAdd() const { return m_DamageAdd; }
    bool AuraShown() const { return m_ViewToken.IsAlive(); }
    size_t QueryCapacity() const { return m_Query.Capacity(); }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> CastRoutine();
    void HideAura();
    void _3038Rune(int skillId);
    void _3039Rune(int skillId);
    void _3090Rune(int skillId);

    float m_LeftTime = 0.0f;
    // Time until the next debuff pulse, counted down from PulseInterval.
    float m_Interval = 0.0f;
    // A fraction, 0.25 for 25 percent; at 0 the debuff is applied without a damage increase.
    float m_DamageAdd = 0.0f;
    // True from the cast until the aura has loaded.
    bool m_Showing = false;
    VFXBuffEntity* m_ViewEntity = nullptr;
    // Belongs to m_ViewEntity and is set and emptied together with it; check it before using the
    // pointer.
    Platform::ShowToken m_ViewToken;
    AllEnemiesQuery m_Query;
};

class MagicSkillHandle_3034 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    bool SkillReady() override;
    void CastSkill() override;

    float HealthRecover() const { return m_HealthRecover; }
    int EnergyRecover() const { return m_EnergyRecover; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void _3035Rune(int skillId);
    void _3036Rune(int skillId);
    void _3091Rune(int skillId);

    // Fraction of maximum health restored by a cast; 0 without the rune.
    float m_HealthRecover = 0.0f;
    int m_EnergyRecover = 0;
};

class MagicSkillHandle_3046 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float WindowLeft() const { return m_Duration; }
    const BuffValues* Values() const { return m_BuffDatas.get(); }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void _3047Rune(int skillId);
    void _3048Rune(int skillId);
    void _3049Rune(int skillId);
    void _3097Rune(int skillId);

    // Counts down separately from the buff, so the boost does not end early if the buff is missing
    // or removed.
    float m_Duration = 0.0f;
    float m_3049DamageAdd = 0.0f;
};

}  // namespace GameLogic
