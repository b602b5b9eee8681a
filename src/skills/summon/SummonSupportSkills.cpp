/*
 * Three support skills share one pattern: InitSkill makes the buff maps, Refresh fills them from
 * the row and the runes, and CastSkill passes them to AddBuffState. The nova heals the role, slows
 * enemies and pushes them away; the evasion buff reacts to dodged hits through OnHitEnemy; the
 * knight skill raises creatures in a coroutine and counts them until they die. The maps must exist
 * before the base InitSkill runs, because Refresh writes through them without a null test.
 */
#include "src/skills/summon/SummonSupportSkills.h"

#include <array>
#include <span>

#include "src/battle/EffectEntities.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/summon/SummonBase.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/Careers.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

// ---- 6038: the nova ----

void SummonSkillHandle_6038::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_BuffDatas = std::make_unique<BuffValues>();
    m_OwerBuff = std::make_unique<BuffValues>();
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

void SummonSkillHandle_6038::ResetValues() {
    m_EnergyRecover = 0;
    m_6039Skill = nullptr;
    if (m_OwerBuff) m_OwerBuff->clear();
}

void SummonSkillHandle_6038::Refresh() {
    // A fraction of maximum health: an own value of 5 becomes 0.05, which restores 50 to a role
    // with 1000.
    m_HealthRecover = OwnValue() * 0.01f;
    m_Runes.Talent(6039, [this](const Rune& rune) {
        m_6039Skill = rune.Row;
        (*m_BuffDatas)[rune.Row->BuffProperty] = -RangedRunes::Value(rune);  // the slow lowers the property
        // The cast drops the fraction, so a value of 7.8 restores 7 energy.
        m_Runes.Talent(6040, [this](const Rune& r) { m_EnergyRecover = static_cast<int>(RangedRunes::Value(r)); });
    });
    m_Runes.Equipment(6086, [this](const Rune& rune) {
        (*m_OwerBuff)[rune.Row->BuffProperty] = RangedRunes::Value(rune);
    });
}

int SummonSkillHandle_6038::EnemiesInRange(std::span<IDamage*> out) const {
    // Without a range no enemy is found, so a cast still heals but neither slows nor pushes.
    if (Skill == nullptr || Skill->Range <= 0.0f) return 0;
    return RoleCareerBase::QueryDamages(RangedHit::AimOf(m_PlayerEntity), Skill->Range, Constant::Layer::EnemyLayerMask,
                                        out);
}

bool SummonSkillHandle_6038::SkillReady() {
    // The base rule without its test of the career's target: with a Range, any enemy within it will do.
    if (Skill == nullptr || m_Player == nullptr || !m_Player->CanCastSkill()) return false;
    if (m_LeftCDTime > 0.0f || m_Player->LeftEnergy() < CostEnergy()) return false;
    // A skill without a range needs no enemy nearby to be cast.
    if (Skill->Range <= 0.0f) return true;
    std::array<IDamage*, HitSlots> found{};
    return EnemiesInRange(found) > 0;
}

void SummonSkillHandle_6038::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    RoleCareerBase* career = Career();
    if (career != nullptr) {
        if (m_EnergyRecover > 0) career->DoEnergyRecover(m_EnergyRecover, false, false);
        career->DoHealthRecover(Platform::LargeNumber(m_HealthRecover * career->RoleMaxHealth), false, false);
    }
    // Empty without rune 6086, in which case no buff is added. The time of 5 and the single floor
    // are fixed here rather than read from a row.
    if (!m_OwerBuff->empty())
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_OwerBuff.get(), 5.0f, 1, nullptr, Skill->SkillIcon);
    std::array<IDamage*, HitSlots> enemies{};
    const int count = EnemiesInRange(enemies);
    const Platform::Vector2 from = RangedHit::AimOf(m_PlayerEntity);
    for (int i = 0; i < count; ++i) {
        IDamage* enemy = enemies[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        // The slow comes before the boss test, so that bosses receive it as well.
        if (m_6039Skill != nullptr)
            enemy->AddBuffState(6039, BuffType::LowMoveSpeed, m_BuffDatas.get(), m_6039Skill->Duration,
                                m_6039Skill->BuffFloor, nullptr, {});
        if (ModeEnemies::IsBoss(enemy)) continue;  // bosses are only slowed
        const Platform::Vector2 away = RangedHit::AimOf(enemy) - from;
        const float length = away.Magnitude();
        // Dividing by the length makes the push equally strong at any distance: for away = (3, 4)
        // the factor is RepelForce / 5. An enemy exactly on the role's spot has no direction and
        // gets a zero push instead of a division by zero.
        enemy->DoRepel(length > 0.0f ? away * (RepelForce / length) : Platform::Vector2{});
    }
    const int parent = m_Owner == nullptr ? 0 : m_Owner->Id();
    // The effect is not awaited: the cast is complete without it.
    Platform::Forget(VFXBuffEntityData::Create(parent, Skill->SkillEntity, true, {0.0f, 1.0f}, true),
                     "SummonSkillHandle_6038.Effect");
}

// ---- 6041: the evasion buff ----

void SummonSkillHandle_6041::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_BuffDatas = std::make_unique<BuffValues>();
    // A negative time means no buff is running, so the first cast need not wait for one to end.
    m_Duration = -1.0f;
    RangedActiveSkill::InitSkill(owner, skillId, level);
    // Creatures raised from now on inherit this share of the role's dodge.
    if (auto* career = dynamic_cast<SummonCareer*>(Career()); career != nullptr && Skill != nullptr && m_InheritAdded == 0.0f) {
        // Remembers the exact share handed to the career. While it is not 0, a further InitSkill
        // adds nothing, and Clear can take back the same amount even if the row has changed since.
        m_InheritAdded = Skill->BaseRadio;
        career->UpdateInheritRadio(PropertyType::Dodge, m_InheritAdded);
    }
}

void SummonSkillHandle_6041::Clear() {
    // Taken back, so that learning the skill again in one battle does not stack the share.
    if (auto* career = dynamic_cast<SummonCareer*>(Career()); career != nullptr && m_InheritAdded != 0.0f)
        career->UpdateInheritRadio(PropertyType::Dodge, -m_InheritAdded);
    m_InheritAdded = 0.0f;
    RangedActiveSkill::Clear();
    m_Duration = -1.0f;
}

void SummonSkillHandle_6041::ResetValues() {
    m_6042Skill = nullptr;
    m_6042Value = 0.0f;
}

void SummonSkillHandle_6041::Refresh() {
    // Set back here because ResetValues leaves it alone; otherwise the immunity from rune 6043
    // would outlast the rune.
    m_BuffType = BuffType::None;
    (*m_BuffDatas)[Skill->BuffProperty] = OwnValue();
    m_Runes.Talent(6042, [this](const Rune& rune) {
        m_6042Skill = rune.Row;
        m_6042Value = RangedRunes::Value(rune) * 0.01f;
        m_Runes.Talent(6043, [this](const Rune& r) {
            (*m_BuffDatas)[r.Row->BuffProperty] = RangedRunes::Value(r);
            m_BuffType = BuffType::ImmuneLowMove;
        });
    });
    // The map holds one value per property, and this assignment replaces rather than adds: if the
    // rune names a property already set above, its value wins.
    m_Runes.Equipment(6085, [this](const Rune& rune) {
        (*m_BuffDatas)[rune.Row->BuffProperty] = RangedRunes::Value(rune);
    });
}

void SummonSkillHandle_6041::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    // Keeps falling below zero after the buff has ended; the readers look only at its sign.
    m_Duration -= deltaTime;
}

bool SummonSkillHandle_6041::SkillReady() {
    // Cooldown alone is not enough: the skill also waits until its last buff time has run out, so
    // casts do not overlap.
    if (!RangedActiveSkill::SkillReady() || m_Duration >= 0.0f) return false;
    return m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void SummonSkillHandle_6041::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // Kept in step with the duration given to the buff below, since OnHitEnemy judges by this
    // timer whether the buff is running.
    m_Duration = Skill->Duration;
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, m_BuffType, m_BuffDatas.get(), Skill->Duration,
                                                        Skill->BuffFloor, nullptr, {});
    if (buff != nullptr) buff->ShowBuffEffect(Skill->SkillEntity, true, {0.0f, 1.0f}, true);
}

void SummonSkillHandle_6041::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Only a hit the role dodged while the buff time runs.
    if (m_Duration < 0.0f || data == nullptr || hurt == nullptr || hurt != m_PlayerEntity) return;
    // A hit that still carries damage was not dodged.
    if (data->Damage > Platform::LargeNumber::Zero()) return;
    SoundExtension::PlaySound(DodgeSound);
    // The sound above plays on each dodge; marking enemies needs rune 6042 as well.
    if (m_6042Value <= 0.0f || m_6042Skill == nullptr) return;
    std::array<IDamage*, HitSlots> enemies{};
    const int count = RoleCareerBase::QueryDamages(RangedHit::AimOf(m_PlayerEntity), m_6042Skill->Range,
                                                   Constant::Layer::EnemyLayerMask, enemies);
    for (int i = 0; i < count; ++i) {
        BuffHandleBase* mark = RangedHit::BuffOn(enemies[static_cast<size_t>(i)], 6042, BuffType::None, nullptr,
                                                 m_6042Skill->Duration, m_6042Skill->BuffFloor);
        // A rune value of 15 is stored as 0.15, the share by which the mark raises damage.
        if (mark != nullptr) mark->SetDamageUpValue(m_6042Value, PropertyType::None);
    }
}

// ---- 6050: the knight ----

void SummonSkillHandle_6050::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieHook.On();
    m_SummonDeadHook.On();
    m_BuffDatas = std::make_unique<BuffValues>();
    m_6103Buff = std::make_unique<BuffValues>();
    m_Knights.Clear();
    m_HitEnemies.Clear();
    m_KnightSerial = 0;
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_Number = 0;
    // Read after the base InitSkill, since it needs the skill's row. A BaseRadio of 30 gives 0.3.
    m_Radio = Skill == nullptr ? 0.0f : Skill->BaseRadio * 0.01f;
}

void SummonSkillHandle_6050::RemoveKnightBuff() {
    // Through the role, which hands it to its controller unforced.
    if (m_PlayerEntity != nullptr && Skill != nullptr) m_PlayerEntity->RemoveBuff(Skill->Id);
}

void SummonSkillHandle_6050::Clear() {
    m_DieHook.Off();
    m_SummonDeadHook.Off();
    // Needs Skill and the role, so it comes before the base Clear.
    RemoveKnightBuff();
    RangedActiveSkill::Clear();
    // Every knight it keeps, not only the latest: none would be counted any more.
    for (SummonBase* knight : m_Knights.Shown()) SummonSpawn::Hide(knight);
    m_Knights.Clear();
    m_KnightSerial = 0;
    m_Number = 0;
    m_HitEnemies.Clear();
}

void SummonSkillHandle_6050::ResetValues() {
    m_DamageUp = 0.0f;
    m_6103Skill = nullptr;
    if (m_6103Buff) m_6103Buff->clear();
}

void SummonSkillHandle_6050::Refresh() {
    RequireViewId();
    const std::array<std::pair<int, int>, 3> branches = {{{6051, 6081}, {6052, 6082}, {6053, 6083}}};
    for (const auto& branch : branches) {
        const int equipment = branch.second;  // a plain copy: clang before 16 cannot capture a structured binding
        // Each talent assigns and its equipment then adds: 10 from 6051 and 5 from 6081 make 15.
        // The assignment first also keeps repeated calls of Refresh from piling up.
        m_Runes.Talent(branch.first, [this, equipment](const Rune& rune) {
            (*m_BuffDatas)[rune.Row->BuffProperty] = RangedRunes::Value(rune);
            m_Runes.Equipment(equipment, [this](const Rune& r) {
                (*m_BuffDatas)[r.Row->BuffProperty] += RangedRunes::Value(r);
            });
        });
    }
    m_Runes.Equipment(6071, [this](const Rune& rune) { m_DamageUp = RangedRunes::Value(rune) * 0.01f; });
    m_Runes.Equipment(6103, [this](const Rune& rune) {
        m_6103Skill = rune.Row;
        (*m_6103Buff)[rune.Row->BuffProperty] = RangedRunes::Value(rune);
    });
}

bool SummonSkillHandle_6050::SkillReady() {
    // m_Number includes knights still being shown. With a SkillNumber of 1, the next cast has to
    // wait until the knight has died.
    return RangedActiveSkill::SkillReady() && Skill != nullptr && m_Number < Skill->SkillNumber;
}

void SummonSkillHandle_6050::CastSkill() {
    if (Skill == nullptr) return;
    Start(CastRoutine(Life()), "SummonSkillHandle_6050.Cast");
}

Platform::Task<> SummonSkillHandle_6050::CastRoutine(RoutineLife life) {
    ActiveSkillHandleBase::CastSkill();
    ++m_Number;  // counted before the show: a second cast cannot pass the cap meanwhile
    if (!m_BuffDatas->empty() && m_PlayerEntity != nullptr)
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), -1.0f, 1, this, Skill->SkillIcon);
    const int skillId = SkillId();
    SpawnSpec spec;
    spec.SummonId = m_SkillViewId;
    spec.Duration = Skill->Duration;
    spec.EnableHurt = true;
    spec.Radio = m_Radio;
    spec.Damage = AttackAdd();
    spec.SkillId = skillId;
    spec.Position = SummonSpawn::PositionOf(m_PlayerEntity);
    SummonBase* shown = co_await SummonSpawn::ShowAsync(spec, m_PlayerEntity, skillId);
    if (!life.Alive()) {
        // m_Number is not lowered here: Clear has already set it to 0, and lowering it would let a
        // later cast pass the cap.
        SummonSpawn::Hide(shown);  // cleared meanwhile: nothing would count this knight
        co_return;
    }
    // Null for a failed show as well as for another class; Hide accepts both.
    auto* knight = SummonSpawn::As<KnightSummon>(shown, skillId);
    if (knight == nullptr) {
        SummonSpawn::Hide(shown);
        --m_Number;  // the place it held is free again
        // The buff was added before the show. It is taken back unless an earlier knight still
        // stands, for m_KnightSerial still names that one.
        if (Knight() == nullptr) RemoveKnightBuff();
        co_return;
    }
    m_Knights.Add(knight);
    // The latest knight takes over the buff, which from now on ends with its death.
    m_KnightSerial = knight->Id();
    knight->SetThreeDamageUp(m_DamageUp);
}

void SummonSkillHandle_6050::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    // Enemies no longer shown leave the list: it stops growing, and a pooled enemy is never "already hit".
    m_HitEnemies.Prune();
}

void SummonSkillHandle_6050::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (data == nullptr || data->SkillId == -1 || data->SkillId != m_AttackSkillBuffId || hurt == nullptr) return;
    // Remembers enemies the skill has hit, so that a later death counts whoever deals the last
    // blow.
    m_HitEnemies.Get(hurt, 1);
}

void SummonSkillHandle_6050::OnEnemyDie(EnemyEntity* enemy, int, int) {
    if (!IsEnable || Skill == nullptr || enemy == nullptr || m_6103Skill == nullptr) return;
    if (!WasHit(enemy)) return;
    // Dropped at once, so that one enemy's death grants the buff a single time.
    m_HitEnemies.Erase(enemy);
    if (m_PlayerEntity != nullptr)
        m_PlayerEntity->AddBuffState(6103, BuffType::None, m_6103Buff.get(), m_6103Skill->Duration,
                                     m_6103Skill->BuffFloor, nullptr, "Tex_Buff_Attack");
}

void SummonSkillHandle_6050::OnSummonDead(SummonBase* summon) {
    // Remove is false for creatures this skill does not keep, so their deaths leave the count
    // alone.
    if (!IsEnable || Skill == nullptr || summon == nullptr || !m_Knights.Remove(summon)) return;
    --m_Number;
    // The buff follows the latest knight.
    if (summon->Id() == m_KnightSerial) {
        m_KnightSerial = 0;
        RemoveKnightBuff();
    }
}

KnightSummon* SummonSkillHandle_6050::Knight() const {
    // Looked up by serial id rather than a stored pointer, so a knight no longer shown yields
    // null, as does a serial of 0.
    return dynamic_cast<KnightSummon*>(SummonSpawn::ShownById(m_KnightSerial));
}

}  // namespace GameLogic
