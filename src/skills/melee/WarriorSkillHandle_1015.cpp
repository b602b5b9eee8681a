/*
 * Strikes every enemy found around the role several times per cast, and turns the deaths those
 * blows cause into explosions. CastRoutine spaces out the calls to Blow, whose hits carry
 * m_AttackSkillBuffId. OnHitEnemy and OnEnemyDie compare against that id to tell this skill's hits
 * and kills from others. OnEnemyDie just queues a point; SkillUpdate starts ExplosionRoutine to
 * work the queue off. The rune methods fill the fields the strikes read, and a follow-up rune is
 * reached from inside its predecessor's callback. Blow and ExplosionRoutine share m_Hits, which
 * works because each reads its results before it next waits.
 */
#include "src/skills/melee/WarriorSkillHandle_1015.h"

#include <span>

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EnemyEntity.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

WarriorSkillHandle_1015::WarriorSkillHandle_1015() = default;
WarriorSkillHandle_1015::~WarriorSkillHandle_1015() = default;

RoleCareerBase* WarriorSkillHandle_1015::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

// The ratio object and the listener are in place before the base call. Hit actions and queued
// points are dropped after it, so no explosion left from earlier use goes off in the new run.
void WarriorSkillHandle_1015::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_CurHealthRadio = std::make_unique<HealthRatio>();
    m_Listener.Listen(true);
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Runes.ClearHitActions();
    m_ExplosionDatas.clear();
}

// After this the ratio pointer is null. Blow and LowHealthFactor both read that as a ratio of 0
// rather than dereferencing it.
void WarriorSkillHandle_1015::Clear() {
    m_CurHealthRadio.reset();
    m_Listener.Listen(false);
    ActiveSkillHandleBase::Clear();
    m_Runes.ClearHitActions();
    m_ExplosionDatas.clear();
}

void WarriorSkillHandle_1015::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    m_CostHealth = m_1016Damage = m_1018DamageUp = m_1020Damage = m_1021Damage = m_1063HealthRadio = 0.0f;
    // Has to go back to 1 because _1017Rune adds to it: with a rune value of 2, two refreshes
    // without this reset would give 5 blows instead of 3.
    m_CastNumber = 1;
    // _1019Rune replaces both of these, so the skill's own type and clip are restored before the
    // runes are applied again.
    if (Skill != nullptr) {
        m_DamageType = Skill->DamageType;
        m_AssetName = Skill->SkillEntity;
    }
    m_Runes.ClearHitActions();
}

void WarriorSkillHandle_1015::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // These two start separate chains. Both end in 1204, which tells them apart by the id passed
    // along.
    _1016Rune(1016);
    _1019Rune(1019);
    SendSkillUpdateEffect();
}

// Explosion hits carry -1 instead of this skill's id, so they are filtered out here and leave no
// mark.
void WarriorSkillHandle_1015::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (data == nullptr || data->SkillId != m_AttackSkillBuffId) return;
    m_Runes.RunHitActions(hurt, data);
}

// The gain grows as health falls. With m_1018DamageUp at 0.5, a ratio of 0.4 gives 1 + 0.5 * 0.6 =
// 1.3. Below the threshold set by _1063Rune the whole gain applies at once: with a threshold of
// 0.3, a ratio of 0.2 gives 1.5. Without that rune the threshold is 0 and the gradual formula
// decides.
float WarriorSkillHandle_1015::LowHealthFactor() const {
    if (m_1018DamageUp <= 0.0f) return 1.0f;
    const float ratio = m_CurHealthRadio ? m_CurHealthRadio->Value() : 0.0f;
    if (ratio < m_1063HealthRadio) return 1.0f + m_1018DamageUp;
    return 1.0f + m_1018DamageUp * (1.0f - ratio);
}

void WarriorSkillHandle_1015::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    Platform::Forget(CastRoutine(LifeToken()), "WarriorSkillHandle_1015.Cast");
}

Platform::Task<> WarriorSkillHandle_1015::CastRoutine(std::weak_ptr<const void> life) {
    for (int i = 0; i < m_CastNumber; ++i) {
        Blow();
        co_await Platform::Delay(BlowIntervalMs);
        // The token is tested first because IsEnable is a member and may be read only while the
        // skill still exists. m_CastNumber is read again on each pass, so a refresh during the
        // cast changes how many blows are left.
        if (life.expired() || !IsEnable) co_return;
    }
}

void WarriorSkillHandle_1015::Blow() {
    RoleCareerBase* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr || Skill == nullptr) return;
    SoundExtension::PlaySound(1031);
    const Platform::Vector2 at = SkillHit::PositionOf(m_PlayerEntity->Trans());
    // The clip and point travel as parameters, which the coroutine keeps for itself. Captures
    // would die with the temporary lambda while the effect is still awaited.
    Platform::Forget(
        [](std::string clip, Platform::Vector3 p) -> Platform::Task<> {
            co_await SkillHit::ShowEffect(2004, std::move(clip), p, {});
        }(m_AssetName, {at.X, at.Y, 0.0f}),
        "WarriorSkillHandle_1015.Effect");
    const float maxHealth = career->RoleMaxHealth;
    const float ratio = m_CurHealthRadio ? m_CurHealthRadio->Value() : 0.0f;
    float base = RoleProperty(PropertyType::Attack);
    // The price and its bonus go together, and both are skipped when health is at or below the
    // price. With 1000 maximum health, a price of 0.05 and m_1016Damage at 0.1, the role loses 50
    // and the base gains 100.
    if (m_CostHealth > 0.0f && ratio > m_CostHealth) {
        base += m_1016Damage * maxHealth;
        career->DoDamage(Platform::LargeNumber(m_CostHealth * maxHealth), true);
    }
    // Comes after the price and asks for the ratio anew. The factor covers the health bonus as
    // well as the attack.
    base *= LowHealthFactor();
    const Platform::Vector2 centre = SkillHit::PositionOf(m_PlayerEntity->Crosshair());
    const int found =
        RoleCareerBase::QueryDamages(centre, Skill->Range, Constant::Layer::EnemyLayerMask, std::span<IDamage*>(m_Hits));
    const Platform::LargeNumber amount(base * AttackAdd());
    int struck = 0;
    for (int i = 0; i < found; ++i) {
        IDamage* enemy = m_Hits[static_cast<size_t>(i)];
        if (enemy == nullptr) continue;
        ++struck;
        SkillHit::Direct(m_PlayerEntity, enemy, amount, PropertyType::MeleeDamage, m_DamageType, m_AttackSkillBuffId);
    }
    // Depends on the rune and not on whether this blow could pay. At 400 of 1000 health with 5
    // enemies struck, the heal is 600 * 0.05 = 30.
    if (m_CostHealth > 0.0f) {
        // 1 % of the missing health for each enemy struck.
        const Platform::LargeNumber missing = Platform::LargeNumber(maxHealth) - career->RoleHealth();
        if (struck > 0 && missing > Platform::LargeNumber::Zero())
            career->DoHealthRecover(missing * Platform::LargeNumber(0.01 * struck), false, false);
    }
}

void WarriorSkillHandle_1015::OnEnemyDie(EnemyEntity* enemy, int skillId, int /*killerId*/) {
    if (!IsEnable || enemy == nullptr || m_1021Damage <= 0.0f || skillId != m_AttackSkillBuffId) return;
    // Keeps the position instead of the enemy, so the later explosion needs nothing from the dead
    // one. Because no query runs here, a death reported in the middle of Blow's loop leaves m_Hits
    // untouched.
    m_ExplosionDatas.push_back(SkillHit::PositionOf(enemy->Crosshair()));
}

void WarriorSkillHandle_1015::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    // A routine every frame: one waiting for its effect does not hold up the next point.
    if (!m_ExplosionDatas.empty()) Platform::Forget(ExplosionRoutine(LifeToken()), "WarriorSkillHandle_1015.Explosion");
}

Platform::Task<> WarriorSkillHandle_1015::ExplosionRoutine(std::weak_ptr<const void> life) {
    while (!m_ExplosionDatas.empty()) {
        const Platform::Vector2 p = m_ExplosionDatas.front();
        // The point is taken out before the wait below, so routines running side by side cannot
        // explode the same one twice. The loop tests the queue afresh after each wait, since
        // another routine or Clear may have emptied it.
        m_ExplosionDatas.pop_front();
        SoundExtension::PlaySound(1029);
        // Copied so that the effect, scaled after the wait, matches the radius that dealt the
        // damage even if a refresh changes m_ExplosionRange meanwhile.
        const float range = m_ExplosionRange;
        const int found =
            RoleCareerBase::QueryDamages(p, range, Constant::Layer::EnemyLayerMask, std::span<IDamage*>(m_Hits));
        // Built from attack alone, without the health bonus or the low-health factor. Attack 100,
        // AttackAdd 1.2 and m_1021Damage 0.5 give 60.
        const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd() * m_1021Damage);
        for (int i = 0; i < found; ++i) {
            // Skill id -1: a victim of an explosion sets off no further one.
            SkillHit::Direct(m_PlayerEntity, m_Hits[static_cast<size_t>(i)], amount, PropertyType::RangeDamage,
                             m_DamageType, -1);
        }
        const float angle = Platform::Random::Range(0.0f, 180.0f);
        VFXEntity* effect = co_await SkillHit::ShowEffect(2001, "Anim_Skill_FireExplosion", {p.X, p.Y, 0.0f},
                                                          Platform::Quaternion::Euler(0.0f, 0.0f, angle));
        if (life.expired() || !IsEnable) co_return;
        if (effect != nullptr) effect->CachedTransform().SetLocalScale({range, range, range});
    }
}

// The price comes from BaseRadio and the bonus from the rune's value, both in percent.
// m_1016Damage must be set before _1204Rune runs, as that may multiply it.
void WarriorSkillHandle_1015::_1016Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this, skillId](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_CostHealth = rune.Row->BaseRadio * 0.01f;
        m_1016Damage = *v * 0.01f;
        _1017Rune(1017);
        _1204Rune(1204, skillId);
    });
}

void WarriorSkillHandle_1015::_1017Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_CastNumber += static_cast<int>(*v);
        _1018Rune(1018);
    });
}

void WarriorSkillHandle_1015::_1018Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // Used as it stands, without the division by 100 that the percent values get: 0.5 means up
        // to half as much damage again.
        m_1018DamageUp = *v;
        _1063Rune(1063);
    });
}

// Scales the gain that _1018Rune has just stored, so it has to run after it. A gain of 0.5 with
// BaseRadio 2 becomes 1.0, and a value of 30 grants it in full below 30 % health.
void WarriorSkillHandle_1015::_1063Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1018DamageUp *= rune.Row->BaseRadio;
        m_1063HealthRadio = *v * 0.01f;
    });
}

void WarriorSkillHandle_1015::_1019Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this, skillId](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        // The explosions use this type too, not just the blows.
        m_DamageType = rune.Row->DamageType;
        m_AssetName = rune.Row->SkillEntity;
        _1020Rune(1020);
        _1204Rune(1204, skillId);
    });
}

void WarriorSkillHandle_1015::_1020Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1020Damage = *v * 0.01f;
        const DRSkill* row = rune.Row;
        // The action reads m_1020Damage when a hit lands but holds on to the row pointer, so the
        // row must stay valid until the hit actions are cleared.
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            SkillHit::Mark(hurt, *row, m_1020Damage, PropertyType::None);
        });
        _1021Rune(1021);
    });
}

void WarriorSkillHandle_1015::_1021Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // Set to the base radius before _1061Rune adds to it: BaseRadio 50 makes it 1.5. A
        // positive m_1021Damage is what lets OnEnemyDie queue points.
        m_ExplosionRange = 1.0f;
        m_1021Damage = *v * 0.01f;
        _1061Rune(1061);
    });
}

void WarriorSkillHandle_1015::_1061Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_ExplosionRange += rune.Row->BaseRadio * 0.01f;
    });
}

// The row's EffectSkillId picks the effect for each caller. If it is 1016, the call from _1016Rune
// multiplies the health bonus, while the call from _1019Rune raises the attack bonus by BaseRadio.
void WarriorSkillHandle_1015::_1204Rune(int skillId, int preSkillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this, preSkillId](const Rune& rune) {
        if (preSkillId == rune.Row->EffectSkillId) {
            if (std::optional<float> v = CareerRunes::Value(rune)) m_1016Damage *= *v;
        } else {
            UpdateAttackAdd(rune.Row->BaseRadio);
        }
    });
}

}  // namespace GameLogic
