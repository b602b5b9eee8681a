#pragma once
// The archer's ten passives: buffs that follow its health (2024, 2036), damage factors on its hits
// against hindered or weakened enemies (2025, 2039), heals and energy on time or on a dodge (2038,
// 2040, 2041), a buff per critical hit (2050), and less damage from near or far attackers (2051,
// 2052).
#include <memory>

#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class ArcherSkillHandle_2024 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;

protected:
    void OnRoleHealth(float ratio) override;
};

class ArcherSkillHandle_2025 : public RangedPassiveSkill {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

class ArcherSkillHandle_2036 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool IsDamageAdd() const { return m_IsDamageAdd; }

protected:
    void OnRoleHealth(float ratio) override;

private:
    float m_HealthRadio = 0.0f;
    bool m_IsDamageAdd = false;
};

class ArcherSkillHandle_2038 : public RangedPassiveSkill {
public:
    void SkillUpdate(float deltaTime) override { m_IntervalTime -= deltaTime; }
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_IntervalTime = 0.0f;
};

class ArcherSkillHandle_2039 : public RangedPassiveSkill {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

class ArcherSkillHandle_2040 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;

private:
    float m_IntervalTime = 1.0f;
};

class ArcherSkillHandle_2041 : public RangedPassiveSkill {
public:
    void SkillUpdate(float deltaTime) override;

protected:
    void Refresh() override;

private:
    float m_IntervalTime = 0.0f;
    bool m_Valid = false;  // a row without a positive Duration would heal every frame
};

class ArcherSkillHandle_2050 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

// Less damage from attackers on one side of a distance: near ones (2051) or far ones (2052); an
// attacker no longer shown counts on the reduced side for both.
class ArcherDistanceGuard : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

protected:
    virtual bool Reduces(float squaredDistance) const = 0;
    float m_Range = 0.0f;  // squared
};

class ArcherSkillHandle_2051 : public ArcherDistanceGuard {
protected:
    bool Reduces(float squaredDistance) const override { return squaredDistance < m_Range; }
};

class ArcherSkillHandle_2052 : public ArcherDistanceGuard {
protected:
    bool Reduces(float squaredDistance) const override { return squaredDistance > m_Range; }
};

}  // namespace GameLogic
