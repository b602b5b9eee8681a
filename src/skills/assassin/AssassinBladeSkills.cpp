/*
 * Turns a cast into coroutines that fire blades one at a time, and lets runes reshape the numbers
 * those coroutines read. Refresh first writes the plain values, then calls the root runes; a
 * rune's callback calls the runes that depend on it, so a child takes effect only under its
 * parent. The bullet row is looked up after the runes because some of them change the view id.
 * Rune effects on hits are callbacks that read the members when a hit lands. Every wait in a
 * coroutine is followed by a life check before any member is touched again.
 */
#include "src/skills/assassin/AssassinBladeSkills.h"

#include <span>

#include <algorithm>
#include "src/battle/EnemyEntity.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

// ---- 9015: the blade volley ----

void AssassinSkillHandle_9015::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieListener.On();
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_9018Datas.Clear();
}

// Nulling the two rows also stops late work: a pulse that begins afterwards leaves at its first
// check, and the 9021 hit callback returns without placing a buff.
void AssassinSkillHandle_9015::Clear() {
    m_DieListener.Off();
    RangedActiveSkill::Clear();
    m_9018Datas.Clear();
    m_BulletConfig = nullptr;
    m_9021Skill = nullptr;
}

// The stack table and the remaining frenzy time are left out on purpose of this list of values:
// neither is touched by a reset.
void AssassinSkillHandle_9015::ResetValues() {
    m_9021Skill = nullptr;
    m_9018DamageUp = 0.0f;
    m_Bounce = 0;
    m_9021Damage = 0.0f;
    m_9017DamageUp = 1.0f;
    m_9017Duration = 0.0f;
}

void AssassinSkillHandle_9015::Refresh() {
    RequireViewId();
    // Interval and shot count must be rewritten before the runes run, because 9016 multiplies the
    // interval in place and would otherwise shrink it further on each refresh.
    m_Interval = PulseInterval;
    m_HitNumber = Skill->SkillNumber;
    _9016Rune(9016);
    _9019Rune(9019);
    m_BulletConfig = ViewRow();
    SendSkillUpdateEffect();
}

// A new cast has to wait until the shower has run below 0, so two showers never overlap. The
// starting value of -1 lets the first cast through.
bool AssassinSkillHandle_9015::SkillReady() { return RangedActiveSkill::SkillReady() && m_Duration < 0.0f; }

void AssassinSkillHandle_9015::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_Duration = Skill->Duration;
    m_9018Datas.Prune();  // enemies hidden without a kill leave no stale entries
}

void AssassinSkillHandle_9015::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (!IsEnable) return;
    // Both timers run on below 0 without a floor; later checks look only at their sign. The pulse
    // timer further down moves only while the shower lasts.
    m_Duration -= deltaTime;
    m_9017LeftTime -= deltaTime;
    if (m_Duration <= 0.0f) return;
    m_LeftTime -= deltaTime;
    if (m_LeftTime >= 0.0f) return;
    // Set afresh rather than added to, so a long frame gives one pulse and the overshoot is
    // dropped.
    m_LeftTime = m_Interval;
    Start(Pulse(Life()), "AssassinSkillHandle_9015.Pulse");
}

Platform::Task<> AssassinSkillHandle_9015::Pulse(RoutineLife life) {
    // The row, the damage and the target list are fixed when the pulse starts, so a refresh during
    // a wait does not change them. The bounce and shot count are read from the members for each
    // blade.
    if (m_BulletConfig == nullptr || m_PlayerEntity == nullptr) co_return;
    const DRBullet& row = *m_BulletConfig;
    const Platform::Vector2 shoot = ShootPoint();
    // The buffer holds HitSlots entries, so a pulse sees at most 15 enemies however many are in
    // range.
    const int found = RoleCareerBase::QueryDamages(shoot, Skill->Range, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_Colliders));
    // The targets of this pulse, held apart from the buffer the next pulse fills.
    std::vector<DamageRef> targets;
    for (int i = 0; i < found; ++i)
        if (m_Colliders[static_cast<size_t>(i)] != nullptr) targets.push_back(DamageRef::Of(m_Colliders[i]));
    const Platform::LargeNumber amount = Amount();
    int shots = 0;
    for (const DamageRef& ref : targets) {
        // A target may vanish while earlier blades are awaited. It is skipped before the count
        // goes up, so it costs no shot: with a count of 3 and the second of five targets gone,
        // blades go to the first, third and fourth.
        IDamage* target = ref.Get();
        if (target == nullptr) continue;
        ++shots;
        ShotSpec spec;
        spec.Start = ShootPoint();
        spec.Dir = RangedHit::AimOf(target) - spec.Start;
        spec.Damage = amount;
        spec.Duration = 1.0f;
        spec.SkillId = m_AttackSkillBuffId;
        BulletData* record = Shot::Straight(row, m_PlayerEntity, spec);
        // The bounce must be on the record before it is fired.
        record->SetBounce(m_Bounce);
        co_await Shot::FireAndWait(row, record);
        if (!life.Alive()) co_return;
        // At or above the count the pulse is over: a count of 0 still fires one shot.
        if (shots >= m_HitNumber) co_return;
    }
}

void AssassinSkillHandle_9015::OnEnemyDie(EnemyEntity* enemy, int skillId, int /*killerId*/) {
    if (!IsEnable) return;
    // Only a kill by this skill starts the frenzy, and another one sets it back to full length
    // instead of adding time. The stack entry below is dropped whichever skill killed the enemy.
    if (skillId == m_AttackSkillBuffId) m_9017LeftTime = m_9017Duration;
    if (enemy != nullptr) m_9018Datas.Erase(enemy);
}

void AssassinSkillHandle_9015::_9016Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // A rune value of 25 turns 0.2 s into 0.15 s between pulses.
        m_Interval *= 1.0f - RangedRunes::Value(rune) * 0.01f;
        _9017Rune(9017);
    });
}

void AssassinSkillHandle_9015::_9017Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9017DamageUp = 1.0f + RangedRunes::Value(rune) * 0.01f;
        m_9017Duration = rune.Row->Duration;
        m_Runes.AddAction(rune, [this](IDamage*, DamageData* data) {
            if (m_9017LeftTime > 0.0f) data->Damage *= Platform::LargeNumber(m_9017DamageUp);
        });
        _9018Rune(9018);
    });
}

void AssassinSkillHandle_9015::_9018Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9018DamageUp = RangedRunes::Value(rune) * 0.01f;
        m_9018MaxFloor = rune.Row->BuffFloor;
        // The first hit only opens the entry and gets no bonus; later hits use the count before
        // raising it. With a value of 10 and a cap of 3, successive hits deal x1, x1.1, x1.2, x1.3
        // and then stay at x1.3.
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData* data) {
            int* stacks = m_9018Datas.Find(hurt);
            if (stacks == nullptr) {
                m_9018Datas.Get(hurt, 1);
                return;
            }
            data->Damage *= Platform::LargeNumber(1.0f + m_9018DamageUp * static_cast<float>(*stacks));
            *stacks = std::min(*stacks + 1, m_9018MaxFloor);
        });
        _9109Rune(9109);
    });
}

void AssassinSkillHandle_9015::_9109Rune(int skillId) {
    // Replaces the cap, so it has to run after 9018 has written its own. The hit callback reads
    // the member and therefore follows the new cap.
    m_Runes.Equipment(skillId,
                      [this](const Rune& rune) { m_9018MaxFloor = static_cast<int>(RangedRunes::Value(rune)); });
}

void AssassinSkillHandle_9015::_9019Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // Assigned here and raised by 9118, which is why 9118 is called last from this callback.
        m_Bounce = static_cast<int>(RangedRunes::Value(rune));
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        _9020Rune(9020);
        _9118Rune(9118);
    });
}

void AssassinSkillHandle_9015::_9020Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Takes the place of the skill's own shot count instead of adding to it.
        m_HitNumber = rune.Row->SkillNumber;
        _9021Rune(9021);
    });
}

void AssassinSkillHandle_9015::_9021Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9021Skill = rune.Row;
        m_9021Damage = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData*) {
            const DRSkill* row = m_9021Skill;
            if (row == nullptr) return;
            BuffHandleBase* buff =
                RangedHit::BuffOn(hurt, row->Id, row->BuffState, nullptr, row->Duration, row->BuffFloor, this);
            if (buff == nullptr) return;
            // The buff sits on the enemy and can outlast this handle's current life, so the
            // captured life is checked before any member is read. Damage grows with the floor: a
            // value of 50 at floor 3 passes 0.5 * 3 = 1.5 to Amount.
            buff->SetAction(1.0f, [life = Life(), this](IDamage* bearer, int floor) {
                if (!life.Alive()) return;
                RangedHit::Tick(m_PlayerEntity, bearer, Amount(m_9021Damage * static_cast<float>(floor)),
                                {PropertyType::ToxinDamage}, true);
            });
        });
    });
}

void AssassinSkillHandle_9015::_9118Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_Bounce += rune.Row->SkillNumber;
    });
}

// ---- 9026: the blade waves ----

void AssassinSkillHandle_9026::ResetValues() { m_9027Damage = 0.0f; }

// Wave and blade counts start from plain values each time because 9203 adds to the blade count.
// The angle comes after the runes for the same reason: 10 blades plus 2 from 9203 give 360 / 12 =
// 30 degrees.
void AssassinSkillHandle_9026::Refresh() {
    RequireViewId();
    m_Wave = 1;
    m_SwordNumber = Skill->SkillNumber;
    _9027Rune(9027);
    _9029Rune(9029);
    _9203Rune(9203);
    // No blades gives no angle rather than a division by zero; the cast then throws nothing.
    m_Angle = m_SwordNumber > 0 ? 360.0f / static_cast<float>(m_SwordNumber) : 0.0f;
    m_BulletConfig = ViewRow();
    SendSkillUpdateEffect();
}

void AssassinSkillHandle_9026::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    Start(Rings(Life()), "AssassinSkillHandle_9026.Cast");
}

Platform::Task<> AssassinSkillHandle_9026::Rings(RoutineLife life) {
    // The base cast comes before the checks, so a cast without a row or blades still counts as
    // made.
    ActiveSkillHandleBase::CastSkill();
    if (m_BulletConfig == nullptr || m_SwordNumber <= 0) co_return;
    const DRBullet& row = *m_BulletConfig;
    const Platform::LargeNumber amount = Amount();
    for (int i = 0; i < m_Wave; ++i) {
        for (int j = 0; j < m_SwordNumber; ++j) {
            ShotSpec spec;
            spec.Start = ShootPoint();
            // Angles start from straight up. With 8 blades the step is 45 degrees, so the third
            // blade of the second ring points at 45 * 2 + 30 = 120 degrees.
            spec.Dir = Volley::Rotate({0.0f, 1.0f}, m_Angle * static_cast<float>(j) + RingTurn * static_cast<float>(i));
            spec.Damage = amount;
            spec.Type = PropertyType::MeleeDamage;
            spec.Duration = BladeLife;
            spec.SkillId = m_AttackSkillBuffId;
            co_await Shot::FireAndWait(row, Shot::Area(row, m_PlayerEntity, spec));
            if (!life.Alive()) co_return;
        }
        co_await Platform::Delay(RingDelayMs);
        if (!life.Alive()) co_return;
    }
}

void AssassinSkillHandle_9026::_9027Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9027Skill = rune.Row;
        m_9027Damage = RangedRunes::Value(rune) * 0.01f;
        m_9027Floor = rune.Row->BuffFloor;
        // The floor limit comes from the member, not the row, so that 9116 can replace it after
        // this callback was registered.
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData*) {
            const DRSkill* row = m_9027Skill;
            if (row == nullptr) return;
            BuffHandleBase* buff =
                RangedHit::BuffOn(hurt, row->Id, row->BuffState, nullptr, row->Duration, m_9027Floor, this);
            if (buff == nullptr) return;
            buff->SetAction(1.0f, [life = Life(), this](IDamage* bearer, int floor) {
                if (!life.Alive()) return;
                RangedHit::Tick(m_PlayerEntity, bearer, Amount(m_9027Damage * static_cast<float>(floor)),
                                {PropertyType::PhysicalDamage}, true);
            });
        });
        _9028Rune(9028);
        _9116Rune(9116);
    });
}

void AssassinSkillHandle_9026::_9028Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(rune.Row->BaseRadio);
        m_Runes.AddAction(rune, [](IDamage* hurt, DamageData*) {
            static constexpr BuffType Ticking[] = {BuffType::Blood, BuffType::Poisoned};
            // Only an EnemyEntity has buffs to set off here; the cast gives null for other targets
            // and for a null one, and nothing happens.
            if (auto* enemy = dynamic_cast<EnemyEntity*>(hurt)) enemy->DoBuffAction(Ticking);
        });
    });
}

void AssassinSkillHandle_9026::_9116Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_9027Floor = static_cast<int>(RangedRunes::Value(rune)); });
}

void AssassinSkillHandle_9026::_9029Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(rune.Row->BaseRadio);
        m_Wave = static_cast<int>(RangedRunes::Value(rune));
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        _9030Rune(9030);
    });
}

void AssassinSkillHandle_9026::_9030Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // A value of 1 becomes 0.2. Against an enemy whose HealthRadio is 0.4 the missing part is
        // 0.6, so the hit is multiplied by 1 + 0.2 * 0.6 = 1.12.
        m_9030DamageUp = RangedRunes::Value(rune) * 0.01f * 20.0f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData* data) {
            if (hurt == nullptr) return;
            const float missing = 1.0f - static_cast<float>(hurt->HealthRadio().ToDouble());
            data->Damage *= Platform::LargeNumber(1.0f + m_9030DamageUp * missing);
        });
        _9110Rune(9110);
    });
}

void AssassinSkillHandle_9026::_9110Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Scales the member that 9030 has just written, so it must stay nested there; the hit
        // callback picks up the scaled value.
        m_9030DamageUp *= rune.Row->BaseRadio;
    });
}

void AssassinSkillHandle_9026::_9203Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_SwordNumber += rune.Row->SkillNumber;
        _9204Rune(9204);
    });
}

void AssassinSkillHandle_9026::_9204Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        // The cooldown property is compared when the runes are applied, not at each cast, and a
        // value equal to the limit earns nothing.
        if (RoleProperty(PropertyType::CD) > rune.Row->BaseRadio) UpdateAttackAdd(RangedRunes::Value(rune));
    });
}

}  // namespace GameLogic
