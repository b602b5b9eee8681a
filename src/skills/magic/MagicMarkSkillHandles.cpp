/*
 * Runs two skills whose damage is released over time by coroutines. 3021 gathers targets on cast
 * and sends its orbs one after another, while its death listener counts kills for the blast of
 * 3067. 3024 is driven by hits: OnHitEnemy raises marks and queues enemies whose mark is full,
 * SkillUpdate counts down cooldowns and starts a batch, and BatchRoutine fires the explosions.
 * Both routines take a RoutineLife before their first wait and test it after each one, since the
 * skill may have ended meanwhile. Enemies held across frames are kept as DamageRef or serial id,
 * not as bare pointers.
 */
#include "src/skills/magic/MagicMarkSkillHandles.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/Random.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/EnemyEntity.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
// A uniform point of the unit disc.
Platform::Vector2 InsideUnitCircle() {
    // The root spreads the points evenly by area. A random value of 0.25 gives radius 0.5, and the
    // inner half of the radius is a quarter of the disc; without the root the points would crowd
    // the centre.
    const float r = std::sqrt(Platform::Random::Value());
    const float a = Platform::Random::Value() * 6.2831853f;
    return {r * std::cos(a), r * std::sin(a)};
}
}  // namespace

// ---- 3021: homing orbs ----

void MagicSkillHandle_3021::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieHook.On();
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_Enemies.clear();
    m_Hits.fill(nullptr);
}

void MagicSkillHandle_3021::Clear() {
    m_DieHook.Off();
    RangedActiveSkill::Clear();
    m_Enemies.clear();
}

// Either of these values alone keeps OnEnemyDie from blasting. The kill count is left as it is, so
// a refresh doesn't lose progress.
void MagicSkillHandle_3021::ResetValues() {
    m_3067Skill = nullptr;
    m_3067Damage = 0.0f;
}

void MagicSkillHandle_3021::Refresh() {
    RequireViewId();
    // The row's values go in first on each refresh: 3022 replaces the number and 3206 divides the
    // interval, which would shrink further with every refresh if it didn't start again from 0.5.
    m_BulletNumber = Skill->SkillNumber;
    m_DamageInterval = 0.5f;
    _3022Rune(3022);
    _3023Rune(3023);
    _3067Rune(3067);
    _3206Rune(3206);
    SendSkillUpdateEffect();
}

void MagicSkillHandle_3021::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    Start(CastRoutine(), "MagicSkillHandle_3021.Cast");
}

IDamage* MagicSkillHandle_3021::RandomEnemy() {
    ModeEnemies::All(m_ModeEnemies);
    if (m_ModeEnemies.empty()) return nullptr;
    // The index needs Range to leave out its upper bound, and the empty list has to be ruled out
    // before.
    return m_ModeEnemies[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(m_ModeEnemies.size())))];
}

Platform::Task<> MagicSkillHandle_3021::CastRoutine() {
    const RoutineLife life = Life();
    m_Enemies.clear();
    const DRBullet* row = ViewRow();
    if (row == nullptr) co_return;
    const std::span<IDamage*> found = m_Query.Find(ShootPoint(), Skill->Range);
    // Filled from the back, so the last enemy found becomes the target of the first orb.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (*it != nullptr) m_Enemies.push_back(DamageRef::Of(*it));
    for (int i = 0; i < m_BulletNumber; ++i) {
        IDamage* target = nullptr;
        // Orbs beyond the number of enemies all go to the last one: 5 orbs and 3 enemies use
        // entries 0, 1, 2, 2, 2. An enemy gone since the search comes back as null and is replaced
        // by a random one.
        if (!m_Enemies.empty()) target = m_Enemies[static_cast<size_t>(std::min(i, static_cast<int>(m_Enemies.size()) - 1))].Get();
        if (target == nullptr) target = RandomEnemy();
        // Nobody in range and nobody in the battle: no orb.
        if (target == nullptr) continue;
        ShotSpec spec = Spec({1.0f, 0.0f});
        spec.Start = OwnerPosition() + InsideUnitCircle();
        spec.Type = PropertyType::RangeDamage;
        spec.Target = target;
        FollowBulletData* record = Shot::Homing(*row, m_PlayerEntity, spec);
        if (record == nullptr) continue;
        record->SetFrequency(m_DamageInterval, Skill->Range);
        // The next orb is not prepared until this wait ends, so its start point and target are
        // taken from the state at that moment.
        co_await Shot::FireAndWait(*row, record);
        if (!life.Alive()) co_return;
    }
}

void MagicSkillHandle_3021::OnEnemyDie(EnemyEntity* /*enemy*/, int skillId, int /*killerId*/) {
    // Only kills by this skill's own id count, which includes kills made by the blast below.
    if (!IsEnable || Skill == nullptr || skillId != m_AttackSkillBuffId) return;
    // Kills count also without the rune, so a rune worn later may blast on the first kill.
    ++m_KillNumber;
    if (m_3067Damage <= 0.0f || m_3067Skill == nullptr || m_KillNumber < m_3067Skill->SkillNumber) return;
    // Reset before the damage is dealt: the blast hits with this skill's id, so its kills count
    // towards the next blast instead of being wiped. With a SkillNumber of 10, the tenth kill sets
    // it off.
    m_KillNumber = 0;
    SoundExtension::PlaySound(1027);
    const Platform::Vector2 at = OwnerPosition();
    Platform::Forget(SkillHit::ShowEffect(2004, m_3067Skill->SkillEntity, {at.X, at.Y, 0.0f}, {}),
                     "MagicSkillHandle_3021.Blast");
    const int n = RoleCareerBase::QueryCapsule(at, m_3067Size, std::span<IDamage*>(m_Hits));
    // With 100 attack, an attack factor of 2 and a BaseRadio of 50 the blast deals 100 x 2 x 0.5 =
    // 100 to each enemy found.
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd() * m_3067Damage);
    for (int i = 0; i < n; ++i)
        SkillHit::Direct(m_PlayerEntity, m_Hits[static_cast<size_t>(i)], amount, PropertyType::RangeDamage,
                         PropertyType::LightningDamage, m_AttackSkillBuffId);
}

void MagicSkillHandle_3021::_3022Rune(int skillId) {
    // Replaces the row's number of orbs, it doesn't add to it.
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_BulletNumber = static_cast<int>(RangedRunes::Value(rune)); });
}

void MagicSkillHandle_3021::_3023Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_3023MaxFloor = rune.Row->BuffFloor;
        m_3023Value = RangedRunes::Value(rune) * 0.01f;
        const DRSkill* row = rune.Row;
        // The strength and floor limit are read through this at the hit, not copied. That is how
        // 3059, which runs after this registration, still changes them.
        m_Runes.AddAction(rune, [this, row](IDamage* hurt, DamageData*) {
            BuffHandleBase* buff = RangedHit::BuffOn(hurt, row->Id, row->BuffState, nullptr, row->Duration, m_3023MaxFloor);
            if (buff != nullptr) buff->SetDamageUpValue(m_3023Value, row->BuffProperty);
        });
        _3059Rune(3059);
    });
}

void MagicSkillHandle_3021::_3059Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        // The columns swap roles compared with 3023: here BaseRadio gives the strength and the
        // value gives the floor limit.
        m_3023Value = rune.Row->BaseRadio * 0.01f;
        m_3023MaxFloor = static_cast<int>(RangedRunes::Value(rune));
    });
}

void MagicSkillHandle_3021::_3067Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_3067Skill = rune.Row;
        m_3067Damage = rune.Row->BaseRadio * 0.01f;
    });
}

void MagicSkillHandle_3021::_3206Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        // A BaseRadio of 25 makes the divisor 1.25 and the interval 0.5 / 1.25 = 0.4, so the orbs
        // hit more often.
        m_DamageInterval /= RangedRunes::Divisor(*rune.Row, 1.0f + rune.Row->BaseRadio * 0.01f, "BaseRadio");
    });
}

// ---- 3024: detonation marks ----

void MagicSkillHandle_3024::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    m_Explosions.clear();
    m_EnemiesCD.clear();
    // A batch that ends at its life test leaves this flag set. Without the reset SkillUpdate would
    // never start another batch.
    m_IsWaiting = false;
}

void MagicSkillHandle_3024::Clear() {
    RangedActiveSkill::Clear();
    m_Explosions.clear();
    m_EnemiesCD.clear();
}

void MagicSkillHandle_3024::ResetValues() {
    m_3026Damage = 0.0f;
    m_3208DamageAdd = 0.0f;
    m_3208MaxDamage = 0.0f;
}

void MagicSkillHandle_3024::Refresh() {
    RequireViewId();
    // A hit by this skill itself raises the mark by m_Floor, any other hit by 1. Rune 3025 adds to
    // m_Floor, so it must start from 1 on each refresh.
    m_Floor = 1;
    m_MaxFloor = Skill->BuffFloor;
    m_BulletConfig = ViewRow();
    _3025Rune(3025);
    _3026Rune(3026);
    _3057Rune(3057);
    _3079Rune(3079);
    _3208Rune(3208);
    SendSkillUpdateEffect();
}

// Raises the mark on the enemy hit and queues an explosion once it is full. The first hit only
// places the mark and returns, so even a limit of 1 needs a second hit.
void MagicSkillHandle_3024::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Every hit of the battle passes here: the cheap tests first.
    if (data == nullptr || data->SkillId < 1 || Skill == nullptr || hurt == nullptr || hurt == m_PlayerEntity ||
        data->Damage <= Platform::LargeNumber::Zero())
        return;
    int add = 1;
    if (data->SkillId == m_AttackSkillBuffId) {
        // Runs before the cooldown test, so the skill's own hits keep their rune effects on
        // enemies that can't be marked at the moment.
        m_Runes.RunHitActions(hurt, data);
        add = m_Floor;
    }
    const int serial = RangedHit::EntityIdOf(hurt);
    if (std::any_of(m_EnemiesCD.begin(), m_EnemiesCD.end(), [serial](const auto& e) { return e.first == serial; }))
        return;
    // Counted for the growth of 3208 whether the hit places a mark or raises one. Hits on enemies
    // on cooldown were turned away above and add nothing.
    m_3208Number += add;
    BuffHandleBase* mark = nullptr;
    if (!hurt->TryGetBuff(Skill->Id, mark) || mark == nullptr) {
        mark = RangedHit::BuffOn(hurt, Skill->Id, BuffType::None, nullptr, Skill->Duration, m_MaxFloor);
        if (mark != nullptr) mark->ShowBuffEffect(MarkEffect, true, {}, true);
        return;
    }
    if (mark->UpdateFloor(add) < m_MaxFloor) return;
    // A full mark waits for the energy: the next hit tries again.
    if (m_Player == nullptr || m_Player->LeftEnergy() < CostEnergy()) return;
    // The mark goes away together with the queueing, and the cooldown entry keeps new hits, the
    // explosion's own among them, from marking the enemy again until it runs out. A serial of 0
    // gets no entry.
    hurt->RemoveBuff(Skill->Id);
    m_Explosions.push_back(DamageRef::Of(hurt));
    if (serial != 0) m_EnemiesCD.emplace_back(serial, Skill->Cd);
    m_Player->CostEnergy(CostEnergy());
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                        static_cast<ActiveSkillHandleBase*>(this));
}

void MagicSkillHandle_3024::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (!IsEnable) return;
    // Walked from the last entry to the first: the dead leave, the others count down.
    for (size_t i = m_EnemiesCD.size(); i-- > 0;) {
        // Erasing shifts only entries behind the current one, which the backward walk has already
        // visited.
        auto* unit = dynamic_cast<IDamage*>(Platform::EntityManager::Instance().GetEntity(m_EnemiesCD[i].first));
        m_EnemiesCD[i].second -= deltaTime;
        if (unit == nullptr || unit->IsDead() || m_EnemiesCD[i].second <= 0.0f)
            m_EnemiesCD.erase(m_EnemiesCD.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Only frames with explosions to release start a batch.
    if (m_IsWaiting || m_Explosions.empty()) return;
    // Set before the routine starts, so the next frame can't start a second batch on the same
    // queue while this one waits.
    m_IsWaiting = true;
    ++m_Batches;
    Start(BatchRoutine(), "MagicSkillHandle_3024.Batch");
}

// Fires up to 10 explosions, each after the wait of the one before. With 12 living enemies queued,
// 10 go now and 2 stay for the batch a later SkillUpdate starts. Enemies queued during a wait may
// still use up what is left of the budget.
Platform::Task<> MagicSkillHandle_3024::BatchRoutine() {
    const RoutineLife life = Life();
    m_ExplosionNumber = BatchSize;
    while (!m_Explosions.empty() && m_ExplosionNumber > 0) {
        m_IsWaiting = true;
        IDamage* enemy = m_Explosions.front().Alive();
        m_Explosions.pop_front();
        if (enemy == nullptr) continue;  // gone before its turn: costs no budget
        --m_ExplosionNumber;
        if (m_BulletConfig == nullptr) continue;
        // The bonus grows with the floors counted, up to the limit. At 0.01 per floor and a limit
        // of 0.5, 30 floors give 1.3 and 80 floors give 1.5. Without 3208 both values are 0 and
        // the growth is 1.
        const float growth = 1.0f + std::min(m_3208MaxDamage, m_3208DamageAdd * static_cast<float>(m_3208Number));
        ShotSpec spec = Spec({1.0f, 0.0f}, growth);
        spec.Start = SkillHit::PositionOf(enemy->Trans());
        spec.Type = PropertyType::RangeDamage;
        spec.Duration = BulletData::BulletDuration;
        BulletData* record = Shot::Straight(*m_BulletConfig, m_PlayerEntity, spec);
        if (record == nullptr) continue;
        co_await Shot::FireAndWait(*m_BulletConfig, record);
        if (!life.Alive()) co_return;
    }
    m_IsWaiting = false;
}

void MagicSkillHandle_3024::_3025Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_Floor += static_cast<int>(RangedRunes::Value(rune)); });
}

void MagicSkillHandle_3024::_3026Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_3026Damage = 1.0f + RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData* data) {
            if (RangedHit::HasAny(hurt, {BuffType::Poisoned, BuffType::LowMoveSpeed, BuffType::Electrify}))
                data->Damage *= Platform::LargeNumber(m_3026Damage);
        });
        // Runs after m_3026Damage is set, because 3065 multiplies it: values of 50 and 20 give 1.5
        // x 1.2 = 1.8. The action above reads the member at the hit and so sees the product.
        _3065Rune(3065);
    });
}

void MagicSkillHandle_3024::_3065Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_3026Damage *= 1.0f + RangedRunes::Value(rune) * 0.01f; });
}

void MagicSkillHandle_3024::_3057Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Overrides the row's BuffFloor set in Refresh, changing how many floors a detonation
        // takes.
        m_MaxFloor = rune.Row->SkillNumber;
    });
}

void MagicSkillHandle_3024::_3079Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // The sign is turned so that a positive BaseRadio lowers the property on the enemy.
        m_BuffDatas->insert_or_assign(rune.Row->BuffProperty, -rune.Row->BaseRadio);
        const DRSkill* row = rune.Row;
        m_Runes.AddAction(rune, [this, row](IDamage* hurt, DamageData*) {
            RangedHit::BuffOn(hurt, row->Id, row->BuffState, m_BuffDatas.get(), row->Duration, row->BuffFloor);
        });
    });
}

void MagicSkillHandle_3024::_3208Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_3208DamageAdd = RangedRunes::Value(rune) * 0.01f;
        m_3208MaxDamage = rune.Row->BaseRadio * 0.01f;
    });
}

}  // namespace GameLogic
