#pragma once
// Skills that are cast: cooldown, energy cost, cast range, attack ratio and automatic casting.
// Between InitSkill and Clear the handle hears every announced hit (OnHitEnemy); each base cast
// sends OnSkillCastEventId with the handle.
#include <map>

#include "src/skills/core/SkillHandleBase.h"

namespace GameLogic {

class DamageData;

class ActiveSkillHandleBase : public RoleSkillHandleBase {
public:
    // Effective enhance bonus in percent of enhance levels 1 to 10.
    static constexpr float SkillEnhanceValue[10] = {40, 60, 80, 100, 120, 140, 160, 190, 220, 250};

    ~ActiveSkillHandleBase() override;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    virtual void CastSkill();
    virtual bool SkillReady();
    virtual void OnHitEnemy(IDamage* hurt, DamageData* data);

    // Effective cost: scaled by the role's CostEnergy property, except for the basic-attack group.
    float CostEnergy() const;
    // Effective cooldown: the basic-attack group divides by attack speed, others shrink by CD.
    float CD() const;
    // The ratio with every extra damage-up source.
    float AttackAdd() const { return m_AttackAdd * (1.0f + GetExtraDamageUp()); }
    float GetExtraDamageUp() const;
    // value 0 removes the source.
    void SetExtraDamageUp(int id, float value);
    // Runes stack their percentage on the ratio; returns the new ratio.
    float UpdateAttackAdd(float value);
    // radio is a fraction; negative shortens.
    void UpdateBaseCd(float radio);
    // Shortens a running cooldown; a never-cast handle (-1) is unchanged.
    void ReduceLeftCDTime(float radio);
    void SetLeftCDTime(float value) { m_LeftCDTime = value; }
    float LeftCDTime() const { return m_LeftCDTime; }
    float BaseCD() const { return m_CD; }
    float BaseCostEnergy() const { return m_CostEnergy; }
    int AttackSkillBuffId() const { return m_AttackSkillBuffId; }
    int SkillViewId() const { return m_SkillViewId; }

protected:
    float RoleProperty(PropertyType type) const;
    // 1 + the enhance bonus of this skill as a fraction; 1 when the role has not enhanced it.
    float EnhanceFactor() const;
    // Derived handles call it once their runes are re-applied: other handles raise this one's ratio
    // on OnSkillUpdateEffectEventId.
    void SendSkillUpdateEffect();

    float m_LeftCDTime = -1.0f;   // -1: ready, never cast
    float m_AttackAdd = 0.0f;     // config percent / 100
    float m_AttackRange = 0.0f;   // squared cast range; 0: no range condition
    int m_SkillViewId = 0;
    int m_AttackSkillBuffId = -1; // put into this handle's hits and buffs
    float m_CostEnergy = 0.0f;    // base energy cost of one cast
    std::map<int, float> m_ExtraDamageUp;
    float m_CD = 0.0f;            // base cooldown, seconds

private:
    // The bus may still call a listener removed during a delivery: a cleared handle ignores it.
    void OnHitEvent(IDamage* hurt, DamageData* data);
    bool m_Subscribed = false;
};

}  // namespace GameLogic
