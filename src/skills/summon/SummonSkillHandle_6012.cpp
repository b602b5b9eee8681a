/*
 * Runs a timed phase that raises waves of dogs and, with talent 6016, one lasting demon per cast.
 * CastSkill sets m_Duration and clears the wave timer; SkillUpdate counts both down and calls
 * SpawnWave each time the timer drops below zero. m_Duration is thus the whole phase state, and
 * SkillReady refuses a cast until it is negative. The demon is remembered by serial id and looked
 * up at each use, and the death hook connects the two groups by healing it when a listed dog dies.
 */
#include "src/skills/summon/SummonSkillHandle_6012.h"

#include "src/battle/summon/SummonBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

void SummonSkillHandle_6012::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_SummonDeadHook.On();
    // The map must exist before talent 6021 is applied, because Refresh writes through this
    // pointer.
    m_BuffDatas = std::make_unique<BuffValues>();
    m_Dogs.Clear();
    m_DemonSerial = 0;
    m_Duration = -1.0f;
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

void SummonSkillHandle_6012::UpdateSkillEffect(int level) {
    RangedActiveSkill::UpdateSkillEffect(level);
    if (Skill != nullptr) SendSkillUpdateEffect();
}

// The demon is looked up and hidden before its serial is zeroed, since the serial is the only link
// to it.
void SummonSkillHandle_6012::Clear() {
    m_SummonDeadHook.Off();
    RangedActiveSkill::Clear();
    for (SummonBase* dog : m_Dogs.Shown()) SummonSpawn::Hide(dog);
    m_Dogs.Clear();
    if (DemonSummon* demon = Demon()) SummonSpawn::Hide(demon);
    m_DemonSerial = 0;
    m_Duration = -1.0f;
}

// The dog count returns to 1 because talent 6015 adds to it; without the reset, repeated refreshes
// would pile up. m_Duration is not touched, so a refresh does not end a running phase. The 6014
// values are read only by the action that the same talent registers after setting them.
void SummonSkillHandle_6012::ResetValues() {
    m_IntervalTime = 1.0f;
    m_SummonNumber = 1;
    m_SummonDuration = 3.0f;
    m_DemonId = 0;
    m_DemonAttack = 0.0f;
    m_DemonRadio = 0.0f;
    m_HealthRecover = 0.0f;
    m_DemonAttackFrequency = 0.0f;
}

void SummonSkillHandle_6012::Refresh() {
    RequireViewId();
    m_Runes.Talent(6013, [this](const Rune& rune) {
        m_IntervalTime = RangedRunes::Value(rune);
        m_Runes.Talent(6014, [this](const Rune& r) {
            // A BaseRadio of 30 and a value of 50 give hits on targets strictly below 0.3 health
            // 1.5 times the damage.
            m_6014HealthRadio = r.Row->BaseRadio * 0.01f;
            m_6014DamageUp = 1.0f + RangedRunes::Value(r) * 0.01f;
            m_Runes.AddAction(r, [this](IDamage* hurt, DamageData* data) {
                if (hurt != nullptr && hurt->HealthRadio().ToFloat() < m_6014HealthRadio)
                    data->Damage *= Platform::LargeNumber(m_6014DamageUp);
            });
            m_Runes.Talent(6015, [this](const Rune& r2) {
                UpdateAttackAdd(r2.Row->BaseRadio);
                m_SummonNumber += static_cast<int>(RangedRunes::Value(r2));
            });
        });
        // After 6013 and its children: its Cd is the interval from then on.
        m_Runes.Equipment(6059, [this](const Rune& r) {
            UpdateAttackAdd(RangedRunes::Value(r));
            m_SummonDuration = r.Row->Duration;
            m_IntervalTime = r.Row->Cd;
        });
    });
    m_Runes.Talent(6016, [this](const Rune& rune) {
        m_DemonId = RangedRunes::EntityId(*rune.Row);
        m_DemonRadio = rune.Row->BaseRadio * 0.01f;
        m_DemonAttack = RangedRunes::Value(rune) * 0.01f;
        m_Runes.Talent(6017, [this](const Rune& r) {
            m_HealthRecover = RangedRunes::Value(r) * 0.01f;
            m_SummonNumber = r.Row->SkillNumber;  // replaces the count 6015 raised
            m_Runes.Talent(6018, [this](const Rune& r2) {
                const float value = RangedRunes::Value(r2);
                UpdateAttackAdd(value);
                // The demon gains twice, since ReplaceDemon multiplies m_DemonAttack by AttackAdd
                // and both rise here. The factors compound: 0.5 with a value of 20 becomes 0.6.
                m_DemonAttack *= 1.0f + value * 0.01f;
            });
        });
        m_Runes.Equipment(6070, [this](const Rune& r) {
            const float value = RangedRunes::Value(r);
            UpdateAttackAdd(value);
            m_DemonAttack *= 1.0f + value * 0.01f;
            m_DemonAttackFrequency = r.Row->BaseRadio * 0.01f;
        });
    });
    m_Runes.Talent(6021, [this](const Rune& rune) { (*m_BuffDatas)[rune.Row->BuffProperty] = RangedRunes::Value(rune); });
    // Has to follow talent 6016, which assigns m_DemonAttack and would overwrite the factor.
    // Without that talent the demon's share is 0 and stays 0, and only the attack bonus counts.
    m_Runes.Equipment(6208, [this](const Rune& rune) {
        m_DemonAttack *= 1.0f + RangedRunes::Value(rune) * 0.01f;
        UpdateAttackAdd(rune.Row->BaseRadio);
    });
}

bool SummonSkillHandle_6012::SkillReady() {
    if (!RangedActiveSkill::SkillReady()) return false;
    if (m_Player == nullptr || m_Player->TargetEnemy() == nullptr) return false;
    return m_Duration < 0.0f;  // never while a phase runs, whatever the cooldown
}

void SummonSkillHandle_6012::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // Starting at 0 makes the first update with a positive step raise a wave at once instead of
    // after a full interval.
    m_SummonTime = 0.0f;
    m_Duration = Skill->Duration;
    // The buff receives a plain pointer; the handle keeps ownership of the map.
    m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, this,
                                 Skill->SkillIcon);
    if (m_DemonId > 0) ReplaceDemon();
}

void SummonSkillHandle_6012::ReplaceDemon() {
    // Hiding is no death: no death event follows, and the demon is forgotten here.
    if (DemonSummon* old = Demon()) SummonSpawn::Hide(old);
    m_DemonSerial = 0;
    const int skillId = SkillId();
    SpawnSpec spec;
    spec.SummonId = m_DemonId;
    spec.Duration = -1.0f;
    spec.EnableHurt = true;
    spec.Radio = m_DemonRadio;
    spec.Damage = m_DemonAttack * AttackAdd();
    spec.SkillId = m_AttackSkillBuffId;
    spec.Position = SummonSpawn::PositionOf(m_PlayerEntity);
    SummonBase* shown = SummonSpawn::Show(spec, m_PlayerEntity, skillId);
    auto* demon = SummonSpawn::As<DemonSummon>(shown, skillId);
    if (demon == nullptr) {
        // Untracked, a creature without lifetime would outlast the skill.
        SummonSpawn::Hide(shown);
        return;
    }
    m_DemonSerial = demon->Id();
    demon->SetDamageInterval(m_DemonAttackFrequency);
}

// The spec is built anew for each wave, so attack or lifetime changed by a refresh during the
// phase applies from the next wave on.
void SummonSkillHandle_6012::SpawnWave() {
    const int skillId = SkillId();
    SpawnSpec spec;
    spec.SummonId = m_SkillViewId;
    spec.Duration = m_SummonDuration;
    spec.EnableHurt = true;
    spec.Radio = 1.0f;
    spec.Damage = AttackAdd();
    spec.SkillId = m_AttackSkillBuffId;
    spec.Position = SummonSpawn::PositionOf(m_PlayerEntity);
    for (int i = 0; i < m_SummonNumber; ++i) {
        SummonBase* dog = SummonSpawn::Show(spec, m_PlayerEntity, skillId);
        if (dog == nullptr) return;  // logged; the next wave tries again
        m_Dogs.Add(dog);
    }
}

void SummonSkillHandle_6012::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (Skill == nullptr || !IsEnable) return;
    // Runs outside a phase as well, because dogs from the last waves can outlive it.
    m_Dogs.Prune();
    m_Duration -= deltaTime;
    if (m_Duration <= 0.0f) return;
    m_SummonTime -= deltaTime;
    if (m_SummonTime >= 0.0f) return;
    // The timer restarts at the full interval and drops the overshoot, so one update raises at
    // most one wave, however long the frame was.
    m_SummonTime = m_IntervalTime;
    SpawnWave();
}

void SummonSkillHandle_6012::OnSummonDead(SummonBase* summon) {
    if (!IsEnable || Skill == nullptr || summon == nullptr) return;
    // The heal needs a dog from this handle's table; other creatures' deaths do not feed the
    // demon.
    if (m_Dogs.Remove(summon) && m_HealthRecover > 0.0f) {
        if (DemonSummon* demon = Demon()) demon->HealthRecover(m_HealthRecover);
    }
    if (summon->Id() == m_DemonSerial) m_DemonSerial = 0;
}

// The cast turns both a missing entity and one of another kind into null, so callers have a single
// test to make.
DemonSummon* SummonSkillHandle_6012::Demon() const {
    return dynamic_cast<DemonSummon*>(SummonSpawn::ShownById(m_DemonSerial));
}

}  // namespace GameLogic
