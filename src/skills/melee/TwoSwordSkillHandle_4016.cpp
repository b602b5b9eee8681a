/*
 * Runs an area attack in one of two modes, chosen by m_IsFollow when the runes are applied. In
 * follow mode a cast sets m_LeftTime, and SkillUpdate calls Tick at each interval until it runs
 * out; in the other mode each cast adds an entry to m_Zones, and UpdateZones starts a
 * LaunchRoutine for a zone that is due. Views load in coroutines, which test the life token and
 * IsEnable after each wait before storing anything. Whirl strikes and swords both carry
 * m_AttackSkillBuffId, by which OnHitEnemy lets them run the rune actions.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4016.h"

#include <span>

#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletData.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/core/career/SkillShots.h"

namespace GameLogic {

RoleCareerBase* TwoSwordSkillHandle_4016::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void TwoSwordSkillHandle_4016::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Runes.ClearHitActions();
    // _4205Rune and CastSkill use this map without a check, so it has to exist before runes are
    // applied or the skill is cast.
    m_BuffDatas = std::make_unique<BuffValues>();
    m_Zones.clear();
}

// Hides the views this skill has put into the scene before their records are dropped, since the
// tokens kept here are what finds them again.
void TwoSwordSkillHandle_4016::Clear() {
    HideWhirl();
    auto& entities = Platform::EntityManager::Instance();
    for (const Zone& zone : m_Zones)
        if (zone.Token.IsAlive()) entities.HideEntity(zone.Token.SerialId);
    m_Zones.clear();
    ActiveSkillHandleBase::Clear();
    m_Runes.ClearHitActions();
    m_BuffDatas.reset();
}

// Resets rune values only. The whirl's remaining time and the zones on the ground stay, so a
// refresh does not cut short a cast already made.
void TwoSwordSkillHandle_4016::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    m_4020Bullet = nullptr;
    m_4017Skill = nullptr;
    m_SwordNumber = 0;
    m_4020Damage = m_4022Damage = m_4017Damage = m_4018Damage = 0.0f;
    m_Runes.ClearHitActions();
    if (m_BuffDatas) m_BuffDatas->clear();
}

void TwoSwordSkillHandle_4016::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // These three start from their defaults at every refresh because the runes below scale or
    // replace them; without the reset, _4019Rune and _4205Rune would shrink the interval further
    // each time.
    m_DamageInterval = 0.3f;
    m_Duration = Skill->Duration;
    m_IsFollow = true;
    _4017Rune(4017);
    // Runs after _4017Rune on purpose: it sets the interval to a fixed value, which discards the
    // scaling done for the whirl, and then lets _4205Rune scale it afresh.
    _4020Rune(4020);
    _4007Rune(4007);
    SendSkillUpdateEffect();
}

// m_LeftTime is set by whirl casts alone, so a running whirl blocks the next cast, while zones
// wait only for the base conditions and may overlap.
bool TwoSwordSkillHandle_4016::SkillReady() { return m_LeftTime <= 0.0f && ActiveSkillHandleBase::SkillReady(); }

void TwoSwordSkillHandle_4016::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    if (m_IsFollow) {
        if (!m_BuffDatas->empty())
            m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), m_Duration, Skill->BuffFloor, this,
                                         Skill->SkillIcon);
        // At zero the first strike falls in the next update that moves time forward, not a whole
        // interval later.
        m_LeftDamageTime = 0.0f;
        m_LeftTime = m_Duration;
        Platform::Forget(ShowWhirl(LifeToken()), "TwoSwordSkillHandle_4016.Whirl");
    } else {
        m_IsSpawn = false;  // a new zone may launch while another one's launch still runs
        Platform::Forget(ShowZone(LifeToken()), "TwoSwordSkillHandle_4016.Zone");
    }
}

// Loads the whirl's view and keeps it with its token. The strikes do not depend on it: Tick works
// from m_LeftTime, even while the view is still loading.
Platform::Task<> TwoSwordSkillHandle_4016::ShowWhirl(std::weak_ptr<const void> life) {
    HideWhirl();
    const int parent = m_Owner == nullptr ? 0 : m_Owner->Id();
    VFXBuffEntity* view = co_await VFXBuffEntityData::Create(parent, Skill->SkillEntity, true, {0.0f, 0.0f}, true);
    if (life.expired() || view == nullptr) co_return;
    if (!IsEnable || m_LeftTime <= 0.0f) {
        Platform::EntityManager::Instance().HideEntity(view->Id());  // the whirl ended while it was loading
        co_return;
    }
    // Another call may have stored its view during the wait; it is hidden here so that it is not
    // left behind without a record.
    HideWhirl();
    m_ViewEntity = view;
    m_ViewToken = view->Token();
}

void TwoSwordSkillHandle_4016::HideWhirl() {
    auto& entities = Platform::EntityManager::Instance();
    // The token shows whether the view is still the one that was shown, so the raw pointer is
    // never followed here. With the pointer set to null below, a second call does nothing.
    if (m_ViewEntity != nullptr && m_ViewToken.IsAlive()) entities.HideEntity(m_ViewToken.SerialId);
    m_ViewEntity = nullptr;
}

Platform::Task<> TwoSwordSkillHandle_4016::ShowZone(std::weak_ptr<const void> life) {
    // Taken before the wait, so the zone lies where the role stood at the cast and not where it
    // has moved to since.
    const Platform::Vector2 at = SkillHit::PositionOf(m_PlayerEntity->Trans());
    VFXData* record = VFXData::Create(ZoneClip, m_Duration);
    record->SetPosition({at.X, at.Y, 0.0f});
    VFXEntity* zone = co_await EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(),
                                                                              EffectEntityId::Common, record);
    if (life.expired() || zone == nullptr) co_return;
    if (!IsEnable) {
        Platform::EntityManager::Instance().HideEntity(zone->Id());
        co_return;
    }
    // Time 0 makes the zone due in the next update that moves time forward.
    m_Zones.push_back({zone, zone->Token(), 0.0f});
}

Platform::Vector2 TwoSwordSkillHandle_4016::WhirlCentre() const {
    return SkillHit::PositionOf(m_PlayerEntity == nullptr ? nullptr : m_PlayerEntity->Crosshair()) +
           Platform::Vector2{0.0f, 0.7f};
}

void TwoSwordSkillHandle_4016::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (!IsEnable || Skill == nullptr) return;
    // A whirl still running is finished first, even if a refresh has switched to zones meanwhile;
    // zones are updated only once it has run out.
    if (m_LeftTime > 0.0f) {
        m_LeftTime -= deltaTime;
        m_LeftDamageTime -= deltaTime;
        RoleCareerBase* career = Career();
        // The time has already been taken off above, so the whirl goes on running out while the
        // role is dead, but it strikes nothing.
        if (career == nullptr || career->IsDead) {
            HideWhirl();
            return;
        }
        // Tested before the end of the whirl, so a strike due in the last frame still lands.
        if (m_LeftDamageTime < 0.0f) Tick();
        if (m_LeftTime <= 0.0f) HideWhirl();  // a whirl that ends on a frame's edge goes too
    } else if (!m_IsFollow) {
        UpdateZones(deltaTime);
    }
}

// Strikes everything the query finds within the whirl's capsule once, all with the same amount.
void TwoSwordSkillHandle_4016::Tick() {
    // Set, not added to: with an interval of 0.3 and a countdown at -0.02, the next strike is due
    // after 0.3 seconds, not 0.28.
    m_LeftDamageTime = m_DamageInterval;
    const int found = RoleCareerBase::QueryCapsule(WhirlCentre(), m_Size, std::span<IDamage*>(m_Colliders));
    if (found <= 0) return;
    SoundExtension::PlaySound(1004);
    float damage = RoleProperty(PropertyType::Attack);
    // The move speed is read at each strike, so speeding up during the whirl pays at once. Speed 5
    // at m_4018Damage 0.02 gives the factor 1.1.
    if (m_4018Damage > 0.0f) damage *= 1.0f + RoleProperty(PropertyType::MoveSpeed) * m_4018Damage;
    const Platform::LargeNumber amount(damage * AttackAdd());
    // Entries from found onwards are left over from earlier queries and must not be used.
    for (int i = 0; i < found; ++i)
        SkillHit::Direct(m_PlayerEntity, m_Colliders[static_cast<size_t>(i)], amount, PropertyType::MeleeDamage,
                         PropertyType::FireDamage, m_AttackSkillBuffId);
}

// Counts every zone down and starts at most one launch at a time. The walk goes from the newest
// zone to the oldest, so erasing an entry does not shift those still to be visited, and the newest
// zone goes first when several are due.
void TwoSwordSkillHandle_4016::UpdateZones(float deltaTime) {
    for (size_t i = m_Zones.size(); i-- > 0;) {
        if (!m_Zones[i].Token.IsAlive()) {
            m_Zones.erase(m_Zones.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Zone& zone = m_Zones[i];
        zone.Time -= deltaTime;
        // A zone held back by m_IsSpawn keeps counting below zero and so stays due until the
        // running launch is over.
        if (zone.Time >= 0.0f || m_IsSpawn) continue;
        m_IsSpawn = true;
        // Added, not set, so a late launch does not delay the ones after it: at interval 1 a
        // countdown of -0.4 becomes 0.6.
        zone.Time += m_DamageInterval;
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                            static_cast<ActiveSkillHandleBase*>(this));
        float damage = RoleProperty(PropertyType::Attack) * AttackAdd() * m_4020Damage;
        // The launching zone counts too: with 3 zones and m_4022Damage 0.1 the factor is 1.3.
        if (m_4022Damage > 0.0f) damage *= 1.0f + m_4022Damage * static_cast<float>(m_Zones.size());
        // The position is copied now because the zone may be gone before its last sword is out.
        const Platform::Vector2 at = SkillHit::PositionOf(&zone.Entity->CachedTransform());
        Platform::Forget(LaunchRoutine(LifeToken(), at, damage), "TwoSwordSkillHandle_4016.Swords");
    }
}

// Sends the swords of one launch one after another, each once the one before has been shown. The
// count and the bullet row are read again on each pass, because a refresh may change or clear them
// during a wait.
Platform::Task<> TwoSwordSkillHandle_4016::LaunchRoutine(std::weak_ptr<const void> life, Platform::Vector2 at,
                                                         float damage) {
    for (int i = 0; i < m_SwordNumber && m_4020Bullet != nullptr; ++i) {
        Platform::Vector2 dir = SkillShots::InsideUnitCircle();
        if (dir.Magnitude() < 0.00001f) dir = {1.0f, 0.0f};  // a sword needs a way to fly
        BulletData* record = BulletData::Create(*m_4020Bullet, at, Platform::LargeNumber(damage), dir,
                                                Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr,
                                                PropertyType::MeleeDamage, 1.0f, m_AttackSkillBuffId, false);
        if (record != nullptr) {
            record->SetPenetrate(true);
            record->SetFollow(true, SkillShots::CloseRandomEnemy());
        }
        co_await SkillShots::Show(*m_4020Bullet, record);
        if (life.expired()) co_return;
        // Leaves the loop instead of returning, so that m_IsSpawn is still released below;
        // otherwise no zone could launch again until the next cast.
        if (!IsEnable) break;
    }
    m_IsSpawn = false;
}

void TwoSwordSkillHandle_4016::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (data != nullptr && data->SkillId == m_AttackSkillBuffId) m_Runes.RunHitActions(hurt, data);
}

void TwoSwordSkillHandle_4016::_4017Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        m_4017Skill = &row;
        m_4017Damage = v * 0.01f;
        m_4017Floor = row.BuffFloor;
        // The action captures only this and reads the members at the time of the hit, so the
        // values _4109Rune puts in place below apply even though the action is registered first.
        m_Runes.AddHitAction(row.Id, [this](IDamage* hurt, DamageData*) {
            if (m_4017Skill == nullptr || hurt == nullptr || hurt->IsDead()) return;
            BuffHandleBase* mark = hurt->AddBuffState(m_4017Skill->Id, BuffType::None, nullptr, m_4017Skill->Duration,
                                                      m_4017Floor, nullptr, std::string());
            if (mark != nullptr) mark->SetDamageUpValue(m_4017Damage, PropertyType::None);
        });
        _4018Rune(4018);
        _4109Rune(4109);
    });
}

void TwoSwordSkillHandle_4016::_4018Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        m_4018Damage = v * 0.01f;
        _4019Rune(4019);
        _4205Rune(4205, row.Id);
    });
}

void TwoSwordSkillHandle_4016::_4019Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent,
                       [this](const DRSkill&, float v) { m_DamageInterval *= 1.0f - v * 0.01f; });
}

void TwoSwordSkillHandle_4016::_4109Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill& row, float v) {
        // The columns swap roles compared with _4017Rune: here BaseRadio is the damage and the
        // value is the floor.
        m_4017Damage = row.BaseRadio * 0.01f;
        m_4017Floor = static_cast<int>(v);
    });
}

void TwoSwordSkillHandle_4016::_4020Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float v) {
        std::optional<int> bullet = CareerRunes::EntityNumber(row);
        // Leaves before m_IsFollow is changed, so the skill stays a whirl when the row names no
        // bullet.
        if (!bullet) return;  // logged: the rune is skipped
        m_DamageInterval = 1.0f;
        m_IsFollow = false;
        m_4020Damage = v * 0.01f;
        m_4020Bullet = SkillShots::Row(*bullet, row.Id);
        m_SwordNumber = row.SkillNumber;
        _4021Rune(4021);
        _4029Rune(4029);
        _4205Rune(4205, row.Id);
    });
}

void TwoSwordSkillHandle_4016::_4021Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill&, float v) {
        // Replaces the number from the row of _4020Rune, which is why it is nested after that
        // assignment.
        m_SwordNumber = static_cast<int>(v);
        _4022Rune(4022);
    });
}

void TwoSwordSkillHandle_4016::_4022Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill&, float v) {
        m_4022Damage = v * 0.01f;
        _4072Rune(4072);
    });
}

void TwoSwordSkillHandle_4016::_4072Rune(int skillId) {
    // Scales instead of replacing: 0.1 with a value of 2 becomes 0.2. _4022Rune sets the base just
    // before, so refreshes do not compound it.
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this](const DRSkill&, float v) { m_4022Damage *= v; });
}

void TwoSwordSkillHandle_4016::_4029Rune(int skillId) {
    // Reached only through _4020Rune, so the whirl keeps the skill's own duration. Zones already
    // on the ground keep the time they were created with.
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float) { m_Duration = row.Duration; });
}

// Called from both _4018Rune and _4020Rune, with the caller's row id as preSkillId. If that id is
// the row's EffectSkillId, the value goes into the buff that a whirl cast gives the role;
// otherwise the interval shrinks, for example from 1.0 to 0.8 at a BaseRadio of 20.
void TwoSwordSkillHandle_4016::_4205Rune(int skillId, int preSkillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this, preSkillId](const DRSkill& row, float v) {
        if (preSkillId == row.EffectSkillId) (*m_BuffDatas)[row.BuffProperty] = v;
        else m_DamageInterval *= 1.0f - row.BaseRadio * 0.01f;
        _4206Rune(4206, preSkillId);
    });
}

void TwoSwordSkillHandle_4016::_4206Rune(int skillId, int preSkillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Equipment, [this, preSkillId](const DRSkill& row, float v) {
        // Makes the same choice by the calling rune as _4205Rune, but here both outcomes feed the
        // attack bonus.
        UpdateAttackAdd(preSkillId == row.EffectSkillId ? v : row.BaseRadio);
    });
}

void TwoSwordSkillHandle_4016::_4007Rune(int skillId) {
    m_Runes.ApplyValue(skillId, RuneKind::Talent, [this](const DRSkill& row, float) { UpdateAttackAdd(row.BaseRadio); });
}

}  // namespace GameLogic
