/*
 * Turns skill rows into property adds, worked out anew at each refresh from the row, the value at
 * the handle's level or the role's current state. No handle undoes its adds in Clear, so they rely
 * on the table being rebuilt before the next refresh. Where an amount is read from the role's
 * state, the order in which handles run affects it. Two handles reach further: one keeps a cap in
 * the shared PropertyManager from InitSkill to Clear, and one answers an active skill's event by
 * raising that skill's attack ratio.
 */
#include "src/skills/equip/EquipPropertySkillHandles.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/skills/core/ActiveSkillHandleBase.h"

namespace GameLogic {

namespace {

// The role's final value, battle buffs and earlier adds of this refresh included.
float RoleState(IDamage* role, PropertyType type) { return role == nullptr ? 0.0f : role->GetPropertyState(type); }

}  // namespace

void EquipSkillHandle_PropertyAdd::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    // The amount comes from the row alone; the value at the handle's level is not read.
    if (Skill != nullptr) SkillHit::AddRoleProperty(Skill->BuffProperty, Skill->BaseRadio);
}

void EquipSkillHandle_CostEnergyAdd::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill != nullptr) SkillHit::AddRoleProperty(Skill->BuffProperty, Skill->BaseRadio);
}

// ---- 2089 ----

void EquipSkillHandle_2089::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill != nullptr && PlayerData::PropertyManager != nullptr)
        PlayerData::PropertyManager->MaxCriticalDamage = Skill->BaseRadio;
}

void EquipSkillHandle_2089::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // With v 2 and Critical 30 the add is 60. Without a value nothing is added, though the cap
    // from InitSkill still holds.
    if (std::optional<float> v = SkillValue(m_SkillLevel))
        SkillHit::AddRoleProperty(Skill->BuffProperty, *v * RoleState(m_PlayerEntity, PropertyType::Critical));
}

void EquipSkillHandle_2089::Clear() {
    // The cap is a single shared field, so this lifts it whatever its present value is.
    if (PlayerData::PropertyManager != nullptr)
        PlayerData::PropertyManager->MaxCriticalDamage = RolePropertyManager::NoCriticalDamageCap;
    PassiveSkillHandleBase::Clear();
}

// ---- 5095, 7007, 7028 ----

void EquipSkillHandle_5095::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || PlayerData::PropertyManager == nullptr) return;
    const std::optional<float> v = SkillValue(m_SkillLevel);
    // Battle buffs are left out of the comparison, so a passing attack speed buff does not switch
    // the bonus off. v is only the limit, and a speed equal to it earns nothing; the amount is
    // BaseRadio.
    if (v && PlayerData::PropertyManager->GetProperty(PropertyType::AttackSpeed, true) < *v)
        SkillHit::AddRoleProperty(PropertyType::DamageAdd, Skill->BaseRadio);
}

void EquipSkillHandle_7007::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || PlayerData::RoleData == nullptr) return;
    if (std::optional<float> v = SkillValue(m_SkillLevel))
        SkillHit::AddRoleProperty(Skill->BuffProperty,
                                  *v * static_cast<float>(PlayerData::RoleData->GetLeftSkillPoints()));
}

void EquipSkillHandle_7028::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (Skill == nullptr || !v) return;
    // Read once before either add, so both use the same figure: armour 200 with v 0.5 gives 100
    // Attack and takes 200 Armor. A handle that reads Armor later in the refresh sees it after the
    // removal.
    const float armor = RoleState(m_PlayerEntity, PropertyType::Armor);
    SkillHit::AddRoleProperty(PropertyType::Attack, armor * *v);
    SkillHit::AddRoleProperty(PropertyType::Armor, -armor);
}

// ---- PropertyAddDamage ----

void EquipSkillHandle_PropertyAddDamage::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Divisor = Skill == nullptr ? std::nullopt
                                 : CareerRunes::Divisor(*Skill, static_cast<float>(Skill->SkillNumber), "SkillNumber");
}

void EquipSkillHandle_PropertyAddDamage::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (Skill == nullptr || !m_Divisor || !v) return;
    // Parts of a step count too: a property of 250 with divisor 100 and v 3 adds 2.5 x 3 = 7.5,
    // which a BaseRadio of 5 would cut to 5.
    float add = RoleState(m_PlayerEntity, Skill->BuffProperty) / *m_Divisor * *v;
    // The test keeps a row with BaseRadio 0 uncapped; a bare min would reduce its add to 0.
    if (Skill->BaseRadio > 0.0f) add = std::min(add, Skill->BaseRadio);
    SkillHit::AddRoleProperty(PropertyType::DamageAdd, add);
}

// ---- BaseDamageAdd ----

void EquipSkillHandle_BaseDamageAdd::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_UpdateHook.On();
}

void EquipSkillHandle_BaseDamageAdd::Clear() {
    m_UpdateHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_BaseDamageAdd::OnSkillUpdateEffect(ActiveSkillHandleBase* skill) {
    if (!IsEnable || Skill == nullptr || skill == nullptr) return;
    // If EffectSkillId is 100, skill 100 is raised directly. Skill 200 is raised when row 100 has
    // SkillType 2 and itself names 200. A missing row raises nothing.
    const int target = skill->SkillId();
    bool raises = target == Skill->EffectSkillId;
    if (!raises) {
        const DRSkill* modifier = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(Skill->EffectSkillId);
        raises = modifier != nullptr && modifier->SkillType == 2 && modifier->EffectSkillId == target;
    }
    if (!raises) return;
    if (std::optional<float> v = SkillValue(m_SkillLevel)) skill->UpdateAttackAdd(*v);
}

}  // namespace GameLogic
