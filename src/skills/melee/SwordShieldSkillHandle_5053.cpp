/*
 * Collects a set of property values and gives them to the role as one buff on each cast.
 * UpdateSkillEffect fills the shared m_BuffDatas from the skill's row and then lets the runes add
 * to it, so CastSkill needs no knowledge of which runes are active.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5053.h"

#include "src/skills/core/IRoleCareer.h"

namespace GameLogic {

void SwordShieldSkillHandle_5053::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void SwordShieldSkillHandle_5053::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    // Empties the map but keeps the object, so properties of a rune that no longer applies do not
    // stay in the buff.
    if (m_BuffDatas) m_BuffDatas->clear();
}

void SwordShieldSkillHandle_5053::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    if (std::optional<float> own = SkillValue(m_SkillLevel)) (*m_BuffDatas)[PropertyType::DamageAdd] = *own;
    (*m_BuffDatas)[PropertyType::HealthRate] = Skill->BaseRadio;
    // The runes come after the base values; each of the first three writes properties of its own,
    // so their order among themselves does not matter.
    _5054Rune(5054);
    _5055Rune(5055);
    _5056Rune(5056);
    _5096Rune(5096);
    SendSkillUpdateEffect();
}

bool SwordShieldSkillHandle_5053::SkillReady() {
    return ActiveSkillHandleBase::SkillReady() && m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void SwordShieldSkillHandle_5053::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr || !m_BuffDatas) return;
    ActiveSkillHandleBase::CastSkill();
    // The base cast may leave the skill disabled, and then no buff is added.
    if (!IsEnable) return;
    BuffHandleBase* buff = SkillHit::SelfBuff(m_PlayerEntity, *Skill, m_BuffDatas.get(), this);
    if (buff != nullptr) buff->ShowBuffEffect(Skill->SkillEntity, true, {0.0f, 0.8f}, true);
}

// One value feeds both fire properties, while the speed comes from BaseRadio. Without a value none
// of the three is written, the speed included.
void SwordShieldSkillHandle_5053::_5054Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        (*m_BuffDatas)[PropertyType::FireDamage] = *v;
        (*m_BuffDatas)[PropertyType::FireDamageUp] = *v;
        (*m_BuffDatas)[PropertyType::MoveSpeed] = rune.Row->BaseRadio;
    });
}

void SwordShieldSkillHandle_5053::_5055Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        (*m_BuffDatas)[PropertyType::DivineDamage] = *v;
        (*m_BuffDatas)[PropertyType::Dodge] = rune.Row->BaseRadio;
    });
}

void SwordShieldSkillHandle_5053::_5056Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) (*m_BuffDatas)[PropertyType::AttackSpeed] = *v;
    });
}

// Shortens the cooldown by a percentage of what m_CD holds at that moment: 20 with a value of 15
// becomes 17.
void SwordShieldSkillHandle_5053::_5096Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_CD *= 1.0f - *v * 0.01f;
    });
}

}  // namespace GameLogic
