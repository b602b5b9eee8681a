#pragma once
// Loot on the battle field: health and energy balls, equipment and props. A drop flies out from where
// it fell, rests (balls wait to be touched; items are credited at once), flies to the avatar and
// vanishes with its pickup clip.
//
// The record is pooled and owned by the drop entity from its show to its hide. The fly-out tween and
// the clip load complete on later frames: both check the show token they started with.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/framework/ReferencePool.h"
#include "platform/tasks/Task.h"
#include "src/battle/Entity.h"
#include "src/config/ConfigEnums.h"

namespace Platform {
class SpriteRenderer;
class TrailRenderer;
class ColliderComponent;
class AnimationPlayer;
class GameObject;
}  // namespace Platform

namespace GameLogic {

class RoleCareerBase;

enum class DropType : int32_t { HealthBall = 0, EnergyBall = 1, Equip = 2, Prop = 3 };
EMBERHOLD_ENUM_NAMES(DropType, HealthBall, EnergyBall, Equip, Prop)

class DropEntity;

class DropData : public EntityData, public Platform::IReference {
public:
    static constexpr int EntityId = 5000;

    // Fills a record and shows the drop (game-entity 5000, group "Other"); completes with the drop,
    // or null when it could not be shown.
    static Platform::Task<DropEntity*> Create(DropType type, int64_t count, int id, EquipQuality quality,
                                              Platform::Vector3 position, bool addedBackpack);
    // The record alone, for callers that show it themselves.
    static DropData* CreateData(DropType type, int64_t count, int id, EquipQuality quality, Platform::Vector3 position,
                                bool addedBackpack);

    int64_t Count() const { return m_Count; }
    DropType Type() const { return m_Type; }
    int ID() const { return m_ID; }
    EquipQuality Quality() const { return m_Quality; }
    bool AddedBackpack() const { return m_AddedBackpack; }

    void Clear() override { m_AddedBackpack = false; }

private:
    int64_t m_Count = 0;
    DropType m_Type = DropType::HealthBall;
    int m_ID = 0;
    EquipQuality m_Quality = EquipQuality::None;
    bool m_AddedBackpack = false;
};

// The four flash objects of a drop template (children "Flash0" to "Flash3"): 0 epic, 1 legend and
// inherit, 2 mythic, 3 set item.
class DropEntityFlash {
public:
    void Bind(Platform::GameObject& root);
    void OnShow(EquipQuality quality, bool isSuit);
    void HideFlash();
    // The flash object shown now, or -1.
    int ActiveIndex() const;

private:
    void SetState(size_t index, bool active);
    std::array<Platform::GameObject*, 4> m_Flashs{};
};

class DropEntity : public Entity {
public:
    static constexpr float FlyOutRadius = 1.5f;
    static constexpr float FlyOutTime = 0.5f;
    static constexpr float FlySpeed = 20.0f;
    static constexpr int EquipPickupSound = 1016;
    static constexpr int GoldPickupSound = 1017;
    static constexpr int GoldLandSound = 1018;
    // Drops shown since the start of the process; read by the battle harness's report.
    static inline int64_t ShownCount = 0;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    // Credits the drop to the role (balls through the controller, items to the role's saved data).
    void DoPickUp(RoleCareerBase* role);
    // Lets the career controller's pickup check take balls through their colliders (done once).
    static void InstallPickUp();

    const DropData* Data() const { return m_Data; }
    bool Landed() const { return m_Landed; }
    bool ColliderEnabled() const;
    int PickupSound() const { return m_PickupSound; }
    float ShowTime() const { return m_ShowTime; }
    const DropEntityFlash& Flash() const { return m_Flash; }

private:
    Platform::Task<> LoadClip(Platform::ShowToken token);
    void OnFlyOutComplete();
    void SetColliderEnabled(bool enabled);
    void HideSelf();

    Platform::SpriteRenderer* m_Render = nullptr;
    DropData* m_Data = nullptr;
    Platform::ColliderComponent* m_Collider = nullptr;
    Platform::TrailRenderer* m_Trail = nullptr;
    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    DropEntityFlash m_Flash;
    Platform::AnimationClipPtr m_Clip;
    Platform::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    float m_ShowTime = 0.0f;
    float m_HideDelay = 0.0f;
    int m_PickupSound = 0;
    bool m_Landed = false;
    bool m_PickedUp = false;
    bool m_ClipLoaded = false;
};

}  // namespace GameLogic
