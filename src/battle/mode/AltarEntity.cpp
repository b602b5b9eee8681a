/*
 * Runs an altar that reacts to hits, recovers or shoots according to its kind, and loses the
 * battle when its health is used up. OnShow takes the kind from the tower mode and derives health,
 * sprite, projectile row and role buff from it. OnUpdate then drives the timed work, while
 * OnHitEnemy holds the reactions to hits: announced hits reach it through the event bus, hits on
 * the altar by a direct call from DoDamage. m_Fallen stops both paths for good until the next
 * show.
 */
#include "src/battle/mode/AltarEntity.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletData.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/TowerGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"

namespace GameLogic {

const char* AltarEntity::KindSprite(GameLogic::Altar kind) {
    switch (kind) {
        case GameLogic::Altar::Blood: return "Tex_totem_rage";
        case GameLogic::Altar::Soldier: return "Tex_totem_guardian";
        case GameLogic::Altar::Windhawk: return "Tex_totem_heal";
        case GameLogic::Altar::Thunder: return "Tex_totem_lightening";
    }
    // Reached only by a value outside the enum, since the four cases return.
    return "Tex_totem_rage";
}

// Soldier gets an empty map, which OnShow takes as "no buff for the role".
BuffValues AltarEntity::KindBuff(GameLogic::Altar kind) {
    BuffValues values;
    if (kind == GameLogic::Altar::Blood) values[PropertyType::DamageAdd] = 50.0f;
    if (kind == GameLogic::Altar::Windhawk) values[PropertyType::AttackSpeed] = 45.0f;
    if (kind == GameLogic::Altar::Thunder) values[PropertyType::ElementDamage] = 100.0f;
    return values;
}

void AltarEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_Render = Object().GetComponentInChildren<Platform::SpriteRenderer>(true);
    m_Crosshair = CachedTransform().FindDeep("Crosshair");
    // The fallback keeps Crosshair() non-null after init, so callers have a point to aim at.
    if (m_Crosshair == nullptr) {
        Platform::Log::Warning("The altar has no 'Crosshair'; enemies aim at its root.");
        m_Crosshair = &CachedTransform();
    }
}

Platform::Transform* AltarEntity::Trans() { return &CachedTransform(); }

Platform::LargeNumber AltarEntity::HealthRadio() {
    // The test avoids a division by zero while no maximum is set; the ratio is then 0. 75 of 100
    // gives 0.75.
    return m_MaxHealth > Platform::LargeNumber(0.0) ? m_CurHealth / m_MaxHealth : Platform::LargeNumber(0.0);
}

void AltarEntity::OnShow(Platform::ShowRecord* userData) {
    // The flag keeps one subscription per show, however often OnShow runs before OnHide; a second
    // one would run the reaction twice per hit.
    if (!m_HitSubscribed) {
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, this, &AltarEntity::OnHitEnemy);
        m_HitSubscribed = true;
    }
    Entity::OnShow(userData);
    auto* tower = dynamic_cast<TowerGame*>(IGame::Instance);
    m_Altar = tower ? tower->AltarKind() : GameLogic::Altar::Blood;
    m_Fallen = false;
    // Both timers start at zero, so the first update with a positive step already heals or, with
    // an enemy listed, shoots.
    m_RecoverInterval = 0.0f;
    m_ShootInterval = 0.0f;
    m_MaxHealth = static_cast<double>(KindHealth(m_Altar));
    if (m_Render != nullptr) m_Render->SetSpriteByName(KindSprite(m_Altar));
    // Stays null for the kinds that do not shoot and for a missing row; OnUpdate tests it before
    // Shoot.
    m_Config = nullptr;
    if (m_Altar == GameLogic::Altar::Windhawk || m_Altar == GameLogic::Altar::Thunder) {
        const int id = m_Altar == GameLogic::Altar::Windhawk ? WindhawkBulletId : ThunderBulletId;
        m_Config = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(id);
        if (m_Config == nullptr) Platform::Log::Error("The altar's projectile row {0} is missing; it shoots nothing.", id);
    }
    const BuffValues buff = KindBuff(m_Altar);
    IGame* game = IGame::Instance;
    // A duration of -1 makes the buff permanent, and one floor at most keeps a repeated show from
    // stacking it. The local map may go out of scope afterwards because the buff copies the
    // values.
    if (!buff.empty() && game != nullptr && game->Player() != nullptr)
        game->Player()->AddBuffState(-1, BuffType::None, &buff, -1.0f, 1, nullptr, BuffIcon);
    m_CurHealth = m_MaxHealth;
}

void AltarEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    if (m_HitSubscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this, &AltarEntity::OnHitEnemy);
        m_HitSubscribed = false;
    }
    Entity::OnHide(isShutdown, userData);
    m_Config = nullptr;
}

void AltarEntity::SendHealth() {
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnAltarHealthChangeEventId, HealthRadio().ToFloat());
}

float AltarEntity::RoleAttack() const {
    // Without a role the attack is 0, and so is the damage of whatever is built from it.
    IGame* game = IGame::Instance;
    return game && game->Player() ? game->Player()->GetPropertyState(PropertyType::Attack) : 0.0f;
}

void AltarEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    IGame* game = IGame::Instance;
    // Nothing after the fall or the end of the battle.
    if (m_Fallen || game == nullptr || game->IsGameOver()) return;
    if (m_Altar == GameLogic::Altar::Soldier) {
        m_RecoverInterval -= elapseSeconds;
        if (m_RecoverInterval < 0.0f) {
            m_RecoverInterval = 1.0f;
            // One health a second, capped at the maximum. The ratio is sent even when the altar
            // was already full.
            m_CurHealth = std::min(m_CurHealth + Platform::LargeNumber(1.0), m_MaxHealth);
            SendHealth();
        }
        return;
    }
    m_ShootInterval -= elapseSeconds;
    // The timer keeps falling while no enemy is listed, so the first one to appear is shot at on
    // the next update instead of after a full interval.
    if (m_ShootInterval < 0.0f && m_Config != nullptr && !game->Enemies().empty()) Shoot();
}

// Relies on OnUpdate having checked the game, m_Config and the enemy list; it dereferences the
// first two untested.
void AltarEntity::Shoot() {
    IGame* game = IGame::Instance;
    PlayerEntity* player = game->Player();
    const Platform::LargeNumber damage(static_cast<double>(RoleAttack()));
    const Platform::Vector3 at = CachedTransform().Position();
    auto fire = [&](Platform::Vector2 from, EnemyEntity* target) {
        BulletData* record = BulletData::Create(*m_Config, from, damage, Platform::Vector2(1.0f, 0.0f),
                                                Constant::Layer::EnemyLayerMask, player, target,
                                                PropertyType::RangeDamage, 2.0f, -1, false);
        Platform::Forget(EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(),
                                                                m_Config->BulletEntity,
                                                                EntityExtension::LogicType(m_Config->Controller), record),
                         "AltarEntity.Shoot");
    };
    if (m_Altar == GameLogic::Altar::Thunder) {
        // Set before the target is picked, so a null pick also waits half a second.
        m_ShootInterval = 0.5f;
        EnemyEntity* target = StaticUtility::GetListRandomValue(game->Enemies());
        if (target == nullptr) return;
        const Platform::Vector3 p = target->CachedTransform().Position();
        // The projectile starts at the target's own position, not at the altar.
        fire({p.X, p.Y}, target);
        return;
    }
    m_ShootInterval = 3.0f;
    // Three separate draws, so one enemy may be the target of several shots in a volley.
    for (int i = 0; i < 3; ++i) fire({at.X, at.Y}, StaticUtility::GetListRandomValue(game->Enemies()));
}

void AltarEntity::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (hurt == nullptr || data == nullptr || !IsShown() || m_Fallen) return;
    if (m_Altar == GameLogic::Altar::Blood) {
        // The cast comes first, so only hits on enemies use up a roll. About one in twenty has its
        // damage set to the enemy's full health, which works because the reaction runs before the
        // hit is applied.
        if (auto* enemy = dynamic_cast<EnemyEntity*>(hurt); enemy != nullptr && Platform::Random::Value() < BloodChance)
            data->Damage = enemy->MaxHealth();
        return;
    }
    // Only hits on the altar itself are answered. This also ends the matter if the strike-back is
    // announced in turn, as the one hurt is then the striker.
    if (m_Altar != GameLogic::Altar::Soldier || hurt != static_cast<IDamage*>(this)) return;
    // Looked up by id because the attacker may be gone by the time its hit lands.
    auto* striker = dynamic_cast<EnemyEntity*>(EntityExtension::GetGameEntity(Platform::EntityManager::Instance(),
                                                                                data->OwnerID));
    if (striker == nullptr || !striker->IsShown() || striker->IsDead()) return;
    DamageData* back = DamageData::Create(Platform::LargeNumber(static_cast<double>(RoleAttack())), this, striker,
                                          false, Platform::Vector2(0.0f, 0.0f), -1);
    // The record belongs to the striker from here on and must not be touched again.
    striker->DoDamage(back);
}

void AltarEntity::DoDamage(DamageData* data) {
    // The altar announces no hit; its own reaction (the strike-back) runs for it directly.
    HitPipeline::Receive(this, data, false, [this](DamageData& hit) {
        IGame* game = IGame::Instance;
        if (m_Fallen || !IsShown() || game == nullptr || game->IsGameOver()) return;
        // Runs before the damage test below, so a dodged attacker is struck back too.
        OnHitEnemy(this, &hit);
        if (!(hit.Damage > Platform::LargeNumber(0.0))) return;  // a dodged hit costs nothing
        m_CurHealth -= Platform::LargeNumber(1.0);
        // Health falls in whole steps: an altar of 100 falls with the hundredth unhealed hit.
        if (m_CurHealth < Platform::LargeNumber(1.0)) {
            // Set before GameOver, so a hit arriving while the battle is being ended changes
            // nothing.
            m_Fallen = true;
            game->GameOver(false);
        }
        SendHealth();
    });
}

void AltarEntity::EnterNextWave() {
    // A new wave does not revive a fallen altar.
    if (m_Fallen) return;
    m_CurHealth = m_MaxHealth;
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnAltarHealthChangeEventId, 1.0f);
}

}  // namespace GameLogic
