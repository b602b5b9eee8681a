/*
 * Raises the role's properties at each refresh, slows enemies near it and puts timed buffs on it.
 * Several refresh handles make a flat grant first and then read a property back through RoleState
 * to size a second grant, so swapping the two calls changes the result. The buffing handles own
 * their BuffValues table and lend a raw pointer to it with each AddBuffState call. One handle also
 * answers resolve events, pays for its buff in diamonds and holds the shared AllResolve flag from
 * InitSkill to Clear.
 */
#include "src/skills/equip/PetSkillHandles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "src/data/EquipSkillData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/ranged/RangedFrame.h"

namespace GameLogic {

namespace {

// The role's final value, the grants this handle made earlier in the refresh included.
float RoleState(IDamage* role, PropertyType type) { return role == nullptr ? 0.0f : role->GetPropertyState(type); }

}  // namespace

void PetSkillHandle_8001::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (Skill == nullptr || !v) return;
    SkillHit::AddRoleProperty(PropertyType::EnergyMaxAdd, static_cast<float>(Skill->SkillNumber));
    // Read after the grant above, so SkillNumber counts towards it. A reading of 95.6 leaves 45.6
    // over 50, cut to 45, and v 2 then adds 90 to DamageAdd.
    const float above = std::trunc(RoleState(m_PlayerEntity, PropertyType::EnergyMaxAdd) - 50.0f);
    SkillHit::AddRoleProperty(PropertyType::DamageAdd, above * *v);
}

// ---- 8002 ----

void PetSkillHandle_8002::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    // Built once and used for each enemy slowed. BaseRadio is stored negated, so a positive figure
    // in the row lowers the speed.
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[PropertyType::MoveSpeed] = -Skill->BaseRadio;
    const std::optional<float> v = SkillValue(m_SkillLevel);
    // Squared so that SkillUpdate can compare squared distances without a root: v 5 gives 25.
    // Without a value it is 0, and the strict comparison then slows nobody.
    m_Range = v ? *v * *v : 0.0f;
    m_Interval.Set(0.0f);
}

void PetSkillHandle_8002::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    // The pass repeats 0.1 s before the buff would run out, so an enemy that stays close is slowed
    // without a gap: a Duration of 1 repeats every 0.9 s.
    if (!m_Interval.Tick(deltaTime, Skill->Duration - 0.1f)) return;
    const Platform::Vector2 self = SkillHit::PositionOf(m_PlayerEntity->Trans());
    std::vector<IDamage*> enemies;
    ModeEnemies::All(enemies);
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
        IDamage* enemy = *it;
        if (enemy == nullptr) continue;
        const Platform::Vector2 p = SkillHit::PositionOf(enemy->Trans());
        const float dx = p.X - self.X;
        const float dy = p.Y - self.Y;
        // An enemy offset by 3 and 4 has 9 + 16 = 25, so with a range of 5 it stands on the edge
        // and is not slowed.
        if (dx * dx + dy * dy < m_Range)
            enemy->AddBuffState(Skill->Id, BuffType::LowMoveSpeed, m_BuffDatas.get(), Skill->Duration,
                                Skill->BuffFloor, this, "");
    }
}

// ---- 8004, 8008, 8009 ----

void PetSkillHandle_8004::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (Skill == nullptr || !v) return;
    SkillHit::AddRoleProperty(PropertyType::MoveSpeed, Skill->BaseRadio);
    // Here v is a ceiling, not a rate: with v 60, a move speed of 45 adds 45 and one of 80 adds
    // 60. The speed granted just above is part of the reading.
    SkillHit::AddRoleProperty(PropertyType::DamageAdd, std::min(*v, RoleState(m_PlayerEntity, PropertyType::MoveSpeed)));
}

void PetSkillHandle_8008::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (Skill == nullptr || !v) return;
    SkillHit::AddRoleProperty(PropertyType::CD, Skill->BaseRadio);
    // The CD reading includes the grant above: a total of 30 with v 0.5 adds 15 AttackSpeed.
    SkillHit::AddRoleProperty(PropertyType::AttackSpeed, RoleState(m_PlayerEntity, PropertyType::CD) * *v);
}

void PetSkillHandle_8009::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (Skill == nullptr || !v) return;
    // These amounts are fixed in code; the row supplies only v, and without it none of them are
    // granted.
    static constexpr std::pair<PropertyType, float> Grants[] = {
        {PropertyType::CD, 30.0f},           {PropertyType::EnergyRecover, 20.0f},
        {PropertyType::HealthRate, 30.0f},   {PropertyType::AttackRate, 50.0f},
        {PropertyType::ElementDamage, 5000.0f}, {PropertyType::EnergyMaxAdd, 100.0f},
        {PropertyType::AttackSpeed, 50.0f},  {PropertyType::MoveSpeed, 50.0f},
        {PropertyType::CriticalDamage, 8000.0f}, {PropertyType::EliteDamageAdd, 300.0f},
        {PropertyType::DamageAdd, 600.0f},   {PropertyType::Critical, 50.0f},
    };
    for (const auto& [type, add] : Grants) SkillHit::AddRoleProperty(type, add);
    // Must follow the loop, so that the table's 100 EnergyMaxAdd is part of the reading. DamageAdd
    // is raised twice: a reading of 150 with v 2 puts 300 on top of the table's 600.
    SkillHit::AddRoleProperty(PropertyType::DamageAdd, RoleState(m_PlayerEntity, PropertyType::EnergyMaxAdd) * *v);
}

// ---- 8006 ----

void PetSkillHandle_8006::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_ResolveHook.On();
    // Holds what the resolve buff gives. The BaseRadio grant in UpdateSkillEffect raises the same
    // property separately and does not depend on the buff.
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = SkillValue(m_SkillLevel).value_or(0.0f);
    EquipSkillData::AllResolve = true;
}

void PetSkillHandle_8006::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill != nullptr) SkillHit::AddRoleProperty(Skill->BuffProperty, Skill->BaseRadio);
}

void PetSkillHandle_8006::Clear() {
    m_ResolveHook.Off();
    PassiveSkillHandleBase::Clear();
    // A single flag and not a count, so this lowers it whoever raised it.
    EquipSkillData::AllResolve = false;
}

void PetSkillHandle_8006::OnResolveEquip() {
    // The copied pointer keeps the role data alive until the end of the call, even if PlayerData's
    // own pointer is replaced meanwhile.
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!IsEnable || Skill == nullptr || role == nullptr || m_PlayerEntity == nullptr) return;
    // With this setting on, a resolve brings neither the buff nor its cost.
    if (role->PetData != nullptr && role->PetData->OnlyResolveSkillState) return;
    // The count must be above the price: with SkillNumber 10, holding 10 does nothing, while 11
    // can pay and leaves 1.
    if (role->GetPropCount(PropType::Diamond) <= Skill->SkillNumber) return;
    // Added before the payment because the floor it reaches decides whether diamonds are taken:
    // with a limit of 5, floors 1 to 4 cost. A null result costs nothing.
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(),
                                                        Skill->Duration, Skill->BuffFloor, nullptr, "Tex_Buff_Attack");
    // The add that fills the buff, and every add at the limit, is free; diamonds go without a tip.
    if (buff != nullptr && buff->BuffFloor() < Skill->BuffFloor)
        role->UpdatePropCount(PropType::Diamond, -static_cast<int64_t>(Skill->SkillNumber), false, true);
}

// ---- 8010 ----

void PetSkillHandle_8010::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    m_BuffFloorData.clear();
    // The counts start again from 0 at each InitSkill, so earlier picks do not carry over.
    for (PropertyType type : m_Randoms) m_BuffFloorData[type] = 0;
    m_Value = SkillValue(m_SkillLevel).value_or(0.0f);
    m_LeftTime.Set(0.0f);
}

void PetSkillHandle_8010::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    // The timer is ticked last in the test, so it stands still while there is no row or role.
    if (Skill == nullptr || m_PlayerEntity == nullptr || !m_LeftTime.Tick(deltaTime, Skill->Cd)) return;
    // Emptied so that the buff carries this pick alone and not the property picked before it.
    m_BuffDatas->clear();
    const PropertyType pick = StaticUtility::GetArrayRandomValue(m_Randoms);
    // Each property keeps its own count: with m_Value 4, picking A, B, A gives 4, 4 and 8.
    const int n = ++m_BuffFloorData[pick];
    (*m_BuffDatas)[pick] = m_Value * static_cast<float>(n);
    // The picks share one buff id though their counts differ, so the floor is set to n outright;
    // after A, A, B it goes from 2 back to 1.
    if (BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(),
                                                            Skill->Duration, n, nullptr, Skill->SkillIcon))
        buff->UpdateFloor(n);
}

int PetSkillHandle_8010::Picks(PropertyType type) const {
    // Looked up with find so that asking about a property outside m_Randoms gives 0 and inserts no
    // entry.
    auto it = m_BuffFloorData.find(type);
    return it == m_BuffFloorData.end() ? 0 : it->second;
}

}  // namespace GameLogic
