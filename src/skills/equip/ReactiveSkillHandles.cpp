/*
 * Passive skills that wait for something to happen in battle and answer with a buff, a heal,
 * energy, extra damage or a shot. InitSkill runs the base first, precomputes values from the row
 * and level, and switches on an event hook where one is used. Control then returns through
 * OnHitEnemy for hits dealt or taken, through hook handlers for casts, pickups, deaths and health
 * changes, and through SkillUpdate for timers and queues. Hook handlers act only while IsEnable is
 * set. Shots and blasts are queued as points by a handler and fired later by SkillUpdate. Clear
 * switches the hook off before the base clears.
 */
#include "src/skills/equip/ReactiveSkillHandles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "src/battle/Entity.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/battle/BulletData.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/equip/AmplifySkillHandles.h"
#include "src/skills/ranged/RangedFrame.h"

namespace GameLogic {

namespace {

// Gives null for a null player or one that is not a RoleCareerBase, so callers test the result
// before use.
RoleCareerBase* CareerOf(IRoleCareer* player) { return dynamic_cast<RoleCareerBase*>(player); }

// Units that are null or not an EntityLogic share the id 0.
int EntityIdOf(IDamage* unit) {
    auto* entity = dynamic_cast<Platform::EntityLogic*>(unit);
    return entity == nullptr ? 0 : entity->Id();
}

// A chance of percent %; percent <= 0 means always when always is set, else never.
bool Chance(float percent, bool always) {
    // The callers differ here: an empty rate means "on every event" for the slow and death buffs,
    // but "not at all" for heals, health balls and blasts.
    if (percent <= 0.0f) return always;
    return Platform::Random::Value() < percent * 0.01f;
}

}  // namespace

// The row belongs to the reacting skill and supplies the numbers to compare with; the cast is the
// skill just used. A missing handle, or one without its row, matches no rule.
bool CastMatches(CastRule rule, const DRSkill& row, const ActiveSkillHandleBase* cast) {
    if (cast == nullptr || cast->Skill == nullptr) return false;
    const DRSkill& skill = *cast->Skill;
    switch (rule) {
        case CastRule::FirstGroups:
            return skill.SkillGroup <= 2;
        case CastRule::GroupOfNumber:
            return skill.SkillGroup == row.SkillNumber;
        case CastRule::SkillOrGroup:
            // SkillNumber is tested first, so below 1 EffectSkillId is ignored. With SkillNumber
            // 3, an EffectSkillId of 0 accepts group 3, while an EffectSkillId of 4001 accepts
            // that one skill whatever its group.
            if (row.SkillNumber < 1) return skill.SkillGroup >= 1;
            if (row.EffectSkillId >= 1) return skill.Id == row.EffectSkillId;
            return skill.SkillGroup == row.SkillNumber;
    }
    return false;
}

// ---- BaseAttack_WeakenEnemy ----

void BaseAttack_WeakenEnemy::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // Percent to fraction, fixed at this level: 15 becomes 0.15. A level without a value gives 0,
    // and the debuff then raises nothing.
    m_Value = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
}

// Each damaging hit whose SkillId is the career's basic attack lays the debuff again with a fresh
// Duration argument; hits of other skills and hits without damage leave it alone.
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
    // Skill is tested before the countdown because its Cd is an argument of Tick.
    if (Skill == nullptr || !m_LeftTime.Tick(deltaTime, Skill->Cd)) return;
    RoleCareerBase* career = CareerOf(m_Player);
    // The value is read at each payout, so a level change counts from the next one. The fraction
    // is cut off: 4.8 gives 4 energy.
    if (std::optional<float> v = SkillValue(m_SkillLevel); v && career != nullptr)
        career->DoEnergyRecover(static_cast<int>(*v), false, false);
}

// ---- OnLossHealthAddBuff ----

void EquipSkillHandle_OnLossHealthAddBuff::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_HealthHook.On();
    // The map must exist before AddBuffState, which receives a bare pointer to it; this handle
    // keeps the ownership. The property starts at 0 and is changed later by OnRoleHealthChange.
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = 0.0f;
    if (m_PlayerEntity != nullptr)
        m_PlayerEntity->AddBuffState(Skill->Id, Skill->BuffState, m_BuffDatas.get(), Skill->Duration,
                                     Skill->BuffFloor, this, "");
    // A BaseRadio of 0 would make every lost point infinite: logged, and the buff stays at 0.
    const std::optional<float> divisor = CareerRunes::Divisor(*Skill, Skill->BaseRadio, "BaseRadio");
    // Steps per unit of health ratio: a BaseRadio of 10 gives 10, one step for every tenth of the
    // health. Without a value the health handler returns at once.
    m_PerRadio = divisor ? std::optional<float>(100.0f / *divisor) : std::nullopt;
}

void EquipSkillHandle_OnLossHealthAddBuff::Clear() {
    m_HealthHook.Off();
    PassiveSkillHandleBase::Clear();
}

// The amount currently written for the buff, 0 before InitSkill has made the map.
// OnRoleHealthChange compares against it to notice a change.
float EquipSkillHandle_OnLossHealthAddBuff::Value() const {
    if (Skill == nullptr || m_BuffDatas == nullptr) return 0.0f;
    auto it = m_BuffDatas->find(Skill->BuffProperty);
    return it == m_BuffDatas->end() ? 0.0f : it->second;
}

void EquipSkillHandle_OnLossHealthAddBuff::OnRoleHealthChange(float radio) {
    // A ratio of 0 or less is ignored, so the last value stays when the health runs out.
    if (!IsEnable || Skill == nullptr || !m_PerRadio || radio <= 0.0f) return;
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (!v) return;
    // Only whole steps count. With BaseRadio 10 and a ratio of 0.75, 0.25 x 10 = 2.5 is cut to 2
    // steps; at v = 3 the buff is worth 6. The value falls again when health comes back.
    const float steps = std::trunc((1.0f - radio) * *m_PerRadio);
    const float value = steps * *v;
    // Health events between two steps end here, which spares a refresh of every buff property for
    // an unchanged value.
    if (value == Value()) return;
    (*m_BuffDatas)[Skill->BuffProperty] = value;
    // Writing the map is not enough by itself: the refresh brings the new amount into the role's
    // properties without adding the buff a second time.
    if (RoleCareerBase* career = CareerOf(m_Player)) career->RefreshAllBuffProperty();
}

// ---- ElementWeakness ----

void SkillHandle_ElementWeakness::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_DamageAdd = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
    // The weakness carries no property value: its map only names an element, all at 0.
    m_BuffDatas = std::make_unique<BuffValues>();
    // Entity ids recorded by an earlier use must not count as elements already seen.
    m_Elements.clear();
}

void SkillHandle_ElementWeakness::Clear() {
    PassiveSkillHandleBase::Clear();
    m_Elements.clear();
}

// The hit is raised by the floors present before it, and only then may its element add one. The
// hit that adds a floor therefore does not profit from that floor itself.
void SkillHandle_ElementWeakness::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    if (Skill == nullptr || hurt == nullptr || !SkillHit::IsOwnDamage(m_Owner, data)) return;
    BuffHandleBase* buff = nullptr;
    const bool marked = hurt->TryGetBuff(Skill->Id, buff) && buff != nullptr && buff->IsEnable;
    // With m_DamageAdd 0.1 and 2 floors the damage is multiplied by 1.2. This stands before the
    // element test, so a hit without an element is raised as well.
    if (marked) SkillHit::Scale(data, 1.0f + m_DamageAdd * static_cast<float>(buff->BuffFloor()));
    // The element is the second entry of DamageTypes; a hit with fewer entries can neither start
    // the weakness nor add to it.
    if (data->DamageTypes.size() < 2) return;
    const PropertyType element = data->DamageTypes[1];
    std::vector<PropertyType>& seen = m_Elements[EntityIdOf(hurt)];
    if (marked) {
        // An element already recorded on this weakness adds no floor. Fire, ice, fire would bring
        // one extra floor, from the ice.
        if (std::find(seen.begin(), seen.end(), element) != seen.end()) return;
        seen.push_back(element);
        buff->AddBuff(Skill->BuffFloor);
        return;
    }
    // No enabled weakness is present, so the record of an expired one is replaced by this single
    // element; otherwise its old elements would be refused on the new weakness.
    seen.assign(1, element);
    (*m_BuffDatas)[element] = 0.0f;
    hurt->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, this, "");
}

// ---- 7017 ----

void EquipSkillHandle_7017::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // A value of 0 or less means that no return of the buff is pending.
    m_Time = -1.0f;
    if (Skill == nullptr) return;
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = Skill->BaseRadio;
    AddBuff();
}

// Used for the first grant and for each return. It reads Skill without a test, so callers check it
// beforehand.
void EquipSkillHandle_7017::AddBuff() {
    if (m_PlayerEntity != nullptr)
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), 0.0f, Skill->BuffFloor, this,
                                     Skill->SkillEntity);
}

void EquipSkillHandle_7017::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_Time <= 0.0f) return;
    m_Time -= deltaTime;
    // The buff comes back in the first frame in which the wait has run out; the timer is then
    // parked at -1 so that it is added once.
    if (m_Time > 0.0f) return;
    m_Time = -1.0f;
    AddBuff();
}

void EquipSkillHandle_7017::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    if (Skill == nullptr || data == nullptr || !SkillHit::IsHitTaken(m_PlayerEntity, hurt)) return;
    // The wait is set afresh by each hit taken, also while the buff is already gone. With v = 5,
    // hits at 0 s and 3 s bring it back at about 8 s, not 5 s.
    m_Time = SkillValue(m_SkillLevel).value_or(0.0f);
    m_PlayerEntity->RemoveBuff(Skill->Id);  // the controller's unforced removal: the properties leave now
}

// ---- 7018 ----

void EquipSkillHandle_7018::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // The rescue needs a time below 0, so it becomes ready with the first update that has a
    // positive deltaTime.
    m_Time = 0.0f;
    // The map is made only for rows with buff floors; without them the rescue heals and grants no
    // buff.
    if (Skill == nullptr || Skill->BuffFloor <= 0) return;
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = Skill->BaseRadio;
}

void EquipSkillHandle_7018::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    // Runs on below 0 without a stop; any negative value means ready.
    m_Time -= deltaTime;
}

void EquipSkillHandle_7018::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    RoleCareerBase* career = CareerOf(m_Player);
    // Lethal means that the damage is at least the current health, so a hit for exactly the
    // remaining health is cancelled too.
    if (Skill == nullptr || data == nullptr || career == nullptr || m_Time >= 0.0f ||
        !SkillHit::IsHitTaken(m_PlayerEntity, hurt) || !(career->RoleHealth() <= data->Damage))
        return;
    m_Time = SkillValue(m_SkillLevel).value_or(0.0f);
    // The damage is zeroed in the shared record before the heal, so the hit being resolved no
    // longer carries it.
    data->Damage = Platform::LargeNumber(0.0);
    // The heal is a share of the maximum, not of the damage prevented: 1000 maximum health and a
    // BaseRadio of 30 give 300.
    career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * Skill->BaseRadio * 0.01f), false, false);
    if (Skill->BuffFloor > 0 && m_BuffDatas != nullptr)
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor,
                                     nullptr, Skill->SkillIcon);
}

// ---- 7033 ----

void EquipSkillHandle_7033::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // A negative time means stopped; the drain waits for a health event above the threshold.
    m_IntervalTime = -1.0f;
    if (Skill != nullptr) m_HealthHook.On();
}

void EquipSkillHandle_7033::Clear() {
    m_HealthHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_7033::OnRoleHealthChange(float radio) {
    if (!IsEnable || Skill == nullptr) return;
    // The ratio runs from 0 to 1 and BaseRadio is in percent: 50 puts the limit at 0.5, and a
    // ratio of exactly 0.5 stops the drain.
    if (radio > Skill->BaseRadio * 0.01f) {
        // Only a stopped timer is started. The drain changes the health itself, and restarting a
        // running second at each health event would keep pushing the next loss away.
        if (m_IntervalTime < 0.0f) m_IntervalTime = 1.0f;
    } else {
        m_IntervalTime = -1.0f;
    }
}

void EquipSkillHandle_7033::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_IntervalTime <= 0.0f) return;
    m_IntervalTime -= deltaTime;
    if (m_IntervalTime > 0.0f) return;
    // Rearmed before the damage is dealt, so that a health event caused by it can still set the
    // timer to -1 and have the last word.
    m_IntervalTime = 1.0f;
    // A SkillNumber of 3 with 2000 maximum health costs 60 a second.
    if (RoleCareerBase* career = CareerOf(m_Player))
        career->DoDamage(Platform::LargeNumber(career->RoleMaxHealth * static_cast<float>(Skill->SkillNumber) / 100.0f),
                         true);
}

// ---- SkillCastAddSkillDamage ----

void EquipSkillHandle_SkillCastAddSkillDamage::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_SkillIds.clear();
    size_t start = 0;
    // SkillEntity holds ids separated by bars: "12|34" gives 12 and 34. The test is <=, so the
    // piece after a trailing bar is still examined and refused as empty, as is an entirely empty
    // text.
    while (start <= Skill->SkillEntity.size()) {
        // Without a further bar, find gives npos and the minimum turns it into the end of the
        // text; start then moves past the end and the loop stops.
        const size_t bar = std::min(Skill->SkillEntity.find('|', start), Skill->SkillEntity.size());
        const std::string piece = Skill->SkillEntity.substr(start, bar - start);
        size_t used = 0;
        int id = 0;
        try {
            id = std::stoi(piece, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole piece must be a number. For "12a" stoi reads 2 of 3 characters, so it is
        // refused instead of being taken as 12. The throw comes before the cast hook is switched
        // on.
        if (piece.empty() || used != piece.size())
            throw std::runtime_error("SkillEntity \"" + Skill->SkillEntity + "\" is not a list of skill ids");
        m_SkillIds.push_back(id);
        start = bar + 1;
    }
    m_MaxFloor = Skill->BuffFloor;
    m_CurFloor = 0;
    m_Duration = 0.0f;
    m_CastHook.On();
}

// The raw pointer is handed out only while the target's life token holds; after the target is gone
// callers get null and do nothing.
ActiveSkillHandleBase* EquipSkillHandle_SkillCastAddSkillDamage::Target() const {
    return m_EffectSkillLife.expired() ? nullptr : m_EffectSkillHandle;
}

void EquipSkillHandle_SkillCastAddSkillDamage::SetTargetDamage(float value) {
    if (ActiveSkillHandleBase* target = Target(); target != nullptr && Skill != nullptr)
        target->SetExtraDamageUp(Skill->Id, value);
}

// The target is looked up again at every refresh, in the order of the list. If no listed skill is
// held, or the first held one is not active, there is no target and casts build no floors.
void EquipSkillHandle_SkillCastAddSkillDamage::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    m_EffectSkillHandle = nullptr;
    m_EffectSkillLife.reset();
    RoleCareerBase* career = CareerOf(m_Player);
    if (career == nullptr) return;
    for (int id : m_SkillIds) {
        SkillHandleBase* handle = nullptr;
        if (!career->TryGetSkillHandle(id, handle)) continue;
        // Only the first held one decides, active or not.
        if (auto* active = dynamic_cast<ActiveSkillHandleBase*>(handle)) {
            m_EffectSkillHandle = active;
            // The token is kept beside the pointer so that a later removal of the target is
            // noticed before the pointer is used.
            m_EffectSkillLife = active->LifeToken();
        }
        break;
    }
}

void EquipSkillHandle_SkillCastAddSkillDamage::OnSkillCast(ActiveSkillHandleBase* handle) {
    if (!IsEnable || Skill == nullptr || Target() == nullptr || !CastMatches(CastRule::GroupOfNumber, *Skill, handle))
        return;
    m_Duration = Skill->Duration;
    // At full floors a cast still restarts the window, though it adds nothing.
    if (m_CurFloor < m_MaxFloor) ++m_CurFloor;
    // The total is set, not added: v = 5 with 3 floors at most gives 0.05, 0.10, 0.15, and a
    // fourth cast leaves 0.15.
    SetTargetDamage(SkillValue(m_SkillLevel).value_or(0.0f) * static_cast<float>(m_CurFloor) / 100.0f);
}

void EquipSkillHandle_SkillCastAddSkillDamage::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (m_Duration <= 0.0f) return;
    m_Duration -= deltaTime;
    if (m_Duration > 0.0f) return;
    // When the window ends every floor goes at once, and the next matching cast begins again at
    // one.
    SetTargetDamage(0.0f);
    m_CurFloor = 0;
}

void EquipSkillHandle_SkillCastAddSkillDamage::Clear() {
    // This needs Skill for the key of the bonus, so it comes before the base clears; the target
    // may live on and would otherwise keep the extra damage.
    SetTargetDamage(0.0f);
    m_CastHook.Off();
    PassiveSkillHandleBase::Clear();
}

// ---- PickupRecoverEnergy ----

void EquipSkillHandle_PickupRecoverEnergy::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // Energy is whole here, so 2.9 gives 2. The amount is fixed when the skill is initialised.
    m_Value = static_cast<int>(SkillValue(m_SkillLevel).value_or(0.0f));
    if (Skill != nullptr) m_PickupHook.On();
}

void EquipSkillHandle_PickupRecoverEnergy::Clear() {
    m_PickupHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_PickupRecoverEnergy::OnPickupHealthBall() {
    if (!IsEnable) return;
    if (RoleCareerBase* career = CareerOf(m_Player)) career->DoEnergyRecover(m_Value, false, false);
}

// ---- SkillCastShoot ----

void EquipSkillHandle_SkillCastShoot::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BulletDatas.clear();
    if (Skill == nullptr) return;
    m_DamageAdd = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
    // Kept squared so that OnSkillCast can compare squared distances without a root: a Range of 5
    // is stored as 25.
    m_AttackRange = Skill->Range * Skill->Range;
    m_BulletConfig = &Amplify::Bullet(Amplify::EntityBullet(*Skill), Skill->Id);
    m_CastHook.On();
}

void EquipSkillHandle_SkillCastShoot::OnSkillCast(ActiveSkillHandleBase* handle) {
    if (!IsEnable || Skill == nullptr || m_PlayerEntity == nullptr || !CastMatches(CastRule::FirstGroups, *Skill, handle))
        return;
    const Platform::Vector2 self = SkillHit::PositionOf(m_PlayerEntity->Trans());
    std::vector<IDamage*> enemies;
    ModeEnemies::All(enemies);
    // Walked from the back of the list, and the first enemy in range is taken. It is the last
    // listed one within reach, not necessarily the nearest.
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
        if (*it == nullptr) continue;
        const Platform::Vector2 p = SkillHit::PositionOf((*it)->Trans());
        const float dx = p.X - self.X;
        const float dy = p.Y - self.Y;
        if (dx * dx + dy * dy > m_AttackRange) continue;
        // Range is measured to the enemy's own position, but the shot aims at its crosshair. Only
        // the point is stored, so an enemy that dies or moves before the shot leaves no pointer
        // behind.
        m_BulletDatas.push_back(SkillHit::PositionOf((*it)->Crosshair()));
        return;  // one aim a cast
    }
}

void EquipSkillHandle_SkillCastShoot::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_BulletConfig == nullptr || m_BulletDatas.empty()) return;
    const Platform::Vector2 aim = m_BulletDatas.front();
    m_BulletDatas.pop_front();
    // The muzzle is read now, not at the cast, so the direction runs from where the role stands in
    // this frame to the point stored earlier.
    const Platform::Vector2 from = EquipShots::ShootPoint(m_Player, m_PlayerEntity);
    // The record carries Skill->Id as its skill, by which EquipSkillHandle_7023 recognises the
    // hits of these shots.
    BulletData* record = BulletData::Create(*m_BulletConfig, from, EquipShots::AttackTimes(m_PlayerEntity, m_DamageAdd),
                                            {aim.X - from.X, aim.Y - from.Y}, Constant::Layer::EnemyLayerMask,
                                            m_PlayerEntity, nullptr, Skill->DamageType, 2.0f, Skill->Id, false);
    Platform::Forget(EquipShots::Fire(*m_BulletConfig, record), "EquipSkillHandle_SkillCastShoot");
}

void EquipSkillHandle_SkillCastShoot::Clear() {
    m_CastHook.Off();
    PassiveSkillHandleBase::Clear();
    // Aims still waiting are dropped with the skill and are not fired.
    m_BulletDatas.clear();
}

// ---- SkillCastAddBuff, 7032 ----

void EquipSkillHandle_SkillCastAddBuff::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = SkillValue(m_SkillLevel).value_or(0.0f);
    m_CastHook.On();
}

void EquipSkillHandle_SkillCastAddBuff::Clear() {
    m_CastHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_SkillCastAddBuff::OnSkillCast(ActiveSkillHandleBase* handle) {
    if (!IsEnable || Skill == nullptr || m_PlayerEntity == nullptr || !CastMatches(CastRule::SkillOrGroup, *Skill, handle))
        return;
    m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor,
                                 nullptr, Skill->SkillEntity);
}

void EquipSkillHandle_7032::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // No property map is passed: the buff works through its ImmunePullRepel type alone.
    if (Skill != nullptr && m_PlayerEntity != nullptr)
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::ImmunePullRepel, nullptr, Skill->Duration, Skill->BuffFloor,
                                     this, "");
}

// ---- 7015 ----

void EquipSkillHandle_7015::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = SkillValue(m_SkillLevel).value_or(0.0f);
}

void EquipSkillHandle_7015::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    // Hits without a positive skill id do not slow, even when they are the role's own.
    if (Skill == nullptr || hurt == nullptr || !SkillHit::IsOwnHit(m_Owner, data) || data->SkillId <= 0) return;
    // An AddBuffRate of 0 slows on every such hit; 25 compares the random number with 0.25.
    if (!Chance(Skill->AddBuffRate, true)) return;
    hurt->AddBuffState(Skill->Id, BuffType::LowMoveSpeed, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor,
                       nullptr, "");
}

// ---- RecoverMaxHealth ----

void EquipSkillHandle_RecoverMaxHealth::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_IntervalTime = 0.0f;
    if (Skill == nullptr) return;
    // Percent to ratio, in the scale the health event uses: 30 becomes 0.3.
    m_HealthRadio = Skill->BaseRadio * 0.01f;
    m_HealthHook.On();
}

void EquipSkillHandle_RecoverMaxHealth::Clear() {
    m_HealthHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_RecoverMaxHealth::OnRoleHealthChange(float radio) {
    if (!IsEnable || Skill == nullptr) return;
    if (radio < m_HealthRadio) {
        // A countdown already running is left alone, so further losses below the threshold do not
        // postpone the next heal.
        if (m_IntervalTime < 0.0f) m_IntervalTime = Skill->Cd;
    } else {
        // Reaching the threshold stops the heal and forgets the time already waited; falling below
        // it again starts a full Cd.
        m_IntervalTime = -1.0f;
    }
}

void EquipSkillHandle_RecoverMaxHealth::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_IntervalTime <= 0.0f) return;
    m_IntervalTime -= deltaTime;
    if (m_IntervalTime > 0.0f) return;
    m_IntervalTime = Skill->Cd;
    RoleCareerBase* career = CareerOf(m_Player);
    // The share is taken of the maximum at the moment of the heal: v = 2 with 1500 maximum health
    // restores 30.
    if (std::optional<float> v = SkillValue(m_SkillLevel); v && career != nullptr)
        career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * *v * 0.01f), false, false);
}

// ---- OnKillEnemyRecoverHealth, OnEnemyDeadBuff ----

void EquipSkillHandle_OnKillEnemyRecoverHealth::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Value = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
    if (Skill != nullptr) m_EnemyHook.On();
}

void EquipSkillHandle_OnKillEnemyRecoverHealth::Clear() {
    m_EnemyHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_OnKillEnemyRecoverHealth::OnEnemyStateChange(EnemyEntity*, bool isDead) {
    // A BaseRadio of 0 means no heal at all, and reports with isDead false do not reach the roll.
    if (!IsEnable || Skill == nullptr || !isDead || !Chance(Skill->BaseRadio, false)) return;
    if (RoleCareerBase* career = CareerOf(m_Player))
        career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * m_Value), false, false);
}

void EquipSkillHandle_OnEnemyDeadBuff::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_Radio = Skill->AddBuffRate;
    // The property is entered as 0 here; UpdateSkillEffect writes the amount for the level and
    // rewrites it at each later refresh.
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = 0.0f;
    m_EnemyHook.On();
}

void EquipSkillHandle_OnEnemyDeadBuff::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill != nullptr && m_BuffDatas != nullptr)
        (*m_BuffDatas)[Skill->BuffProperty] = SkillValue(m_SkillLevel).value_or(0.0f);
}

void EquipSkillHandle_OnEnemyDeadBuff::Clear() {
    m_EnemyHook.Off();
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_OnEnemyDeadBuff::OnEnemyStateChange(EnemyEntity*, bool isDead) {
    // Unlike the kill heal above, a rate of 0 makes every death count.
    if (!IsEnable || Skill == nullptr || m_PlayerEntity == nullptr || !isDead || !Chance(m_Radio, true)) return;
    m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, this,
                                 Skill->SkillIcon);
}

// ---- 7012 ----

void EquipSkillHandle_7012::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Buff = nullptr;
    if (Skill != nullptr) m_PickupHook.On();
}

void EquipSkillHandle_7012::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    // Read at each refresh, so floors already held are worth the new level's amount from the next
    // hit on.
    m_DamageUp = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
}

void EquipSkillHandle_7012::Clear() {
    m_PickupHook.Off();
    m_Buff = nullptr;
    PassiveSkillHandleBase::Clear();
}

void EquipSkillHandle_7012::OnPickupHealthBall() {
    if (!IsEnable || Skill == nullptr || m_PlayerEntity == nullptr) return;
    // The buff gets no property map. It only counts floors and time, and OnHitEnemy turns the
    // floors into damage.
    m_Buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, nullptr, Skill->Duration, Skill->BuffFloor, this,
                                          "Tex_Buff_Attack");
}

void EquipSkillHandle_7012::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    if (Skill == nullptr || m_Buff == nullptr || m_PlayerEntity == nullptr || !SkillHit::IsOwnHit(m_Owner, data))
        return;
    // Buffs are pooled: the kept one counts only while the role holds it, enabled, under this id.
    BuffHandleBase* held = nullptr;
    if (!m_PlayerEntity->TryGetBuff(Skill->Id, held) || held != m_Buff || !held->IsEnable) {
        // Forgetting it lets later hits leave at the first test until another ball is picked up.
        m_Buff = nullptr;
        return;
    }
    // At v = 10 and 3 floors the hit is multiplied by 1.3.
    SkillHit::Scale(data, 1.0f + m_DamageUp * static_cast<float>(held->BuffFloor()));
}

// ---- 7023 ----

void EquipSkillHandle_7023::ClearEffect() {
    EquipSkillHandle_SkillCastShoot::ClearEffect();
    // Without the action OnHitEnemy lays no poison, until UpdateSkillEffect builds it again.
    m_HitDamageBuffAction = nullptr;
}

void EquipSkillHandle_7023::UpdateSkillEffect(int level) {
    EquipSkillHandle_SkillCastShoot::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // A Duration of 0 would make every tick infinite: logged, and the shots poison nothing.
    if (!CareerRunes::Divisor(*Skill, Skill->Duration, "Duration")) return;
    // The poison may outlive the handle for a frame: a tick then does nothing.
    m_HitDamageBuffAction = [this, life = LifeToken()](IDamage* target, int floors) {
        // The life token is tested first because IsEnable and Tick read members of a handle that
        // may be gone.
        if (!life.expired() && IsEnable) Tick(target, floors);
    };
}

// The value is read at each tick, so poison already running follows a change of level.
void EquipSkillHandle_7023::Tick(IDamage* target, int floors) const {
    const std::optional<float> v = SkillValue(m_SkillLevel);
    if (Skill == nullptr || !v || Skill->Duration == 0.0f) return;
    // v is the share of attack for the whole Duration, split over its seconds: v = 60 over 3
    // seconds gives 0.2 of the attack per tick and floor.
    SkillHit::Tick(m_PlayerEntity, target, *v * 0.01f / Skill->Duration, floors, PropertyType::ToxinDamage,
                   PropertyType::None);
}

void EquipSkillHandle_7023::OnHitEnemy(IDamage* hurt, DamageData* data) {
    EquipSkillHandle_SkillCastShoot::OnHitEnemy(hurt, data);
    // Only damage from this skill's own shots poisons; other hits of the role, and shots that did
    // no damage, pass by.
    if (Skill == nullptr || !m_HitDamageBuffAction || !SkillHit::HasDamage(data) || data->SkillId != Skill->Id) return;
    SkillHit::OverTime(hurt, *Skill, BuffType::None, this, m_HitDamageBuffAction);
}

// ---- 7011 ----

void EquipSkillHandle_7011::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    // A hit taken that carries no damage is what counts as dodged here.
    if (Skill == nullptr || data == nullptr || !SkillHit::IsHitTaken(m_PlayerEntity, hurt) || SkillHit::HasDamage(data))
        return;
    // The roll comes after the hit tests, and a BaseRadio of 0 drops nothing. The transform is
    // tested because the ball is placed at its position.
    if (!Chance(Skill->BaseRadio, false) || m_PlayerEntity->Trans() == nullptr) return;
    Platform::Forget(DropData::Create(DropType::HealthBall, 1, 0, EquipQuality::Common,
                                      m_PlayerEntity->Trans()->Position(), false),
                     "EquipSkillHandle_7011");
}

// ---- EnemyDieExplosion ----

void EquipSkillHandle_EnemyDieExplosion::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Explosions.clear();
    // Explode leaves the flag set when its handle is cleared while it waits, so a new start has to
    // release it or no blast would follow.
    m_IsWaiting = false;
    if (Skill == nullptr) return;
    m_BulletConfig = &Amplify::Bullet(Amplify::EntityBullet(*Skill), Skill->Id);
    m_Value = SkillValue(m_SkillLevel).value_or(0.0f) * 0.01f;
    m_EnemyHook.On();
}

void EquipSkillHandle_EnemyDieExplosion::Clear() {
    m_EnemyHook.Off();
    PassiveSkillHandleBase::Clear();
    m_Explosions.clear();
}

void EquipSkillHandle_EnemyDieExplosion::OnEnemyStateChange(EnemyEntity* enemy, bool isDead) {
    // The position is taken at the moment of death and queued as a point, since the enemy may no
    // longer exist when its blast goes off.
    if (isDead && enemy != nullptr) EnemyDied(SkillHit::PositionOf(enemy->Crosshair()));
}

void EquipSkillHandle_EnemyDieExplosion::EnemyDied(Platform::Vector2 at) {
    if (!IsEnable || Skill == nullptr || !Chance(Skill->BaseRadio, false)) return;
    m_Explosions.push_back(at);
}

void EquipSkillHandle_EnemyDieExplosion::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    // While one routine runs, deaths only lengthen the queue; the flag keeps a second routine from
    // emptying it at the same time.
    if (Skill == nullptr || m_BulletConfig == nullptr || m_IsWaiting || m_Explosions.empty()) return;
    Platform::Forget(Explode(RoutineLife(*this)), "EquipSkillHandle_EnemyDieExplosion");
}

// Sets off up to SkillNumber blasts in turn. With SkillNumber 3 and 5 points queued, this run
// takes 3 and a later update starts another for the remaining 2. Points added while it waits can
// still be taken by the same run.
Platform::Task<void> EquipSkillHandle_EnemyDieExplosion::Explode(RoutineLife life) {
    m_IsWaiting = true;
    for (int i = 0; i < Skill->SkillNumber && !m_Explosions.empty(); ++i) {
        const Platform::Vector2 at = m_Explosions.front();
        // Removed before the wait, so the point cannot be used twice and the queue may change
        // while the blast is shown.
        m_Explosions.pop_front();
        BulletData* record = BulletData::Create(*m_BulletConfig, at, Platform::LargeNumber(m_Value), {0.0f, 0.0f},
                                                Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr,
                                                Skill->DamageType, 2.0f, Skill->Id, true);
        co_await EquipShots::Fire(*m_BulletConfig, record);
        if (!life.Alive()) co_return;  // cleared meanwhile: Skill and the queue are gone
    }
    // Reached only while the handle still lives; from here SkillUpdate may start the next run.
    m_IsWaiting = false;
}

}  // namespace GameLogic
