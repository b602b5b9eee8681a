#pragma once
// The bases of the ranged and caster skill handles. A handle fills Refresh (its own base values
// from its row, its rune tree, then what it derives from the result) and ResetValues (its rune
// values back to their defaults), and keeps only what makes it different.
//
// A refresh runs: ClearEffect (the base reset, the actions emptied, ResetValues), the level, the
// hit id and the view id (the active base), then Refresh under RunRefresh: a data error ends that
// handle's refresh, logged with the skill and the rune, and leaves the other handles alone.
#include <functional>
#include <memory>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/skills/ranged/RangedFrame.h"

namespace GameLogic {

class RemoteCareer;
class RoleCareerBase;

// An auto-cast skill (and the base of the basic-attack handles).
class RangedActiveSkill : public ActiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    // Runs the actions for this skill's own hits with damage.
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    bool HasAction(int runeId) const { return m_Runes.HasHitAction(runeId); }

protected:
    virtual void Refresh() {}
    virtual void ResetValues() {}

    RoleCareerBase* Career() const;
    // The role's Attack x AttackAdd x factor: the damage of one shot of this skill.
    Platform::LargeNumber Amount(float factor = 1.0f) const;
    // A shot of this skill: its damage, its hit id, and the role's plane position as the start.
    ShotSpec Spec(Platform::Vector2 dir, float factor = 1.0f) const;
    // The role's plane position and the crosshair of the career's target (or fallback without one).
    Platform::Vector2 OwnerPosition() const;
    // Where the career's projectiles leave from (the role's position without a career).
    Platform::Vector2 ShootPoint() const;
    Platform::Vector2 TargetAim(Platform::Vector2 fallback) const;
    // The projectile row this skill shows (m_SkillViewId), or null (logged).
    const DRBullet* ViewRow() const { return Shot::Row(m_SkillViewId, SkillId()); }
    // The skill's own SkillEntity as its projectile row: an error when it is not an integer.
    void RequireViewId();
    // The skill's own value column at its level.
    float OwnValue() const;
    // The on-hit action of a rune that puts its buff on the target: id, Duration and BuffFloor of
    // the rune's row, this handle's property map, with the row's AddBuffRate as chance when asked,
    // and a damage-up of perFloor per floor for upType when perFloor is not 0.
    CareerRunes::HitAction RuneBuffAction(const Rune& rune, BuffType type, bool byChance, float perFloor = 0.0f,
                                          PropertyType upType = PropertyType::None);
    // A timed routine of this handle: started now, not awaited.
    void Start(Platform::Task<>&& routine, std::string_view origin) { StartRoutine(std::move(routine), origin); }
    RoutineLife Life() const { return RoutineLife(*this); }

    RangedRunes m_Runes;
};

// A basic-attack handle: casts at every basic attack of its career, never by itself, and writes the
// career's attack fields.
class RangedBasicSkill : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    bool SkillReady() override { return false; }
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

protected:
    RemoteCareer* Remote() const;
    // The career row's attack interval, for the handles whose cooldown follows it.
    float CareerAttackCd() const;

private:
    BasicAttackHook m_Hook;
};

// A skill that never casts: it reacts to hits, events or time.
class RangedPassiveSkill : public PassiveSkillHandleBase {
public:
    ~RangedPassiveSkill() override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;

protected:
    virtual void Refresh() {}
    // Hears RoleHealthChangeEventId (current over maximum health) until Clear.
    void ListenHealth();
    virtual void OnRoleHealth(float /*ratio*/) {}
    // A buff on the role owned by this handle.
    BuffHandleBase* RoleBuff(BuffType type, const BuffValues* values, float duration, int floors,
                             const std::string& icon = {});

    RoleCareerBase* Career() const;
    // The skill's own value column at its level (0 when the row has no value there, logged).
    float Value() const;
    float Property(PropertyType type) const;
    // The hit filters: dealt by the role, taken by the role, taken by the role and dodged.
    bool OwnHit(const DamageData* data) const;
    bool HitTaken(IDamage* hurt) const { return hurt != nullptr && hurt == m_PlayerEntity; }
    bool DodgedHit(IDamage* hurt, const DamageData* data) const;

    RangedRunes m_Runes;

private:
    void OnHealthEvent(float ratio);
    bool m_ListensHealth = false;
};

}  // namespace GameLogic
