#pragma once
// The maps: the battle map, which publishes its spawn zone while shown, the plain menu map, and
// the camera entity (a follow target and no behaviour; nothing shows it).
#include <optional>

#include <string>

#include "src/battle/Entity.h"
#include "src/battle/MapGround.h"
#include "src/battle/SpawnZone.h"

namespace Platform {
class Transform;
}

namespace GameLogic {

// What both maps share: the edge of the template's "MapBounds", kept while shown, and the ground
// of a theme drawn from the art package (the template's flat ground when there is none).
class DrawnMap : public Entity {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    const std::optional<MapBounds>& Bounds() const { return m_Bounds; }
    const std::string& Theme() const { return m_Theme; }

protected:
    // The theme and the level that seeds its look, for this show.
    virtual std::pair<std::string, int> ChooseTheme() const = 0;

private:
    std::optional<MapBounds> m_Bounds;
    MapKeeper m_Keeper;
    std::string m_Theme;
    std::string m_Look;
};

class BattleMapEntity : public DrawnMap {
public:
    // The spawn zone of the battle map now shown; null while none is.
    static inline SpawnZone* Zone = nullptr;
    // The ground theme and level of the next battle map shown (the scene change sets them).
    static inline std::string NextTheme;
    static inline int NextLevel = 0;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

protected:
    std::pair<std::string, int> ChooseTheme() const override { return {NextTheme, NextLevel}; }

private:
    std::optional<SpawnZone> m_Zone;
};

class MapEntity : public DrawnMap {
protected:
    std::pair<std::string, int> ChooseTheme() const override;
};

class CameraEntity : public Entity {
public:
    void SetFollowTarget(Platform::Transform* /*target*/) {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Platform::Transform* m_FollowTarget = nullptr;
};

}  // namespace GameLogic
