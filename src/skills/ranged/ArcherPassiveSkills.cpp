/*
 * Implements passives that react along three paths: health events, hits passed to OnHitEnemy, and
 * timers in SkillUpdate. Hit handlers first check whose hit it is, then change data->Damage in
 * place or give the role a buff or a heal; health handlers switch the effect of a buff held in
 * m_BuffDatas. InitSkill fills that map after the base call, since its values come from the loaded
 * row.
 */
#include "src/skills/ranged/ArcherPassiveSkills.h"

#include <string>

#include "platform/framework/EntityManager.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
// Tests for null first, so a handler that passes this check may use data afterwards.
bool HasDamage(const DamageData* data) { return data != nullptr && data->Damage > Platform::LargeNumber::Zero(); }
}  // namespace

// ---- 2024: attack speed while healthy ----

void ArcherSkillHandle_2024::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ListenHealth();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[PropertyType::AttackSpeed] = Value();
}

void ArcherSkillHandle_2024::OnRoleHealth(float ratio) {
    if (Skill == nullptr) return;
    // With BaseRadio 80, a ratio of 0.9 grants the buff and 0.7 removes it; the last argument caps
    // it at one floor, so repeated events do not stack it.
    if (ratio > Skill->BaseRadio * 0.01f) RoleBuff(BuffType::None, m_BuffDatas.get(), -1.0f, 1);
    else if (RoleCareerBase* career = Career()) career->RemoveBuffWithId(Skill->Id, false);
}

// ---- 2025: more damage on slowed or marked enemies ----

void ArcherSkillHandle_2025::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!HasDamage(data) || !OwnHit(data) || Skill == nullptr) return;
    if (RangedHit::HasAny(hurt, {BuffType::LowMoveSpeed, Skill->BuffState}))
        data->Damage *= Platform::LargeNumber(1.0f + Value() * 0.01f);
}

// ---- 2036: damage above the health threshold, reduction below ----

void ArcherSkillHandle_2036::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ListenHealth();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[PropertyType::DamageAdd] = 0.0f;
    (*m_BuffDatas)[PropertyType::DamageReduce] = 0.0f;
    m_HealthRadio = Value() * 0.01f;
    m_IsDamageAdd = false;
    RoleBuff(BuffType::None, m_BuffDatas.get(), -1.0f, 1);
}

void ArcherSkillHandle_2036::Clear() {
    // Takes the buff off before the base Clear, as the removal needs the career and Skill.
    if (RoleCareerBase* career = Career(); career != nullptr && Skill != nullptr)
        career->RemoveBuffWithId(Skill->Id, false);
    RangedPassiveSkill::Clear();
}

void ArcherSkillHandle_2036::OnRoleHealth(float ratio) {
    const bool above = ratio > m_HealthRadio;
    // Works only on a crossing of the threshold; further events on the same side change nothing.
    if (above == m_IsDamageAdd || Skill == nullptr || !m_BuffDatas) return;
    (*m_BuffDatas)[PropertyType::DamageAdd] = above ? Skill->BaseRadio : 0.0f;
    (*m_BuffDatas)[PropertyType::DamageReduce] = above ? 0.0f : Skill->BaseRadio;
    // The buff from InitSkill stays on and its map is edited in place, so the entity has to be
    // told to work out its properties again.
    if (m_PlayerEntity != nullptr) m_PlayerEntity->RefreshAllBuffProperty();
    m_IsDamageAdd = above;
}

// ---- 2038: a heal on a dodge ----

void ArcherSkillHandle_2038::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!DodgedHit(hurt, data) || m_IntervalTime > 0.0f || Skill == nullptr) return;
    m_IntervalTime = Skill->Duration;
    RoleCareerBase* career = Career();
    if (career == nullptr) return;
    // Heals a share of what is missing, not of the maximum: 600 of 1000 with a value of 10 gives
    // 40, and full health gives 0.
    const Platform::LargeNumber missing = Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth();
    career->DoHealthRecover(missing * (Value() * 0.01f), false, false);
}

// ---- 2039: more critical damage on hindered enemies ----

void ArcherSkillHandle_2039::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (data == nullptr || !data->IsCritical || !OwnHit(data)) return;
    if (RangedHit::HasAny(hurt, {BuffType::LowMoveSpeed, BuffType::Immobilize}))
        data->Damage *= Platform::LargeNumber(1.0f + Value() * 0.01f);
}

// ---- 2040: energy when it runs low ----

void ArcherSkillHandle_2040::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    // Starts full, so low energy can be answered on the first update instead of a second later.
    m_IntervalTime = 1.0f;
}

void ArcherSkillHandle_2040::SkillUpdate(float deltaTime) {
    m_IntervalTime += deltaTime;
    RoleCareerBase* career = Career();
    if (m_IntervalTime <= 1.0f || career == nullptr || Skill == nullptr) return;
    // Leaves the timer running while energy suffices, so help comes on the first frame it falls
    // below the value, yet at most once a second.
    if (career->LeftEnergy() >= Value()) return;
    m_IntervalTime = 0.0f;
    career->DoEnergyRecover(Skill->SkillNumber, false, false);
}

// ---- 2041: a heal on time ----

void ArcherSkillHandle_2041::Refresh() {
    // Stored before the throw, so SkillUpdate stays idle even if a caller catches the error and
    // goes on.
    m_Valid = Skill->Duration > 0.0f;
    if (!m_Valid)
        throw SkillDataError(Skill->Id, "DRSkill " + std::to_string(Skill->Id) +
                                            ": Duration is not above 0, so the heal would come every frame");
}

void ArcherSkillHandle_2041::SkillUpdate(float deltaTime) {
    if (!m_Valid || Skill == nullptr) return;
    m_IntervalTime += deltaTime;
    if (m_IntervalTime <= Skill->Duration) return;
    m_IntervalTime = 0.0f;
    if (RoleCareerBase* career = Career())
        career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * Value() * 0.01f), false, false);
}

// ---- 2050: speed per critical hit ----

void ArcherSkillHandle_2050::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[PropertyType::AttackSpeed] = Value();
    if (Skill != nullptr) (*m_BuffDatas)[PropertyType::MoveSpeed] = Skill->BaseRadio;
}

void ArcherSkillHandle_2050::OnHitEnemy(IDamage*, DamageData* data) {
    if (data == nullptr || !data->IsCritical || !OwnHit(data) || Skill == nullptr) return;
    RoleBuff(BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, Skill->SkillIcon);
}

// ---- 2051, 2052: the distance guards ----

void ArcherDistanceGuard::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    // Squared to match the squared distance that OnHitEnemy passes to Reduces: a Range of 5
    // becomes 25.
    m_Range = Skill == nullptr ? 0.0f : Skill->Range * Skill->Range;
}

void ArcherDistanceGuard::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!HasDamage(data) || !HitTaken(hurt)) return;
    auto* attacker = dynamic_cast<IDamage*>(Platform::EntityManager::Instance().GetEntity(data->OwnerID));
    // An attacker that can no longer be found, or is no IDamage, skips the distance test, and the
    // hit is still reduced.
    if (attacker != nullptr) {
        const float d2 = (RangedHit::AimOf(attacker) - RangedHit::AimOf(m_PlayerEntity)).SqrMagnitude();
        if (!Reduces(d2)) return;
    }
    data->Damage *= Platform::LargeNumber(1.0f - Value() * 0.01f);
}

}  // namespace GameLogic
