#pragma once
// The maps: the battle map, which publishes its spawn zone while shown, the plain menu map, and
// the camera entity (a follow target and no behaviour; nothing shows it).
#include <optional>

#include "src/battle/Entity.h"
#include "src/battle/SpawnZone.h"

namespace Platform {
class Transform;
}

namespace GameLogic {

class BattleMapEntity : public Entity {
public:
    // The spawn zone of the battle map now shown; null while none is.
    static inline SpawnZone* Zone = nullptr;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

private:
    std::optional<SpawnZone> m_Zone;
};

class MapEntity : public Entity {};

class CameraEntity : public Entity {
public:
    void SetFollowTarget(Platform::Transform* /*target*/) {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Platform::Transform* m_FollowTarget = nullptr;
};

}  // namespace GameLogic
