/*
 * Puts down ground zones and applies their effects on a one-second beat. CastSkill starts
 * PlaceRoutine, which shows the zones one by one and records them in m_Entities; SkillUpdate runs
 * the beat through m_Interval, and Tick walks the recorded zones. PlaceRoutine and SkillUpdate
 * share m_Interval: the first holds the beat back and then releases it. Zones from earlier casts
 * stay in the list until Tick finds them gone or Clear hides them.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4042.h"

#include <span>

#include "platform/engine/scene/Transform.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/core/career/SkillShots.h"

namespace GameLogic {

void TwoSwordSkillHandle_4042::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Entities.clear();
    m_BuffDatas = std::make_unique<BuffValues>();
}

void TwoSwordSkillHandle_4042::Clear() {
    auto& entities = Platform::EntityManager::Instance();
    // Zones still on show are hidden while the list exists; clearing it first would lose the
    // serial ids.
    for (const Zone& zone : m_Entities)
        if (zone.Token.IsAlive()) entities.HideEntity(zone.Token.SerialId);
    ActiveSkillHandleBase::Clear();
    m_Entities.clear();
    m_BuffDatas.reset();
}

void TwoSwordSkillHandle_4042::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
}

void TwoSwordSkillHandle_4042::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    std::optional<float> value = SkillValue(m_SkillLevel);
    // Percent to fraction: 15 becomes 0.15, and a missing value counts as 0.
    m_DamageValue = (value ? *value : 0.0f) * 0.01f;
    // Defaults are set before the runes, which overwrite them.
    m_Number = 1;
    m_BuffFloor = Skill->BuffFloor;
    _4043Rune(4043);
    _4089Rune(4089);
}

void TwoSwordSkillHandle_4042::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // The beat is shared, so zones from an earlier cast pause as well.
    m_Interval = 10.0f;  // no ticks until the new zones are down
    Platform::Forget(PlaceRoutine(LifeToken()), "TwoSwordSkillHandle_4042.Place");
}

Platform::Task<> TwoSwordSkillHandle_4042::PlaceRoutine(std::weak_ptr<const void> life) {
    // Fixed at the start, so a rune change during placement does not alter this cast.
    const int count = m_Number;
    for (int i = 0; i < count; ++i) {
        // The first zone lands on the role. Later ones read its position afresh and scatter within
        // Range of it.
        Platform::Vector3 at = m_PlayerEntity->Trans() == nullptr ? Platform::Vector3{} : m_PlayerEntity->Trans()->Position();
        if (i > 0) {
            const Platform::Vector2 offset = SkillShots::InsideUnitCircle() * Skill->Range;
            at = {at.X + offset.X, at.Y + offset.Y, 0.0f};
        }
        VFXData* record = VFXData::Create(ZoneClip, Skill->Duration);
        record->SetPosition(at);
        VFXEntity* zone = co_await EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(),
                                                                                  EffectEntityId::SkillA, record);
        // The member list may no longer exist after the wait, so the token comes before the push.
        if (life.expired()) co_return;
        // The token is kept beside the pointer so that later code can tell whether the entity is
        // still the one shown here before using it.
        if (zone != nullptr) m_Entities.push_back({zone, zone->Token()});
        // Tested after the push, so a zone that is already visible stays recorded and Clear can
        // hide it.
        if (!IsEnable) co_return;
    }
    // Lets the next update fall below zero and tick at once instead of waiting a second.
    m_Interval = 0.0f;
}

void TwoSwordSkillHandle_4042::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (!IsEnable || Skill == nullptr) return;
    m_Interval -= deltaTime;
    if (m_Interval >= 0.0f) return;
    // Adding keeps the overshoot: -0.02 becomes 0.98, so the beat does not drift.
    m_Interval += 1.0f;
    Tick();
}

void TwoSwordSkillHandle_4042::Tick() {
    const float range = Skill->Range;
    const Platform::Vector2 self = SkillHit::PositionOf(m_PlayerEntity == nullptr ? nullptr : m_PlayerEntity->Trans());
    bool buffed = false;
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = m_Entities.size(); i-- > 0;) {
        if (!m_Entities[i].Token.IsAlive()) {
            m_Entities.erase(m_Entities.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Platform::Vector2 centre = SkillHit::PositionOf(&m_Entities[i].Entity->CachedTransform());
        // Compares squared lengths to avoid a square root. The table is empty without _4089Rune,
        // and then the role gets no buff.
        if (!buffed && !m_BuffDatas->empty() && (centre - self).SqrMagnitude() < range * range) {
            // 1.1 seconds is slightly longer than the beat, so the buff does not lapse between
            // ticks while the role stays inside.
            m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), 1.1f, 1, nullptr, Skill->SkillIcon);
            buffed = true;
        }
        // The buffer is refilled for each zone, so an enemy inside two zones is marked by both.
        const int found = RoleCareerBase::QueryDamages(centre, range, Constant::Layer::EnemyLayerMask,
                                                       std::span<IDamage*>(m_CloseEnemies));
        for (int k = 0; k < found; ++k) {
            IDamage* enemy = m_CloseEnemies[static_cast<size_t>(k)];
            if (enemy == nullptr || enemy->IsDead()) continue;
            // The mark lasts the skill's full duration, so it can remain after the enemy has left
            // the zone.
            BuffHandleBase* mark = enemy->AddBuffState(Skill->Id, BuffType::None, nullptr, Skill->Duration, m_BuffFloor,
                                                       nullptr, std::string());
            if (mark != nullptr) mark->SetDamageUpValue(m_DamageValue, PropertyType::None);
        }
    }
}

void TwoSwordSkillHandle_4042::_4043Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill&, float v) {
        m_Number = static_cast<int>(v);
        // Applied from inside the callback, so the higher floor needs this rune as well.
        _4044Rune(4044);
    });
}

void TwoSwordSkillHandle_4042::_4044Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill&, float v) { m_BuffFloor = static_cast<int>(v); });
}

void TwoSwordSkillHandle_4042::_4089Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment,
                       [this](const DRSkill& row, float v) { (*m_BuffDatas)[row.BuffProperty] = v; });
}

}  // namespace GameLogic
