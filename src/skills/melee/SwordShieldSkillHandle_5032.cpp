/*
 * Answers hits on the role while a timed stance is running. CastSkill starts the stance by setting
 * m_Duration, SkillUpdate counts it down, and OnHitEnemy strikes back at the attacker as long as
 * it is above 0. UpdateSkillEffect prepares the numbers these steps read: first the skill's own
 * row, then the runes, some of which refine another rune's result and so run inside it. The
 * counter m_5206HurtNumber links the hits of one stance and goes back to 0 when the stance runs
 * out or the role dies.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5032.h"

#include <algorithm>
#include <span>

#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

// Gives null when there is no player or when the player is not a RoleCareerBase, so callers test
// the result.
RoleCareerBase* SwordShieldSkillHandle_5032::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void SwordShieldSkillHandle_5032::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    m_5034BuffData.clear();
    // A value of 0 or below means that no stance is running; SkillUpdate and OnHitEnemy both test
    // for this.
    m_Duration = -1.0f;
    m_5206HurtNumber = 0;
}

void SwordShieldSkillHandle_5032::Clear() {
    ActiveSkillHandleBase::Clear();
    m_5034BuffData.clear();
    m_ViewEntity.Hide();
    m_Duration = -1.0f;
}

// Drops what the runes have set, so a rune that no longer applies leaves nothing behind. The null
// row pointers also switch off the self buff, the buff per counter and the shockwave. This body
// does not touch m_Duration or the counter.
void SwordShieldSkillHandle_5032::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
    m_5034BuffData.clear();
    m_5033Skill = m_5034Skill = m_5036Skill = nullptr;
    m_5034BuffFloor = 0;
    m_5206MaxDamageAdd = m_5036DamageAdd = m_5206DamageAdd = 0.0f;
}

void SwordShieldSkillHandle_5032::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    // The row's damage type and asset come first as defaults, because the runes below may replace
    // them. 5033 and 5035 write both fields, so 5035 wins when both apply.
    m_DamageType = Skill->DamageType;
    m_AssetName = Skill->SkillEntity;
    _5033Rune(5033);
    _5034Rune(5034);
    _5035Rune(5035);
    _5036Rune(5036);
    _5206Rune(5206);
    SendSkillUpdateEffect();
}

bool SwordShieldSkillHandle_5032::SkillReady() {
    return ActiveSkillHandleBase::SkillReady() && m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void SwordShieldSkillHandle_5032::CastSkill() {
    if (Skill == nullptr || m_Owner == nullptr || m_PlayerEntity == nullptr) return;
    // Paid and timed here; the stance announces each counter instead of the cast.
    SkillHit::PayQuietly(*this, m_Player);
    // The first shockwave comes only after a full interval of the new stance.
    m_5036Interval = 0.0f;
    // Casting again during a stance restarts its time instead of adding to it; the counter is not
    // reset here.
    m_Duration = Skill->Duration;
    if (m_5033Skill != nullptr)
        m_PlayerEntity->AddBuffState(m_5033Skill->Id, m_5033Skill->BuffState, m_BuffDatas.get(), Skill->Duration,
                                     m_5033Skill->BuffFloor, nullptr, m_5033Skill->SkillIcon);
    Platform::Forget(ShowRoutine(LifeToken()), "SwordShieldSkillHandle_5032.Show");
}

Platform::Task<> SwordShieldSkillHandle_5032::ShowRoutine(std::weak_ptr<const void> life) {
    co_await m_ViewEntity.Show(m_Owner->Id(), m_AssetName, {0.0f, -0.3f}, life);
}

// Adds a share of the role's maximum health to the scaled attack. With attack 100, AttackAdd 1.5,
// BaseRadio 5 and maximum health 2000 this is 150 + 100 = 250. Without a career the health part is
// 0. Skill must be set.
float SwordShieldSkillHandle_5032::BaseDamage() const {
    const RoleCareerBase* career = Career();
    const float maxHealth = career == nullptr ? 0.0f : career->RoleMaxHealth;
    return RoleProperty(PropertyType::Attack) * AttackAdd() + Skill->BaseRadio * 0.01f * maxHealth;
}

void SwordShieldSkillHandle_5032::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || !IsEnable || m_Duration <= 0.0f) return;
    RoleCareerBase* career = Career();
    // Death ends the stance at once, before any more time is counted or a shockwave is sent.
    if (career == nullptr || career->IsDead) {
        m_ViewEntity.Hide();
        m_Duration = -1.0f;
        m_5206HurtNumber = 0;
        return;
    }
    m_Duration -= deltaTime;
    if (m_5036DamageAdd > 0.0f && m_5036Skill != nullptr) {
        m_5036Interval += deltaTime;
        if (m_5036Interval > m_5036Skill->Cd) {
            // Subtracting the interval instead of zeroing the timer keeps the overshoot: with Cd
            // 1.0, a timer of 1.05 goes on from 0.05. One update sends at most one shockwave, and
            // a longer backlog is worked off in the following updates.
            m_5036Interval -= m_5036Skill->Cd;
            Shockwave();
            // Dealing damage may have side effects, so the skill's state is tested again before
            // going on.
            if (!IsEnable) return;
        }
    }
    // Checked after the shockwave, so the update that ends the stance can still send one. Later
    // updates return at the top, since m_Duration is no longer above 0.
    if (m_Duration <= 0.0f) {  // run out once a frame brings it to 0 or below
        m_5206HurtNumber = 0;
        m_ViewEntity.Hide();
    }
}

// Hits what the query finds around a point 1.5 above the role. The amount is worked out once, so
// each target gets the same: a m_5036DamageAdd of 0.5 and a BaseDamage of 250 give 125.
// SkillUpdate calls this only with m_5036Skill set.
void SwordShieldSkillHandle_5032::Shockwave() {
    const Platform::Vector2 role = SkillHit::PositionOf(m_PlayerEntity->Trans());
    const int found = RoleCareerBase::QueryCapsule({role.X + m_5036Offset.X, role.Y + m_5036Offset.Y}, m_5036Size,
                                                   std::span<IDamage*>(m_Colliders));
    const Platform::LargeNumber amount(m_5036DamageAdd * BaseDamage());
    for (int i = found - 1; i >= 0; --i)
        SkillHit::Direct(m_PlayerEntity, m_Colliders[static_cast<size_t>(i)], amount, PropertyType::RangeDamage,
                         m_DamageType, -1);
    SoundExtension::PlaySound(1032);
    Platform::Forget(SkillHit::ShowEffect(EffectEntityId::Common, m_5036Skill->SkillEntity, {role.X, role.Y, 0.0f}, {}),
                     "SwordShieldSkillHandle_5032.Shockwave");
}

void SwordShieldSkillHandle_5032::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Every hit taken during the stance is answered, whatever its damage (a dodged one too).
    if (m_Duration <= 0.0f || data == nullptr || hurt == nullptr || hurt != m_PlayerEntity || m_Owner == nullptr) return;
    // Damage the role deals to itself is not countered.
    if (data->OwnerID == m_Owner->Id()) return;
    // The hit carries only an id, so the attacker is looked up again and may be gone, dead or
    // hidden by now. A failed lookup ends as null in both casts and is neither counted nor
    // announced.
    auto* attacker = dynamic_cast<IDamage*>(Platform::EntityManager::Instance().GetEntity(data->OwnerID));
    auto* logic = dynamic_cast<Platform::EntityLogic*>(attacker);
    if (attacker == nullptr || attacker->IsDead() || logic == nullptr || !logic->IsShown()) return;
    // Raised before the strike, so the first counter of a stance already gets one step of growth.
    ++m_5206HurtNumber;
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                        static_cast<ActiveSkillHandleBase*>(this));
    // Listeners of the event run foreign code that may disable the skill, hence the second test.
    if (!IsEnable) return;
    // Growth is linear up to a cap. With a step of 0.1 and a cap of 0.5, the third counter deals
    // 1.3 times BaseDamage and the seventh 1.5 times. Without rune 5206 both numbers are 0 and the
    // factor stays 1.
    const float growth = std::min(m_5206MaxDamageAdd, m_5206DamageAdd * static_cast<float>(m_5206HurtNumber));
    SkillHit::Direct(m_PlayerEntity, attacker, Platform::LargeNumber((1.0f + growth) * BaseDamage()),
                     PropertyType::MeleeDamage, m_DamageType, m_AttackSkillBuffId);
    SoundExtension::PlaySoundRandomPitch(1031, 1.0f, 1.3f);
    if (m_5034Skill != nullptr && IsEnable && m_PlayerEntity != nullptr)
        m_PlayerEntity->AddBuffState(m_5034Skill->Id, BuffType::None, &m_5034BuffData, m_5034Skill->Duration,
                                     m_5034BuffFloor, nullptr, m_5034Skill->SkillIcon);
}

// Setting m_5033Skill is what makes CastSkill add the self buff. A rune without a value changes
// nothing.
void SwordShieldSkillHandle_5032::_5033Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_AssetName = rune.Row->SkillEntity;
        m_5033Skill = rune.Row;
        m_DamageType = rune.Row->DamageType;
        (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
    });
}

void SwordShieldSkillHandle_5032::_5034Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5034Skill = rune.Row;
        m_5034BuffFloor = rune.Row->BuffFloor;
        m_5034BuffData[rune.Row->BuffProperty] = *v;
        // Nested so that 5080 counts only together with 5034, and placed after the floor is set
        // because it replaces that floor.
        _5080Rune(5080);
    });
}

void SwordShieldSkillHandle_5032::_5080Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_5034BuffFloor = static_cast<int>(*v);
    });
}

void SwordShieldSkillHandle_5032::_5035Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_AssetName = rune.Row->SkillEntity;
        m_DamageType = rune.Row->DamageType;
    });
}

void SwordShieldSkillHandle_5032::_5036Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5036Skill = rune.Row;
        // The value is a percentage: 50 becomes 0.5. A result above 0 is also what lets
        // SkillUpdate run the shockwave timer.
        m_5036DamageAdd = *v * 0.01f;
        _5068Rune(5068);
    });
}

// Scales the shockwave share that 5036 has just set: 0.5 with a value of 20 becomes 0.6. Run
// earlier, it would multiply 0 and then be overwritten.
void SwordShieldSkillHandle_5032::_5068Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_5036DamageAdd *= 1.0f + *v * 0.01f;
    });
}

void SwordShieldSkillHandle_5032::_5206Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(*rune.Row, 1);  // the first value whatever the level
        if (!v) return;
        // The value is the step per counter and BaseRadio the cap, both percentages: 10 and 50
        // reach the cap at the fifth counter.
        m_5206DamageAdd = *v * 0.01f;
        m_5206MaxDamageAdd = rune.Row->BaseRadio * 0.01f;
    });
}

}  // namespace GameLogic
