/*
 * Runs a whirl that goes on over many frames instead of a single cast. UpdateSkillEffect sets
 * interval, size, cost and damage type from the skill row and lets the runes change them.
 * CastSkill only starts the whirl; SkillUpdate then counts down and calls Strike, which finds the
 * enemies, sets the time to the next strike, pays energy and deals the damage. End stops it and
 * starts the cooldown, when energy runs short or the role is dead or gone. m_IsContinue is the
 * state that ties these steps together.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5009.h"

#include <algorithm>
#include <span>

#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* SwordShieldSkillHandle_5009::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void SwordShieldSkillHandle_5009::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Colliders.fill(nullptr);
    m_Enemies.clear();
    // Room for a full collider array, so that gathering enemies during a strike does not allocate.
    m_Enemies.reserve(HitSlots);
}

void SwordShieldSkillHandle_5009::Clear() {
    ActiveSkillHandleBase::Clear();
    m_BuffSkill = nullptr;
    m_IsContinue = false;
    m_ViewEntity.Hide();
    m_Enemies.clear();
}

void SwordShieldSkillHandle_5009::ClearEffect() {
    // Zero means "rune not active" for these fields, and Strike tests them that way. Interval,
    // size, cost and look are not reset here, as UpdateSkillEffect writes them from the skill row
    // before the runes run.
    ActiveSkillHandleBase::ClearEffect();
    m_BuffSkill = nullptr;
    m_DebuffDamageAdd = m_5014DamageAdd = m_5014MaxDamage = m_5201Damage = m_5069Frequency = 0.0f;
    m_BuffSkillLevel = m_5201Number = 0;
}

void SwordShieldSkillHandle_5009::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // Base values have to be written before the runes, because 5013 divides the interval it finds.
    // Without this line every update would shorten it further.
    m_DamageInterval = Skill->Duration;
    m_RangeMultiply = 1.0f;
    m_CostEnergy = static_cast<float>(Skill->NeedPower);
    m_DamageType = Skill->DamageType;
    m_AssetName = Skill->SkillEntity;
    _5010Rune(5010);
    _5011Rune(5011);
    _5012Rune(5012);
    _5013Rune(5013);
    _5014Rune(5014);
    _5015Rune(5015);
    // Brings a whirl already on screen up to date. It has to follow the runes that set size and
    // look; 5201 changes neither and may come later.
    if (VFXBuffEntity* view = m_ViewEntity.Get()) {
        view->CachedTransform().SetLocalScale({m_RangeMultiply, m_RangeMultiply, m_RangeMultiply});
        view->SwitchSprite(m_AssetName);
    }
    _5201Rune(5201);
    SendSkillUpdateEffect();
}

// The cooldown does not start until the whirl ends, so without the second test SkillUpdate would
// cast again each frame and reset the strike count.
bool SwordShieldSkillHandle_5009::SkillReady() { return ActiveSkillHandleBase::SkillReady() && !m_IsContinue; }

void SwordShieldSkillHandle_5009::CastSkill() {
    if (Skill == nullptr || m_Owner == nullptr) return;
    // No payment, cooldown or announcement here: the whirl pays and announces per strike and starts
    // its cooldown when it ends.
    m_IsContinue = true;
    m_5014Number = 0;
    // With zero here, the countdown in the same SkillUpdate takes it below zero, so the first
    // strike falls in the frame of the cast.
    m_DamageLeftTime = 0.0f;
    m_ViewEntity.Hide();
    Platform::Forget(ShowRoutine(LifeToken()), "SwordShieldSkillHandle_5009.Show");
}

Platform::Task<> SwordShieldSkillHandle_5009::ShowRoutine(std::weak_ptr<const void> life) {
    VFXBuffEntity* view = co_await m_ViewEntity.Show(m_Owner->Id(), m_AssetName, {0.0f, 0.0f}, life);
    // The skill may be gone or switched off by the time the visual is ready. life is tested before
    // IsEnable because IsEnable is a member and must not be read once the object has died.
    if (view == nullptr || life.expired() || !IsEnable) co_return;
    view->CachedTransform().SetLocalScale({m_RangeMultiply, m_RangeMultiply, m_RangeMultiply});
}

void SwordShieldSkillHandle_5009::End() {
    m_IsContinue = false;
    m_LeftCDTime = CD();
    m_ViewEntity.Hide();
}

void SwordShieldSkillHandle_5009::SkillUpdate(float deltaTime) {
    if (Skill == nullptr || !IsEnable) return;
    // This method counts the cooldown itself and does not call the base version.
    if (m_LeftCDTime > 0.0f) m_LeftCDTime -= deltaTime;
    if (SkillReady()) CastSkill();
    if (!m_IsContinue) return;
    m_DamageLeftTime -= deltaTime;
    RoleCareerBase* career = Career();
    if (career == nullptr || career->IsDead) {
        End();
        return;
    }
    if (m_DamageLeftTime < 0.0f) Strike();
    // Strike may have ended or disabled the skill through its event, hence the repeated tests. The
    // whirl stops when less than the full CostEnergy is left, though a strike takes only a part:
    // with cost 10 and interval 0.5 it pays 5 and ends below 10.
    if (IsEnable && m_IsContinue && career->LeftEnergy() < CostEnergy()) End();
}

void SwordShieldSkillHandle_5009::Strike() {
    RoleCareerBase* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr) return;
    // Set before the search, so a strike that finds nobody waits a full interval before the next
    // try. Such a strike also returns before sound, cost and event.
    m_DamageLeftTime = m_DamageInterval;
    m_Enemies.clear();
    const Platform::Vector2 centre = SkillHit::PositionOf(m_PlayerEntity->Trans());
    // The same factor scales the visual, which keeps the drawn and the struck area in step: at 1.2
    // the size 6.5 by 4.5 becomes 7.8 by 5.4.
    const int found = RoleCareerBase::QueryCapsule(centre, RangeSize * m_RangeMultiply, std::span<IDamage*>(m_Colliders));
    if (found <= 0) return;
    int a = 0;
    for (int i = 0; i < found; ++i) {
        IDamage* enemy = m_Colliders[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        m_Enemies.push_back(enemy);
        if (dynamic_cast<IBossEnemy*>(enemy) != nullptr) {
            // A boss counts as a crowd of its own and ends the list.
            a = m_5201Number;
            break;
        }
        ++a;
    }
    // More enemies bring the next strike sooner. With interval 0.6, frequency 0.1 and 5 enemies it
    // is 0.6 / 1.5 = 0.4 seconds.
    if (m_5069Frequency > 0.0f) m_DamageLeftTime = m_DamageInterval / (m_5069Frequency * static_cast<float>(a) + 1.0f);

    SoundExtension::PlaySound(1028);
    // The cost is per second of whirl.
    career->CostEnergy(CostEnergy() * m_DamageInterval);
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                        static_cast<ActiveSkillHandleBase*>(this));
    // A listener of the event may have disabled the skill; then no damage is dealt.
    if (!IsEnable) return;

    float amount = RoleProperty(PropertyType::Attack) * (1.0f + m_5201Damage * static_cast<float>(a)) * AttackAdd();
    if (m_5014DamageAdd > 0.0f) {
        // Counts strikes made before this one, up to the cap. With 0.05 per strike and a cap of
        // 0.2 the factors are 1.0, 1.05, 1.1, 1.15, 1.2 and then 1.2.
        amount *= 1.0f + std::min(m_5014MaxDamage, m_5014DamageAdd * static_cast<float>(m_5014Number));
        ++m_5014Number;
    }
    static constexpr BuffType Hindered[] = {BuffType::LowMoveSpeed, BuffType::Immobilize, BuffType::Fire};
    std::optional<float> mark;
    if (m_BuffSkillLevel > 0 && m_BuffSkill != nullptr) mark = CareerRunes::Value(*m_BuffSkill, m_BuffSkillLevel);
    for (size_t i = m_Enemies.size(); i-- > 0;) {
        IDamage* enemy = m_Enemies[i];
        // Tested again because the event or an earlier hit in this loop may have killed the enemy
        // since it was gathered.
        if (enemy == nullptr || enemy->IsDead()) continue;
        const float factor = m_DebuffDamageAdd > 0.0f && enemy->HasBuff(Hindered) ? m_DebuffDamageAdd : 1.0f;
        // The mark is put on before the damage is dealt. A value of 20 becomes 0.2.
        if (mark) {
            BuffHandleBase* buff = enemy->AddBuffState(m_BuffSkill->Id, BuffType::None, nullptr, m_BuffSkill->Duration,
                                                       m_5011BuffFloor, nullptr, std::string());
            if (buff != nullptr) buff->SetDamageUpValue(*mark * 0.01f, PropertyType::None);
        }
        SkillHit::Direct(m_PlayerEntity, enemy, Platform::LargeNumber(amount), PropertyType::RangeDamage, m_DamageType,
                         m_AttackSkillBuffId, factor);
    }
}

void SwordShieldSkillHandle_5009::_5010Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_DamageType = rune.Row->DamageType;
        m_RangeMultiply = rune.Row->BaseRadio;  // a size factor as stored
    });
}

void SwordShieldSkillHandle_5009::_5011Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        m_BuffSkill = rune.Row;
        m_BuffSkillLevel = rune.Level;
        m_5011BuffFloor = rune.Row->BuffFloor;
        // Comes after the row's own BuffFloor is stored, as 5069 replaces that limit.
        _5069Rune(5069);
    });
}

void SwordShieldSkillHandle_5009::_5069Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5011BuffFloor = static_cast<int>(*v);
        m_5069Frequency = rune.Row->BaseRadio * 0.01f;
    });
}

void SwordShieldSkillHandle_5009::_5012Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        // Replaces the cost from the skill row instead of adding to it.
        if (std::optional<float> v = CareerRunes::Value(rune)) m_CostEnergy = *v;
    });
}

void SwordShieldSkillHandle_5009::_5013Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        // A zero divisor is logged and leaves the interval as it was.
        if (std::optional<float> d = CareerRunes::Divisor(*rune.Row, rune.Row->BaseRadio, "BaseRadio"))
            m_DamageInterval /= *d;
        m_DamageType = rune.Row->DamageType;
        m_AssetName = rune.Row->SkillEntity;
    });
}

void SwordShieldSkillHandle_5009::_5014Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // BaseRadio is the gain per strike and the value is the cap, both in percent. 5078 runs
        // last because it replaces the cap.
        m_5014DamageAdd = rune.Row->BaseRadio * 0.01f;
        m_5014MaxDamage = *v * 0.01f;
        _5078Rune(5078);
    });
}

void SwordShieldSkillHandle_5009::_5078Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_5014MaxDamage = *v * 0.01f;
    });
}

void SwordShieldSkillHandle_5009::_5015Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        // Stored as a whole factor: 30 gives 1.3, which Strike uses for slowed, immobilized or
        // burning enemies.
        if (std::optional<float> v = CareerRunes::Value(rune)) m_DebuffDamageAdd = 1.0f + *v * 0.01f;
    });
}

void SwordShieldSkillHandle_5009::_5201Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // The first value whatever the equipment level.
        std::optional<float> v = CareerRunes::Value(*rune.Row, 1);
        if (!v) return;
        m_5201Damage = *v * 0.01f;
        m_5201Number = rune.Row->SkillNumber;
    });
}

}  // namespace GameLogic
