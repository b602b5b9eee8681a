/*
 * Casts one of three attack forms, chosen in CastSkill from the state the runes left behind.
 * UpdateSkillEffect resets that state and applies the runes, where an outer rune's callback
 * applies the runes that build on it. A plain cast starts BladeRoutine at once. A vortex cast
 * collects enemies in m_Enemies and sets m_LeftTime, and SkillUpdate then moves them and starts
 * BladeRoutine with a gap between blades. A fan cast deals its damage at once and leaves burn
 * buffs that call back into Burn. FireFan and Vortex both use m_Hits as scratch space, so its
 * contents mean nothing after either returns.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4027.h"

#include <cmath>
#include <span>

#include "platform/engine/scene/Transform.h"
#include "src/battle/BulletData.h"
#include "src/battle/EffectEntities.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/core/career/SkillShots.h"

namespace GameLogic {

// Null when m_Player is null or is not a RoleCareerBase, so callers test the result before using
// it.
RoleCareerBase* TwoSwordSkillHandle_4027::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void TwoSwordSkillHandle_4027::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Runes.ClearHitActions();
    // Both buff tables have to exist before UpdateSkillEffect runs, because the rune callbacks
    // write through them without a null check.
    m_BuffDatas = std::make_unique<BuffValues>();
    m_OwerBuff = std::make_unique<BuffValues>();
    m_Enemies.Clear();
}

void TwoSwordSkillHandle_4027::Clear() {
    ActiveSkillHandleBase::Clear();
    m_Enemies.Clear();
    m_Runes.ClearHitActions();
    m_BuffDatas.reset();
    m_OwerBuff.reset();
}

void TwoSwordSkillHandle_4027::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    // The tables exist only between InitSkill and Clear, hence the null checks.
    if (m_BuffDatas) m_BuffDatas->clear();
    if (m_OwerBuff) m_OwerBuff->clear();
    // With both rows null, CastSkill falls through to the plain blade.
    m_4028Skill = m_4030Skill = nullptr;
    m_4029Damage = m_4030Damage = m_4064Damage = m_4087Damage = 0.0f;
    m_Runes.ClearHitActions();
}

void TwoSwordSkillHandle_4027::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // ClearEffect leaves these two alone, so they are reset here before the runes raise them
    // again.
    m_SpawnNumber = 1;
    m_Absorb = false;
    // Stored squared, so a Range of 4 gives 16. _4030Rune replaces it with the square of its own
    // range.
    m_AttackRange = Skill->Range * Skill->Range;
    _4028Rune(4028);
    _4030Rune(4030);
    // Has to follow _4030Rune: the nested _4008Rune assigns m_CD outright and would wipe out a
    // reduction made earlier.
    _4203Rune(4203);
    SendSkillUpdateEffect();
}

void TwoSwordSkillHandle_4027::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // A rune value of zero leaves m_4030Damage at 0 and so does not select the fan, even though
    // its row is set.
    if (m_4030Damage > 0.0f && m_4030Skill != nullptr) {
        FireFan();
    } else if (m_Absorb && m_4028Skill != nullptr) {
        Vortex();
    } else {
        Platform::Forget(BladeRoutine(LifeToken(), 0), "TwoSwordSkillHandle_4027.Blade");
    }
}

void TwoSwordSkillHandle_4027::FireFan() {
    SoundExtension::PlaySound(1033);
    const Platform::Vector2 self = SkillHit::PositionOf(m_PlayerEntity->Crosshair());
    IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
    Platform::Vector2 dir = target == nullptr ? Platform::Vector2{} : SkillHit::PositionOf(target->Crosshair()) - self;
    // Without a target, or with one on the same spot, dir stays zero instead of being divided by a
    // tiny length. The rays then have no length, and the effect below gets the angle 0.
    dir = dir.Magnitude() <= 0.00001f ? Platform::Vector2{} : dir.Normalized();
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd());
    const DRSkill& fan = *m_4030Skill;
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 turns the aim by -45, 0 and 45 degrees.
        const Platform::Vector2 ray = SkillShots::Turn(dir, static_cast<float>(k - 1) * 45.0f);
        // Each ray overwrites m_Hits, so its results are used up before the next query. Nothing is
        // remembered between rays: an enemy found by two of them is hit twice.
        const int found = SkillShots::LineDamages(self, self + ray * fan.Range, std::span<IDamage*>(m_Hits));
        for (int i = 0; i < found; ++i) {
            IDamage* enemy = m_Hits[static_cast<size_t>(i)];
            if (enemy == nullptr || enemy->IsDead()) continue;
            SkillHit::Direct(m_PlayerEntity, enemy, amount, PropertyType::MeleeDamage, PropertyType::FireDamage,
                             m_AttackSkillBuffId);
            // The direct hit may have killed the enemy, and the dead get no burn.
            if (enemy->IsDead()) continue;
            BuffHandleBase* burn =
                enemy->AddBuffState(fan.Id, BuffType::Fire, nullptr, fan.Duration, m_4030Floor, this, std::string());
            // The buff lives on the enemy and can outlast this handler, so its action holds a weak
            // token and tests it before touching any member.
            std::weak_ptr<const void> life = LifeToken();
            if (burn != nullptr)
                burn->SetAction(1.0f, [this, life](IDamage* bearer, int floor) {
                    if (!life.expired()) Burn(bearer, floor);
                });
        }
    }
    constexpr float ToDegrees = 180.0f / 3.14159265f;
    Platform::Forget(SkillHit::ShowEffect(2001, fan.SkillEntity, {self.X, self.Y, 0.0f},
                                          Platform::Quaternion::Euler(0.0f, 0.0f, std::atan2(dir.Y, dir.X) * ToDegrees)),
                     "TwoSwordSkillHandle_4027.Fan");
}

// Reads AttackAdd and m_4030Damage at the time of the call, so a burn already running follows
// later changes to either. The floor comes from the buff.
void TwoSwordSkillHandle_4027::Burn(IDamage* target, int floor) {
    SkillHit::Tick(m_PlayerEntity, target, AttackAdd() * m_4030Damage, floor, PropertyType::FireDamage,
                   PropertyType::FireDamageUp);
}

void TwoSwordSkillHandle_4027::Vortex() {
    const DRSkill& vortex = *m_4028Skill;
    m_Enemies.Clear();
    // Arms the countdown in SkillUpdate, which throws the blades once it drops below zero.
    m_LeftTime = Duration;
    const int found = RoleCareerBase::QueryDamages(SkillHit::PositionOf(m_PlayerEntity->Crosshair()), Skill->Range,
                                                   Constant::Layer::EnemyLayerMask, std::span<IDamage*>(m_Hits));
    for (int i = found - 1; i >= 0; --i) {
        IDamage* enemy = m_Hits[static_cast<size_t>(i)];
        m_Enemies.Add(enemy);  // neither the dead nor bosses
        // Add may refuse an enemy, and Contains tells whether it did, so the debuff reaches just
        // those that are really being pulled.
        if (!m_Enemies.Contains(enemy)) continue;
        BuffHandleBase* debuff = enemy->AddBuffState(vortex.Id, BuffType::None, m_BuffDatas.get(), vortex.Duration,
                                                     vortex.BuffFloor, nullptr, std::string());
        // The value is a fraction: a rune value of 15 arrives here as 0.15.
        if (debuff != nullptr && m_4087Damage > 0.0f) debuff->SetDamageUpValue(m_4087Damage, PropertyType::None);
    }
    m_Enemies.Start(Duration);
    // _4075Rune alone fills this table, so without that rune the role gets no buff from the
    // vortex.
    if (!m_OwerBuff->empty())
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_OwerBuff.get(), vortex.Duration, vortex.BuffFloor,
                                     nullptr, vortex.SkillIcon);
    const int parent = m_Owner == nullptr ? 0 : m_Owner->Id();
    Platform::Forget(VFXBuffEntityData::Create(parent, vortex.SkillEntity, true, {0.0f, 0.5f}, true),
                     "TwoSwordSkillHandle_4027.Vortex");
}

void TwoSwordSkillHandle_4027::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    RoleCareerBase* career = Career();
    if (!IsEnable || career == nullptr || m_PlayerEntity == nullptr) return;
    // Death cancels the pull, and the negative time keeps the waiting blades from being thrown
    // later.
    if (career->IsDead) {
        m_Enemies.Clear();
        m_LeftTime = -1.0f;
        return;
    }
    // No pull is running, so the rest of the update is skipped.
    if (m_LeftTime <= 0.0f) return;
    m_LeftTime -= deltaTime;
    m_Enemies.Update(deltaTime, SkillHit::PositionOf(m_PlayerEntity->Trans()), Duration, false);
    if (m_LeftTime < 0.0f) {
        // The pulled enemies are released before the first blade is thrown.
        m_Enemies.Clear();
        Platform::Forget(BladeRoutine(LifeToken(), BladeGapMs), "TwoSwordSkillHandle_4027.Blades");
    }
}

// The blades fly up from the role, turned the way it faces; each stronger than the one before.
Platform::Task<> TwoSwordSkillHandle_4027::BladeRoutine(std::weak_ptr<const void> life, int gapMs) {
    const DRBullet* row = SkillShots::Row(m_SkillViewId, Skill->Id);
    if (row == nullptr) co_return;
    // Attack and the blade count are fixed when the volley starts, while AttackAdd is read again
    // for each blade.
    const float attack = RoleProperty(PropertyType::Attack);
    const int count = m_SpawnNumber;
    for (int i = 0; i < count; ++i) {
        // With m_4029Damage at 0.5, three blades deal 1, 1.5 and 2 times the base damage.
        const float damage = attack * AttackAdd() * (1.0f + m_4029Damage * static_cast<float>(i));
        BulletData* record = BulletData::Create(*row, SkillHit::PositionOf(m_PlayerEntity->Trans()),
                                                Platform::LargeNumber(damage), {0.0f, 1.0f},
                                                Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr,
                                                PropertyType::MeleeDamage, 2.0f, m_AttackSkillBuffId, false);
        Entity* blade = co_await SkillShots::Show(*row, record);
        // The handler may be gone after any wait, so the token is tested before the next member
        // access. The same holds after the delay below.
        if (life.expired()) co_return;
        // The rotation can be set only once the entity is shown, and it uses the way the role
        // faces at that moment.
        if (blade != nullptr)
            if (RoleCareerBase* career = Career()) blade->CachedTransform().SetRotation(SkillHit::FaceRotation(career->RoleFace()));
        // A plain cast passes 0 and does not wait here; the vortex passes BladeGapMs.
        if (gapMs > 0) {
            co_await Platform::Delay(gapMs);
            if (life.expired()) co_return;
        }
        // Tested after a blade is out, so disabling the skill stops the volley before the next
        // one.
        if (!IsEnable) co_return;
    }
}

void TwoSwordSkillHandle_4027::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Hits that carry another skill's id are ignored, so the runes' hit actions affect this
    // skill's damage alone.
    if (data != nullptr && data->SkillId == m_AttackSkillBuffId) m_Runes.RunHitActions(hurt, data);
}

void TwoSwordSkillHandle_4027::_4028Rune(int skillId) {
    // The value is stored negated, so a positive rune value lowers the property on the pulled
    // enemies. The runes applied inside the callback count only when this one applies.
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        m_Absorb = true;
        (*m_BuffDatas)[row.BuffProperty] = -v;
        m_4028Skill = &row;
        _4029Rune(4029);
        _4075Rune(4075);
        _4087Rune(4087);
    });
}

void TwoSwordSkillHandle_4027::_4029Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        // The value is the number of blades, with any fraction cut off. BaseRadio is a percentage:
        // 50 makes each blade stronger than the last by 0.5 of the base.
        m_SpawnNumber = static_cast<int>(v);
        m_4029Damage = row.BaseRadio * 0.01f;
        // Runs after the assignment above because it replaces the step between blades instead of
        // adding to it.
        _4022Rune(4022);
        _4064Rune(4064);
    });
}

void TwoSwordSkillHandle_4027::_4022Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent,
                       [this](const DRSkill& row, float) { m_4029Damage = row.BaseRadio * 0.01f; });
}

void TwoSwordSkillHandle_4027::_4064Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill& row, float v) {
        // A multiplier, not a bonus: a value of 30 gives 1.3.
        m_4064Damage = 1.0f + v * 0.01f;
        // Runs from OnHitEnemy and changes the damage record in place, for critical hits alone.
        m_Runes.AddHitAction(row.Id, [this](IDamage*, DamageData* data) {
            if (data->IsCritical) data->Damage *= Platform::LargeNumber(m_4064Damage);
        });
    });
}

void TwoSwordSkillHandle_4027::_4075Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment,
                       [this](const DRSkill& row, float v) { (*m_OwerBuff)[row.BuffProperty] = v; });
}

void TwoSwordSkillHandle_4027::_4087Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill&, float v) { m_4087Damage = v * 0.01f; });
}

void TwoSwordSkillHandle_4027::_4030Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        m_4030Skill = &row;
        // Percent to fraction: a value of 40 makes each burn tick use 0.4 of the attack bonus
        // factor.
        m_4030Damage = v * 0.01f;
        m_4030Floor = row.BuffFloor;
        m_AttackRange = row.Range * row.Range;
        _4008Rune(4008);
        // Has to come after m_4030Floor is set, since this rune overwrites the floor with its own
        // value.
        _4086Rune(4086);
    });
}

void TwoSwordSkillHandle_4027::_4008Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float) { m_CD = row.Cd; });
}

void TwoSwordSkillHandle_4027::_4086Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill&, float v) {
        UpdateAttackAdd(v);
        m_4030Floor = static_cast<int>(v);
    });
}

void TwoSwordSkillHandle_4027::_4203Rune(int skillId) {
    // Shortens whatever cooldown is in force: a value of 20 turns 10 into 8.
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill&, float v) { m_CD *= 1.0f - v * 0.01f; });
}

}  // namespace GameLogic
