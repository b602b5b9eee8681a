/*
 * Runs a timed aura: CastSkill sets the remaining time, SkillUpdate counts it down and calls Pulse
 * once a second, and Pulse damages and marks the enemies around the role. Health events, heard
 * from InitSkill until Clear, add up the losses taken during the aura, and OnHitEnemy turns that
 * total into extra damage. The visual loads asynchronously, so ShowAura, HideAura and CastSkill
 * share an entity id and a loading flag.
 */
#include "src/skills/melee/WarriorSkillHandle_1041.h"

#include <span>

#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* WarriorSkillHandle_1041::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void WarriorSkillHandle_1041::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Listener.Listen(true);
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void WarriorSkillHandle_1041::Clear() {
    m_Listener.Listen(false);
    HideAura();
    ActiveSkillHandleBase::Clear();
}

void WarriorSkillHandle_1041::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    m_1042DamageUp = 0.0f;
    // Left empty unless _1042Rune fills it again, which is how a rune no longer applied stops
    // counting in OnHitEnemy.
    m_1042Radio.reset();
    m_EnergyRecover = 0;
    if (m_BuffDatas) m_BuffDatas->clear();
}

void WarriorSkillHandle_1041::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    std::optional<float> v = SkillValue(m_SkillLevel);
    m_DamageUpValue = v ? *v * 0.01f : 0.0f;
    // The row's value goes in before the runes, because _1043Rune may replace it.
    m_BuffFloor = Skill->BuffFloor;
    _1042Rune(1042);
    _1089Rune(1089);
}

void WarriorSkillHandle_1041::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    // At 0 the first update already takes it below zero, so the first pulse comes right after the
    // cast instead of a second later.
    m_DamageTime = 0.0f;
    m_Duration = Skill->Duration;
    // Losses are measured from the last reported ratio, so health missing before the cast is not
    // counted.
    m_LastHealthRadio = m_CurHealthRadio;
    if (m_BuffDatas && !m_BuffDatas->empty())
        m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, 1, this,
                                     Skill->SkillIcon);
    ActiveSkillHandleBase::CastSkill();
    // A recast while the visual is shown keeps it.
    if (m_ViewEntity == 0 && !m_ViewLoading) Platform::Forget(ShowAura(LifeToken()), "WarriorSkillHandle_1041.Aura");
}

Platform::Task<> WarriorSkillHandle_1041::ShowAura(std::weak_ptr<const void> life) {
    if (m_Owner == nullptr) co_return;
    // Set before the wait, so that a recast during loading does not start a second visual.
    m_ViewLoading = true;
    VFXBuffEntity* view =
        co_await VFXBuffEntityData::Create(m_Owner->Id(), Skill->SkillEntity, false, Platform::Vector2{}, true);
    // The handle may be gone after the wait, so no member may be touched before this test.
    if (life.expired()) co_return;
    m_ViewLoading = false;
    if (view == nullptr) co_return;
    m_ViewEntity = view->Id();
    // The aura ended (or the handle was cleared) while the visual was loading.
    if (!IsEnable || m_Duration <= 0.0f) HideAura();
}

// The entity may already have gone by another way, hence the lookup. The id is zeroed in either
// case, or the next cast would take the visual for still shown.
void WarriorSkillHandle_1041::HideAura() {
    if (m_ViewEntity == 0) return;
    Platform::EntityManager& manager = Platform::EntityManager::Instance();
    if (manager.HasEntity(m_ViewEntity)) manager.HideEntity(m_ViewEntity);
    m_ViewEntity = 0;
}

void WarriorSkillHandle_1041::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    RoleCareerBase* career = Career();
    if (m_Duration <= 0.0f || career == nullptr) return;
    m_Duration -= deltaTime;
    if (career->IsDead) {
        // The loss gathered so far is kept for the next aura.
        m_Duration = -1.0f;
        HideAura();
        return;
    }
    if (m_Duration < 0.0f) {
        HideAura();
        // An aura that runs out drops its total, so the next one starts from zero.
        m_AllCostHealth = 0.0f;
        return;
    }
    m_DamageTime -= deltaTime;
    if (m_DamageTime < 0.0f) {
        // Adding instead of assigning keeps the overshoot: at -0.02 the next pulse is due in 0.98
        // s, so the rhythm does not drift.
        m_DamageTime += 1.0f;
        Pulse();
    }
}

void WarriorSkillHandle_1041::Pulse() {
    RoleCareerBase* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr || Skill == nullptr) return;
    ++m_Pulses;
    const Platform::Vector2 at = SkillHit::PositionOf(m_PlayerEntity->Trans());
    const int found = RoleCareerBase::QueryCapsule(at, m_Size, std::span<IDamage*>(m_Hits));
    // BaseRadio is a percentage: 2000 max health, a BaseRadio of 5 and an AttackAdd of 1 give 100
    // damage to each enemy.
    const Platform::LargeNumber amount(career->RoleMaxHealth * Skill->BaseRadio * 0.01f * AttackAdd());
    for (int i = 0; i < found; ++i) {
        IDamage* enemy = m_Hits[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        // Typed only by the skill's own type: the aura is no melee strike.
        DamageData* data = DamageData::Create(amount, m_PlayerEntity, enemy, false, {}, m_AttackSkillBuffId);
        if (data == nullptr) continue;
        data->GetDamageType(Skill->DamageType, m_PlayerEntity, enemy);
        enemy->DoDamage(data);
        // The strike itself may have killed the enemy, and then no mark is placed.
        if (enemy->IsDead()) continue;
        BuffHandleBase* mark =
            enemy->AddBuffState(Skill->Id, BuffType::None, nullptr, Skill->Duration, m_BuffFloor, nullptr, std::string());
        if (mark != nullptr) mark->SetDamageUpValue(m_DamageUpValue, PropertyType::None);
    }
    // Given once per pulse, however many enemies were struck, even none. The amount is 0 without
    // rune 1089.
    career->DoEnergyRecover(m_EnergyRecover, false, false);
}

void WarriorSkillHandle_1041::OnRoleHealthChange(float radio) {
    if (m_Duration > 0.0f) {
        // Only losses count: heals during the aura do not lower the total.
        if (radio < m_LastHealthRadio) m_AllCostHealth += m_LastHealthRadio - radio;
        // The baseline also follows heals, so a later loss counts from the healed value: 0.9, 0.7,
        // 0.8, 0.6 adds 0.2 twice, 0.4 in total, though the net loss is 0.3.
        m_LastHealthRadio = radio;
    }
    // Kept up to date between auras too, because CastSkill takes its baseline from here.
    m_CurHealthRadio = radio;
}

void WarriorSkillHandle_1041::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (m_Duration <= 0.0f || m_1042DamageUp <= 0.0f || !m_1042Radio || data == nullptr ||
        data->Damage <= Platform::LargeNumber::Zero() || !SkillHit::IsOwnHit(m_Owner, data))
        return;
    // Only whole steps count: a total of 0.25 with a step of 0.1 gives 2, and at 0.05 per step the
    // hit is multiplied by 1.1.
    const int steps = static_cast<int>(m_AllCostHealth / *m_1042Radio);
    if (steps != 0) data->Damage *= Platform::LargeNumber(1.0f + m_1042DamageUp * static_cast<float>(steps));
}

void WarriorSkillHandle_1041::_1042Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1042DamageUp = *v * 0.01f;
        // A step of 0 would divide by zero: logged with the row, and the gain then has no effect.
        if (std::optional<float> step = CareerRunes::Divisor(*rune.Row, rune.Row->BaseRadio, "BaseRadio"))
            m_1042Radio = *step * 0.01f;
        // Applied only from here, so the floor of 1043 has no effect unless 1042 is active with a
        // value.
        _1043Rune(1043);
    });
}

void WarriorSkillHandle_1041::_1043Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_BuffFloor = static_cast<int>(*v);
    });
}

// The rune's value becomes the energy per pulse, while its row's property goes into the map that
// CastSkill hands to the role as a buff. With the map empty, CastSkill adds no buff.
void WarriorSkillHandle_1041::_1089Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_EnergyRecover = static_cast<int>(*v);
        (*m_BuffDatas)[rune.Row->BuffProperty] = rune.Row->BaseRadio;
    });
}

}  // namespace GameLogic
