/*
 * Keeps a timed stance during which basic attacks launch extra projectiles. CastSkill sets
 * m_Duration and buffs the role, SkillUpdate counts the time down, and the basic attack event
 * starts SideRoutine while time is left. A second event keeps the energy ratio current for the
 * damage formula. UpdateSkillEffect rebuilds the projectile count, the buff table and the bullet
 * row from the runes, so a cast relies on it having run.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4031.h"

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "src/battle/BulletData.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/IRoleCareer.h"
#include "src/skills/core/career/SkillShots.h"

namespace GameLogic {

void TwoSwordSkillHandle_4031::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // Both callbacks capture this, and Clear unbinds them before it releases anything they could
    // reach.
    m_Attacked.Bind([this] { OnCommonAttack(); });
    m_Energy.Bind([this](float value) { OnEnergyChange(value); });
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Runes.ClearHitActions();
    // The rune callbacks and CastSkill use this table, so it has to be in place before either
    // runs.
    m_BuffDatas = std::make_unique<BuffValues>();
}

void TwoSwordSkillHandle_4031::Clear() {
    m_Attacked.Unbind();
    m_Energy.Unbind();
    ActiveSkillHandleBase::Clear();
    m_Runes.ClearHitActions();
    m_BuffDatas.reset();
}

void TwoSwordSkillHandle_4031::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
    m_Runes.ClearHitActions();
    m_4067Damage = m_4073Damage = 0.0f;
}

void TwoSwordSkillHandle_4031::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // The base count, which _4033Rune may replace.
    m_BulletNumber = Skill->SkillNumber;
    _4032Rune(4032);
    _4034Rune(4034);
    _4005Rune(4005);
    _4015Rune(4015);
    // Comes after the other runes because it adds to the attack speed entry, and a later plain
    // assignment to that entry would discard the sum.
    _4201Rune(4201);
    SendSkillUpdateEffect();
    // Looked up last, since _4032Rune can change m_SkillViewId and with it the row to load.
    m_Bullet = SkillShots::Row(m_SkillViewId, Skill->Id);
}

void TwoSwordSkillHandle_4031::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    m_Duration -= deltaTime;
}

// The stance has to run out before the skill can be ready again, even if the base class would
// allow a cast.
bool TwoSwordSkillHandle_4031::SkillReady() { return m_Duration <= 0.0f && ActiveSkillHandleBase::SkillReady(); }

void TwoSwordSkillHandle_4031::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // Opens the window in which OnCommonAttack reacts. The buff below gets the same duration.
    m_Duration = Skill->Duration;
    BuffHandleBase* stance = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration,
                                                          Skill->BuffFloor, nullptr, std::string());
    if (stance != nullptr) stance->ShowBuffEffect(StanceClip, true, {0.0f, 0.0f}, true);
}

void TwoSwordSkillHandle_4031::OnCommonAttack() {
    // Attack events also arrive outside the stance and before a bullet row is loaded; both cases
    // are dropped here.
    if (!IsEnable || m_Duration <= 0.0f || m_Bullet == nullptr || m_PlayerEntity == nullptr) return;
    // Each attack starts a routine of its own, so quick attacks can have several running side by
    // side.
    Platform::Forget(SideRoutine(LifeToken()), "TwoSwordSkillHandle_4031.Side");
}

Platform::Task<> TwoSwordSkillHandle_4031::SideRoutine(std::weak_ptr<const void> life) {
    // Fixed for the whole burst: with m_4073Damage at 0.5 and an energy ratio of 0.8, the attack
    // is multiplied by 1.4.
    const float damage = RoleProperty(PropertyType::Attack) * (1.0f + m_4073Damage * m_LeftEnergyRadio);
    const int count = m_BulletNumber;
    for (int i = 0; i < count; ++i) {
        // Fetched again for each shot, so a burst follows a change of target. A shot without a
        // target is skipped without waiting.
        IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
        if (target == nullptr || m_Bullet == nullptr) continue;
        // Picks right or left with a coin toss: a random value of 0.5 or more gives 1, anything
        // lower gives -1.
        const Platform::Vector2 dir{Platform::Random::Value() - 0.5f >= 0.0f ? 1.0f : -1.0f, 0.0f};
        // Starts on the far side and flies through the target: for a target at x = 4 and direction
        // 1, the shot starts at x = -6 and moves right.
        const Platform::Vector2 from = SkillHit::PositionOf(target->Crosshair()) - dir * SideDistance;
        RangeBulletData* record = RangeBulletData::CreateRangeBullet(
            *m_Bullet, from, Platform::LargeNumber(damage * AttackAdd()), dir, Constant::Layer::EnemyLayerMask,
            m_PlayerEntity, target, PropertyType::MeleeDamage, 2.0f, m_AttackSkillBuffId);
        co_await SkillShots::Show(*m_Bullet, record);
        // The token is tested before m_Bullet or any other member is read again, because the
        // handler may be gone after a wait.
        if (life.expired()) co_return;
        co_await Platform::Delay(ShotGapMs);
        if (life.expired() || !IsEnable) co_return;
    }
}

void TwoSwordSkillHandle_4031::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (data != nullptr && data->SkillId == m_AttackSkillBuffId) m_Runes.RunHitActions(hurt, data);
}

void TwoSwordSkillHandle_4031::_4032Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        // Without a usable entity number nothing is stored, and the runes nested under this one
        // are not reached either.
        std::optional<int> bullet = CareerRunes::EntityNumber(row);
        if (!bullet) return;  // logged: the rune is skipped
        (*m_BuffDatas)[row.BuffProperty] = v;
        m_SkillViewId = *bullet;
        _4033Rune(4033);
    });
}

void TwoSwordSkillHandle_4031::_4033Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        // Adds to the attack bonus, while the projectile count is replaced, not increased.
        UpdateAttackAdd(row.BaseRadio);
        m_BulletNumber = static_cast<int>(v);
        _4067Rune(4067);
        _4202Rune(4202, row.Id);
    });
}

void TwoSwordSkillHandle_4031::_4067Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill& row, float v) {
        m_4067Damage = v * 0.01f;
        // The action keeps a reference to row, so the row has to outlive it. ClearEffect drops the
        // registered actions.
        m_Runes.AddHitAction(row.Id, [this, &row](IDamage* hurt, DamageData*) {
            BuffHandleBase* mark = hurt == nullptr || hurt->IsDead()
                                       ? nullptr
                                       : hurt->AddBuffState(row.Id, BuffType::None, nullptr, row.Duration,
                                                            row.BuffFloor, nullptr, std::string());
            // Read when the hit lands, as a fraction: a rune value of 10 gives 0.1.
            if (mark != nullptr) mark->SetDamageUpValue(m_4067Damage, PropertyType::None);
        });
    });
}

void TwoSwordSkillHandle_4031::_4034Rune(int skillId) {
    // Stored negated, so a positive rune value lowers the property while the stance buff lasts.
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        (*m_BuffDatas)[row.BuffProperty] = -v;
        _4035Rune(4035);
        _4073Rune(4073);
    });
}

void TwoSwordSkillHandle_4031::_4035Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        UpdateAttackAdd(v);
        _4202Rune(4202, row.Id);
    });
}

void TwoSwordSkillHandle_4031::_4073Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill&, float v) { m_4073Damage = v * 0.01f; });
}

void TwoSwordSkillHandle_4031::_4202Rune(int skillId, int preSkillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this, preSkillId](const DRSkill& row, float v) {
        // Reached from both _4033Rune and _4035Rune, each passing its own row id. The caller that
        // EffectSkillId names gets v, the other gets BaseRadio.
        UpdateAttackAdd(preSkillId == row.EffectSkillId ? v : row.BaseRadio);
    });
}

void TwoSwordSkillHandle_4031::_4005Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float) { UpdateAttackAdd(row.BaseRadio); });
}

void TwoSwordSkillHandle_4031::_4015Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float) { m_CD = row.Duration; });
}

void TwoSwordSkillHandle_4031::_4201Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill& row, float v) {
        UpdateAttackAdd(row.BaseRadio);
        (*m_BuffDatas)[PropertyType::AttackSpeed] += v;
    });
}

}  // namespace GameLogic
