/*
 * Carries a skill handle from its table row to its effects in battle, for auto-cast skills, basic
 * attacks and passives. Each UpdateSkillEffect lets the core base set the handle up, gives up when
 * there is no row, and then runs the derived Refresh under RunRefresh. The active handles keep
 * on-hit actions in m_Runes, and OnHitEnemy later runs them for hits that pass the handle's own
 * filter. Passives can also listen for the role's health events, a subscription that Clear or the
 * destructor ends.
 */
#include "src/skills/ranged/RangedSkill.h"

#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

// ---- active ----

void RangedActiveSkill::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    RunRefresh(Skill, [this] { Refresh(); });
}

void RangedActiveSkill::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    // Must come before the next Refresh: AddAction treats a second action under one rune id as an
    // error, so a leftover would end that refresh.
    m_Runes.ClearHitActions();
    if (m_BuffDatas) m_BuffDatas->clear();
    ResetValues();
}

void RangedActiveSkill::Clear() {
    ActiveSkillHandleBase::Clear();
    m_Runes.ClearHitActions();
}

void RangedActiveSkill::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // The cheap tests first: every hit of the battle passes here.
    if (data == nullptr || data->SkillId == -1 || data->SkillId != m_AttackSkillBuffId) return;
    // Damage an action deals through RangedHit::FollowUp carries skill id -1 and stops at the test
    // above, so actions cannot set each other off without end.
    m_Runes.RunHitActions(hurt, data);
}

RoleCareerBase* RangedActiveSkill::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

Platform::LargeNumber RangedActiveSkill::Amount(float factor) const {
    return Platform::LargeNumber(RoleProperty(PropertyType::Attack) * AttackAdd() * factor);
}

ShotSpec RangedActiveSkill::Spec(Platform::Vector2 dir, float factor) const {
    ShotSpec spec;
    spec.Start = OwnerPosition();
    spec.Dir = dir;
    spec.Damage = Amount(factor);
    spec.SkillId = m_AttackSkillBuffId;
    // The row's Duration replaces the BulletDuration default even when it is 0. Type and Target
    // keep their ShotSpec defaults for the caller to change.
    if (Skill != nullptr) spec.Duration = Skill->Duration;
    return spec;
}

Platform::Vector2 RangedActiveSkill::OwnerPosition() const {
    return m_Owner == nullptr ? Platform::Vector2{} : SkillHit::PositionOf(&m_Owner->CachedTransform());
}

Platform::Vector2 RangedActiveSkill::ShootPoint() const {
    RoleCareerBase* career = Career();
    return career == nullptr ? OwnerPosition() : career->ShootPosition();
}

Platform::Vector2 RangedActiveSkill::TargetAim(Platform::Vector2 fallback) const {
    IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
    if (target == nullptr || target->IsDead()) return fallback;
    return RangedHit::AimOf(target);
}

void RangedActiveSkill::RequireViewId() {
    // An empty SkillEntity leaves the view id as it was. EntityId can throw, so call this from
    // Refresh, where RunRefresh catches it.
    if (Skill != nullptr && !Skill->SkillEntity.empty()) m_SkillViewId = RangedRunes::EntityId(*Skill);
}

CareerRunes::HitAction RangedActiveSkill::RuneBuffAction(const Rune& rune, BuffType type, bool byChance,
                                                         float perFloor, PropertyType upType) {
    const int id = rune.Row->Id;
    // -1 means no roll at all. A rate of 0 with byChance still rolls and never passes, since the
    // draw must be strictly below it.
    const float chance = byChance ? rune.Row->AddBuffRate : -1.0f;
    const float duration = rune.Row->Duration;
    const int floors = rune.Row->BuffFloor;
    // The row's numbers are copied, but the handle is captured by pointer, so the action must not
    // outlive it.
    return [=, this](IDamage* hurt, DamageData*) {
        if (chance >= 0.0f && !RangedHit::Chance(chance)) return;
        BuffHandleBase* buff = RangedHit::BuffOn(hurt, id, type, m_BuffDatas.get(), duration, floors, this);
        if (buff != nullptr && perFloor != 0.0f) buff->SetDamageUpValue(perFloor, upType);
    };
}

// Throws for a level beyond SkillValues, unlike the passive Value, which falls back to 0.
float RangedActiveSkill::OwnValue() const { return Skill == nullptr ? 0.0f : RangedRunes::Value(*Skill, m_SkillLevel); }

// ---- basic attack ----

void RangedBasicSkill::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Hook.Init(*this, owner, skillId, level, m_BuffDatas);
}

void RangedBasicSkill::UpdateSkillEffect(int level) {
    // Skips RangedActiveSkill's version on purpose: that one would run Refresh as well, and the
    // second run would add the same actions twice.
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // Set before Refresh, so it holds even when a data error stops the refresh.
    if (RoleCareerBase* career = Career()) career->BasicAttackSkillId = Skill->Id;
    RunRefresh(Skill, [this] { Refresh(); });
}

void RangedBasicSkill::ClearEffect() {
    RangedActiveSkill::ClearEffect();
    if (RoleCareerBase* career = Career()) BasicAttackHook::ResetCareer(*career);
    if (RemoteCareer* remote = Remote()) {
        // Back to one enemy, no piercing and no bounces, so a rune that raises these starts from
        // the same base at every refresh.
        remote->MaxAttackEnemy = 1;
        remote->Penetrate = false;
        remote->Bounce = 0;
    }
}

void RangedBasicSkill::Clear() {
    RoleCareerBase* career = Career();
    m_Hook.Release(*this, career);
    m_Runes.ClearHitActions();
}

void RangedBasicSkill::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Basic attacks are recognised through the career, not by comparing hit ids as the base does.
    if (SkillHit::IsBasicAttackHit(Career(), data)) m_Runes.RunHitActions(hurt, data);
}

RemoteCareer* RangedBasicSkill::Remote() const { return dynamic_cast<RemoteCareer*>(m_Player); }

float RangedBasicSkill::CareerAttackCd() const {
    const DRCareer* row = SkillHit::RoleCareerRow();
    return row == nullptr ? m_CD : row->AttackCd;
}

// ---- passive ----

RangedPassiveSkill::~RangedPassiveSkill() {
    // A handle dropped without Clear must not stay on the bus.
    if (m_ListensHealth)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RoleHealthChangeEventId, this,
                                                   &RangedPassiveSkill::OnHealthEvent);
}

void RangedPassiveSkill::Clear() {
    if (m_ListensHealth)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RoleHealthChangeEventId, this,
                                                   &RangedPassiveSkill::OnHealthEvent);
    // Keeps the destructor from unsubscribing again and lets ListenHealth subscribe anew.
    m_ListensHealth = false;
    PassiveSkillHandleBase::Clear();
}

void RangedPassiveSkill::ListenHealth() {
    // Repeated calls, such as one per refresh, subscribe once; a failed subscription leaves the
    // flag false and is tried again.
    if (!m_ListensHealth)
        m_ListensHealth = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::RoleHealthChangeEventId, this,
                                                                   &RangedPassiveSkill::OnHealthEvent);
}

void RangedPassiveSkill::OnHealthEvent(float ratio) {
    // The subscription lasts while the handle is disabled, so events are dropped here.
    if (IsEnable) OnRoleHealth(ratio);
}

BuffHandleBase* RangedPassiveSkill::RoleBuff(BuffType type, const BuffValues* values, float duration, int floors,
                                             const std::string& icon) {
    if (Skill == nullptr) return nullptr;
    return RangedHit::OnRole(Career(), Skill->Id, type, values, duration, floors, this, icon);
}

void RangedPassiveSkill::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    RunRefresh(Skill, [this] { Refresh(); });
}

RoleCareerBase* RangedPassiveSkill::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

float RangedPassiveSkill::Value() const {
    std::optional<float> v = SkillValue(m_SkillLevel);
    return v ? *v : 0.0f;
}

float RangedPassiveSkill::Property(PropertyType type) const {
    return m_PlayerEntity == nullptr ? 0.0f : m_PlayerEntity->GetPropertyState(type);
}

bool RangedPassiveSkill::OwnHit(const DamageData* data) const {
    return data != nullptr && m_Owner != nullptr && data->OwnerID == m_Owner->Id();
}

bool RangedPassiveSkill::DodgedHit(IDamage* hurt, const DamageData* data) const {
    // Damage of 0 or less counts as dodged, whatever brought it down; a hit of 1 does not.
    return HitTaken(hurt) && data != nullptr && data->Damage <= Platform::LargeNumber::Zero();
}

}  // namespace GameLogic
