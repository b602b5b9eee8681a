/*
 * Holds passive skills that are never cast but react to hits, deaths, energy, health or time.
 * InitSkill turns row numbers into ready factors, and the handlers apply them, mostly by scaling
 * data->Damage in place, so several passives can act on one hit in turn. The hit handlers first
 * filter out hits that don't concern them. Buff passives own the value map they pass to the buff,
 * and some change it in place and ask the player to refresh. Listeners are switched on before the
 * base InitSkill and off before the base Clear.
 */
#include "src/skills/magic/MagicPassiveSkillHandles.h"

#include <cmath>
#include <span>

#include "platform/framework/EntityManager.h"
#include "src/battle/EnemyEntity.h"
#include "src/data/PlayerData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
// Handlers that test this first may read data freely afterwards, as null is ruled out along with
// hits of zero or less.
bool Landed(const DamageData* data) { return data != nullptr && data->Damage > Platform::LargeNumber::Zero(); }

// The squared plane distance between two points.
float Sqr(Platform::Vector2 a, Platform::Vector2 b) { return (a - b).SqrMagnitude(); }

// Where the role shoots from: its career's shoot point, else its aim point.
Platform::Vector2 ShootOf(const RoleCareerBase* career, IDamage* role) {
    return career != nullptr ? career->ShootPosition() : RangedHit::AimOf(role);
}
}  // namespace

// Applies a value to the role's base properties once for each manager and refresh count. Three
// calls at count 7 apply it once; at count 8, or with a new manager, it goes in again. A different
// value passed within the same count is ignored until the next rebuild.
void BaseLayerStack::Stack(PropertyType type, float value) {
    std::shared_ptr<RolePropertyManager> manager = PlayerData::PropertyManager;
    if (!manager) return;
    // Once per rebuild of the layer: a refresh without a rebuild finds the value already there.
    if (m_Manager.lock() == manager && m_RefreshCount == manager->RefreshCount) return;
    // Held weakly, so this record doesn't keep a replaced manager alive.
    m_Manager = manager;
    m_RefreshCount = manager->RefreshCount;
    StaticUtility::PropertyTool(manager->BaseRoleProperty, type, value);
}

// ---- 3020 ----

void MagicSkillHandle_3020::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!Landed(data) || hurt == nullptr || hurt == m_PlayerEntity || Skill == nullptr) return;
    RoleCareerBase* career = Career();
    SkillHandleBase* handle = nullptr;
    // The hit is traced back to the career's skill that dealt it. Only an active skill whose
    // SkillGroup equals this row's SkillNumber gets its cooldown cut, by m_Value for every landed
    // hit.
    if (career == nullptr || !career->TryGetSkillHandle(data->SkillId, handle)) return;
    auto* active = dynamic_cast<ActiveSkillHandleBase*>(handle);
    if (active == nullptr || active->Skill == nullptr || active->Skill->SkillGroup != Skill->SkillNumber) return;
    // A cooldown that is not running (below 0) stays as it is.
    active->ReduceLeftCDTime(m_Value);
}

// ---- 3030 ----

void MagicSkillHandle_3030::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieHook.On();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
}

void MagicSkillHandle_3030::Clear() {
    m_DieHook.Off();
    RangedPassiveSkill::Clear();
}

void MagicSkillHandle_3030::OnEnemyDie(EnemyEntity* /*enemy*/, int /*skillId*/, int /*killerId*/) {
    RoleCareerBase* career = Career();
    // Neither the skill nor the killer is checked, so any enemy death reported counts. An m_Value
    // of 3 restores 3% of maximum health and 3 energy.
    if (!IsEnable || career == nullptr || m_Value == 0) return;
    career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * static_cast<float>(m_Value) * 0.01f), false,
                            false);
    career->DoEnergyRecover(m_Value, false, false);
}

// ---- 3040 ----

void MagicSkillHandle_3040::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!Landed(data) || !HitTaken(hurt) || Skill == nullptr || m_Owner == nullptr || data->OwnerID == m_Owner->Id())
        return;
    // The attacker is looked up by id at the moment of the hit. If it has left the battle or isn't
    // an enemy, the casts give null and the damage stays as it was.
    auto* attacker = dynamic_cast<EnemyEntity*>(Platform::EntityManager::Instance().GetEntity(data->OwnerID));
    auto* unit = dynamic_cast<IDamage*>(attacker);
    const BuffType type = Skill->BuffState;
    if (unit == nullptr || !unit->HasBuff(std::span<const BuffType>(&type, 1))) return;
    data->Damage *= Platform::LargeNumber(m_Value);
}

// ---- 3074 ----

void MagicSkillHandle_3074::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    // Squared once here, because the distances are compared squared and need no root: a range of 5
    // is kept as 25.
    m_Range = Skill->Range * Skill->Range;
    m_DamageAdd = Value() * 0.01f;
}

void MagicSkillHandle_3074::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!Landed(data) || !HitTaken(hurt) || Skill == nullptr) return;
    const Platform::Vector2 from = ShootOf(Career(), m_PlayerEntity);
    ModeEnemies::All(m_Enemies);
    for (size_t i = m_Enemies.size(); i-- > 0;) {
        IDamage* enemy = m_Enemies[i];
        // An enemy exactly at the range is left out. The list is filled anew for each hit taken,
        // so it holds no enemies from earlier hits.
        if (enemy == nullptr || enemy->IsDead() || Sqr(RangedHit::AimOf(enemy), from) >= m_Range) continue;
        RangedHit::MarkOn(enemy, Skill->Id, Skill->Duration, Skill->BuffFloor, m_DamageAdd, PropertyType::None);
    }
}

// ---- 3075 ----

void MagicSkillHandle_3075::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_Range = Skill->Range * Skill->Range;
    // At 0 the first update with time passed goes below zero and checks at once instead of waiting
    // a full interval.
    m_Interval = 0.0f;
    m_LastCount = 0;
    m_BuffDatas = std::make_unique<BuffValues>();
    m_BuffDatas->insert_or_assign(Skill->BuffProperty, 0.0f);
}

// Counts living enemies in range up to SkillNumber, and a boss is worth the full number. With a
// limit of 5, seven enemies give 5, two give 2, and two with a boss give 5, in whatever order they
// are met.
int MagicSkillHandle_3075::Count() {
    const Platform::Vector2 from = ShootOf(Career(), m_PlayerEntity);
    int count = 0;
    ModeEnemies::All(m_Enemies);
    for (size_t i = m_Enemies.size(); i-- > 0;) {
        IDamage* enemy = m_Enemies[i];
        if (enemy == nullptr || enemy->IsDead() || Sqr(RangedHit::AimOf(enemy), from) >= m_Range) continue;
        if (ModeEnemies::IsBoss(enemy)) return Skill->SkillNumber;
        if (++count >= Skill->SkillNumber) return count;
    }
    return count;
}

void MagicSkillHandle_3075::SkillUpdate(float deltaTime) {
    if (!IsEnable || Skill == nullptr || m_PlayerEntity == nullptr) return;
    m_Interval -= deltaTime;
    if (m_Interval >= 0.0f) return;
    m_Interval = CheckInterval;
    const int count = Count();
    if (count == 0) {
        m_PlayerEntity->RemoveBuff(Skill->Id);
        // Forgetting the count lets the buff return: for 3, 0, 3 enemies the last 3 would
        // otherwise look unchanged and be skipped.
        m_LastCount = 0;
        return;
    }
    if (count == m_LastCount) return;
    // Reached only when the number changes. The map is updated before the buff is touched, so an
    // existing buff only needs a refresh and a new one starts with the right values. A value of 4
    // with 3 enemies gives 12.
    m_LastCount = count;
    (*m_BuffDatas)[Skill->BuffProperty] = Value() * static_cast<float>(count);
    BuffHandleBase* buff = nullptr;
    if (m_PlayerEntity->TryGetBuff(Skill->Id, buff) && buff != nullptr)
        m_PlayerEntity->RefreshAllBuffProperty();
    else
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), -1.0f, Skill->BuffFloor, this, "");
}

void MagicSkillHandle_3075::Clear() {
    // The buff was added with a duration of -1 and a pointer to this skill's map, so it is taken
    // off explicitly, before the base Clear runs.
    if (m_PlayerEntity != nullptr && Skill != nullptr) m_PlayerEntity->RemoveBuff(Skill->Id);
    RangedPassiveSkill::Clear();
}

// ---- 3076 and 3078 ----

void MagicSkillHandle_3076::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    // A value of 20 becomes the factor 0.8 for damage taken.
    m_Value = 1.0f - Value() * 0.01f;
}

void MagicSkillHandle_3076::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (Landed(data) && HitTaken(hurt)) data->Damage *= Platform::LargeNumber(m_Value);
}

void MagicSkillHandle_3078::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_Value = 1.0f + Value() * 0.01f;
}

void MagicSkillHandle_3078::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!Landed(data) || !OwnHit(data) || Skill == nullptr || hurt == nullptr) return;
    const bool boss = ModeEnemies::IsBoss(hurt);
    // Strong against bosses at a price elsewhere: a value of 30 and a BaseRadio of 10 give 1.3 on
    // a boss and 0.9 on others.
    data->Damage *= Platform::LargeNumber(boss ? m_Value : 1.0f - Skill->BaseRadio * 0.01f);
}

// ---- 3081 and 3086: into the base layer ----

void MagicSkillHandle_3081::Refresh() {
    // The bonus can't exceed the role's EnergyMaxAdd: a value of 50 with 30 there stacks 30. If
    // that property changes, the new limit counts from the next rebuild of the layer.
    const float v = std::min(Value(), Property(PropertyType::EnergyMaxAdd));
    m_Stack.Stack(Skill->BuffProperty, v);
}

void MagicSkillHandle_3086::Refresh() {
    // Reaching SkillNumber exactly is enough.
    if (Property(PropertyType::EnergyMaxAdd) >= static_cast<float>(Skill->SkillNumber))
        m_Stack.Stack(Skill->BuffProperty, Value());
}

// ---- 3083 ----

int MagicSkillHandle_3083::Steps(float healthRatio, float perRadio) {
    // Turns lost health into whole steps. A BaseRadio of 10 gives a perRadio of 10, so at 0.65
    // health the 3.5 steps count as 3.
    if (perRadio <= 0.0f || healthRatio <= 0.0f) return 0;
    // In float (1 - 0.6) x 10 is 3.9999998: a small allowance lets an exact multiple count.
    const double steps = (1.0 - static_cast<double>(healthRatio)) * static_cast<double>(perRadio);
    // Health above the maximum would give negative steps and is held at 0.
    return steps <= 0.0 ? 0 : static_cast<int>(std::floor(steps + 1e-4));
}

void MagicSkillHandle_3083::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ListenHealth();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    // BaseRadio 0 or less gives no steps instead of a division by zero.
    m_PerRadio = Skill->BaseRadio > 0.0f ? 100.0f / Skill->BaseRadio : 0.0f;
    m_BuffDatas = std::make_unique<BuffValues>();
    // Both entries start at 0 and exist before the buff is added; OnRoleHealth later changes them
    // in place. Until the map is there, health reports are ignored.
    m_BuffDatas->insert_or_assign(PropertyType::MoveSpeed, 0.0f);
    m_BuffDatas->insert_or_assign(PropertyType::DamageReduce, 0.0f);
    m_PlayerEntity->AddBuffState(Skill->Id, Skill->BuffState, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor,
                                 this, "");
}

void MagicSkillHandle_3083::OnRoleHealth(float ratio) {
    // At zero health the last bonus is kept, not recalculated.
    if (!m_BuffDatas || ratio <= 0.0f) return;
    const float value = static_cast<float>(Steps(ratio, m_PerRadio)) * Value();
    // Testing one property is enough, since both are always written with the same value. Health
    // changes within one step then cost no refresh.
    const bool changed = (*m_BuffDatas)[PropertyType::MoveSpeed] != value;
    (*m_BuffDatas)[PropertyType::MoveSpeed] = value;
    (*m_BuffDatas)[PropertyType::DamageReduce] = value;
    if (changed && m_PlayerEntity != nullptr) m_PlayerEntity->RefreshAllBuffProperty();
}

// ---- 3084 and 3085 ----

void MagicSkillHandle_3084::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    const float v = Value();
    m_BuffDatas = std::make_unique<BuffValues>();
    m_BuffDatas->insert_or_assign(PropertyType::MoveSpeed, v);
    m_BuffDatas->insert_or_assign(PropertyType::DamageAdd, v);
}

void MagicSkillHandle_3084::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!Landed(data) || !HitTaken(hurt) || Skill == nullptr) return;
    // Every landed hit on the role adds the buff again with the row's duration and floor limit.
    m_PlayerEntity->AddBuffState(Skill->Id, Skill->BuffState, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor,
                                 nullptr, Icon);
}

void MagicSkillHandle_3085::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_Interval = 0.0f;
    m_BuffDatas = std::make_unique<BuffValues>();
    m_BuffDatas->insert_or_assign(Skill->BuffProperty, Value());
}

void MagicSkillHandle_3085::SkillUpdate(float deltaTime) {
    if (!IsEnable || Skill == nullptr || m_PlayerEntity == nullptr) return;
    m_Interval -= deltaTime;
    if (m_Interval >= 0.0f) return;
    m_Interval = CheckInterval;
    const int found = RoleCareerBase::QueryDamages(ShootOf(Career(), m_PlayerEntity), Skill->Range,
                                                   Constant::Layer::EnemyLayerMask, std::span<IDamage*>(m_Colliders));
    // Only the presence of an enemy matters, not the number. The buff is added again at each check
    // while one is near, and removed at the first check that finds none, without waiting for its
    // duration.
    if (found > 0)
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor,
                                     nullptr, "");
    else if (RoleCareerBase* career = Career())
        career->RemoveBuffWithId(Skill->Id, false);
}

// ---- 3087, 3088 and 3098 ----

void MagicSkillHandle_3087::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_EnergyHook.On();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_LeftRadio = 0.0f;
    m_Radio = Skill->BaseRadio * 0.01f;
    m_DamageAdd = 1.0f + Value() * 0.01f;
}

void MagicSkillHandle_3087::Clear() {
    m_EnergyHook.Off();
    RangedPassiveSkill::Clear();
}

void MagicSkillHandle_3087::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!Landed(data) || data->SkillId <= 0 || hurt == nullptr || hurt == m_PlayerEntity) return;
    // The share must be strictly above the limit: with a BaseRadio of 50, exactly 0.5 gives no
    // bonus. InitSkill sets m_LeftRadio to 0, so there is no bonus until it has risen.
    if (m_LeftRadio > m_Radio) data->Damage *= Platform::LargeNumber(m_DamageAdd);
}

void MagicSkillHandle_3088::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_DamageUp = Value() * 0.01f;
}

void MagicSkillHandle_3088::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!Landed(data) || data->SkillId <= 0 || !OwnHit(data) || Skill == nullptr) return;
    // Marks the target with the row's DamageType, while 3074 passes None.
    RangedHit::MarkOn(hurt, Skill->Id, Skill->Duration, Skill->BuffFloor, m_DamageUp, Skill->DamageType);
}

void MagicSkillHandle_3098::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_EnergyHook.On();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_DamageUp = Value();
    m_CostRadio = 0.0f;
}

void MagicSkillHandle_3098::Clear() {
    m_EnergyHook.Off();
    RangedPassiveSkill::Clear();
}

void MagicSkillHandle_3098::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (!Landed(data) || !OwnHit(data)) return;
    // The bonus scales with m_CostRadio, which starts at 0 and then leaves the damage unchanged.
    // An m_DamageUp of 0.5 and an m_CostRadio of 0.4 give 1 + 0.2 = 1.2.
    data->Damage *= Platform::LargeNumber(1.0f + m_DamageUp * m_CostRadio);
}

// ---- 3101 ----

void MagicSkillHandle_3101::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_CostHook.On();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_DamageUp = Value() * 0.01f;
    m_Radio = Skill->BaseRadio * 0.01f;
    m_CostEnergy = 0.0f;
    m_Number = 0;
}

void MagicSkillHandle_3101::Clear() {
    m_CostHook.Off();
    RangedPassiveSkill::Clear();
    // The stacks last only as long as the skill; without this the next use would start with the
    // old bonus.
    m_Number = 0;
}

void MagicSkillHandle_3101::Refresh() {
    // The element the role resists best; a later one wins only when strictly higher, so ties stay physical.
    static constexpr std::pair<PropertyType, PropertyType> Order[] = {
        {PropertyType::PhysicalDamageReduce, PropertyType::PhysicalDamage},
        {PropertyType::IceDamageReduce, PropertyType::IceDamage},
        {PropertyType::LightningDamageReduce, PropertyType::LightningDamage},
        {PropertyType::ToxinDamageReduce, PropertyType::ToxinDamage},
        {PropertyType::FireDamageReduce, PropertyType::FireDamage},
        {PropertyType::DivineDamageReduce, PropertyType::DivineDamage},
    };
    std::shared_ptr<RolePropertyManager> manager = PlayerData::PropertyManager;
    // Without a manager every resistance reads as 0, nothing is strictly higher, and the type
    // stays physical.
    auto shown = [&](PropertyType type) { return manager ? manager->GetProperty(type, true) : 0.0f; };
    float best = shown(Order[0].first);
    m_DamageType = Order[0].second;
    for (const auto& [reduce, type] : Order) {
        const float v = shown(reduce);
        // Equal values keep the earlier entry of the table: with 20 physical, 30 ice and 30 fire
        // the result is ice.
        if (v > best) {
            best = v;
            m_DamageType = type;
        }
    }
}

// Collects energy spent; each time the sum passes the maximum energy it adds a damage stack and
// makes the role hit itself.
void MagicSkillHandle_3101::OnCostEnergy(float value) {
    RoleCareerBase* career = Career();
    if (!IsEnable || career == nullptr || m_PlayerEntity == nullptr) return;
    m_CostEnergy += value;
    // One payment adds at most one stack; the rest carries over.
    if (career->MaxEnergy <= 0 || m_CostEnergy <= static_cast<float>(career->MaxEnergy)) return;
    // Subtracted, not set to 0. With a maximum of 100, 80 stored and 50 paid make 130, which gives
    // one stack and leaves 30. Reaching exactly 100 isn't enough.
    m_CostEnergy -= static_cast<float>(career->MaxEnergy);
    // The stack is counted before the hit is made, so it stays even if no DamageData comes back.
    ++m_Number;
    // The price is a share of maximum health: 2000 health and a BaseRadio of 5 give 100, dealt in
    // the element chosen by Refresh.
    const Platform::LargeNumber amount(career->RoleMaxHealth * m_Radio);
    DamageData* hit = DamageData::Create(amount, -1, m_PlayerEntity, false, {}, false, -1, false);
    if (hit == nullptr) return;
    hit->GetDamageType(m_DamageType, m_PlayerEntity);
    m_PlayerEntity->DoDamage(hit);
}

void MagicSkillHandle_3101::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (data == nullptr || !OwnHit(data) || m_Number == 0) return;
    // The stacks add up before multiplying: 3 stacks at 0.05 give 1.15, not 1.05 three times over.
    data->Damage *= Platform::LargeNumber(1.0f + m_DamageUp * static_cast<float>(m_Number));
}

}  // namespace GameLogic
