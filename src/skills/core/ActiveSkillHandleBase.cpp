/*
 * Runs skills that cast themselves: SkillUpdate counts the cooldown down, SkillReady tests player,
 * cooldown, energy and distance, and CastSkill pays, restarts the cooldown and announces the cast.
 * InitSkill prepares a handle and joins the hit event; Clear or the destructor leaves it.
 * ClearEffect puts base cooldown, cost and ratio back to the config values, which UpdateBaseCd and
 * UpdateAttackAdd then modify. CostEnergy and CD apply the role's properties at each call, so a
 * property change counts without touching the stored bases.
 */
#include "src/skills/core/ActiveSkillHandleBase.h"

#include <charconv>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/IRoleCareer.h"

namespace GameLogic {

namespace {

// An integer text as a whole (surrounding blanks allowed); 0 when it is not one.
int ParseIntOrZero(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error covers text without digits and numbers too big for int, the
    // end position covers trailing characters, so "12a" gives 0 and not 12.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

ActiveSkillHandleBase::~ActiveSkillHandleBase() {
    // A handle dropped without Clear must not stay on the bus.
    if (m_Subscribed)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this,
                                                   &ActiveSkillHandleBase::OnHitEvent);
}

void ActiveSkillHandleBase::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // The flag keeps a second InitSkill without a Clear in between from subscribing the handle
    // twice, which would deliver each hit to it twice.
    if (!m_Subscribed)
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, this,
                                                                &ActiveSkillHandleBase::OnHitEvent);
    RoleSkillHandleBase::InitSkill(owner, skillId, level);
    m_ExtraDamageUp.clear();
    m_CostEnergy = Skill == nullptr ? 0.0f : static_cast<float>(Skill->NeedPower);
    m_LeftCDTime = -1.0f;
    // Squared once here so that SkillReady can compare it with a squared distance and needs no
    // square root: range 3 is stored as 9.
    m_AttackRange = Skill == nullptr ? 0.0f : Skill->Range * Skill->Range;
}

void ActiveSkillHandleBase::SkillUpdate(float deltaTime) {
    if (Skill == nullptr || !IsEnable) return;
    if (m_LeftCDTime > 0.0f) m_LeftCDTime -= deltaTime;
    if (SkillReady()) CastSkill();
}

void ActiveSkillHandleBase::UpdateSkillEffect(int level) {
    RoleSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    m_AttackSkillBuffId = Skill->Id;
    // An empty text keeps the view id from before; a text that is not a whole number sets it to 0.
    if (!Skill->SkillEntity.empty()) m_SkillViewId = ParseIntOrZero(Skill->SkillEntity);
}

// Starts again from the config row, which wipes what UpdateAttackAdd and UpdateBaseCd have added
// so far; those changes have to be applied again after this call.
void ActiveSkillHandleBase::ClearEffect() {
    if (Skill == nullptr) return;
    m_CD = Skill->Cd;
    m_CostEnergy = static_cast<float>(Skill->NeedPower);
    // A level the row has no value for gives no ratio (logged), rather than reading past the row.
    std::optional<float> value = SkillValue(m_SkillLevel);
    // The row holds a percentage: a value of 150 on a skill with enhance level 3 gives 150 * 0.01
    // * 1.8 = 2.7.
    m_AttackAdd = value ? *value * 0.01f * EnhanceFactor() : 0.0f;
}

float ActiveSkillHandleBase::EnhanceFactor() const {
    if (Skill == nullptr || PlayerData::RoleData == nullptr) return 1.0f;
    const auto& enhance = PlayerData::RoleData->SkillEnhanceData;
    auto found = enhance.find(Skill->Id);
    if (found == enhance.end()) return 1.0f;
    int e = found->second;
    if (e < 1 || e > static_cast<int>(std::size(SkillEnhanceValue))) {
        Platform::Log::Error("DRSkill {0}: enhance level {1} is outside 1 to 10.", Skill->Id, e);
        return 1.0f;
    }
    // Levels count from 1, the table from 0: level 3 reads entry 2, which is 80, and returns 1.8.
    return 1.0f + SkillEnhanceValue[e - 1] * 0.01f;
}

void ActiveSkillHandleBase::Clear() {
    if (m_Subscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this,
                                                   &ActiveSkillHandleBase::OnHitEvent);
        // Resetting the flag lets a later InitSkill subscribe again and keeps the destructor from
        // unsubscribing a second time.
        m_Subscribed = false;
    }
    RoleSkillHandleBase::Clear();
    m_AttackSkillBuffId = -1;
    m_CostEnergy = 0.0f;
    m_LeftCDTime = -1.0f;
    m_AttackAdd = 0.0f;
}

void ActiveSkillHandleBase::CastSkill() {
    if (m_Player != nullptr) m_Player->CostEnergy(CostEnergy());
    // Set before the event goes out, so a listener that shortens or resets the cooldown works on
    // the new one and its change is not overwritten.
    m_LeftCDTime = CD();
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId, this);
}

bool ActiveSkillHandleBase::SkillReady() {
    if (m_Player == nullptr || !m_Player->CanCastSkill()) return false;
    if (m_LeftCDTime > 0.0f) return false;
    if (m_Player->LeftEnergy() < CostEnergy()) return false;
    // A skill without a range is ready at this point even when the player has no target.
    if (m_AttackRange <= 0.0f) return true;
    IDamage* target = m_Player->TargetEnemy();
    if (target == nullptr || m_PlayerEntity == nullptr) return false;
    Platform::Transform* aim = target->Crosshair();
    Platform::Transform* self = m_PlayerEntity->Crosshair();
    if (aim == nullptr || self == nullptr) return false;
    Platform::Vector3 a = aim->Position();
    Platform::Vector3 b = self->Position();
    Platform::Vector2 offset{a.X - b.X, a.Y - b.Y};
    // Only X and Y count, and the limit itself is out of range: with a stored 9, an offset of (2,
    // 2) gives 8 and passes, while (3, 0) gives 9 and fails.
    return offset.SqrMagnitude() < m_AttackRange;
}

void ActiveSkillHandleBase::SendSkillUpdateEffect() {
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillUpdateEffectEventId, this);
}

void ActiveSkillHandleBase::OnHitEvent(IDamage* hurt, DamageData* data) {
    if (IsEnable) OnHitEnemy(hurt, data);
}

void ActiveSkillHandleBase::OnHitEnemy(IDamage* /*hurt*/, DamageData* /*data*/) {}

// Without a player entity each property reads as 0, which leaves CostEnergy at its base and sends
// the basic-attack branch of CD to its fallback.
float ActiveSkillHandleBase::RoleProperty(PropertyType type) const {
    return m_PlayerEntity == nullptr ? 0.0f : m_PlayerEntity->GetPropertyState(type);
}

float ActiveSkillHandleBase::CostEnergy() const {
    if (Skill == nullptr || Skill->SkillGroup == 0) return m_CostEnergy;
    // The property is a signed percentage: -25 turns a base cost of 20 into 15.
    return m_CostEnergy * (1.0f + RoleProperty(PropertyType::CostEnergy) * 0.01f);
}

float ActiveSkillHandleBase::CD() const {
    if (Skill == nullptr) return m_CD;
    if (Skill->SkillGroup <= 0) {
        float speed = RoleProperty(PropertyType::AttackSpeed) * 0.01f;
        if (speed <= 0.0f) {
            // No attack speed would make the cooldown infinite; keep the base one.
            Platform::Log::Warning("DRSkill {0}: attack speed {1} is not positive; base cooldown used.", Skill->Id,
                                   speed * 100.0f);
            return m_CD;
        }
        // Attack speed is in percent, with 100 as normal: at 150 a base of 1.2 s becomes 0.8 s.
        return m_CD / speed;
    }
    // Here the property is a percentage taken off: 20 turns 10 s into 8 s.
    return m_CD * (1.0f - RoleProperty(PropertyType::CD) * 0.01f);
}

// Sources add up before they multiply the ratio in AttackAdd: 0.2 and 0.3 give a factor of 1.5,
// not 1.56.
float ActiveSkillHandleBase::GetExtraDamageUp() const {
    float sum = 0.0f;
    for (const auto& [id, value] : m_ExtraDamageUp) sum += value;
    return sum;
}

// Each source id holds one value, so setting it again replaces the old one and does not stack.
void ActiveSkillHandleBase::SetExtraDamageUp(int id, float value) {
    if (value != 0.0f) m_ExtraDamageUp[id] = value;
    else m_ExtraDamageUp.erase(id);
}

// Calls compound: a ratio of 2.0 raised by 10 twice becomes 2.2, then 2.42. The returned ratio
// leaves out the extra damage-up sources.
float ActiveSkillHandleBase::UpdateAttackAdd(float value) {
    m_AttackAdd *= 1.0f + value * 0.01f;
    return m_AttackAdd;
}

void ActiveSkillHandleBase::UpdateBaseCd(float radio) { m_CD *= 1.0f + radio; }

void ActiveSkillHandleBase::ReduceLeftCDTime(float radio) {
    if (m_LeftCDTime >= 0.0f) m_LeftCDTime *= 1.0f - radio;
}

}  // namespace GameLogic
