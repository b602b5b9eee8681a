/*
 * Builds the pooled record a summon is shown with and fills its property table from the owner.
 * Create takes a record from the pool, announces the summon and stores its arguments, then Inherit
 * turns the owner's current properties into the summon's own, a snapshot that does not follow
 * later changes of the owner. Clear announces the end and returns the fields to their defaults for
 * the next use.
 */
#include "src/battle/summon/SummonData.h"

#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/skills/core/IRoleCareer.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

SummonData* SummonData::Create(int id, float duration, bool enableHurt, float radio, float damage, IDamage* owner,
                               int skillId) {
    const DRSummon& config = ConfigSystem::Instance().Tables().DRSummonTable().Get(id);
    auto* data = Platform::ReferencePool::Acquire<SummonData>();
    data->m_Config = &config;
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSummonChangeEventId, id, true);
    data->m_SkillId = skillId;
    data->m_Duration = duration;
    // Must be set before Inherit, which reads m_EnableHurt to decide whether a Health entry
    // exists.
    data->m_EnableHurt = enableHurt;
    data->Inherit(radio, damage, owner);
    return data;
}

// Example for Attack: owner 200, radio 0.5, damage 1.2 and an inherited AttackRate of 0.25 give
// 200 * 0.5 * 1.2 * 1.25 = 150.
void SummonData::Inherit(float radio, float damage, IDamage* owner) {
    const SummonCareer* career = nullptr;
    // The owner's inherit ratios when it fights with the summoner career; none otherwise.
    if (auto* holder = dynamic_cast<IRoleCareerOwner*>(owner)) career = dynamic_cast<SummonCareer*>(holder->RoleController());
    // Without the summoner career each ratio is 0: AttackSpeed, Dodge and the critical values
    // become 0, while the damage bonuses keep the owner's plain value.
    auto inh = [career](PropertyType type) { return career != nullptr ? career->GetInheritRadio(type) : 0.0f; };
    auto o = [owner](PropertyType type) { return owner != nullptr ? owner->GetPropertyState(type) : 0.0f; };
    auto set = [this](PropertyType type, float value) { m_Properties.insert_or_assign(type, value); };

    set(PropertyType::Attack, o(PropertyType::Attack) * radio * damage * (1.0f + inh(PropertyType::AttackRate)));
    set(PropertyType::AttackSpeed, o(PropertyType::AttackSpeed) * inh(PropertyType::AttackSpeed));
    set(PropertyType::Dodge, inh(PropertyType::Dodge) * 100.0f);
    if (m_EnableHurt) set(PropertyType::Health, o(PropertyType::Health) * (inh(PropertyType::HealthRate) + radio));
    set(PropertyType::Critical, o(PropertyType::Critical) * inh(PropertyType::Critical));
    set(PropertyType::CriticalDamage, o(PropertyType::CriticalDamage) * inh(PropertyType::CriticalDamage));
    set(PropertyType::DamageAdd, o(PropertyType::DamageAdd) * (1.0f + inh(PropertyType::DamageAdd)));
    set(PropertyType::EliteDamageAdd, o(PropertyType::EliteDamageAdd) * (1.0f + inh(PropertyType::EliteDamageAdd)));
    for (PropertyType type : {PropertyType::RemoteDamage, PropertyType::RangeDamage, PropertyType::MeleeDamage})
        set(type, o(type) * (1.0f + inh(PropertyType::AllDamageAdd)));
    for (PropertyType type : {PropertyType::PhysicalDamage, PropertyType::FireDamage, PropertyType::ToxinDamage})
        set(type, o(type) * (1.0f + inh(PropertyType::ElementDamage)));
    m_MoveSpeed = m_Config->MoveSpeed * (1.0f + inh(PropertyType::MoveSpeed));
}

void SummonData::Clear() {
    // A set m_Config marks a record that was announced, so the event goes out before the pointer
    // is dropped and a repeated Clear sends nothing.
    if (m_Config != nullptr)
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSummonChangeEventId, m_Config->Id, false);
    m_Config = nullptr;
    m_SkillId = 0;
    m_Duration = 0.0f;
    m_EnableHurt = false;
    m_MoveSpeed = 0.0f;
    m_Properties.clear();
    m_Position = {};
    m_Rotation = Platform::Quaternion::Identity();
}

}  // namespace GameLogic
