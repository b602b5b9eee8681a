/*
 * Carries a piece of loot from its pooled record to the role. OnShow starts the fly-out tween and
 * the clip load; the tween's end dresses the drop by type and picks items up at once, while balls
 * wait for the hook that InstallPickUp gives the career controller. DoPickUp credits the role and
 * sets m_PickedUp, after which OnUpdate runs the rest by timers: hold, flight to the avatar,
 * pickup clip, hide. OnHide returns the record and resets the state for the next show.
 */
#include "src/battle/drop/DropEntity.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/IRoleCareer.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
constexpr const char* PickupClip = "Anim_VFX_Pickup";

// The career controller of the running mode's avatar, or null.
RoleCareerBase* AvatarController() {
    // Null also when the avatar is not an IRoleCareerOwner or its controller is of another class;
    // DoPickUp accepts a null role.
    IGame* game = IGame::Instance;
    if (game == nullptr) return nullptr;
    auto* owner = dynamic_cast<IRoleCareerOwner*>(game->Player());
    return owner ? dynamic_cast<RoleCareerBase*>(owner->RoleController()) : nullptr;
}
}  // namespace

DropData* DropData::CreateData(DropType type, int64_t count, int id, EquipQuality quality, Platform::Vector3 position,
                               bool addedBackpack) {
    // A reused record still holds its last values, since Clear resets just the backpack flag, so
    // every field is written here.
    auto* data = Platform::ReferencePool::Acquire<DropData>();
    data->m_Position = position;
    data->m_Rotation = Platform::Quaternion::Identity();
    data->m_Count = count;
    data->m_Type = type;
    data->m_ID = id;
    data->m_Quality = quality;
    data->m_AddedBackpack = addedBackpack;
    return data;
}

Platform::Task<DropEntity*> DropData::Create(DropType type, int64_t count, int id, EquipQuality quality,
                                             Platform::Vector3 position, bool addedBackpack) {
    DropData* data = CreateData(type, count, id, quality, position, addedBackpack);
    DropEntity* drop =
        co_await EntityExtension::ShowOtherEntityAsync<DropEntity>(Platform::EntityManager::Instance(), EntityId, data);
    co_return drop;
}

void DropEntityFlash::Bind(Platform::GameObject& root) {
    for (size_t i = 0; i < m_Flashs.size(); ++i) {
        // A template without some of the children leaves null entries, which SetState and
        // ActiveIndex skip.
        Platform::Transform* child = root.GetTransform().FindDeep("Flash" + std::to_string(i));
        m_Flashs[i] = child ? &child->Owner() : nullptr;
    }
}

void DropEntityFlash::SetState(size_t index, bool active) {
    Platform::GameObject* flash = m_Flashs[index];
    if (flash != nullptr && flash->ActiveSelf() != active) flash->SetActive(active);
}

// The set flash outranks quality: a Legend item of a set lights object 3, not 1. Qualities without
// a branch light nothing.
void DropEntityFlash::OnShow(EquipQuality quality, bool isSuit) {
    int index = -1;
    if (isSuit) {
        index = 3;
    } else if (quality == EquipQuality::Legend || quality == EquipQuality::Inherit) {
        index = 1;
    } else if (quality == EquipQuality::Mythic) {
        index = 2;
    } else if (quality == EquipQuality::Epic) {
        index = 0;
    }
    if (index >= 0) SetState(static_cast<size_t>(index), true);
}

void DropEntityFlash::HideFlash() {
    for (size_t i = m_Flashs.size(); i-- > 0;) SetState(i, false);
}

int DropEntityFlash::ActiveIndex() const {
    for (size_t i = 0; i < m_Flashs.size(); ++i)
        if (m_Flashs[i] != nullptr && m_Flashs[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void DropEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    // Repeated for each new drop object, but InstallPickUp returns at once when a hook is already
    // there.
    InstallPickUp();
    m_Render = Object().GetComponent<Platform::SpriteRenderer>();
    m_Collider = Object().GetComponent<Platform::ColliderComponent>();
    m_Trail = Object().GetComponentInChildren<Platform::TrailRenderer>(true);
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
    m_Flash.Bind(Object());
    if (m_Render) m_Render->ClearSprite();
    // The collider stays off until the drop has landed, so a ball cannot be taken in flight.
    SetColliderEnabled(false);
}

void DropEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    // A record of another type gives null; the other methods test m_Data for that reason, and
    // OnHide then has nothing to release.
    m_Data = dynamic_cast<DropData*>(userData);
    m_ShowTime = 0.0f;
    ++ShownCount;
    m_HideDelay = 0.0f;
    m_PickupSound = 0;
    m_Landed = false;
    m_PickedUp = false;
    if (m_Data == nullptr) {
        Platform::Log::Error("{0}: the record is not a DropData.", Object().Name());
        HideSelf();
        return;
    }
    if (m_Render) {
        // A neutral star is shown in flight; the real icon and colour come in OnFlyOutComplete.
        m_Render->SetSpriteByName("Tex_Drop_Star");
        m_Render->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (m_Trail) m_Trail->SetEnabled(false);
    Platform::Forget(LoadClip(Token()), "DropEntity.LoadClip");

    Platform::Transform& transform = CachedTransform();
    // The transform is reused between shows, so a tween left on it must not pull against the new
    // one.
    Platform::Tweens::Kill(&transform);
    // A uniform point of the unit disc, so drops spread evenly around the kill.
    Platform::Vector2 point;
    // Points outside the disc are drawn again: (0.9, 0.9) has a squared length of 1.62 and is
    // rejected, while (0.6, -0.6) has 0.72 and gives an offset of (0.9, -0.9) at a radius of 1.5.
    do {
        point = {Platform::Random::Range(-1.0f, 1.0f), Platform::Random::Range(-1.0f, 1.0f)};
    } while (point.SqrMagnitude() > 1.0f);
    Platform::Vector3 end = transform.Position() + Platform::Vector3(point.X, point.Y, 0.0f) * FlyOutRadius;
    Platform::ShowToken token = Token();
    Platform::Tweens::Move(transform, end, FlyOutTime).OnComplete([this, token] {
        if (token.IsAlive()) OnFlyOutComplete();
    });
}

Platform::Task<> DropEntity::LoadClip(Platform::ShowToken token) {
    Platform::AnimationClipPtr clip = co_await EntityExtension::LoadClipForShow(token, PickupClip);
    if (!token.IsAlive()) co_return;
    if (!clip) {
        Platform::Log::Warning("Drop {0}: clip '{1}' did not load.", Id(), PickupClip);
        co_return;
    }
    m_Clip = clip;
    // OnHide unloads the clip only when this flag is set, which keeps loads and unloads paired.
    m_ClipLoaded = true;
}

void DropEntity::OnFlyOutComplete() {
    if (m_Data == nullptr) return;
    // A drop whose content is already in the backpack is for show and stays untouchable.
    SetColliderEnabled(!m_Data->AddedBackpack());
    if (m_Trail) m_Trail->SetEnabled(true);
    m_Color = StaticUtility::GetQualityColor(m_Data->Quality());
    std::string icon;
    try {
        Tables& tables = ConfigSystem::Instance().Tables();
        switch (m_Data->Type()) {
            case DropType::HealthBall:
                icon = "Tex_Drop_Health";
                break;
            case DropType::EnergyBall:
                icon = "Tex_Drop_Energy";
                break;
            case DropType::Equip: {
                const DREquip& row = tables.DREquipTable().Get(m_Data->ID());
                icon = row.DropSprite;
                // Set items take green in place of their quality colour, for the trail, the
                // outline and the tint worn during the pickup clip.
                if (row.Suit > 0) m_Color = {0.0f, 1.0f, 0.0f, 1.0f};
                m_PickupSound = EquipPickupSound;
                // Runs after the row lookup, so an id without a row throws before a flash or a
                // pickup sound is set.
                m_Flash.OnShow(m_Data->Quality(), row.Suit > 0);
                break;
            }
            case DropType::Prop: {
                icon = tables.DRPropDataTable().Get(static_cast<PropType>(m_Data->ID())).Sprite;
                // Gold alone among the props has sounds, one on landing here and one when the drop
                // hides.
                if (m_Data->ID() == static_cast<int>(PropType::Gold)) {
                    SoundExtension::PlaySound(GoldLandSound);
                    m_PickupSound = GoldPickupSound;
                }
                m_Flash.OnShow(m_Data->Quality(), false);
                break;
            }
        }
    } catch (const std::exception& error) {
        // A missing row leaves the drop resting where it fell, untouched.
        Platform::Log::Error("Drop {0} of id {1}: {2}", Id(), m_Data->ID(), error.what());
        SetColliderEnabled(false);
        return;
    }
    if (m_Trail) {
        m_Trail->StartColor = m_Color;
        m_Trail->EndColor = m_Color;
    }
    if (m_Render) {
        m_Render->SetSpriteByName(icon);
        m_Render->GetMaterial().SetFloat("_OutlineSize", m_Data->Quality() == EquipQuality::Common ? 1.0f : 5.0f);
        m_Render->GetMaterial().SetColor("_OutlineColor", m_Color);
    }
    m_Landed = true;
    // Items need no touch: they are credited as soon as they land. Balls stay with their collider
    // on until the hook calls DoPickUp.
    if (m_Data->Type() == DropType::Equip || m_Data->Type() == DropType::Prop) DoPickUp(AvatarController());
}

void DropEntity::InstallPickUp() {
    if (RoleCareerBase::PickUpDrop) return;
    // Returns true only when a ball was taken. The enabled collider doubles as the sign that the
    // ball has landed and has not been taken yet.
    RoleCareerBase::PickUpDrop = [](Platform::Collider2D* collider, RoleCareerBase& career) {
        const Platform::ColliderComponent* component = Platform::ColliderComponent::Of(collider);
        if (component == nullptr) return false;
        auto* drop = dynamic_cast<DropEntity*>(Platform::EntityManager::Instance().GetEntityOf(component->Owner()));
        if (drop == nullptr || drop->m_Data == nullptr || !drop->ColliderEnabled()) return false;
        DropType type = drop->m_Data->Type();
        if (type != DropType::HealthBall && type != DropType::EnergyBall) return false;
        drop->DoPickUp(&career);
        return true;
    };
}

void DropEntity::DoPickUp(RoleCareerBase* role) {
    // m_PickedUp makes the credit happen once per show, however often the pickup is asked for.
    if (m_Data == nullptr || m_PickedUp) return;
    SetColliderEnabled(false);
    m_PickedUp = true;
    switch (m_Data->Type()) {
        case DropType::HealthBall:
            // A value that is not positive skips the hold in OnUpdate, so a ball flies to the
            // avatar on the next update. The event is sent even without a controller.
            m_ShowTime = -1.0f;
            if (role) role->DoHealthRecover(Platform::LargeNumber(0.0), true, false);
            Platform::EventBus::Instance().Send(Constant::GameEvent::OnPickupHealthBallEventId);
            break;
        case DropType::EnergyBall:
            m_ShowTime = -1.0f;
            if (role) role->DoEnergyRecover(0, true, false);
            break;
        case DropType::Equip: {
            // Items rest for one second with their flash lit before they fly; the credit below
            // does not wait for that.
            m_ShowTime = 1.0f;
            if (m_Data->AddedBackpack()) break;
            const std::shared_ptr<RoleData>& roleData = PlayerData::RoleData;
            if (!roleData) {
                Platform::Log::Warning("Drop {0}: no role in play to credit equipment {1}.", Id(), m_Data->ID());
                break;
            }
            // The item is made at the role's level at the time of pickup, not at the level when
            // the enemy died.
            auto item = std::make_shared<EquipData::EquipItemData>(m_Data->ID(), m_Data->Quality(), roleData->Level, true);
            roleData->AddEquipToBackpack(item, true, false);
            break;
        }
        case DropType::Prop: {
            m_ShowTime = 1.0f;
            if (m_Data->AddedBackpack()) break;
            const std::shared_ptr<RoleData>& roleData = PlayerData::RoleData;
            if (!roleData) {
                Platform::Log::Warning("Drop {0}: no role in play to credit prop {1}.", Id(), m_Data->ID());
                break;
            }
            roleData->UpdatePropCount(static_cast<PropType>(m_Data->ID()), m_Data->Count(), true, true);
            break;
        }
    }
}

void DropEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Data == nullptr) return;
    // The phases are tested in order and each returns, so one frame serves one phase: hold, then
    // clip countdown, then flight. Before the pickup both timers are 0 and the drop just rests.
    if (m_ShowTime > 0.0f) {
        m_ShowTime -= elapseSeconds;
        if (m_ShowTime <= 0.0f) m_Flash.HideFlash();
        return;
    }
    if (m_HideDelay > 0.0f) {
        m_HideDelay -= elapseSeconds;
        if (m_HideDelay <= 0.0f) HideSelf();
        return;
    }
    if (!m_PickedUp) return;
    // A drop left over after its battle has no avatar to fly to.
    IGame* game = IGame::Instance;
    PlayerEntity* player = game ? game->Player() : nullptr;
    if (player == nullptr || !player->IsShown()) return;
    Platform::Transform& transform = CachedTransform();
    Platform::Vector3 to = player->CachedTransform().Position() - transform.Position();
    // Depth is ignored, so a difference in Z cannot keep the drop from arriving.
    to.Z = 0.0f;
    // The squared limit of 0.1 means arrival within about 0.32 units.
    if (to.SqrMagnitude() >= 0.1f) {
        float step = FlySpeed * elapseSeconds;
        Platform::Vector3 move = to.Normalized() * step;
        // Keeps a long frame from overshooting: at 0.05 s the step is 1 unit, so a drop 0.6 units
        // away moves 0.6.
        if (move.SqrMagnitude() > to.SqrMagnitude()) move = to;
        transform.Translate(move);
        return;
    }
    if (m_Render) m_Render->SetColor(m_Color);
    if (m_Clip && m_AnimPlayer) m_AnimPlayer->Play(m_Clip);
    // The drop stays until the clip has played out. Without a clip the delay is 0 and it hides at
    // once.
    m_HideDelay = m_Clip ? m_Clip->Length : 0.0f;
    if (m_HideDelay <= 0.0f) HideSelf();
}

void DropEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    Platform::Tweens::Kill(&CachedTransform());
    // The pickup sound belongs to the moment the drop vanishes, not to the credit, and is left out
    // on shutdown.
    if (m_PickupSound > 0 && !isShutdown) SoundExtension::PlaySound(m_PickupSound);
    DropData* data = m_Data;
    // Cleared before the release, so the entity does not keep a pointer to a record that is back
    // in the pool.
    m_Data = nullptr;
    if (data) Platform::ReferencePool::Release(data);
    if (m_ClipLoaded) Platform::Assets::Unload(PickupClip);
    m_ClipLoaded = false;
    m_Clip.reset();
    m_Flash.HideFlash();
    SetColliderEnabled(false);
    m_Landed = false;
    m_PickedUp = false;
}

bool DropEntity::ColliderEnabled() const { return m_Collider != nullptr && m_Collider->Enabled(); }

void DropEntity::SetColliderEnabled(bool enabled) {
    if (m_Collider) m_Collider->SetEnabled(enabled);
}

void DropEntity::HideSelf() {
    if (IsShown()) Platform::EntityManager::Instance().HideEntity(Id());
}

}  // namespace GameLogic
