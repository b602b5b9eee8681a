/*
 * Runs a timed stance: CastSkill puts a buff on the role and starts the countdown, and the buff's
 * periodic action heals the role while its health is low. SkillUpdate counts the time down, turns
 * the visual with the role and, if a rune has supplied a projectile row and damage, calls Fire at
 * intervals. UpdateSkillEffect writes the skill row's values first and then lets the runes replace
 * or add to them, so the order of those calls matters.
 */
#include "src/skills/melee/WarriorSkillHandle_1052.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletData.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/Entity.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {

// When Shoot is set it takes the record and nothing is spawned here. Otherwise the entity is shown
// by a task nobody waits for, so the projectile may appear after this call has returned.
void ShowProjectile(const DRBullet& row, BulletData* record) {
    if (WarriorSkillHandle_1052::Shoot) {
        WarriorSkillHandle_1052::Shoot(row, record);
        return;
    }
    Platform::Forget(EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row.BulletEntity,
                                                            EntityExtension::LogicType(row.Controller), record),
                     "WarriorSkillHandle_1052.Shoot");
}

}  // namespace

RoleCareerBase* WarriorSkillHandle_1052::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void WarriorSkillHandle_1052::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Listener.Listen(true);
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void WarriorSkillHandle_1052::Clear() {
    m_Listener.Listen(false);
    ActiveSkillHandleBase::Clear();
    m_Bullet = nullptr;
    m_Callback = nullptr;
}

void WarriorSkillHandle_1052::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
    // Back to the skill's own visual; runes 1053 and 1055 put theirs in its place.
    if (Skill != nullptr) m_AssetName = Skill->SkillEntity;
    // SkillUpdate needs both a row and a damage above zero, so after this reset nothing is fired
    // until a rune sets them again.
    m_Bullet = nullptr;
    m_BulletDamage = 0.0f;
    m_IsRange = false;
}

void WarriorSkillHandle_1052::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    // SkillNumber is read as a percentage here: 30 becomes a health ratio of 0.3.
    m_MinHealthRadio = static_cast<float>(Skill->SkillNumber) * 0.01f;
    m_HealthRecover = Skill->BaseRadio * 0.01f;
    m_Duration = Skill->Duration;
    m_Callback = [this, life = LifeToken()](IDamage*, int) {
        RoleCareerBase* career = Career();
        if (life.expired() || !IsEnable || career == nullptr || m_CurHealthRadio >= m_MinHealthRadio) return;
        // Heals a share of max health, not of the missing part: 1000 max health and a BaseRadio of
        // 5 give 50 per tick. At exactly the threshold ratio there is no heal.
        career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * m_HealthRecover), false, false);
    };
    if (std::optional<float> v = SkillValue(m_SkillLevel)) (*m_BuffDatas)[Skill->BuffProperty] = *v;
    // Must be reset on each refresh: _1106Rune divides the interval in place, and repeated
    // refreshes would otherwise make it shorter and shorter.
    m_Interval = 1.0f;
    // Runes 1053, 1054 and 1055 assign the projectile and its damage, so a later one replaces an
    // earlier one. Rune 1106 adds to that damage and has to come after them, or its share would be
    // overwritten.
    _1053Rune(1053);
    _1054Rune(1054);
    _1055Rune(1055);
    _1106Rune(1106);
    _1108Rune(1108);
}

// No recast while the stance runs, so the countdown is never restarted halfway by a ready check
// that passes too early.
bool WarriorSkillHandle_1052::SkillReady() { return ActiveSkillHandleBase::SkillReady() && m_LeftTime <= 0.0f; }

void WarriorSkillHandle_1052::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // Copied at the cast, so a duration changed by a refresh counts from the next cast on.
    m_LeftTime = m_Duration;
    m_ShootInterval = 0.0f;  // the first projectile is due in the frame of the cast
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), m_Duration,
                                                        Skill->BuffFloor, nullptr, std::string());
    if (buff != nullptr) {
        buff->ShowBuffEffect(m_AssetName, true, {0.0f, 2.0f}, true);
        buff->SetAction(1.0f, m_Callback);
    }
}

void WarriorSkillHandle_1052::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (m_LeftTime <= 0.0f || m_PlayerEntity == nullptr || Skill == nullptr) return;
    m_LeftTime -= deltaTime;
    // The stance's visual turns with the role. Looked up by id each frame: the buff may have ended.
    BuffHandleBase* buff = nullptr;
    if (m_PlayerEntity->TryGetBuff(Skill->Id, buff) && buff != nullptr && buff->IsEnable) {
        if (Platform::EntityLogic* view = buff->BuffEntity(); view != nullptr && Career() != nullptr)
            view->CachedTransform().SetRotation(SkillHit::FaceRotation(Career()->RoleFace()));
    }
    // Without a projectile rune, or when its row was not found, the stance still heals and buffs
    // but does not shoot.
    if (m_BulletDamage <= 0.0f || m_Bullet == nullptr) return;
    m_ShootInterval -= deltaTime;
    if (m_ShootInterval >= 0.0f) return;
    EnemyEntity* enemy = IGame::Instance == nullptr ? nullptr : IGame::Instance->GetCloseRandomEnemy();
    if (enemy == nullptr) return;  // tried again next frame
    // Adding keeps the overshoot of the frame: at -0.02 with an interval of 1 the next shot is due
    // in 0.98 s.
    m_ShootInterval += m_Interval;
    Fire(enemy);
}

// Takes the horizontal place from the enemy's offset to the role and the height from the role's
// crosshair, 10 units to the side the projectile comes from. With the crosshair at (1, 2), the
// role at (1, 0), the enemy at (6, 0) and side 1, the start is (6, -8). The enemy's own height
// plays no part.
Platform::Vector2 WarriorSkillHandle_1052::RangeStart(IDamage* enemy, float side) const {
    const Platform::Vector2 aim = SkillHit::PositionOf(m_PlayerEntity->Crosshair());
    const Platform::Vector2 self = SkillHit::PositionOf(m_PlayerEntity->Trans());
    const Platform::Vector2 at = SkillHit::PositionOf(enemy->Trans());
    return {aim.X + (at.X - self.X), aim.Y - 10.0f * side};
}

void WarriorSkillHandle_1052::Fire(EnemyEntity* enemy) {
    ++m_Shots;
    // Attack is read at each shot, so changes during the stance count at once: 200 attack and a
    // share of 0.5 give 100 damage.
    const Platform::LargeNumber damage(RoleProperty(PropertyType::Attack) * m_BulletDamage);
    BulletData* record = nullptr;
    if (m_IsRange) {
        // Either sign is about equally likely. The same sign sets the start and the direction, so
        // the projectile always flies from its offset back towards the crosshair's height.
        const float side = Platform::Random::Value() - 0.5f >= 0.0f ? 1.0f : -1.0f;
        record = RangeBulletData::CreateRangeBullet(*m_Bullet, RangeStart(enemy, side), damage, {0.0f, side},
                                                    Constant::Layer::EnemyLayerMask, m_PlayerEntity,
                                                    m_Player == nullptr ? nullptr : m_Player->TargetEnemy(),
                                                    PropertyType::MeleeDamage, 2.0f, m_AttackSkillBuffId);
    } else {
        // Appears on the enemy's body (its crosshair): at its feet, outside its collider, it would
        // fly off without a hit.
        record = BulletData::Create(*m_Bullet, SkillHit::PositionOf(enemy->Crosshair()), damage, {1.0f, 0.0f},
                                    Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr, PropertyType::MeleeDamage,
                                    2.0f, m_AttackSkillBuffId, false);
    }
    if (record != nullptr) ShowProjectile(*m_Bullet, record);
}

// A missing row is logged with the rune that asked for it and returned as null, which SkillUpdate
// takes as no projectile.
const DRBullet* WarriorSkillHandle_1052::BulletRow(int id, int runeId) {
    const DRBullet* row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(id);
    if (row == nullptr)
        Platform::Log::Error("Rune {0}: no DRBullet row {1}; the stance fires no projectile.", runeId, id);
    return row;
}

void WarriorSkillHandle_1052::_1053Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_AssetName = rune.Row->SkillEntity;
        (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
        m_Bullet = BulletRow(4013, rune.Row->Id);
        m_BulletDamage = rune.Row->BaseRadio * 0.01f;
    });
}

// Unlike 1053 and 1055, this rune keeps the current visual, writes its value to two fixed
// properties and switches Fire to the range projectile.
void WarriorSkillHandle_1052::_1054Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        (*m_BuffDatas)[PropertyType::PhysicalDamage] = *v;
        (*m_BuffDatas)[PropertyType::BloodDamageUp] = *v;
        m_Bullet = BulletRow(4014, rune.Row->Id);
        m_IsRange = true;
        m_BulletDamage = rune.Row->BaseRadio * 0.01f;
    });
}

void WarriorSkillHandle_1052::_1055Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_AssetName = rune.Row->SkillEntity;
        (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
        m_Bullet = BulletRow(4012, rune.Row->Id);
        m_BulletDamage = rune.Row->BaseRadio * 0.01f;
    });
}

void WarriorSkillHandle_1052::_1106Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // Adds to the damage share set by an earlier rune: 0.5 and a value of 20 give 0.7. With no
        // such rune there is no row, so this alone fires nothing.
        m_BulletDamage += *v * 0.01f;
        // A CD property of 25 turns an interval of 1 s into 0.8 s. The property is read only here,
        // so a later change of it counts from the next refresh.
        m_Interval = m_Interval / (1.0f + RoleProperty(PropertyType::CD) * 0.01f);
    });
}

void WarriorSkillHandle_1052::_1108Rune(int skillId) {
    // A fixed duration that ignores the rune's own value. SkillReady waits for the same countdown,
    // so the next cast is held back as long.
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune&) { m_Duration = 500.0f; });
}

}  // namespace GameLogic
