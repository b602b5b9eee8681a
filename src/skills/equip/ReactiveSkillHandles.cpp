#include "src/skills/equip/ReactiveSkillHandles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "src/battle/Entity.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {

RoleCareerBase* CareerOf(IRoleCareer* player) { return dynamic_cast<RoleCareerBase*>(player); }

int EntityIdOf(IDamage* unit) {
    auto* entity = dynamic_cast<Platform::EntityLogic*>(unit);
    return entity == nullptr ? 0 : entity->Id();
}

}  // namespace

// ---- BaseAttack_WeakenEnemy ----

void BaseAttack_WeakenEnemy::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Value = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
}

void BaseAttack_WeakenEnemy::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    RoleCareerBase* career = CareerOf(m_Player);
    if (Skill == nullptr || hurt == nullptr || career == nullptr || !SkillHit::HasDamage(data) ||
        data->SkillId != career->BasicAttackSkillId)
        return;
    // The victim applies buff damage-ups after the announcement, so this hit already counts.
    if (BuffHandleBase* buff =
            hurt->AddBuffState(Skill->Id, BuffType::None, nullptr, Skill->Duration, Skill->BuffFloor, nullptr, ""))
        buff->SetDamageUpValue(m_Value, PropertyType::None);
}

// ---- IntervalRecoverEnergy ----

void IntervalRecoverEnergy::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || !m_LeftTime.Tick(deltaTime, Skill->Cd)) return;
    RoleCareerBase* career = CareerOf(m_Player);
    if (std::optional<float> v = SkillValue(m_SkillLevel); v && career != nullptr)
        career->DoEnergyRecover(static_cast<int>(*v), false, false);
}

// ---- OnLossHealthAddBuff ----

void EquipSkillHandle_OnLossHealthAddBuff::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_HealthHook.On();
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = 0.0f;
    if (m_PlayerEntity != nullptr)
        m_PlayerEntity->AddBuffState(Skill->Id, Skill->BuffState, m_BuffDatas.get(), Skill->Duration,
                                     Skill->BuffFloor, this, "");
    // A BaseRadio of 0 would make every lost point infinite: logged, and the buff stays at 0.
    const std::optional<float> divisor = CareerRunes::Divisor(*Skill, Skill->BaseRadio, "BaseRadio");
    m_PerRadio = divisor ? std::optional<float>(100.0f / *divisor) : std::nullopt;
}

void EquipSkillHandle_OnLossHealthAddBuff::Clear() {
    m_HealthHook.Off();
    PassiveSkillHandleBase::Clear();
}

float EquipSkillHandle_OnLossHealthAddBuff::Value() const {
    if (Skill == nullptr || m_BuffDatas == nullptr) return 0.0f;
    auto it = m_BuffDatas->find(Skill->BuffProperty);
    return it == m_BuffDatas->end() ? 0.0f : it->second;
}

void EquipSkillHandle_OnLossHealthAddBuff::OnRoleHealthChange(float radio) {
    if (!IsEnable || Skill == nullptr || !m_PerRadio || radio <= 0.0f) return;
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (!v) return;
    const float steps = std::trunc((1.0f - radio) * *m_PerRadio);
    const float value = steps * *v;
    if (value == Value()) return;
    (*m_BuffDatas)[Skill->BuffProperty] = value;
    if (RoleCareerBase* career = CareerOf(m_Player)) career->RefreshAllBuffProperty();
}

// ---- ElementWeakness ----

void SkillHandle_ElementWeakness::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_DamageAdd = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
    // The weakness carries no property value: its map only names an element, all at 0.
    m_BuffDatas = std::make_unique<BuffValues>();
    m_Elements.clear();
}

void SkillHandle_ElementWeakness::Clear() {
    PassiveSkillHandleBase::Clear();
    m_Elements.clear();
}

void SkillHandle_ElementWeakness::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    if (Skill == nullptr || hurt == nullptr || !SkillHit::IsOwnDamage(m_Owner, data)) return;
    BuffHandleBase* buff = nullptr;
    const bool marked = hurt->TryGetBuff(Skill->Id, buff) && buff != nullptr && buff->IsEnable;
    if (marked) SkillHit::Scale(data, 1.0f + m_DamageAdd * static_cast<float>(buff->BuffFloor()));
    if (data->DamageTypes.size() < 2) return;
    const PropertyType element = data->DamageTypes[1];
    std::vector<PropertyType>& seen = m_Elements[EntityIdOf(hurt)];
    if (marked) {
        if (std::find(seen.begin(), seen.end(), element) != seen.end()) return;
        seen.push_back(element);
        buff->AddBuff(Skill->BuffFloor);
        return;
    }
    seen.assign(1, element);
    (*m_BuffDatas)[element] = 0.0f;
    hurt->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, this, "");
}

}  // namespace GameLogic
