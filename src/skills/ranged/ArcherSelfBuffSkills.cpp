/*
 * Spends values gathered at refresh on the archer itself, as energy, health or a timed buff.
 * Refresh writes the row's base values first and then runs the rune handlers, which overwrite or
 * scale them, so that order must stay. A cast stops without a career or a skill row, runs the base
 * cast and then applies its effect. The two target-bound skills share one cast, and each adds its
 * own part in OnBuff.
 */
#include "src/skills/ranged/ArcherSelfBuffSkills.h"

#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
bool HasTarget(IRoleCareer* career) { return career != nullptr && career->TargetEnemy() != nullptr; }
}  // namespace

// ---- 2042: energy back ----

void ArcherSkillHandle_2042::Refresh() {
    m_CD = OwnValue();
    m_Duration = 0.0f;
    m_EnergyRecover = Skill->SkillNumber;
    m_RecoverHealth = 0.0f;
    _2043Rune(2043);
    _2044Rune(2044);
}

// Ready only when the missing energy exceeds SkillNumber: with a maximum of 100 and a number of
// 30, 70 left is not enough and 69 is. The row's number is compared even when talent 2043 has
// changed the recovery.
bool ArcherSkillHandle_2042::SkillReady() {
    RoleCareerBase* career = Career();
    if (career == nullptr || Skill == nullptr || !RangedActiveSkill::SkillReady()) return false;
    return static_cast<float>(career->MaxEnergy) - career->LeftEnergy() > static_cast<float>(Skill->SkillNumber);
}

void ArcherSkillHandle_2042::CastSkill() {
    RoleCareerBase* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    if (m_RecoverHealth > 0.0f)
        career->DoHealthRecover(Platform::LargeNumber(m_RecoverHealth * career->RoleMaxHealth), false, false);
    if (m_Duration <= 0.0f) {
        career->DoEnergyRecover(m_EnergyRecover, false, false);
        return;
    }
    BuffHandleBase* buff = RangedHit::OnRole(career, Skill->Id, BuffType::None, nullptr, m_Duration, Skill->BuffFloor,
                                             this, Skill->SkillEntity);
    if (buff == nullptr) return;
    // The buff may outlive the handle: it recovers only while the handle lives.
    buff->SetAction(1.0f, [this, life = Life()](IDamage*, int floor) {
        // The token test has to come first, since Career() already uses the handle.
        if (!life.Alive()) return;
        if (RoleCareerBase* owner = Career()) owner->DoEnergyRecover(floor * m_EnergyRecover, false, false);
    });
}

// Spreads the total over the duration as a whole number per second: 50 over 4 seconds gives 12.
// Divisor throws on a zero duration before either field changes.
void ArcherSkillHandle_2042::_2043Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float duration = RangedRunes::Divisor(*rune.Row, rune.Row->Duration, "Duration");
        m_EnergyRecover = static_cast<int>(RangedRunes::Value(rune) / duration);
        m_Duration = duration;
    });
}

// A value of 5 becomes 0.05, so a cast heals 50 of 1000 maximum health.
void ArcherSkillHandle_2042::_2044Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_RecoverHealth = RangedRunes::Value(rune) * 0.01f; });
}

// ---- the target-bound buffs ----

void ArcherTargetBuffSkill::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // Refresh writes through this pointer without a check, so the map must exist before the base
    // initialisation runs.
    m_BuffDatas = std::make_unique<BuffValues>();
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

bool ArcherTargetBuffSkill::SkillReady() { return RangedActiveSkill::SkillReady() && HasTarget(m_Player); }

void ArcherTargetBuffSkill::CastSkill() {
    RoleCareerBase* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // OnBuff runs even when no buff came back, as for a dead archer, so an override has to test
    // the pointer before using it.
    OnBuff(RangedHit::OnRole(career, Skill->Id, Kind(), m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, this,
                             Skill->SkillIcon),
           *career);
}

// ---- 2045: damage reduction ----

void ArcherSkillHandle_2045::Refresh() {
    // Without this reset the immunity would stay after talent 2047 no longer applies.
    m_BuffType = BuffType::None;
    (*m_BuffDatas)[PropertyType::DamageReduce] = OwnValue();
    _2046Rune(2046);
    _2047Rune(2047);
}

void ArcherSkillHandle_2045::OnBuff(BuffHandleBase*, RoleCareerBase& career) {
    // The immune kind also clears slows that are already on the archer.
    if (m_BuffType == BuffType::ImmuneLowMove) career.RemoveAllTypeBuff(BuffType::LowMoveSpeed);
}

void ArcherSkillHandle_2045::_2046Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_CD = RangedRunes::Value(rune); });
}

void ArcherSkillHandle_2045::_2047Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune&) { m_BuffType = BuffType::ImmuneLowMove; });
}

// ---- 2053: damage up ----

void ArcherSkillHandle_2053::Refresh() {
    (*m_BuffDatas)[PropertyType::DamageAdd] = OwnValue();
    _2054Rune(2054);
    _2055Rune(2055);
    _2056Rune(2056);
    _2093Rune(2093);
}

void ArcherSkillHandle_2053::OnBuff(BuffHandleBase* buff, RoleCareerBase&) {
    if (buff != nullptr && !Skill->SkillEntity.empty()) buff->ShowBuffEffect(Skill->SkillEntity, true, {0.0f, -0.1f}, true);
}

// The level's value goes to ice damage alone, while the six resistances share BaseRadio.
void ArcherSkillHandle_2053::_2054Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        auto& buff = *m_BuffDatas;
        buff[PropertyType::IceDamage] = RangedRunes::Value(rune);
        for (PropertyType type : {PropertyType::PhysicalDamageReduce, PropertyType::FireDamageReduce,
                                  PropertyType::ToxinDamageReduce, PropertyType::LightningDamageReduce,
                                  PropertyType::DivineDamageReduce, PropertyType::IceDamageReduce})
            buff[type] = rune.Row->BaseRadio;
    });
}

// BaseRadio is stored negated, so a positive column value lowers CostEnergy.
void ArcherSkillHandle_2053::_2055Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        (*m_BuffDatas)[PropertyType::LightningDamage] = RangedRunes::Value(rune);
        (*m_BuffDatas)[PropertyType::CostEnergy] = -rune.Row->BaseRadio;
    });
}

void ArcherSkillHandle_2053::_2056Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        (*m_BuffDatas)[PropertyType::PhysicalDamage] = RangedRunes::Value(rune);
        (*m_BuffDatas)[PropertyType::AttackSpeed] = rune.Row->BaseRadio;
        (*m_BuffDatas)[PropertyType::MoveSpeed] = rune.Row->BaseRadio;
    });
}

// Scales the cooldown in place: 10 seconds with a value of 20 become 8.
void ArcherSkillHandle_2053::_2093Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_CD *= 1.0f - RangedRunes::Value(rune) * 0.01f; });
}

}  // namespace GameLogic
