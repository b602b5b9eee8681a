/*
 * Runs four timed skills of the role. Refresh turns the skill row and the held runes into numbers,
 * CastSkill opens a time window, and pulses, hits or buffs use those numbers while it lasts. A
 * rune method writes only from its callback, so ResetValues has to clear rune results before
 * Refresh builds them again. 3027 and 3037 search for enemies around ShootPoint at intervals,
 * while 3034 and 3046 put a buff on the role. The map m_BuffDatas carries the property changes
 * that are handed to those buffs and debuffs.
 */
#include "src/skills/magic/MagicAuraSkillHandles.h"

#include <span>

#include "platform/engine/scene/Transform.h"
#include "src/battle/EffectEntities.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
// One of the three states is enough. The boost of 3046 asks this for each hit.
bool Weakened(IDamage* unit) {
    return RangedHit::HasAny(unit, {BuffType::Electrify, BuffType::Poisoned, BuffType::LowMoveSpeed});
}
}  // namespace

// ---- 3027: the storm ----

void MagicSkillHandle_3027::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_CostHook.On();
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    // Drops pointers to enemies of an earlier use; the searches later fill both arrays from the
    // front.
    m_Colliers.fill(nullptr);
    m_Hits.fill(nullptr);
}

void MagicSkillHandle_3027::Clear() {
    // Unhooked before the base is cleared, so no energy payment reaches a half-cleared skill.
    m_CostHook.Off();
    RangedActiveSkill::Clear();
    m_Duration = 0.0f;
}

// _3210Rune can only set this row, so nulling it is what stops the ice blasts once the rune is
// gone.
void MagicSkillHandle_3027::ResetValues() { m_3210Skill = nullptr; }

void MagicSkillHandle_3027::Refresh() {
    RequireViewId();
    // Set back before _3029Rune divides it; otherwise each refresh would shorten the interval
    // again.
    m_Interval = 1.0f;
    m_BulletConfig = ViewRow();
    // The row gives the default, which _3066Rune may replace, so this has to come first.
    m_MaxNumber = Skill->SkillNumber;
    _3028Rune(3028);
    _3029Rune(3029);
    _3066Rune(3066);
    _3210Rune(3210);
    SendSkillUpdateEffect();
}

// A running storm blocks the next cast even if the base class would already allow it.
bool MagicSkillHandle_3027::SkillReady() { return m_Duration <= 0.0f && RangedActiveSkill::SkillReady(); }

void MagicSkillHandle_3027::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_Duration = Skill->Duration;
    // The cast runs inside this frame's update: the first pulse follows in the same frame.
    m_LeftTime = 0.0f;
}

// Counts down the storm and its pulses. The duration is tested before it is reduced, so the frame
// that ends the storm can still release a pulse.
void MagicSkillHandle_3027::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (!IsEnable || Skill == nullptr || m_Duration <= 0.0f) return;
    m_Duration -= deltaTime;
    m_LeftTime -= deltaTime;
    // At most one pulse per update. With an interval of 1 and 0.01 left, a step of 0.03 gives
    // -0.02, and the next pulse is due in 0.98. After a step longer than the interval the rest may
    // stay negative, and the following update pulses again.
    if (m_LeftTime < 0.0f) {
        // The overshoot of this frame carries into the next interval.
        m_LeftTime += m_Interval;
        Pulse();
    }
}

// Drops one shot on each enemy found until the budget m_Number is used up. The budget starts
// afresh at each pulse, so unused shots are not saved.
void MagicSkillHandle_3027::Pulse() {
    m_Number = m_MaxNumber;
    if (m_BulletConfig == nullptr) return;
    const int found = RoleCareerBase::QueryDamages(ShootPoint(), Skill->Range, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_Colliers));
    // The search result must fit the array, as i indexes it directly. IsEnable is read again for
    // each enemy, so a pulse stops midway if the skill is switched off during it.
    for (int i = 0; i < found && m_Number > 0 && IsEnable; ++i) {
        IDamage* enemy = m_Colliers[static_cast<size_t>(i)];
        if (enemy == nullptr) continue;
        // Paid before the shot is built: a record that comes back null still uses up one shot,
        // while an empty slot above costs nothing.
        --m_Number;
        ShotSpec spec = Spec({1.0f, 0.0f});
        // The shot starts on the enemy itself, not at the role, so the fixed direction in the spec
        // does not have to aim.
        spec.Start = SkillHit::PositionOf(enemy->Trans());
        spec.Type = PropertyType::RangeDamage;
        spec.Duration = BulletData::BulletDuration;
        if (BulletData* record = Shot::Straight(*m_BulletConfig, m_PlayerEntity, spec))
            Shot::Fire(*m_BulletConfig, record);
    }
}

// Adds up spent energy and trades it for at most one blast per payment. With a SkillNumber of 100,
// a total of 90 and a payment of 30, the sum 120 sets off a blast and 20 remain. A total of
// exactly 100 is not enough.
void MagicSkillHandle_3027::OnCostEnergy(float value) {
    if (!IsEnable) return;
    // Counted even while the 3210 rune is not held, so a rune gained later finds the energy
    // already there.
    m_AllCostEnergy += value;
    if (m_3210Skill == nullptr || m_AllCostEnergy <= static_cast<float>(m_3210Skill->SkillNumber)) return;
    IDamage* enemy = ModeEnemies::CloseRandom();
    // Nobody near: the energy stays counted for the next payment.
    if (enemy == nullptr) return;
    m_AllCostEnergy -= static_cast<float>(m_3210Skill->SkillNumber);
    SoundExtension::PlaySound(1026);
    const Platform::Vector2 at = SkillHit::PositionOf(enemy->Trans());
    // The effect is started and not waited for; the damage below lands within this same call.
    Platform::Forget(SkillHit::ShowEffect(2001, m_3210Skill->SkillEntity, {at.X, at.Y, 0.0f}, {}),
                     "MagicSkillHandle_3027.IceBlast");
    const int n = RoleCareerBase::QueryDamages(at, BlastRadius, Constant::Layer::EnemyLayerMask,
                                               std::span<IDamage*>(m_Hits));
    // Worked out once, so each enemy in the blast takes the same amount: an attack of 200 with an
    // AttackAdd of 1.5 gives 200 * 1.5 * 5 = 1500.
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd() * BlastFactor);
    for (int i = 0; i < n; ++i)
        SkillHit::Direct(m_PlayerEntity, m_Hits[static_cast<size_t>(i)], amount, PropertyType::RangeDamage,
                         PropertyType::IceDamage, m_AttackSkillBuffId);
}

void MagicSkillHandle_3027::_3028Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Stored negative, so the debuff lowers the property. Assigning rather than adding keeps
        // repeated refreshes from piling up.
        m_BuffDatas->insert_or_assign(rune.Row->BuffProperty, -rune.Row->BaseRadio);
        const DRSkill* row = rune.Row;
        // The action keeps the row pointer and this, and hands out the live map, so a hit uses the
        // values of the latest refresh.
        m_Runes.AddAction(rune, [this, row](IDamage* hurt, DamageData*) {
            RangedHit::BuffOn(hurt, row->Id, row->BuffState, m_BuffDatas.get(), row->Duration, row->BuffFloor);
        });
        // Asked for only inside this callback: the 3060 rune has no effect without 3028.
        _3060Rune(3060);
    });
}

void MagicSkillHandle_3027::_3060Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        RangedRunes::Value(rune);  // a level beyond the row fails the refresh, not a hit
        const DRSkill* row = rune.Row;
        m_Runes.AddAction(rune, [row](IDamage* hurt, DamageData* data) {
            if (!RangedHit::HasAny(hurt, {BuffType::LowMoveSpeed})) return;
            // The value at the rune's level as it is now.
            std::optional<int> level = CareerRunes::LevelOf(row->Id, RuneKind::Equipment);
            std::optional<float> value = level ? CareerRunes::Value(*row, *level) : std::nullopt;
            // A value of 30 multiplies the damage by 1.3. Without a level, or without a value for
            // that level, the hit stays as it was.
            if (value) data->Damage *= Platform::LargeNumber(1.0f + *value * 0.01f);
        });
    });
}

void MagicSkillHandle_3027::_3029Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // A rune value of 25 makes the divisor 1.25, which brings the interval from 1 down to 0.8.
        m_Interval /= RangedRunes::Divisor(*rune.Row, 1.0f + RangedRunes::Value(rune) * 0.01f, "SkillValues");
    });
}

void MagicSkillHandle_3027::_3066Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Replaces the number from the skill's own row instead of adding to it.
        m_MaxNumber = rune.Row->SkillNumber;
    });
}

void MagicSkillHandle_3027::_3210Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_3210Skill = rune.Row;
        // A BaseRadio of 20 makes the cast cost 1.2 times as much. It scales in place, so
        // m_CostEnergy must be back at its base value before each refresh.
        m_CostEnergy *= 1.0f + rune.Row->BaseRadio * 0.01f;
    });
}

// ---- 3037: the turning aura ----

void MagicSkillHandle_3037::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void MagicSkillHandle_3037::Clear() {
    // Covers an aura that has finished loading. One that is still loading is hidden by CastRoutine
    // when it finds the skill's life over.
    HideAura();
    RangedActiveSkill::Clear();
    m_LeftTime = 0.0f;
}

void MagicSkillHandle_3037::ResetValues() { m_DamageAdd = 0.0f; }

void MagicSkillHandle_3037::Refresh() {
    m_BuffDatas->insert_or_assign(Skill->BuffProperty, -OwnValue());
    _3038Rune(3038);
    _3039Rune(3039);
}

bool MagicSkillHandle_3037::SkillReady() {
    // m_LeftTime stays at 0 until the aura has loaded, so m_Showing has to block a second cast in
    // that gap.
    return m_LeftTime <= 0.0f && !m_Showing && RangedActiveSkill::SkillReady();
}

void MagicSkillHandle_3037::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_Showing = true;
    Start(CastRoutine(), "MagicSkillHandle_3037.Cast");
}

// Loads the aura and only then starts the clock, so loading time does not shorten the effect.
// Members may be touched after the wait only once life.Alive() has confirmed that the skill still
// runs.
Platform::Task<> MagicSkillHandle_3037::CastRoutine() {
    const RoutineLife life = Life();
    const int parent = m_Owner == nullptr ? 0 : m_Owner->Id();
    VFXBuffEntity* aura = co_await VFXBuffEntityData::Create(parent, Skill->SkillEntity, false, {0.0f, 1.0f}, false);
    if (!life.Alive()) {
        // Cleared while the aura loaded: it must not stay on the role.
        if (aura != nullptr && aura->IsShown()) Platform::EntityManager::Instance().HideEntity(*aura);
        co_return;
    }
    m_Showing = false;
    HideAura();
    m_ViewEntity = aura;
    // With no aura the token is empty, yet the time below still starts: the debuff works without
    // its picture.
    m_ViewToken = aura == nullptr ? Platform::ShowToken{} : aura->Token();
    // The next update takes this below 0, so the first debuff comes without waiting out
    // PulseInterval.
    m_Interval = 0.0f;
    m_LeftTime = Skill->Duration;
}

void MagicSkillHandle_3037::HideAura() {
    // The token decides, not the pointer: it tells whether the show this skill started is still
    // going on.
    if (m_ViewEntity != nullptr && m_ViewToken.IsAlive())
        Platform::EntityManager::Instance().HideEntity(m_ViewToken.SerialId);
    m_ViewEntity = nullptr;
    m_ViewToken = {};
}

void MagicSkillHandle_3037::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (!IsEnable || Skill == nullptr || m_LeftTime <= 0.0f) return;
    m_LeftTime -= deltaTime;
    m_Interval -= deltaTime;
    if (m_ViewEntity != nullptr && m_ViewToken.IsAlive()) {
        Platform::Transform& t = m_ViewEntity->CachedTransform();
        t.SetLocalRotation(t.LocalRotation() * Platform::Quaternion::Euler(0.0f, 0.0f, -1.0f));
    }
    // Fixed frame steps can land exactly on 0: the aura ends there too, or the next cast leaks it.
    if (m_LeftTime <= 0.0f) {
        HideAura();
        return;
    }
    if (m_Interval >= 0.0f) return;
    // Starts over at the full interval without carrying the overshoot, unlike the storm of 3027.
    m_Interval = PulseInterval;
    const std::span<IDamage*> found = m_Query.Find(ShootPoint(), Skill->Range);
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        BuffHandleBase* buff = RangedHit::BuffOn(*it, Skill->Id, Skill->BuffState, m_BuffDatas.get(), DebuffTime,
                                                 Skill->BuffFloor);
        if (buff != nullptr && m_DamageAdd > 0.0f) buff->SetDamageUpValue(m_DamageAdd, PropertyType::None);
    }
}

void MagicSkillHandle_3037::_3038Rune(int skillId) {
    // The rune value becomes the cooldown itself; it is not a percentage.
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_CD = RangedRunes::Value(rune); });
}

void MagicSkillHandle_3037::_3039Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // Must precede _3090Rune, which overwrites it: values of 10 and then 25 leave 0.25, not
        // 0.35.
        m_DamageAdd = RangedRunes::Value(rune) * 0.01f;
        _3090Rune(3090);
    });
}

void MagicSkillHandle_3037::_3090Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_DamageAdd = RangedRunes::Value(rune) * 0.01f; });
}

// ---- 3034: healing and energy buff ----

void MagicSkillHandle_3034::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void MagicSkillHandle_3034::ResetValues() {
    m_HealthRecover = 0.0f;
    m_EnergyRecover = 0;
}

void MagicSkillHandle_3034::Refresh() {
    _3035Rune(3035);
    _3036Rune(3036);
    _3091Rune(3091);
}

bool MagicSkillHandle_3034::SkillReady() {
    // Without a target enemy the buff and the healing are held back.
    return m_Player != nullptr && m_Player->TargetEnemy() != nullptr && RangedActiveSkill::SkillReady();
}

void MagicSkillHandle_3034::CastSkill() {
    RoleCareerBase* career = Career();
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration,
                                                        Skill->BuffFloor, this, Skill->SkillIcon);
    if (buff != nullptr) {
        if (m_EnergyRecover > 0)
            buff->SetAction(1.0f, [this](IDamage*, int floor) {
                // Reads m_EnergyRecover at each tick, so a refresh changes a running buff too.
                // Three floors with a recovery of 2 give 6 energy.
                if (RoleCareerBase* c = Career(); c != nullptr && IsEnable) c->DoEnergyRecover(floor * m_EnergyRecover, false, false);
            });
        buff->ShowBuffEffect(Skill->SkillEntity, true, {}, true);
    }
    // Healing happens once per cast and does not depend on the buff: a rune value of 15 and a
    // maximum health of 2000 restore 300.
    if (m_HealthRecover > 0.0f && career != nullptr)
        career->DoHealthRecover(Platform::LargeNumber(m_HealthRecover * career->RoleMaxHealth), false, false);
}

void MagicSkillHandle_3034::_3035Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_HealthRecover = RangedRunes::Value(rune) * 0.01f; });
}

void MagicSkillHandle_3034::_3036Rune(int skillId) {
    // The cast cuts off the fraction: 2.9 becomes 2, and a value below 1 gives no energy at all.
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_EnergyRecover = static_cast<int>(RangedRunes::Value(rune)); });
}

void MagicSkillHandle_3034::_3091Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_BuffDatas->insert_or_assign(rune.Row->BuffProperty, RangedRunes::Value(rune));
    });
}

// ---- 3046: element buff and the boost against weakened enemies ----

void MagicSkillHandle_3046::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // Refresh writes into this map without a null check, so it has to exist before the first
    // refresh.
    m_BuffDatas = std::make_unique<BuffValues>();
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

void MagicSkillHandle_3046::ResetValues() { m_3049DamageAdd = 0.0f; }

void MagicSkillHandle_3046::Refresh() {
    m_BuffDatas->insert_or_assign(PropertyType::ElementDamage, OwnValue());
    _3047Rune(3047);
    _3048Rune(3048);
    _3049Rune(3049);
    _3097Rune(3097);
}

bool MagicSkillHandle_3046::SkillReady() {
    return m_Player != nullptr && m_Player->TargetEnemy() != nullptr && RangedActiveSkill::SkillReady();
}

void MagicSkillHandle_3046::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    // Runs on below 0 without a floor, which is harmless because OnHitEnemy tests for 0 or less.
    m_Duration -= deltaTime;
}

void MagicSkillHandle_3046::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // The boost lasts from the cast, whatever becomes of the buff.
    m_Duration = Skill->Duration;
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration,
                                                        Skill->BuffFloor, this, Skill->SkillIcon);
    if (buff != nullptr) buff->ShowBuffEffect(Skill->SkillEntity, true, {0.0f, 1.0f}, true);
}

// Scales the damage in place while the window is open. Hits on the role itself and hits without
// positive damage are left alone.
void MagicSkillHandle_3046::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Any source: other skills, basic attacks, pets and summons.
    if (m_Duration <= 0.0f || m_3049DamageAdd <= 0.0f || data == nullptr || hurt == nullptr ||
        hurt == m_PlayerEntity || data->Damage <= Platform::LargeNumber::Zero())
        return;
    if (Weakened(hurt)) data->Damage *= Platform::LargeNumber(m_3049DamageAdd);
}

void MagicSkillHandle_3046::_3047Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_BuffDatas->insert_or_assign(PropertyType::DamageAdd, RangedRunes::Value(rune));
    });
}

void MagicSkillHandle_3046::_3048Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_BuffDatas->insert_or_assign(PropertyType::CD, RangedRunes::Value(rune));
        // Negative, so the buff lowers the cost by BaseRadio while the CD entry beside it takes
        // the rune value as it is.
        m_BuffDatas->insert_or_assign(PropertyType::CostEnergy, -rune.Row->BaseRadio);
    });
}

void MagicSkillHandle_3046::_3049Rune(int skillId) {
    // Kept as a whole factor: a value of 30 gives 1.3 and turns 100 damage into 130. The 0 from
    // ResetValues therefore means no rune, not a factor.
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_3049DamageAdd = 1.0f + RangedRunes::Value(rune) * 0.01f; });
}

void MagicSkillHandle_3046::_3097Rune(int skillId) {
    // Shortens this skill's own cooldown, apart from the CD entry in the buff: a value of 20
    // leaves 80 percent.
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_CD *= 1.0f - RangedRunes::Value(rune) * 0.01f; });
}

}  // namespace GameLogic
