/*
 * Raises announced hits by changing their DamageData in place. Each handle gets its factor ready
 * in InitSkill, UpdateSkillEffect or SkillUpdate, or works it out at the hit, and OnHitEnemy
 * passes it to SkillHit::Scale once the handle's filter accepts the hit. The overrides run the
 * base method first and read Skill and m_SkillLevel after it. Two handles also follow the role's
 * energy: an event hook, on from InitSkill to Clear, stores the latest ratio for the next hit to
 * use.
 */
#include "src/skills/equip/EquipHitSkillHandles.h"

#include <algorithm>
#include <span>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/IRoleCareer.h"

namespace GameLogic {

namespace {

// 1 + v / 100 at the handle's level; 1 (no change) without a value.
float PercentFactor(std::optional<float> v) { return v ? 1.0f + *v * 0.01f : 1.0f; }

// One match is enough, as a hit can carry several types. The pointer is not tested here, so
// callers run their SkillHit filter first.
bool HasType(const DamageData* data, PropertyType type) {
    return std::find(data->DamageTypes.begin(), data->DamageTypes.end(), type) != data->DamageTypes.end();
}

// The role's value without battle buffs, as its screens show it; 0 without a role in play.
float ShownProperty(PropertyType type) {
    return PlayerData::PropertyManager == nullptr ? 0.0f : PlayerData::PropertyManager->GetProperty(type, true);
}

}  // namespace

// ---- 5082 ----

void EquipSkillHandle_5082::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // Kept as a plain fraction, not put through PercentFactor: v 0.5 at an energy ratio of 0.4
    // gives 1 + 0.5 x 0.4 = 1.2. Without a value it is 0, which holds Factor() at 1.
    m_DamageUp = SkillValue(m_SkillLevel).value_or(0.0f);
    m_EnergyHook.On();
}

void EquipSkillHandle_5082::Clear() {
    // Unhooked before the base clears, so that no energy event reaches a handle that is half torn
    // down.
    m_EnergyHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_5082::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (SkillHit::IsOwnDamage(m_Owner, data)) SkillHit::Scale(data, Factor());
}

// ---- 5092 ----

void EquipSkillHandle_5092::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_EnergyHook.On();
}

void EquipSkillHandle_5092::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (!IsEnable || Skill == nullptr) return;
    // Time gathers only while the handle is enabled. The drain needs strictly more than one second
    // and the timer restarts from 0, so frames of 0.3 s drain on the fourth one, at 1.2 s, and one
    // long frame drains once.
    m_Time += deltaTime;
    if (m_Time <= 1.0f) return;
    m_Time = 0.0f;
    // The drain runs whether or not the boost applies; the controller ignores it at no energy.
    if (m_Player != nullptr) m_Player->CostEnergy(static_cast<float>(Skill->SkillNumber));
}

void EquipSkillHandle_5092::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // BaseRadio is a percentage while the energy event brings a ratio, so 50 becomes 0.5 to make
    // the two comparable.
    m_MinRadio = Skill->BaseRadio * 0.01f;
    m_DamageAdd = PercentFactor(SkillValue(m_SkillLevel));
}

void EquipSkillHandle_5092::Clear() {
    m_EnergyHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_5092::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    // Hits without a skill id stay as they are, and so do hits at exactly the threshold ratio.
    if (!SkillHit::IsOwnDamage(m_Owner, data) || data->SkillId <= 0 || m_Radio <= m_MinRadio) return;
    SkillHit::Scale(data, m_DamageAdd);
}

// ---- 5101 ----

void EquipSkillHandle_5101::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    // The chance as a fraction: BaseRadio 25 becomes 0.25. Both figures are set here only, so a
    // property refresh does not change them.
    m_Radio = Skill->BaseRadio * 0.01f;
    m_DamageUp = PercentFactor(SkillValue(m_SkillLevel));
}

void EquipSkillHandle_5101::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (!SkillHit::IsOwnHit(m_Owner, data)) return;
    // Drawn anew for each own hit, so two hits of one cast can come out differently.
    if (Platform::Random::Value() < m_Radio) SkillHit::Scale(data, m_DamageUp);
}

// ---- 5102 ----

void EquipSkillHandle_5102::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    const float v = SkillValue(m_SkillLevel).value_or(0.0f);
    // Read at the refresh and not at the hit, so a later change of speed counts only from the next
    // UpdateSkillEffect.
    const float s = ShownProperty(PropertyType::MoveSpeed);
    // With b 100 and v 0.5, speed 80 gives 1 + 20 x 0.5 / 100 = 1.1 and speed 120 gives 1 + 0.1 x
    // 0.38 = 1.038. At exactly b the second branch gives 1.
    const float b = Skill->BaseRadio;
    // Slower than the reference speed helps fully; faster helps at a little over a third of the rate.
    m_DamageUp = s < b ? 1.0f + (b - s) * v / 100.0f : 1.0f + (s - b) * v / 100.0f * 0.38f;
}

void EquipSkillHandle_5102::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (SkillHit::IsOwnHit(m_Owner, data)) SkillHit::Scale(data, m_DamageUp);
}

// ---- 7000 ----

void EquipSkillHandle_7000::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    // Stays 0 without role or equipment data, which leaves the factor at 1.
    int loose = 0;
    if (PlayerData::RoleData != nullptr && PlayerData::RoleData->EquipData != nullptr) {
        for (const auto& [type, item] : PlayerData::RoleData->EquipData->EquipedData) {
            if (item != nullptr && !item->IsSuit()) ++loose;
        }
    }
    const std::optional<float> v = SkillValue(m_SkillLevel);
    // The items add up before the factor is formed: v 5 with three loose items gives 1 + 0.05 x 3
    // = 1.15, not 1.05 three times over.
    m_DamageAdd = 1.0f + (v ? *v * 0.01f : 0.0f) * static_cast<float>(loose);
}

void EquipSkillHandle_7000::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (SkillHit::IsOwnDamage(m_Owner, data)) SkillHit::Scale(data, m_DamageAdd);
}

// ---- generic hit raises ----

void EquipSkillHandle_ActiveSkillDamageUp::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    // Skill is tested first because the type check reads its row. The factor is worked out at the
    // hit, so this handle needs no refresh of its own.
    if (Skill == nullptr || !SkillHit::IsOwnDamage(m_Owner, data) || data->SkillId <= 0 ||
        !HasType(data, Skill->DamageType))
        return;
    SkillHit::Scale(data, PercentFactor(SkillValue(m_SkillLevel)));
}

void EquipSkillHandle_BuffElementDamageAdd::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (Skill == nullptr || hurt == nullptr || !SkillHit::IsOwnDamage(m_Owner, data)) return;
    // A local copy, because HasBuff takes a span and the single state is passed as an array of
    // one.
    const BuffType state = Skill->BuffState;
    if (!hurt->HasBuff(std::span<const BuffType>(&state, 1))) return;
    // A row with PropertyType::None accepts hits of every type.
    if (Skill->DamageType != PropertyType::None && !HasType(data, Skill->DamageType)) return;
    SkillHit::Scale(data, PercentFactor(SkillValue(m_SkillLevel)));
}

void EquipSkillHandle_SkillGroupDamageUp::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_DamageUp = PercentFactor(SkillValue(m_SkillLevel));
}

void EquipSkillHandle_SkillGroupDamageUp::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (Skill == nullptr || !SkillHit::IsOwnHit(m_Owner, data) || data->SkillId <= 0) return;
    // No look-up throws inside a hit announcement: a hit of an unknown skill stays as it is.
    const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(data->SkillId);
    // This row's SkillNumber is used as a group id here and compared with the group of the skill
    // that made the hit.
    if (row != nullptr && row->SkillGroup == Skill->SkillNumber) SkillHit::Scale(data, m_DamageUp);
}

// ---- OwnerDamageAdd ----

void SkillHandle_OwnerDamageAdd::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    m_OwnerDamageUp = PercentFactor(SkillValue(m_SkillLevel));
    m_HurtDamageUp = 1.0f + Skill->BaseRadio * 0.01f;
}

void SkillHandle_OwnerDamageAdd::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    // Tested on its own because both outcomes below scale the hit. With v 30 and BaseRadio 10, an
    // own hit is multiplied by 1.3 and another by 1.1.
    if (!SkillHit::HasDamage(data)) return;
    SkillHit::Scale(data, SkillHit::IsOwnHit(m_Owner, data) ? m_OwnerDamageUp : m_HurtDamageUp);
}

// ---- IntervalDamageAdd ----

void SkillHandle_IntervalDamageAdd::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (!IsEnable || Skill == nullptr) return;
    // Counted down before the tick, so a window opened in this frame keeps its full length.
    // Between windows it runs below 0, which InWindow() reads as closed.
    m_Duration -= deltaTime;
    if (m_Interval.Tick(deltaTime, m_Cd)) m_Duration = Skill->Duration;
}

void SkillHandle_IntervalDamageAdd::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    m_DamageAdd = PercentFactor(SkillValue(m_SkillLevel));
    m_Cd = Skill->Cd;
    // Has to follow the line that sets m_Cd from the row, which would otherwise overwrite the
    // rune's cycle.
    _3096Rune(CycleRuneId);
}

void SkillHandle_IntervalDamageAdd::_3096Rune(int skillId) {
    // Without the rune, or without a value for it, the row's Cd stands.
    if (std::optional<Rune> rune = CareerRunes::Find(skillId, RuneKind::Equipment)) {
        if (std::optional<float> cycle = CareerRunes::Value(*rune)) m_Cd = *cycle;
    }
}

void SkillHandle_IntervalDamageAdd::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (InWindow() && SkillHit::IsOwnDamage(m_Owner, data)) SkillHit::Scale(data, m_DamageAdd);
}

}  // namespace GameLogic
