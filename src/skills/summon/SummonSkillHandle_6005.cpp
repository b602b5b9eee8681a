/*
 * Drives a summon skill whose creatures have no lifetime: skeletons come from casts, ghosts from
 * deaths. A cast takes a place in m_SkeletonNumber, builds a spawn record, waits for the entity
 * and then lists it, so the counter runs ahead of the table while a show is pending. The two death
 * hooks release places, collect growth for the next skeleton and start ghosts. The frame update
 * drops skeletons that vanished without dying and runs the slash timers. Both spawning coroutines
 * check their life token after waiting, because Clear may have emptied the tables meanwhile.
 */
#include "src/skills/summon/SummonSkillHandle_6005.h"

#include <span>

#include "platform/framework/EntityManager.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/summon/SummonData.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {

// The position is taken by value, because the coroutine can still be waiting when the caller's
// locals are gone.
Platform::Task<> ShowSlash(Platform::Vector2 at) {
    VFXData* record = VFXData::Create(SummonSkillHandle_6005::SlashClip, -1.0f);
    record->SetPosition({at.X, at.Y, 0.0f});
    co_await EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(), EffectEntityId::Common,
                                                            record);
}

}  // namespace

void SummonSkillHandle_6005::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieHook.On();
    m_SummonDeadHook.On();
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_Skeletons.Clear();
    m_Ghosts.Clear();
    m_TimeDatas.Clear();
    m_SkeletonNumber = 0;
    m_GhostNumber = 0;
    m_6008Number = 0;
}

void SummonSkillHandle_6005::UpdateSkillEffect(int level) {
    RangedActiveSkill::UpdateSkillEffect(level);
    if (Skill != nullptr) SendSkillUpdateEffect();
}

// The hooks go off first, so that no death event changes the counters or tables while creatures
// are being hidden. Zeroing the counters also settles the places of pending shows, which is why
// the coroutines do not give them back after a Clear.
void SummonSkillHandle_6005::Clear() {
    m_DieHook.Off();
    m_SummonDeadHook.Off();
    RangedActiveSkill::Clear();
    // Skeletons and ghosts have no lifetime: they go with the skill.
    for (SummonBase* ghost : m_Ghosts.Shown()) SummonSpawn::Hide(ghost);
    for (SummonBase* skeleton : m_Skeletons.Shown()) SummonSpawn::Hide(skeleton);
    m_Ghosts.Clear();
    m_Skeletons.Clear();
    m_TimeDatas.Clear();
    m_SkeletonNumber = 0;
    m_GhostNumber = 0;
}

// Puts rune values back to their state without runes. The skeleton cap, m_Radio and m_SummonId are
// left out because Refresh assigns them on each run, and the live counters because creatures
// already raised outlast a refresh.
void SummonSkillHandle_6005::ResetValues() {
    m_GhostMaxNumber = 0;
    m_GhostId = 0;
    m_6010Radio = 0.0f;
    m_6008Value = 0.0f;
    m_DamageReduce = 0.0f;
    m_6011DamageValue = 0.0f;
    m_ExplosionId = 0;
    m_SlashInterval = 0.0f;
    m_6058Damage = 0.0f;
}

// Order matters: the skill row gives the base values, the two talent chains then overwrite some of
// them, and equipment comes last because 6205 scales m_6008Value and reads m_SummonId, both of
// which talents may set.
void SummonSkillHandle_6005::Refresh() {
    RequireViewId();
    m_SkeletonMaxNumber = Skill->SkillNumber;
    m_Radio = Skill->BaseRadio * 0.01f;
    m_SummonId = m_SkillViewId;
    _6006Rune(6006);
    _6009Rune(6009);
    m_Runes.Equipment(6058, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_SlashInterval = rune.Row->Cd;
        m_6058Damage = rune.Row->BaseRadio * 0.01f;
    });
    m_Runes.Equipment(6069, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_ExplosionId = RangedRunes::EntityId(*rune.Row);
    });
    m_Runes.Equipment(6205, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        // Without talent 6008 the value is 0 and the product stays 0, so growth by deaths remains
        // off.
        m_6008Value *= rune.Row->BaseRadio;
        if (m_SummonId == 1004) UpdateAttackAdd(value);
    });
}

void SummonSkillHandle_6005::_6006Rune(int id) {
    m_Runes.Talent(id, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune) * 0.01f;
        const int runeId = rune.Row->Id;
        const float duration = rune.Row->Duration;
        const int floors = rune.Row->BuffFloor;
        // The action runs at later hits, so it holds copies of the row's values instead of a
        // reference to the rune.
        m_Runes.AddAction(rune, [=](IDamage* hurt, DamageData*) {
            RangedHit::MarkOn(hurt, runeId, duration, floors, value, PropertyType::None);
        });
        m_Runes.Talent(6007, [this](const Rune& r) {
            // Replaces the cap from the skill row; talent 6009, applied afterwards, replaces it
            // again.
            m_SkeletonMaxNumber = static_cast<int>(RangedRunes::Value(r));
            m_Runes.Talent(6008, [this](const Rune& r2) { m_6008Value = RangedRunes::Value(r2) * 0.01f; });
        });
    });
}

void SummonSkillHandle_6005::_6009Rune(int id) {
    m_Runes.Talent(id, [this](const Rune& rune) {
        m_SkeletonMaxNumber = rune.Row->SkillNumber;
        m_SummonId = RangedRunes::EntityId(*rune.Row);
        m_Radio = RangedRunes::Value(rune) * 0.01f;
        m_Runes.Talent(6010, [this](const Rune& r) {
            m_GhostMaxNumber = r.Row->SkillNumber;
            m_GhostId = RangedRunes::EntityId(*r.Row);
            m_6010Radio = RangedRunes::Value(r) * 0.01f;
            m_Runes.Talent(6011, [this](const Rune& r2) {
                m_DamageReduce = r2.Row->BaseRadio;
                m_6011DamageValue = RangedRunes::Value(r2) * 0.01f;
                m_Runes.AddAction(r2, [this](IDamage*, DamageData* data) {
                    // The ghost count is read at the moment of the hit: with a value of 0.05 and 4
                    // ghosts the damage is multiplied by 1.2. A ghost's own death does not lower
                    // this count; a skeleton's death resets it.
                    data->Damage *= Platform::LargeNumber(1.0f + m_6011DamageValue * static_cast<float>(m_GhostNumber));
                });
            });
        });
    });
}

bool SummonSkillHandle_6005::SkillReady() {
    if (!RangedActiveSkill::SkillReady()) return false;
    if (m_Player == nullptr || m_Player->TargetEnemy() == nullptr) return false;
    // Compares the counter and not the table size, because the counter includes skeletons still
    // being shown.
    return m_SkeletonNumber < m_SkeletonMaxNumber;
}

void SummonSkillHandle_6005::CastSkill() { Start(CastRoutine(Life()), "SummonSkillHandle_6005.Cast"); }

Platform::Task<> SummonSkillHandle_6005::CastRoutine(RoutineLife life) {
    ActiveSkillHandleBase::CastSkill();
    const int skillId = SkillId();
    SpawnSpec spec;
    spec.SummonId = m_SummonId;
    spec.Duration = -1.0f;
    spec.EnableHurt = true;
    // Deaths counted since the last cast strengthen this one: a base of 0.5, a value of 0.02 and 5
    // deaths give 0.6.
    spec.Radio = m_Radio + m_6008Value * static_cast<float>(m_6008Number);
    spec.Damage = AttackAdd();
    spec.SkillId = m_AttackSkillBuffId;
    spec.Position = OwnerPosition();
    // Counted from the cast, so that a second cast cannot pass the cap while this show is pending.
    ++m_SkeletonNumber;
    SummonData* record = SummonSpawn::Record(spec, m_PlayerEntity, skillId);
    if (record == nullptr) {
        --m_SkeletonNumber;
        co_return;
    }
    // Spent only once a record exists, so a failed cast keeps the deaths. The reset comes before
    // the wait, so deaths during the show count towards the next skeleton.
    m_6008Number = 0;
    // The skeleton's own reduction, in its record: the inherited table has no entry for it.
    if (m_DamageReduce > 0.0f) record->Properties().insert_or_assign(PropertyType::DamageReduce, m_DamageReduce);
    SummonBase* skeleton = co_await SummonSpawn::ShowAsync(record, skillId);
    if (!life.Alive()) {
        // Cleared meanwhile: nothing would ever take this skeleton away.
        SummonSpawn::Hide(skeleton);
        co_return;
    }
    if (skeleton == nullptr) {
        --m_SkeletonNumber;  // the place it held is free again
        co_return;
    }
    m_Skeletons.Add(skeleton);
    // The entry is made even without rune 6058. The interval is then 0, so if the rune arrives
    // later, this skeleton slashes at the next update.
    m_TimeDatas.Get(skeleton, m_SlashInterval);
}

// Releases counters and timers before pruning, since the pruned table no longer names the ids that
// left. A skeleton that died is already off the list through OnSummonDead, so its place is not
// released twice.
void SummonSkillHandle_6005::DropHidden() {
    // A skeleton hidden without dying (the battle's end) frees its place as well.
    for (const auto& entry : std::vector(m_Skeletons.Entries())) {
        if (SummonSpawn::ShownById(entry.first) != nullptr) continue;
        m_TimeDatas.EraseId(entry.first);
        --m_SkeletonNumber;
    }
    m_Skeletons.Prune();
    m_Ghosts.Prune();
}

void SummonSkillHandle_6005::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (Skill == nullptr || !IsEnable) return;
    bool hidden = false;
    for (const auto& entry : m_Skeletons.Entries()) hidden = hidden || !EntityShown(entry.first);
    if (hidden) DropHidden();
    if (m_6058Damage <= 0.0f) return;
    // A slash can set off deaths that shorten the table, so the walk goes backwards and checks the
    // index again before using it.
    for (size_t i = m_Skeletons.Size(); i-- > 0;) {
        if (i >= m_Skeletons.Size()) continue;
        const int id = m_Skeletons.Entries()[i].first;
        SummonBase* skeleton = SummonSpawn::ShownById(id);
        float* timer = skeleton == nullptr ? nullptr : m_TimeDatas.Find(skeleton);
        if (timer == nullptr) continue;
        *timer -= deltaTime;
        // A timer at exactly 0 is not yet due. The restart below comes before the slash, because
        // the slash may erase this entry and leave the pointer dangling. An interval of 2 seconds
        // with an AttackSpeed of 100 restarts at 1 second.
        if (*timer >= 0.0f) continue;
        *timer = m_SlashInterval / (1.0f + skeleton->GetPropertyState(PropertyType::AttackSpeed) * 0.01f);
        Slash(skeleton);
    }
}

void SummonSkillHandle_6005::Slash(SummonBase* skeleton) {
    const Platform::Vector2 center = RangedHit::AimOf(skeleton);
    const int count = Platform::PhysicsWorld::Instance().OverlapCapsule(
        center, m_Size, Platform::CapsuleDirection2D::Horizontal, 0.0f,
        std::span<Platform::Collider2D*>(m_Hits.data(), m_Hits.size()), Constant::Layer::EnemyLayerMask);
    // Scales with the skeleton's own Attack, not the role's, and is fixed once for all targets of
    // this slash.
    const Platform::LargeNumber amount(skeleton->GetPropertyState(PropertyType::Attack) * m_6058Damage);
    // The targets first: a hit may set off queries that reuse the buffer.
    std::array<IDamage*, HitSlots> targets{};
    size_t found = 0;
    for (int i = 0; i < count && found < targets.size(); ++i)
        if (IDamage* target = BulletEntityBase::DamageOf(m_Hits[static_cast<size_t>(i)])) targets[found++] = target;
    // The id is taken before the first hit. A pooled entity shown again has another id, so the
    // check in the loop ends the slash once this skeleton is gone, even if the same object is in
    // use again.
    const int skeletonId = skeleton->Id();
    for (size_t i = 0; i < found; ++i) {
        if (SummonSpawn::ShownById(skeletonId) != skeleton) break;
        IDamage* target = targets[i];
        if (target->IsDead()) continue;
        DamageData* data = DamageData::Create(amount, skeleton, target, false, {}, -1);
        data->GetDamageType(PropertyType::MeleeDamage, skeleton, target);
        data->GetDamageType(PropertyType::PhysicalDamage, skeleton, target);
        target->DoDamage(data);
    }
    Start(ShowSlash(center), "SummonSkillHandle_6005.SlashEffect");
}

float SummonSkillHandle_6005::SlashTimer(SummonBase* skeleton) {
    const float* timer = m_TimeDatas.Find(skeleton);
    return timer == nullptr ? -1.0f : *timer;
}

// Without talent 6010 m_GhostId is 0 and nothing rises. The count goes up before the coroutine
// starts, so several deaths in one frame cannot pass the cap.
void SummonSkillHandle_6005::TryGhost(Platform::Vector2 at) {
    if (m_GhostId <= 0 || m_GhostNumber >= m_GhostMaxNumber) return;
    ++m_GhostNumber;
    Start(RaiseGhost(Life(), at), "SummonSkillHandle_6005.Ghost");
}

Platform::Task<> SummonSkillHandle_6005::RaiseGhost(RoutineLife life, Platform::Vector2 at) {
    const int skillId = SkillId();
    SpawnSpec spec;
    spec.SummonId = m_GhostId;
    spec.Duration = -1.0f;
    spec.EnableHurt = true;
    spec.Radio = m_6010Radio;
    spec.Damage = AttackAdd();
    spec.SkillId = 0;
    spec.Position = at;
    SummonBase* ghost = co_await SummonSpawn::ShowAsync(spec, m_PlayerEntity, skillId);
    if (!life.Alive()) {
        SummonSpawn::Hide(ghost);
        co_return;
    }
    auto* remote = SummonSpawn::As<RemoteSummon>(ghost, skillId);
    if (remote == nullptr) {
        // Not listed, it would outlive every skeleton and the skill itself.
        SummonSpawn::Hide(ghost);
        co_return;
    }
    // The ghost gets the id current when its show completes, or 0 without rune 6069; a later
    // refresh does not reach it from here.
    remote->SetExplosionId(m_ExplosionId);
    m_Ghosts.Add(remote);
}

void SummonSkillHandle_6005::OnEnemyDie(EnemyEntity* enemy, int skillId, int) {
    if (!IsEnable || Skill == nullptr) return;
    // With talent 6008 an enemy's death counts whoever caused it, while a ghost needs a kill made
    // under this skill's id.
    if (m_6008Value > 0.0f) ++m_6008Number;
    if (enemy != nullptr && skillId == m_AttackSkillBuffId) TryGhost(SummonSpawn::PositionOf(enemy));
}

void SummonSkillHandle_6005::OnSummonDead(SummonBase* summon) {
    if (!IsEnable || Skill == nullptr || summon == nullptr) return;
    // Remove succeeds only for a listed skeleton, so other creatures' deaths fall through to the
    // end. A skeleton's own death returns early and adds nothing to the growth count.
    if (m_Skeletons.Remove(summon)) {
        m_TimeDatas.Erase(summon);
        --m_SkeletonNumber;
        // The ghosts die with the skeleton; each death may raise a replacement, which joins the new list.
        const std::vector<SummonBase*> ghosts = m_Ghosts.Shown();
        m_Ghosts.Clear();
        for (auto it = ghosts.rbegin(); it != ghosts.rend(); ++it)
            if (SummonSpawn::Alive(*it)) (*it)->DoDead();
        m_GhostNumber = 0;
        return;
    }
    // Ghosts need a counted skeleton. When the last one dies the counter is already 0 here as its
    // ghosts die, so they raise no replacements.
    if (m_SkeletonNumber > 0) TryGhost(SummonSpawn::PositionOf(summon));
    if (m_6008Value > 0.0f) ++m_6008Number;
}

}  // namespace GameLogic
