/*
 * Runs a skill with two modes, chosen by the runes on each refresh: a ring of returning knives, or
 * a queue of marks that the role later jumps through. CastSkill starts a coroutine that either
 * fires the knives or fills the queue m_Vfxs, while SkillUpdate counts m_Delay down and lets Blink
 * consume one mark at a time from the front. The coroutines suspend while entities load, so they
 * check their life token after each wait before going on. Rune methods call one another in chains,
 * so an inner rune counts only when the outer one is active.
 */
#include "src/skills/assassin/AssassinSkillHandle_9008.h"

#include <span>

#include "platform/engine/scene/Transform.h"
#include "src/battle/BulletVariants.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/PlayerEntity.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
constexpr int BlinkSound = 1009;

// The strike's effect where the role arrived, as large as the blink.
Platform::Task<> ShowBlink(Platform::Vector2 at, float scale) {
    // The entity arrives only after the wait and may be null, so the scale is applied afterwards
    // and behind a check.
    VFXEntity* effect = co_await SkillHit::ShowEffect(EffectEntityId::Common, "Anim_9012_Attack", {at.X, at.Y, 0.0f},
                                                      Platform::Quaternion::Identity());
    if (effect != nullptr) effect->CachedTransform().SetLocalScale({scale, scale, scale});
}
}  // namespace

void AssassinSkillHandle_9008::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    // A non-integer knife row is logged; the ring then throws nothing.
    if (std::optional<int> row = CareerRunes::EntityNumber(*Skill)) m_BulletConfig = Shot::Row(*row, Skill->Id);
    m_Vfxs.clear();
    // Parks the timer far from zero while no mark is waiting; PlantMarks sets the real delay.
    m_Delay = 100000.0f;
}

void AssassinSkillHandle_9008::Clear() {
    RangedActiveSkill::Clear();
    m_BulletConfig = nullptr;
    m_Vfxs.clear();  // marks still shown end with the battle
}

// Puts back neutral values: factors of 1, bonuses of 0, and a health threshold of -1 that any
// non-negative health ratio exceeds. That is harmless because the matching damage factor is then
// 1.
void AssassinSkillHandle_9008::ResetValues() {
    m_Penetrate = m_IsBack = m_EnableEnemyShoot = false;
    m_9024Recover = 0.0f;
    m_9014DamageUp = 1.0f;
    m_9014HealthRadio = -1.0f;
    m_9108DamageUp = 0.0f;
}

void AssassinSkillHandle_9008::Refresh() {
    m_BulletNumber = Skill->SkillNumber;
    // Knife mode is the default and has to be set before the runes, since 9012 is what switches it
    // off.
    m_IsShoot = true;
    _9009Rune(9009);
    _9012Rune(9012);
    _9024Rune(9024);
    _9209Rune(9209);
    // No knives gives no angle between them rather than a division by zero.
    m_Angle = m_BulletNumber > 0 ? 360.0f / static_cast<float>(m_BulletNumber) : 0.0f;
    SendSkillUpdateEffect();
}

// Does no waiting itself; the cast goes on in a routine bound to this handle's life.
void AssassinSkillHandle_9008::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    Start(CastRoutine(Life()), "AssassinSkillHandle_9008.Cast");
}

Platform::Task<> AssassinSkillHandle_9008::CastRoutine(RoutineLife life) {
    // Runs before the first suspension, so the base class's cast handling is done at once and not
    // after entities have loaded.
    ActiveSkillHandleBase::CastSkill();
    if (m_IsShoot) co_await Knives(life);
    else co_await PlantMarks(life);
}

// With 8 knives m_Angle is 45, so knife 0 flies along +X and knife 2 is turned by 90 degrees. The
// amount is computed once, so knives loaded later in the same cast hit as hard as the first.
Platform::Task<> AssassinSkillHandle_9008::Knives(RoutineLife life) {
    if (m_BulletConfig == nullptr || m_BulletNumber <= 0) co_return;
    const DRBullet& row = *m_BulletConfig;
    const Platform::LargeNumber amount = Amount();
    const int rings = m_EnableEnemyShoot ? 2 : 1;
    for (int ring = 0; ring < rings; ++ring) {
        // Taken anew for each ring, because the role may have moved while the previous ring was
        // loading.
        Platform::Vector2 start = ShootPoint();
        if (ring == 1) {
            IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
            // The target is looked up only now, after the first ring's waits; if it is gone or
            // dead, just the second ring is dropped.
            if (target == nullptr || target->IsDead()) break;
            start = RangedHit::AimOf(target);
        }
        for (int i = 0; i < m_BulletNumber; ++i) {
            ShotSpec spec;
            spec.Start = start;
            spec.Dir = Volley::Rotate({1.0f, 0.0f}, m_Angle * static_cast<float>(i));
            spec.Damage = amount;
            spec.Duration = KnifeLife;
            spec.SkillId = m_AttackSkillBuffId;
            BulletData* record = Shot::Straight(row, m_PlayerEntity, spec);
            record->SetPenetrate(m_Penetrate);
            // Always a returning knife, whatever the row's controller.
            Entity* shown = co_await EntityExtension::ShowBulletEntityAsync(
                Platform::EntityManager::Instance(), row.BulletEntity, EntityExtension::LogicType<FocusBackBullet>(),
                record);
            // The handle may have ended during the wait, so no member may be touched before this
            // check.
            if (!life.Alive()) co_return;
            if (auto* knife = dynamic_cast<FocusBackBullet*>(shown))
                knife->SetIsBack(m_IsBack, dynamic_cast<PlayerEntity*>(m_PlayerEntity));
        }
    }
}

// Here m_BulletNumber is the number of marks to try. Marks join the queue one by one as their
// effects load, so Blink can already be using the first while later ones are still being planted.
Platform::Task<> AssassinSkillHandle_9008::PlantMarks(RoutineLife life) {
    // The delay restarts only for an empty queue; casting again while marks wait must not postpone
    // the next blink.
    if (m_Vfxs.empty()) m_Delay = BlinkInterval;
    const int marks = m_BulletNumber;
    for (int i = 0; i < marks; ++i) {
        IDamage* enemy = ModeEnemies::CloseRandom();
        if (enemy == nullptr) continue;
        // The offset is at most 1 from the enemy's aim point and the strike radius starts at 1, so
        // an enemy that stays put remains in reach.
        const Platform::Vector2 at = RangedHit::AimOf(enemy) + AssassinShot::InDisc();
        VFXEntity* effect = co_await SkillHit::ShowEffect(EffectEntityId::Common, "Anim_9012_Sword", {at.X, at.Y, 0.0f},
                                                          Platform::Quaternion::Identity());
        if (!life.Alive()) co_return;
        // Stored even when the effect failed to load: the mark still strikes and moves the role,
        // it just has nothing to hide.
        m_Vfxs.push_back(Mark{effect, effect == nullptr ? 0 : effect->Id(), at});
    }
}

void AssassinSkillHandle_9008::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    // While disabled the delay stands still, so waiting marks are kept and not used up.
    if (!IsEnable) return;
    m_Delay -= deltaTime;
    // One blink a frame at most, however long the frame was.
    if (m_Delay < 0.0f && !m_Vfxs.empty()) Blink();
}

// Consumes the oldest mark: strikes around it, heals, hides its effect and moves the role there.
// The mark is copied before it is popped, since a reference into the deque would dangle.
void AssassinSkillHandle_9008::Blink() {
    Mark mark = m_Vfxs.front();
    m_Vfxs.pop_front();
    // Steps 0 to 5 are used for damage, then the chain restarts. With m_9108DamageUp at 0.1 six
    // blinks deal 1.0, 1.1, up to 1.5 times the damage, and the seventh 1.0 again.
    if (m_9108Number == ChainSteps) m_9108Number = 0;
    m_Delay = BlinkInterval;
    RoleCareerBase* career = Career();
    const float amount = RoleProperty(PropertyType::Attack) * m_AttackAdd * (1.0f + GetExtraDamageUp());
    const int found = RoleCareerBase::QueryDamages(mark.Position, m_Scale, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_Hits));
    int count = 0;
    for (int i = 0; i < found; ++i) {
        IDamage* target = m_Hits[static_cast<size_t>(i)];
        if (target == nullptr) continue;
        DamageData* data = DamageData::Create(Platform::LargeNumber(amount), m_PlayerEntity, target, false, {},
                                              m_AttackSkillBuffId);
        if (data == nullptr) continue;
        // Health is read before this strike lands. With a threshold of 0.5 and a factor of 1.3, a
        // target at 80 percent takes 1.3 times the damage and one at exactly 50 percent takes the
        // plain amount.
        if (target->HealthRadio() > Platform::LargeNumber(m_9014HealthRadio))
            data->Damage *= Platform::LargeNumber(m_9014DamageUp);
        data->Damage *= Platform::LargeNumber(m_9108DamageUp * static_cast<float>(m_9108Number) + 1.0f);
        // Both damage types are applied to the record before DoDamage, which is the last step for
        // each target.
        data->GetDamageType(PropertyType::LightningDamage, m_PlayerEntity, target);
        data->GetDamageType(PropertyType::MeleeDamage, m_PlayerEntity, target);
        // A boss weighs as much as ten ordinary enemies, but only for the healing below.
        count += ModeEnemies::IsBoss(target) ? 10 : 1;
        target->DoDamage(data);
    }
    // Advances even if the strike hit nobody, and is not reset by a refresh or a new cast.
    ++m_9108Number;
    if (m_9024Recover > 0.0f && career != nullptr) {
        // Healing scales with the count: one boss and two others give 12, so a rune share of 0.01
        // restores 12 percent of the missing health. A strike without hits restores nothing.
        const Platform::LargeNumber missing = Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth();
        career->DoHealthRecover(missing * Platform::LargeNumber(m_9024Recover * static_cast<float>(count)), false,
                                false);
    }
    auto& entities = Platform::EntityManager::Instance();
    // The effect may have been hidden since it was planted, so its stored id is checked before the
    // pointer is used.
    if (mark.Effect != nullptr && EntityShown(mark.SerialId)) EntityExtension::HideEntity(entities, *mark.Effect);
    SoundExtension::PlaySound(BlinkSound);
    if (auto* view = dynamic_cast<ICareerView*>(m_PlayerEntity)) view->SetViewPosition(mark.Position);
    else if (m_Owner != nullptr) {
        // Without a career view the transform is moved directly, keeping its Z so that the depth
        // does not change.
        const auto p = m_Owner->CachedTransform().Position();
        m_Owner->CachedTransform().SetPosition({mark.Position.X, mark.Position.Y, p.Z});
    }
    Platform::Forget(ShowBlink(mark.Position, m_Scale), "AssassinSkillHandle_9008.Blink");
}

// ---- runes ----

void AssassinSkillHandle_9008::_9009Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_Penetrate = true;
        _9010Rune(9010);
    });
}

// Replaces the row's number instead of adding to it, which is why Refresh works out the angle only
// after the runes.
void AssassinSkillHandle_9008::_9010Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_BulletNumber = static_cast<int>(RangedRunes::Value(rune));
        _9011Rune(9011);
    });
}

void AssassinSkillHandle_9008::_9011Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_IsBack = true;
        _9107Rune(9107);
    });
}

// Reached only through 9009, 9010 and 9011, so the second ring needs that whole talent chain.
void AssassinSkillHandle_9008::_9107Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_EnableEnemyShoot = true;
    });
}

// Switches to marks but leaves the 9009 chain in force, so its attack bonuses and the number from
// 9010 also apply to marks. The radius returns to 1 here before 9013 may enlarge it.
void AssassinSkillHandle_9008::_9012Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_IsShoot = false;
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_Scale = 1.0f;
        _9013Rune(9013);
        _9108Rune(9108);
    });
}

void AssassinSkillHandle_9008::_9013Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // One number for both the strike radius and the effect's size: a value of 30 gives 1.3 for
        // each, so the picture matches the reach.
        m_Scale = 1.0f + RangedRunes::Value(rune) * 0.01f;
        _9014Rune(9014);
    });
}

void AssassinSkillHandle_9008::_9014Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9014HealthRadio = rune.Row->BaseRadio * 0.01f;
        m_9014DamageUp = 1.0f + RangedRunes::Value(rune) * 0.01f;
    });
}

void AssassinSkillHandle_9008::_9108Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_9108DamageUp = RangedRunes::Value(rune) * 0.01f; });
}

void AssassinSkillHandle_9008::_9024Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_9024Recover = RangedRunes::Value(rune) * 0.01f; });
}

// A cost of 30 with a BaseRadio of 20 becomes 24. Applies in both modes, as Refresh calls it
// directly.
void AssassinSkillHandle_9008::_9209Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_CostEnergy *= 1.0f - rune.Row->BaseRadio * 0.01f;
    });
}

}  // namespace GameLogic
