/*
 * Fires projectiles at random enemies in one of two modes, chosen by m_4013Interval. At 0 a cast
 * starts VolleyRoutine, a coroutine that counts m_LeftNumber down; above 0 casting is off and
 * SkillUpdate drives AutoFire, which pays energy for each shot. Both modes build projectiles in
 * Shot and stamp them with m_AttackSkillBuffId, by which OnHitEnemy picks out the hits that run
 * the registered rune actions. UpdateSkillEffect sets base values, then applies the runes in an
 * order that matters, because later ones overwrite or scale earlier values. InitSkill has to come
 * first, since it creates the buff map.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4009.h"

#include "platform/core/Log.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletData.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/core/career/SkillShots.h"

namespace GameLogic {

RoleCareerBase* TwoSwordSkillHandle_4009::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void TwoSwordSkillHandle_4009::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Runes.ClearHitActions();
    // _4014Rune writes through this pointer without a check, so the map must exist before any rune
    // is applied.
    m_BuffDatas = std::make_unique<BuffValues>();
}

void TwoSwordSkillHandle_4009::Clear() {
    ActiveSkillHandleBase::Clear();
    m_Runes.ClearHitActions();
    m_BuffDatas.reset();
    m_LeftNumber = 0;
}

// Puts the rune values back to neutral, so a rune that is not applied again leaves its 0 or null
// behind and its feature stays off. A volley in progress and the countdowns are not touched.
void TwoSwordSkillHandle_4009::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    m_BulletNumber = m_MaxHitEnemy = 0;
    m_4011Damage = m_4013Interval = m_4015Damage = m_4208Damage = m_4015Interval = 0.0f;
    m_Runes.ClearHitActions();
    // Clear frees the map, so there may be none here.
    if (m_BuffDatas) m_BuffDatas->clear();
    m_4014Skill = m_4012Skill = m_4208Skill = nullptr;
}

void TwoSwordSkillHandle_4009::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    m_BulletNumber = Skill->SkillNumber;
    _4010Rune(4010);
    _4013Rune(4013);
    _4004Rune(4004);
    _4208Rune(4208);
    // Looked up after the runes because _4010Rune may have replaced m_SkillViewId.
    m_Bullet = SkillShots::Row(m_SkillViewId, Skill->Id);
    SendSkillUpdateEffect();
}

bool TwoSwordSkillHandle_4009::SkillReady() {
    // Automatic fire rules out casting by hand, and a volley that still has shots left blocks the
    // next one.
    return m_4013Interval <= 0.0f && m_LeftNumber <= 0 && ActiveSkillHandleBase::SkillReady();
}

void TwoSwordSkillHandle_4009::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_HitEnemyNumber = 0;
    m_LeftNumber = m_Bullet == nullptr ? 0 : m_BulletNumber;  // no row: this cast fires nothing (logged)
    if (m_LeftNumber > 0)
        Platform::Forget(VolleyRoutine(LifeToken(), RoleProperty(PropertyType::Attack)), "TwoSwordSkillHandle_4009.Volley");
}

// Sends the volley shot by shot, ShotGapMs apart. The attack value is the one read at the cast,
// while AttackAdd and m_4011Damage are read anew for each shot, so a refresh in mid-volley counts
// for the shots that follow.
Platform::Task<> TwoSwordSkillHandle_4009::VolleyRoutine(std::weak_ptr<const void> life, float attack) {
    while (m_LeftNumber > 0) {
        IDamage* target = SkillShots::CloseRandomEnemy();
        if (target == nullptr) {
            --m_LeftNumber;  // no enemy left: the rest of the volley goes in this frame
            continue;
        }
        const int fired = m_BulletNumber - m_LeftNumber;
        // The bonus grows with the shots already taken: at m_4011Damage 0.2 the first shot has
        // factor 1.0, the second 1.2 and the third 1.4.
        const float damage = attack * AttackAdd() * (1.0f + m_4011Damage * static_cast<float>(fired));
        --m_LeftNumber;
        co_await SkillShots::Show(*m_Bullet, Shot(target, damage));
        // The handle may have ended during the wait, so the token is tested before any member is
        // touched again.
        if (life.expired()) co_return;
        co_await Platform::Delay(ShotGapMs);
        if (life.expired()) co_return;
        if (!IsEnable) {
            // Without this reset SkillReady would go on seeing an unfinished volley and refuse
            // casts after the skill is enabled again.
            m_LeftNumber = 0;
            co_return;
        }
    }
}

void TwoSwordSkillHandle_4009::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (!IsEnable || m_4013Interval <= 0.0f) return;
    // Both countdowns may run far below zero while no shot is possible; they are set anew only by
    // a shot or, for the empowered one, by _4015Rune.
    m_DamageLeftTime -= deltaTime;
    m_4015LeftTime -= deltaTime;
    if (RoleCareerBase* career = Career()) AutoFire(*career);
}

void TwoSwordSkillHandle_4009::AutoFire(RoleCareerBase& career) {
    if (m_DamageLeftTime >= 0.0f || m_LeftCDTime > 0.0f || m_Bullet == nullptr || m_PlayerEntity == nullptr) return;
    const float cost = CostEnergy();
    // The energy must exceed the cost, not just equal it. With cost 10 and energy 25 two shots go
    // out, leaving 15 and then 5; 5 is below the cost, so the cooldown starts at the end of this
    // method.
    if (!(career.LeftEnergy() > cost)) return;
    IDamage* target = SkillShots::CloseRandomEnemy();
    if (target == nullptr) return;
    // Set, not added to, so time spent waiting for energy or a target is not made up by a burst of
    // shots. It comes after all the early returns, so a failed attempt is tried again on the next
    // update.
    m_DamageLeftTime = m_4013Interval;
    career.CostEnergy(cost);
    float damage = RoleProperty(PropertyType::Attack);
    // m_4015Damage is 0 without its rune, otherwise a whole factor. The countdown is spent only
    // when a shot really goes out, so an empowered shot that is due waits for the next one.
    if (m_4015Damage > 0.0f && m_4015LeftTime < 0.0f) {
        m_4015LeftTime = m_4015Interval;
        damage *= m_4015Damage;
    }
    Platform::Forget(SkillShots::Show(*m_Bullet, Shot(target, damage * AttackAdd())), "TwoSwordSkillHandle_4009.Shot");
    // Added after the shot's damage has been worked out, so that figure does not include the floor
    // gained here.
    if (!m_BuffDatas->empty() && m_4014Skill != nullptr)
        m_PlayerEntity->AddBuffState(m_4014Skill->Id, BuffType::None, m_BuffDatas.get(), m_4014Skill->Duration,
                                     m_4014Floor, nullptr, m_4014Skill->SkillIcon);
    // Automatic shots bypass CastSkill, so the cast event is sent from here.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                        static_cast<ActiveSkillHandleBase*>(this));
    if (career.LeftEnergy() < cost) m_LeftCDTime = CD();  // paused until the cooldown has run out
}

// A shot appears on its target and flies on from there. It appears at the crosshair, inside the
// target's body: at the transform (the feet) it would start outside a raised collider and miss.
BulletData* TwoSwordSkillHandle_4009::Shot(IDamage* target, float damage) const {
    return BulletData::Create(*m_Bullet, SkillHit::PositionOf(target->Crosshair()), Platform::LargeNumber(damage),
                              {1.0f, 0.0f}, Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr,
                              PropertyType::MeleeDamage, 2.0f, m_AttackSkillBuffId, false);
}

void TwoSwordSkillHandle_4009::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Hits from other sources carry another id and must not feed these runes. The actions may rely
    // on data not being null.
    if (data != nullptr && data->SkillId == m_AttackSkillBuffId) m_Runes.RunHitActions(hurt, data);
}

void TwoSwordSkillHandle_4009::_4010Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        std::optional<int> view = CareerRunes::EntityNumber(row);
        if (!view) return;  // logged: the rune is skipped
        m_BulletNumber = static_cast<int>(v);
        m_SkillViewId = *view;
        // Called inside the lambda, so 4011 and the runes below it count only once 4010 has been
        // applied. The other nested calls work the same way.
        _4011Rune(4011);
    });
}

void TwoSwordSkillHandle_4009::_4011Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill&, float v) {
        m_4011Damage = v * 0.01f;
        _4012Rune(4012);
        // Comes after the assignment above because it replaces m_4011Damage.
        _4066Rune(4066);
    });
}

// Shortens the cooldown by Duration at every m_MaxHitEnemy-th hit. With 5 hits and a Duration of
// 1, the fifth hit takes off one second and sets the count back to 0, so the tenth does it again.
// CastSkill restarts the count, and a maximum of 0 turns the effect off.
void TwoSwordSkillHandle_4009::_4012Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        m_MaxHitEnemy = static_cast<int>(v);
        m_4012Skill = &row;
        m_Runes.AddHitAction(row.Id, [this](IDamage*, DamageData*) {
            if (m_HitEnemyNumber >= m_MaxHitEnemy) return;
            if (++m_HitEnemyNumber < m_MaxHitEnemy) return;
            m_HitEnemyNumber -= m_MaxHitEnemy;
            if (m_4012Skill != nullptr) m_LeftCDTime -= m_4012Skill->Duration;
        });
    });
}

void TwoSwordSkillHandle_4009::_4066Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill&, float v) { m_4011Damage = v * 0.01f; });
}

void TwoSwordSkillHandle_4009::_4013Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        UpdateAttackAdd(row.BaseRadio);
        m_CostEnergy = v;
        m_CD = row.Duration;
        m_4013Interval = row.Cd;
        _4014Rune(4014);
        // Must follow the assignment of m_4013Interval, which it divides. As the interval is set
        // from the row each time, repeated refreshes do not compound the division.
        _4105Rune(4105);
    });
}

void TwoSwordSkillHandle_4009::_4014Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        (*m_BuffDatas)[PropertyType::AttackRate] = v;
        (*m_BuffDatas)[PropertyType::Critical] = row.BaseRadio;
        m_4014Skill = &row;
        m_4014Floor = row.BuffFloor;
        _4015Rune(4015);
        // Replaces the floor taken from the row above, so it has to run after it.
        _4071Rune(4071);
    });
}

void TwoSwordSkillHandle_4009::_4015Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        m_4015Interval = row.Cd;
        // A value of 150 gives the factor 2.5.
        m_4015Damage = 1.0f + v * 0.01f;
        _4035Rune(4035);
        // Seeded after _4035Rune so that it takes the replaced interval. The first empowered shot
        // thus comes a full interval after the rune, and a countdown still running is kept.
        if (m_4015LeftTime <= 0.0f) m_4015LeftTime = m_4015Interval;
    });
}

void TwoSwordSkillHandle_4009::_4035Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float) { m_4015Interval = row.Cd; });
}

void TwoSwordSkillHandle_4009::_4071Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill&, float v) { m_4014Floor = static_cast<int>(v); });
}

void TwoSwordSkillHandle_4009::_4105Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill& row, float) {
        UpdateAttackAdd(row.BaseRadio);
        // A cooldown property of 25 gives 1.25 and turns an interval of 0.5 into 0.4. At -100 the
        // divisor would be 0, and below that the interval would turn negative and switch automatic
        // fire off.
        const float divisor = 1.0f + RoleProperty(PropertyType::CD) * 0.01f;
        if (divisor <= 0.0f) {
            Platform::Log::Error("DRSkill {0}: a cooldown property of -100 % or less leaves the interval unchanged.", row.Id);
            return;
        }
        m_4013Interval /= divisor;
    });
}

void TwoSwordSkillHandle_4009::_4004Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float) { UpdateAttackAdd(row.BaseRadio); });
}

void TwoSwordSkillHandle_4009::_4208Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill& row, float v) {
        m_4208Damage = v * 0.01f;
        m_4208Skill = &row;
        m_Runes.AddHitAction(row.Id, [this](IDamage* hurt, DamageData* data) {
            if (hurt == nullptr || m_4208Skill == nullptr) return;
            BuffHandleBase* mark = nullptr;
            // The mark is read before this hit adds to it, so the first hit gets no bonus. At
            // m_4208Damage 0.05 a mark with 3 floors multiplies the damage by 1.15.
            if (hurt->TryGetBuff(m_4208Skill->Id, mark) && mark != nullptr)
                data->Damage *= Platform::LargeNumber(1.0f + m_4208Damage * static_cast<float>(mark->BuffFloor()));
            if (!hurt->IsDead())
                hurt->AddBuffState(m_4208Skill->Id, BuffType::None, nullptr, -1.0f, m_4208Skill->BuffFloor, nullptr,
                                   std::string());
        });
    });
}

}  // namespace GameLogic
