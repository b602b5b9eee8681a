/*
 * Carries one buff through its life: Create fills a pooled record, AddBuff activates it and adds
 * floors, BuffUpdate runs the time and the periodic action, End switches it off and RemoveBuff
 * hands it back to the pool. Property values reach the bearer indirectly: the buff asks its owner
 * to re-aggregate, and RefreshBuffProperty then adds this buff's share. The visual effect arrives
 * asynchronously, so it is matched by life token, generation and asset name before it is attached.
 */
#include "src/skills/core/BuffHandleBase.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "src/battle/EffectEntities.h"
#include "src/skills/core/SkillHandleBase.h"

namespace GameLogic {

namespace {

// The asset name is taken by value so that the coroutine frame holds its own copy while it is
// suspended.
Platform::Task<Platform::EntityLogic*> ShowBuffMarker(int parentId, std::string assetName, bool isBefore,
                                                      Platform::Vector2 pos, bool isAnim) {
    co_return co_await VFXBuffEntityData::Create(parentId, std::move(assetName), isBefore, pos, isAnim);
}

// The battle's buff markers by default; tests put their own in.
BuffHandleBase::EffectShower& Shower() {
    static BuffHandleBase::EffectShower shower = ShowBuffMarker;
    return shower;
}

}  // namespace

void BuffHandleBase::SetEffectShower(EffectShower shower) { Shower() = std::move(shower); }

BuffHandleBase* BuffHandleBase::Create(int id, IDamage* owner, GameLogic::BuffType buffType, const BuffValues* datas,
                                       float duration, SkillHandleBase* skill) {
    auto* buff = Platform::ReferencePool::Acquire<BuffHandleBase>();
    buff->m_Id = id;
    buff->m_Owner = owner;
    buff->m_OwnerSkill = skill;
    // Must be set before SetBuffDicValues, which reads it to choose between sharing the skill's
    // map and copying the values.
    buff->m_HasOwnerSkill = skill != nullptr;
    buff->m_OwnerSkillLife = skill != nullptr ? skill->LifeToken() : std::weak_ptr<const void>();
    buff->SetBuffDicValues(datas);
    buff->m_Duration = duration;
    buff->m_LeftTime = duration;
    buff->BuffType = buffType;
    // Types not listed get no marker from here; ShowBuffEffect can still be called for them.
    switch (buffType) {
        case GameLogic::BuffType::Blood:
            buff->ShowBuffEffect("Anim_BloodBuff", true, {0.0f, 1.0f}, true);
            break;
        case GameLogic::BuffType::Fire:
            buff->ShowBuffEffect("Anim_FireDebuff", true, {0.0f, 0.0f}, true);
            break;
        case GameLogic::BuffType::LowMoveSpeed:
            buff->ShowBuffEffect("Tex_VFXBuff_LowMove", false, {0.0f, 0.0f}, false);
            break;
        default:
            break;
    }
    return buff;
}

void BuffHandleBase::SetBuffDicValues(const BuffValues* datas) {
    m_BuffDicValues.reset();
    m_SkillValues = nullptr;
    m_SkillValues = nullptr;
    if (datas == nullptr) return;
    // With a granting skill only the address is kept, so the map has to be the handle's own member
    // and not a temporary.
    if (m_HasOwnerSkill) m_SkillValues = datas;
    else m_BuffDicValues = *datas;
}

const BuffValues* BuffHandleBase::BuffDicValues() const {
    // The life token is asked first, because the map is destroyed together with the handle.
    if (m_SkillValues != nullptr) return m_OwnerSkillLife.expired() ? nullptr : m_SkillValues;
    return m_BuffDicValues ? &*m_BuffDicValues : nullptr;
}

bool BuffHandleBase::OwnerSkillEnabled() const {
    if (!m_HasOwnerSkill) return false;
    // The order matters: the pointer is followed only after the token shows that the handle still
    // exists.
    return !m_OwnerSkillLife.expired() && m_OwnerSkill->IsEnable;
}

// Every call renews the full time, but only a new floor asks for a re-aggregation. With a maximum
// of 3, a fourth call leaves the floor at 3 and just restarts the time.
void BuffHandleBase::AddBuff(int maxFloor) {
    IsEnable = true;
    m_LeftTime = m_Duration;
    m_MaxFloor = maxFloor;
    if (m_BuffFloor < maxFloor) {
        ++m_BuffFloor;
        if (BuffDicValues() != nullptr && m_Owner != nullptr) m_Owner->RefreshAllBuffProperty();
    }
}

void BuffHandleBase::BuffUpdate(float deltaTime) {
    if (!IsEnable) return;
    // A buff created with duration 0 never enters this block: it does not run out, and its
    // periodic action does not run from here.
    if (m_LeftTime > 0.0f) {
        m_LeftTime -= deltaTime;
        if (m_ActionTime > 0.0f) {
            m_ActionInterval += deltaTime;
            if (m_ActionInterval > m_ActionTime) {
                // Subtracting, not zeroing, keeps the remainder so that the rhythm does not drift.
                // At most one action runs per call, however long the step.
                m_ActionInterval -= m_ActionTime;
                DoBuffAction();
            }
        }
        // The action may have ended the buff already (its bearer died or removed it).
        if (!IsEnable) return;
        if (m_LeftTime <= 0.0f) {
            End(false);
            return;
        }
    }
    // Checked for permanent buffs too, which end this way when the granting skill is disabled or
    // destroyed. The record stays in the bearer's table until the table's sweep.
    if (m_HasOwnerSkill && !OwnerSkillEnabled()) End(true);
}

void BuffHandleBase::End(bool forceRemove) {
    if (!IsEnable) return;
    // Switched off before the refresh, so that RefreshBuffProperty skips this buff while the
    // bearer adds up the others. The check above makes a second End do nothing.
    IsEnable = false;
    if (!forceRemove && BuffDicValues() != nullptr && m_Owner != nullptr) m_Owner->RefreshAllBuffProperty();
}

void BuffHandleBase::RemoveBuff(bool forceRemove) {
    End(forceRemove);
    // The record belongs to the pool from here on; nothing may use this buff afterwards.
    Platform::ReferencePool::Release(this);
}

void BuffHandleBase::Clear() {
    // Comes first because hiding needs the entity and its token, which are reset below.
    HideEffect();
    IsEnable = false;
    m_Owner = nullptr;
    m_LeftTime = 0.0f;
    m_BuffFloor = 0;
    m_OwnerSkill = nullptr;
    m_OwnerSkillLife.reset();
    m_HasOwnerSkill = false;
    BuffType = GameLogic::BuffType::None;
    m_ActionInterval = 0.0f;
    m_ActionTime = 0.0f;
    m_BuffAction = nullptr;
    m_BuffDicValues.reset();
    m_SkillValues = nullptr;
    m_Entity = nullptr;
    m_EntityToken = {};
    m_EntityAssetName.clear();
    m_BuffDamageUp = 0.0f;
    m_BuffDamageUpLimit = PropertyType::None;
    // Makes a show routine started for the previous use fail its generation check instead of
    // attaching its effect to the next one.
    ++m_Generation;
}

void BuffHandleBase::SetAction(float actionTime, BuffAction action) {
    m_ActionTime = actionTime;
    // Starting with a full interval makes the first action run at the next update and not one
    // period later: with a period of 1 s and a step of 0.3 s, 1.3 exceeds 1, the action runs and
    // 0.3 remains.
    if (m_ActionInterval == 0.0f) m_ActionInterval = actionTime;
    m_BuffAction = std::move(action);
}

// Changes the floor only: the time is not renewed and the bearer is not asked to re-aggregate. An
// inactive buff reports 0.
int BuffHandleBase::UpdateFloor(int add) {
    if (!IsEnable) return 0;
    m_BuffFloor = std::min(m_MaxFloor, m_BuffFloor + add);
    return m_BuffFloor;
}

void BuffHandleBase::SetDamageUpValue(float value, PropertyType type) {
    m_BuffDamageUpLimit = type;
    // Uses the floor at the time of the call: 0.1 at 2 floors stores 0.2, and a later floor change
    // needs another call to count.
    m_BuffDamageUp = static_cast<float>(m_BuffFloor) * value;
}

void BuffHandleBase::DoBuffAction() {
    if (m_BuffAction) m_BuffAction(m_Owner, m_BuffFloor);
}

void BuffHandleBase::RefreshBuffProperty() {
    const BuffValues* values = BuffDicValues();
    if (!IsEnable || values == nullptr || m_Owner == nullptr) return;
    // A disabled skill stops contributing at once, even before the next BuffUpdate ends the buff.
    if (m_HasOwnerSkill && !OwnerSkillEnabled()) return;
    for (const auto& [property, value] : *values)
        m_Owner->UpdateProperty(property, value * static_cast<float>(m_BuffFloor));
}

Platform::EntityLogic* BuffHandleBase::BuffEntity() const {
    return m_Entity != nullptr && m_EntityToken.IsAlive() ? m_Entity : nullptr;
}

void BuffHandleBase::HideEffect() {
    if (m_Entity != nullptr && m_EntityToken.IsAlive())
        Platform::EntityManager::Instance().HideEntity(m_EntityToken.SerialId);
    m_Entity = nullptr;
    m_EntityToken = {};
}

void BuffHandleBase::ShowBuffEffect(const std::string& assetName, bool isBefore, Platform::Vector2 pos, bool isAnim) {
    // Asking again for the same effect does not restart it. Clear empties the name, so a reused
    // record can show that effect again.
    if (assetName == m_EntityAssetName) return;
    m_EntityAssetName = assetName;
    auto* bearer = dynamic_cast<Platform::EntityLogic*>(m_Owner);
    // A bearer that is not an entity, or a missing shower, simply leaves the buff without a
    // marker.
    if (bearer == nullptr || !Shower()) return;
    Platform::Forget(ShowEffectRoutine(m_Self, m_Generation, bearer->Token(), assetName, isBefore, pos, isAnim),
                     "BuffHandleBase.ShowBuffEffect");
}

// Static, with everything passed by value, because the buff may be released or destroyed while the
// routine waits; the buff is reached only through the weak pointer.
Platform::Task<> BuffHandleBase::ShowEffectRoutine(std::weak_ptr<BuffHandleBase* const> self, uint64_t generation,
                                                   Platform::ShowToken bearer, std::string assetName, bool isBefore,
                                                   Platform::Vector2 pos, bool isAnim) {
    Platform::EntityLogic* shown = co_await Shower()(bearer.SerialId, assetName, isBefore, pos, isAnim);
    if (shown == nullptr) co_return;
    Platform::ShowToken token = shown->Token();
    auto alive = self.lock();
    BuffHandleBase* buff = alive ? *alive : nullptr;
    // The buff was released (and maybe handed out again), its bearer hidden, or a newer effect asked
    // for: this effect belongs to no one, so it goes at once.
    if (buff == nullptr || generation != buff->m_Generation || !bearer.IsAlive() ||
        assetName != buff->m_EntityAssetName) {
        if (token.IsAlive()) Platform::EntityManager::Instance().HideEntity(token.SerialId);
        co_return;
    }
    // The previous effect is hidden only now that its replacement is ready, so it stays visible
    // while the new one loads.
    buff->HideEffect();
    buff->m_Entity = shown;
    buff->m_EntityToken = token;
}

}  // namespace GameLogic
