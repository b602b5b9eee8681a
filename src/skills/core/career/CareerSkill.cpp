/*
 * Looks up career runes at their levels and turns config rows into hits, ticks, buffs and
 * event-driven casts. A rune id passes through LevelOf and Find to become a row and a level, and
 * Value then picks the number for that level; a failed lookup comes back as nullopt, so the caller
 * can skip the effect. The damage helpers build a DamageData, adjust it and hand it to DoDamage
 * last. On-hit actions wait in the rune object until RunHitActions receives a damaging hit. The
 * pull, health and basic-attack classes keep state between calls, and the last two are fed by the
 * event bus.
 */
#include "src/skills/core/career/CareerSkill.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipSkillData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/StaticUtility.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/IRoleCareer.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

std::optional<int> CareerRunes::LevelOf(int id, RuneKind kind) {
    if (kind == RuneKind::Talent) {
        if (PlayerData::RoleData == nullptr) return std::nullopt;
        const auto& skills = PlayerData::RoleData->SkillData;
        auto found = skills.find(id);
        if (found == skills.end() || found->second == nullptr || !found->second->IsEnable) return std::nullopt;
        return found->second->SkillLevel;
    }
    // Being present is enough for equipment; no enabled flag is checked as it is for a talent.
    auto found = EquipSkillData::Data.find(id);
    if (found == EquipSkillData::Data.end()) return std::nullopt;
    return found->second;
}

std::optional<Rune> CareerRunes::Find(int id, RuneKind kind) {
    std::optional<int> level = LevelOf(id, kind);
    // The level is tested before the row is looked up, so a rune the role does not have is skipped
    // without an error in the log.
    if (!level) return std::nullopt;
    const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(id);
    if (row == nullptr) {
        Platform::Log::Error("Rune {0}: no DRSkill row; the rune and its subtree are skipped.", id);
        return std::nullopt;
    }
    return Rune{row, *level};
}

std::optional<float> CareerRunes::Value(const DRSkill& row, int level) {
    // Levels count from 1: with three values, level 3 reads index 2, while levels 0 and 4 give
    // nullopt.
    if (level < 1 || static_cast<size_t>(level) > row.SkillValues.size()) {
        Platform::Log::Error("DRSkill {0}: level {1} is outside SkillValues ({2} values).", row.Id, level,
                             static_cast<int>(row.SkillValues.size()));
        return std::nullopt;
    }
    return row.SkillValues[static_cast<size_t>(level - 1)];
}

std::optional<int> CareerRunes::EntityNumber(const DRSkill& row) {
    std::string_view text = row.SkillEntity;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 without an
    // error; comparing end with the end of the text is what rejects it. A number too large for int
    // is caught by the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Platform::Log::Error("DRSkill {0}: SkillEntity \"{1}\" is not a number.", row.Id, row.SkillEntity);
        return std::nullopt;
    }
    return value;
}

std::optional<float> CareerRunes::Divisor(const DRSkill& row, float value, const char* column) {
    // Only an exact zero is refused; negative and very small divisors pass through.
    if (value == 0.0f) {
        Platform::Log::Error("DRSkill {0}: {1} is 0 where it divides; the effect is skipped.", row.Id, column);
        return std::nullopt;
    }
    return value;
}

// The result says that the rune was found and apply ran, not that its work succeeded. ApplyValue
// keeps its own flag for that reason, since a rune can be found and still lack a value.
bool CareerRunes::Apply(int id, RuneKind kind, const std::function<void(const Rune&)>& apply) const {
    std::optional<Rune> rune = Find(id, kind);
    if (!rune) return false;
    apply(*rune);
    return true;
}

void CareerRunes::AddHitAction(int runeId, HitAction action) {
    for (auto& [id, existing] : m_HitActions) {
        if (id == runeId) {
            // Replacing in place keeps the rune's position in the running order: adding 5, 7, then
            // 5 again runs the new action of 5 before that of 7.
            existing = std::move(action);
            return;
        }
    }
    m_HitActions.emplace_back(runeId, std::move(action));
}

bool CareerRunes::HasHitAction(int runeId) const {
    return std::any_of(m_HitActions.begin(), m_HitActions.end(), [&](const auto& e) { return e.first == runeId; });
}

void CareerRunes::RunHitActions(IDamage* hurt, DamageData* data) const {
    // Damage is tested once, before the loop. The actions share one DamageData, so a later action
    // sees what an earlier one changed. An action must not add or clear actions here, because that
    // would invalidate the iteration.
    if (data == nullptr || data->Damage <= Platform::LargeNumber::Zero()) return;
    for (const auto& [id, action] : m_HitActions) action(hurt, data);
}

namespace SkillHit {

void Direct(IDamage* role, IDamage* target, const Platform::LargeNumber& amount, PropertyType general,
            PropertyType own, int skillId, float extraFactor, Platform::Vector2 hitPos) {
    if (target == nullptr || target->IsDead()) return;
    DamageData* data = DamageData::Create(amount, role, target, false, hitPos, skillId);
    if (data == nullptr) return;
    data->GetDamageType(general, role, target);
    data->GetDamageType(own, role, target);
    // The extra factor multiplies the amount left after both damage types were applied, and it
    // must come before DoDamage receives the hit.
    if (extraFactor != 1.0f) data->Damage *= Platform::LargeNumber(extraFactor);
    target->DoDamage(data);
}

void Tick(IDamage* role, IDamage* bearer, float factor, int floor, PropertyType element, PropertyType elementUp) {
    if (role == nullptr || bearer == nullptr || bearer->IsDead()) return;
    const float attack = role->GetPropertyState(PropertyType::Attack);
    // With attack 200, factor 0.5 and floor 3 the tick starts at 300; an elementUp property of 20
    // later multiplies the damage by 1.2.
    DamageData* data = DamageData::Create(Platform::LargeNumber(attack * factor * static_cast<float>(floor)), role,
                                          bearer, false, {}, -1);
    if (data == nullptr) return;
    data->IsBuffDamage = true;
    data->GetDamageType(element, role, bearer);
    if (elementUp != PropertyType::None)
        data->Damage *= Platform::LargeNumber(1.0f + role->GetPropertyState(elementUp) * 0.01f);
    bearer->DoDamage(data);
}

BuffHandleBase* SelfBuff(IDamage* role, const DRSkill& row, const BuffValues* values, SkillHandleBase* skill) {
    // Only a null role is refused; unlike Mark and OverTime, this does not test for death.
    if (role == nullptr) return nullptr;
    return role->AddBuffState(row.Id, BuffType::None, values, row.Duration, row.BuffFloor, skill, row.SkillIcon);
}

BuffHandleBase* Mark(IDamage* target, const DRSkill& row, float perFloor, PropertyType type) {
    if (target == nullptr || target->IsDead()) return nullptr;
    BuffHandleBase* buff =
        target->AddBuffState(row.Id, BuffType::None, nullptr, row.Duration, row.BuffFloor, nullptr, row.SkillIcon);
    // The buff is added without a value map; its effect comes from this call, which is skipped
    // when no buff was granted.
    if (buff != nullptr) buff->SetDamageUpValue(perFloor, type);
    return buff;
}

BuffHandleBase* OverTime(IDamage* target, const DRSkill& row, BuffType type, SkillHandleBase* skill,
                         BuffHandleBase::BuffAction tick) {
    if (target == nullptr || target->IsDead()) return nullptr;
    BuffHandleBase* buff =
        target->AddBuffState(row.Id, type, nullptr, row.Duration, row.BuffFloor, skill, row.SkillIcon);
    // The tick callback decides what happens each second. Nothing here deals damage by itself, so
    // a caller wanting damage has its callback do it, for example through Tick.
    if (buff != nullptr) buff->SetAction(1.0f, std::move(tick));
    return buff;
}

// The cooldown starts even without a career, in which case no energy is paid. Whether the energy
// suffices is not checked here.
void PayQuietly(ActiveSkillHandleBase& handle, IRoleCareer* career) {
    if (career != nullptr) career->CostEnergy(handle.CostEnergy());
    handle.SetLeftCDTime(handle.CD());
}

// The arguments are taken by value so that they live in the coroutine frame and do not depend on
// the caller's variables.
Platform::Task<VFXEntity*> ShowEffect(int entityId, std::string clip, Platform::Vector3 position,
                                      Platform::Quaternion rotation) {
    VFXData* record = VFXData::Create(std::move(clip), -1.0f);
    record->SetPosition(position);
    record->SetRotation(rotation);
    co_return co_await EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(), entityId,
                                                                      record);
}

// A face of 0 counts as facing right and gives no turn.
Platform::Quaternion FaceRotation(int face) { return Platform::Quaternion::Euler(0.0f, face < 0 ? 180.0f : 0.0f, 0.0f); }

Platform::Vector2 PositionOf(Platform::Transform* transform) {
    if (transform == nullptr) return {};
    const auto p = transform->Position();
    return {p.X, p.Y};
}

const DRCareer* RoleCareerRow() {
    // Without role data the null is returned silently; only a missing row is logged.
    if (PlayerData::RoleData == nullptr) return nullptr;
    const DRCareer* row = ConfigSystem::Instance().Tables().DRCareerTable().GetOrDefault(PlayerData::RoleData->Career);
    if (row == nullptr) Platform::Log::Error("No DRCareer row for the role's career.");
    return row;
}

bool IsBasicAttackHit(const RoleCareerBase* career, const DamageData* data) {
    // The test for an id above 0 matters because ResetCareer sets the id to -1, the same id Tick
    // gives its damage; without it, ticks would pass as basic attacks while no id is set.
    return career != nullptr && data != nullptr && career->BasicAttackSkillId > 0 &&
           data->SkillId == career->BasicAttackSkillId && data->Damage > Platform::LargeNumber::Zero();
}

bool IsOwnHit(const Platform::EntityLogic* owner, const DamageData* data) {
    return owner != nullptr && data != nullptr && data->OwnerID == owner->Id();
}

bool HasDamage(const DamageData* data) { return data != nullptr && data->Damage > Platform::LargeNumber::Zero(); }

bool IsOwnDamage(const Platform::EntityLogic* owner, const DamageData* data) {
    return HasDamage(data) && IsOwnHit(owner, data);
}

// The null test on role keeps a null victim from matching a null role.
bool IsHitTaken(const IDamage* role, const IDamage* hurt) { return role != nullptr && hurt == role; }

void Scale(DamageData* data, float factor) {
    if (data != nullptr && factor != 1.0f) data->Damage *= Platform::LargeNumber(factor);
}

void AddRoleProperty(PropertyType type, float value) {
    if (PlayerData::PropertyManager == nullptr) {
        Platform::Log::Error("No role in play: the skill's property add of {0} is skipped.", static_cast<int>(type));
        return;
    }
    StaticUtility::PropertyTool(PlayerData::PropertyManager->BaseRoleProperty, type, value);
}

}  // namespace SkillHit

void PullIn::Add(IDamage* enemy) {
    // Refusing duplicates keeps the velocity an enemy has already built up and prevents it from
    // being moved twice in one update.
    if (enemy == nullptr || enemy->IsDead() || dynamic_cast<IBossEnemy*>(enemy) != nullptr || Contains(enemy)) return;
    m_Pulled.emplace_back(enemy, Platform::Vector2{});
}

bool PullIn::Contains(IDamage* enemy) const {
    return std::any_of(m_Pulled.begin(), m_Pulled.end(), [&](const auto& e) { return e.first == enemy; });
}

void PullIn::Update(float deltaTime, Platform::Vector2 target, float smoothTime, bool roleDead) {
    if (roleDead) {
        Clear();
        return;
    }
    // The dead are removed before the time check, so the list is pruned even while no pull is
    // running.
    std::erase_if(m_Pulled, [](const auto& e) { return e.first->IsDead(); });
    // When time runs out, living enemies stay listed with their last velocity, and a later Start
    // pulls them again. Clear is what forgets them.
    if (m_LeftTime <= 0.0f) return;
    // Time is taken off before the step, so a pull with 0.05 left and a delta of 0.1 still moves
    // enemies once.
    m_LeftTime -= deltaTime;
    for (auto& [enemy, velocity] : m_Pulled) {
        Platform::Transform* trans = enemy->Trans();
        if (trans == nullptr) continue;
        const auto p = trans->Position();
        // SmoothDamp updates the stored velocity through its reference, which carries the motion
        // from one update to the next. The infinite limit leaves the speed uncapped.
        const Platform::Vector2 next = Platform::Vector2::SmoothDamp({p.X, p.Y}, target, velocity, smoothTime,
                                                                     std::numeric_limits<float>::infinity(), deltaTime);
        trans->SetPosition({next.X, next.Y, p.Z});
    }
}

HealthRatio::HealthRatio() {
    // The bus is given this object's address, so the destructor must unsubscribe with the same
    // event, object and method.
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::RoleHealthChangeEventId, this,
                                             &HealthRatio::OnHealth);
}

HealthRatio::~HealthRatio() {
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RoleHealthChangeEventId, this,
                                               &HealthRatio::OnHealth);
}

}  // namespace GameLogic

namespace GameLogic {

void BasicAttackHook::Bind(std::function<void()> cast) {
    m_Cast = std::move(cast);
    // Binding again only swaps the callback; a second subscription would make one basic attack
    // cast twice.
    if (!m_Bound)
        m_Bound = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnBasicAttackEventId, this,
                                                           &BasicAttackHook::OnBasicAttack);
}

void BasicAttackHook::Unbind() {
    // The flag makes repeated calls harmless, which matters because Release unbinds and the
    // destructor does so again.
    if (m_Bound)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnBasicAttackEventId, this,
                                                   &BasicAttackHook::OnBasicAttack);
    m_Bound = false;
    m_Cast = nullptr;
}

void BasicAttackHook::Init(ActiveSkillHandleBase& handle, Platform::EntityLogic* owner, int skillId, int level,
                           std::unique_ptr<BuffValues>& buffDatas) {
    // The callback holds a reference to the handle, so the handle must outlive the binding.
    // IsEnable is read at each event, so disabling the handle stops its casts without unbinding.
    Bind([&handle] {
        if (handle.IsEnable) handle.CastSkill();
    });
    // Naming the base class runs its InitSkill even when the handle overrides it, so an override
    // can call Init without recursing.
    handle.ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    // A fresh map replaces the previous one, so pointers to the old map must not be kept across
    // Init.
    buffDatas = std::make_unique<BuffValues>();
}

void BasicAttackHook::ResetCareer(RoleCareerBase& career) {
    career.SetBulletAngle(0.0f);
    career.SetBulletId(0);
    career.SetBulletNumber(1);
    // With -1 here, IsBasicAttackHit matches nothing until a handle sets its own skill id.
    career.BasicAttackSkillId = -1;
    career.SetAttackRange(0.0f);
}

void BasicAttackHook::Release(ActiveSkillHandleBase& handle, RoleCareerBase* career) {
    // Unbinding comes first so that no basic attack can cast through the handle once its base
    // state is cleared.
    Unbind();
    handle.ActiveSkillHandleBase::Clear();
    // Only the ratio is restored here; the bullet, range and skill id fields are left to
    // ResetCareer.
    if (career != nullptr) career->BasicAttackAdd = 1.0f;
}

}  // namespace GameLogic
