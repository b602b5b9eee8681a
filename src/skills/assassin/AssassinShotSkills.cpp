/*
 * Handles one shooting skill and three timed self-buffs, each tuned by runes. Refresh turns rune
 * rows into plain members, CastSkill starts timers and either fires a bullet or hands a value
 * table to the buff system, and SkillUpdate runs the timers down. Hit and death callbacks then
 * read those members and timers to decide whether to heal, scale damage, shorten a cooldown or
 * fire again. Nested rune calls take effect only when the outer rune is active, and several
 * overwrite what an earlier one set, so their order is part of the result.
 */
#include "src/skills/assassin/AssassinShotSkills.h"

#include <algorithm>
#include <span>

#include "platform/core/Random.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EnemyEntity.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
// Compares entity ids rather than pointers; a missing owner or missing data counts as somebody
// else's hit.
bool OwnHit(const Platform::EntityLogic* owner, const DamageData* data) {
    return owner != nullptr && data != nullptr && data->OwnerID == owner->Id();
}
}  // namespace

// ---- 9031: the piercing shot ----

void AssassinSkillHandle_9031::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // Deaths may be reported from here on, even before the first cast. OnEnemyDie ignores them
    // because m_9035LeftTime is positive only after a cast with rune 9035.
    m_DieListener.On();
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

void AssassinSkillHandle_9031::Clear() {
    m_DieListener.Off();
    RangedActiveSkill::Clear();
    // A null row turns Shoot into a no-op until the next Refresh reads the row again.
    m_BulletConfig = nullptr;
}

// Zero means "rune absent" for these members, and the checks in CastSkill, Explode and OnEnemyDie
// rely on it. The cast and growth counters are left out on purpose of this list, so a refresh does
// not lose progress.
void AssassinSkillHandle_9031::ResetValues() {
    m_9032DamageUp = 0.0f;
    m_9032MaxNumber = 0;
    m_9034Damage = 0.0f;
    m_9034Number = 0;
    m_9035Duration = 0.0f;
    m_9202DamageUp = 0.0f;
}

void AssassinSkillHandle_9031::Refresh() {
    RequireViewId();
    // Must run before 9201: the nested 9033 replaces m_CD outright, which would wipe out the
    // percentage cut that 9201 applies to it.
    _9032Rune(9032);
    _9034Rune(9034);
    _9201Rune(9201);
    // Read after the runes, because 9032 may have replaced m_SkillViewId and the row has to belong
    // to the final view.
    m_BulletConfig = ViewRow();
    SendSkillUpdateEffect();
}

void AssassinSkillHandle_9031::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    m_9035LeftTime -= deltaTime;
}

// Opens a new window for the free shot, refills the explosions and fires one shot whose factor
// combines growth and the empowered count. With m_9202DamageUp at 0.05 and three earlier casts
// counted, the factor is 1.15; if this cast is also the empowered one with m_9032DamageUp at 2, it
// becomes 2.3.
void AssassinSkillHandle_9031::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_9035Shoot = false;
    m_9034LeftNumber = m_9034Number;
    m_9035LeftTime = m_9035Duration;
    // The old count is used for this cast and the raised one is stored for the next, so the first
    // cast gets no growth bonus. Without the rune the maximum starts at 0 and the count stays
    // there.
    const int grown = m_9202Number;
    m_9202Number = std::min(grown + 1, m_9202MaxNumber);
    float factor = m_9202DamageUp * static_cast<float>(grown) + 1.0f;
    if (m_9032DamageUp > 0.0f) {
        // Reaching or passing the count empowers the shot, so a smaller count after a refresh still does.
        if (++m_9032LeftNumber >= m_9032MaxNumber) {
            m_9032LeftNumber = 0;
            factor *= m_9032DamageUp;
        }
    }
    Shoot(Amount(factor));
}

// Shared by the normal cast and the free shot. It returns silently without a living target or a
// bullet row, and by then the caller has already updated its counters.
void AssassinSkillHandle_9031::Shoot(const Platform::LargeNumber& amount) {
    // The shot aims at the current target: without one there is nothing to fire at.
    IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
    if (target == nullptr || target->IsDead() || m_BulletConfig == nullptr) return;
    ShotSpec spec;
    spec.Start = ShootPoint();
    spec.Dir = RangedHit::AimOf(target) - spec.Start;
    spec.Damage = amount;
    spec.Duration = ShotLife;
    spec.SkillId = m_AttackSkillBuffId;
    BulletData* record = Shot::Straight(*m_BulletConfig, m_PlayerEntity, spec);
    // Set on the record before Fire, so the bullet is piercing from the moment it is launched.
    record->SetPenetrate(true);
    Shot::Fire(*m_BulletConfig, record);
}

// Any enemy death inside the window counts, whoever caused it. The free shot uses the plain
// amount, without the growth or the empowered factor.
void AssassinSkillHandle_9031::OnEnemyDie(EnemyEntity* /*enemy*/, int /*skillId*/, int /*killerId*/) {
    if (!IsEnable || m_9035LeftTime <= 0.0f || m_9035Shoot) return;
    IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
    // Leaving here keeps m_9035Shoot false, so a later death in the same window can still trigger
    // the shot.
    if (target == nullptr || target->IsDead()) return;
    // Marks the window as used, so kills made by the free shot cannot chain into further ones
    // before the next cast.
    m_9035Shoot = true;
    // Adds to the explosions still unspent instead of replacing them: with 1 left and a rune
    // number of 2, the free shot brings the total to 3.
    m_9034LeftNumber += m_9034Number;
    Shoot(Amount());
}

void AssassinSkillHandle_9031::Explode(IDamage* hurt) {
    if (m_9034LeftNumber <= 0 || hurt == nullptr) return;
    // Spent before damage is dealt, so a call that came back here from one of the ticks would
    // already see the lower budget. One explosion costs one unit however many enemies it reaches.
    --m_9034LeftNumber;
    const Platform::Vector2 at = RangedHit::AimOf(hurt);
    // Only the first "found" entries of m_9034Hits belong to this explosion; later slots may hold
    // pointers from an earlier one and must not be read.
    const int found = RoleCareerBase::QueryDamages(at, m_Radius, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_9034Hits));
    const Platform::LargeNumber amount = Amount(m_9034Damage);
    for (int i = 0; i < found; ++i)
        RangedHit::Tick(m_PlayerEntity, m_9034Hits[static_cast<size_t>(i)], amount,
                        {PropertyType::MeleeDamage, PropertyType::PhysicalDamage}, false);
    // A random turn keeps repeated explosions from looking identical; it has no effect on the
    // damage.
    const float turn = Platform::Random::Range(0.0f, 180.0f);
    Platform::Forget(SkillHit::ShowEffect(EffectEntityId::Common, "Anim_Skill_9034", {at.X, at.Y, 0.0f},
                                          Platform::Quaternion::Euler(0.0f, 0.0f, turn)),
                     "AssassinSkillHandle_9031.Explosion");
}

// A value of 50 gives a factor of 1.5. Being above 0, that factor is also what switches the
// counting in CastSkill on. 9111 comes last because it overwrites the count set here.
void AssassinSkillHandle_9031::_9032Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9032DamageUp = 1.0f + RangedRunes::Value(rune) * 0.01f;
        m_9032MaxNumber = rune.Row->SkillNumber;
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        _9033Rune(9033);
        _9111Rune(9111);
    });
}

void AssassinSkillHandle_9031::_9033Rune(int skillId) {
    // Replaces the cooldown with the rune's value instead of scaling it.
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_CD = RangedRunes::Value(rune); });
}

void AssassinSkillHandle_9031::_9111Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_9032MaxNumber = rune.Row->SkillNumber;
    });
}

// Allows one explosion per cast and registers Explode as a hit action. The nested 9117 may raise
// the number, so it has to run after the default of 1 is set.
void AssassinSkillHandle_9031::_9034Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9034Number = 1;
        m_9034Damage = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData*) { Explode(hurt); });
        _9035Rune(9035);
        _9117Rune(9117);
    });
}

void AssassinSkillHandle_9031::_9035Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(rune.Row->BaseRadio);
        // This duration is the length of the free-shot window that CastSkill opens; 0 keeps the
        // window closed.
        m_9035Duration = rune.Row->Duration;
    });
}

void AssassinSkillHandle_9031::_9117Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_9034Number = rune.Row->SkillNumber;
    });
}

void AssassinSkillHandle_9031::_9201Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // A cooldown of 8 with a BaseRadio of 25 becomes 6.
        m_CD *= 1.0f - rune.Row->BaseRadio * 0.01f;
        _9202Rune(9202);
    });
}

// BuffFloor serves as the cap on counted casts: at 5 per cast and a cap of 10, the bonus stops
// growing at 50 percent.
void AssassinSkillHandle_9031::_9202Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_9202DamageUp = RangedRunes::Value(rune) * 0.01f;
        m_9202MaxNumber = rune.Row->BuffFloor;
    });
}

// ---- 9042: the evasion buff ----

void AssassinSkillHandle_9042::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    // Refresh writes through this pointer without a check, so the table must exist before Refresh
    // runs.
    m_BuffDatas = std::make_unique<BuffValues>();
    m_Interval = 0.0f;
}

void AssassinSkillHandle_9042::ResetValues() {
    m_HealthRecover = 0.0f;
    m_RecoverCD = 0.0f;
}

void AssassinSkillHandle_9042::Refresh() {
    const float value = OwnValue();
    (*m_BuffDatas)[Skill->BuffProperty] = value;
    (*m_BuffDatas)[PropertyType::MoveSpeed] = value;
    // Reset here, not in ResetValues, so that losing rune 9044 also removes the immunity from the
    // next cast.
    m_BuffType = BuffType::None;
    m_Runes.Talent(9043, [this](const Rune& rune) {
        m_HealthRecover = RangedRunes::Value(rune) * 0.01f;
        m_RecoverCD = rune.Row->Cd;
        m_Runes.Talent(9044, [this](const Rune&) { m_BuffType = BuffType::ImmuneLowMove; });
    });
    // Assigns its entry last, so if the row names a property already filled above, the equipment
    // value wins.
    m_Runes.Equipment(9129,
                      [this](const Rune& rune) { (*m_BuffDatas)[rune.Row->BuffProperty] = RangedRunes::Value(rune); });
}

bool AssassinSkillHandle_9042::SkillReady() {
    return RangedActiveSkill::SkillReady() && m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void AssassinSkillHandle_9042::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    // Runs on below 0, which is harmless as it is only compared with 0.
    m_Duration -= deltaTime;
    if (m_Interval > 0.0f) m_Interval -= deltaTime;
}

void AssassinSkillHandle_9042::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_Duration = Skill->Duration;
    // The table stays owned by this handle; the buff system receives only a raw pointer to it.
    m_PlayerEntity->AddBuffState(Skill->Id, m_BuffType, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, this,
                                 Skill->SkillIcon);
}

// A hit on the player whose damage is not above zero is taken as dodged. It heals a share of the
// missing health: at 400 of 1000 with a rune value of 5, that is 600 * 0.05 = 30.
void AssassinSkillHandle_9042::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (m_HealthRecover <= 0.0f || data == nullptr || data->Damage > Platform::LargeNumber::Zero()) return;
    if (m_Duration <= 0.0f || m_Interval > 0.0f || hurt == nullptr || hurt != m_PlayerEntity) return;
    RoleCareerBase* career = Career();
    if (career == nullptr) return;
    // Started only once a career is found, so a failed lookup does not use up the interval. At
    // full health the heal is zero but the interval still starts.
    m_Interval = m_RecoverCD;
    const Platform::LargeNumber missing = Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth();
    career->DoHealthRecover(missing * Platform::LargeNumber(m_HealthRecover), false, false);
}

// ---- 9045: the hunt buff ----

void AssassinSkillHandle_9045::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieListener.On();
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void AssassinSkillHandle_9045::Clear() {
    m_DieListener.Off();
    RangedActiveSkill::Clear();
}

void AssassinSkillHandle_9045::ResetValues() {
    m_CDReduce = 0.0f;
    m_EnergyRecover = 0;
}

void AssassinSkillHandle_9045::Refresh() {
    // Assigned afresh on each refresh, so the multiplication under 9128 cannot pile up. A value of
    // 20 gives 0.2, and an equipment factor of 1.5 makes it 0.3, or 1.3 times the damage on
    // elites.
    m_DamageUp = OwnValue() * 0.01f;
    m_Runes.Talent(9046, [this](const Rune& rune) {
        m_CDReduce = RangedRunes::Value(rune) * 0.01f;
        m_Runes.Talent(9047, [this](const Rune& r) { m_EnergyRecover = static_cast<int>(RangedRunes::Value(r)); });
    });
    m_Runes.Equipment(9128, [this](const Rune& rune) {
        (*m_BuffDatas)[rune.Row->BuffProperty] = rune.Row->BaseRadio;
        m_DamageUp *= RangedRunes::Value(rune);  // a plain factor
    });
}

// Needs the time strictly below 0, so the skill cannot be cast again while its own buff runs, even
// if kills have already brought the cooldown to its end.
bool AssassinSkillHandle_9045::SkillReady() {
    return RangedActiveSkill::SkillReady() && m_Duration < 0.0f && m_Player != nullptr &&
           m_Player->TargetEnemy() != nullptr;
}

void AssassinSkillHandle_9045::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (m_Duration > 0.0f) {
        m_RecoverEnergyInterval -= deltaTime;
        RoleCareerBase* career = Career();
        if (m_RecoverEnergyInterval < 0.0f && m_EnergyRecover > 0) {
            // Restarts at a full second and drops the overshoot, so there is at most one payment a
            // frame and slow frames stretch the spacing slightly.
            m_RecoverEnergyInterval = 1.0f;
            if (career != nullptr) career->DoEnergyRecover(m_EnergyRecover, false, false);
        }
    }
    // Every frame, so that the buff's end (below 0) lets the skill cast again.
    m_Duration -= deltaTime;
}

void AssassinSkillHandle_9045::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_RecoverEnergyInterval = 1.0f;
    m_Duration = Skill->Duration;
    m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor,
                                 this, Skill->SkillIcon);
}

// The damage is changed in place on the shared record, and only for the owner's own hits on elites
// while the buff runs.
void AssassinSkillHandle_9045::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (m_Duration <= 0.0f || !OwnHit(m_Owner, data)) return;
    auto* enemy = dynamic_cast<EnemyEntity*>(hurt);
    if (enemy != nullptr && enemy->IsElite()) data->Damage *= Platform::LargeNumber(1.0f + m_DamageUp);
}

void AssassinSkillHandle_9045::OnEnemyDie(EnemyEntity* /*enemy*/, int /*skillId*/, int /*killerId*/) {
    // The listener stays on between casts, so the duration check is what limits the reduction to
    // kills during the buff.
    if (IsEnable && m_CDReduce > 0.0f && m_Duration > 0.0f) ReduceLeftCDTime(m_CDReduce);
}

// ---- 9053: the fury buff ----

void AssassinSkillHandle_9053::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

// The neutral factor is 1, not 0, because OnHitEnemy multiplies by it even without rune 9055.
void AssassinSkillHandle_9053::ResetValues() { m_BuffDamageUp = 1.0f; }

void AssassinSkillHandle_9053::Refresh() {
    (*m_BuffDatas)[Skill->BuffProperty] = OwnValue();
    m_Runes.Talent(9054, [this](const Rune& rune) {
        (*m_BuffDatas)[PropertyType::CD] = rune.Row->BaseRadio;
        (*m_BuffDatas)[PropertyType::LightningDamage] = RangedRunes::Value(rune);
    });
    m_Runes.Talent(9055, [this](const Rune& rune) { m_BuffDamageUp = 1.0f + RangedRunes::Value(rune) * 0.01f; });
    m_Runes.Talent(9056, [this](const Rune& rune) {
        (*m_BuffDatas)[PropertyType::AttackSpeed] = rune.Row->BaseRadio;
        (*m_BuffDatas)[PropertyType::PhysicalDamage] = RangedRunes::Value(rune);
    });
}

bool AssassinSkillHandle_9053::SkillReady() {
    return RangedActiveSkill::SkillReady() && m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void AssassinSkillHandle_9053::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    m_Duration -= deltaTime;
}

void AssassinSkillHandle_9053::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_Duration = Skill->Duration;
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration,
                                                        Skill->BuffFloor, this, std::string());
    // AddBuffState may return null, in which case the cast has still happened but there is no buff
    // to attach the effect to.
    if (buff != nullptr) buff->ShowBuffEffect("Anim_Skill_9053", true, {0.0f, 0.0f}, true);
}

void AssassinSkillHandle_9053::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    // Only records flagged as buff damage are scaled; a rune value of 30 multiplies them by 1.3,
    // and direct hits pass unchanged.
    if (m_Duration > 0.0f && data != nullptr && data->IsBuffDamage)
        data->Damage *= Platform::LargeNumber(m_BuffDamageUp);
}

}  // namespace GameLogic
