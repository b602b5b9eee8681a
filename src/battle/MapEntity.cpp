/*
 * Draws a map's ground and keeps its creatures and camera inside its edge for as long as it is
 * shown. Init reads the bounds from the template once; each show then asks the subclass for a
 * theme and level, redraws the ground if that look is new, and starts the keeper, which hide
 * stops. The battle map also publishes its spawn zone through a static pointer between show and
 * hide.
 */
#include "src/battle/MapEntity.h"

#include "platform/engine/assets/PackageArt.h"
#include "platform/engine/scene/EditorComponent.h"
#include "platform/engine/scene/GameObject.h"

namespace GameLogic {

void DrawnMap::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    if (auto* component = Platform::EditorComponent::Find(Object(), "MapBounds", true))
        m_Bounds = MapBounds::FromFields(component->Fields, Object().Name());
}

void DrawnMap::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    if (!m_Bounds) return;
    auto [theme, level] = ChooseTheme();
    // A pooled map keeps its picture while it is shown with the same look again.
    const std::string look = theme + "#" + std::to_string(level);
    // The look is recorded only after a successful draw, so a failed one is tried again at the
    // next show.
    if (look != m_Look && MapGround::Apply(Object(), theme, *m_Bounds, MapGround::Seed(theme, level))) {
        m_Look = look;
        m_Theme = theme;
    }
    m_Keeper.Start(*m_Bounds);
}

void DrawnMap::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    m_Keeper.Stop();
    Entity::OnHide(isShutdown, userData);
}

std::pair<std::string, int> MapEntity::ChooseTheme() const { return {Platform::PackageArt::GroundTheme("Menu"), 0}; }

void BattleMapEntity::OnInit(Platform::ShowRecord* userData) {
    DrawnMap::OnInit(userData);
    // The template's rectangles never change, so they are read once per pooled map.
    if (auto* component = Platform::EditorComponent::Find(Object(), "SpawnZone", true))
        m_Zone = SpawnZone::FromFields(component->Fields);
}

void BattleMapEntity::OnShow(Platform::ShowRecord* userData) {
    DrawnMap::OnShow(userData);
    Zone = m_Zone ? &*m_Zone : nullptr;
}

void BattleMapEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    DrawnMap::OnHide(isShutdown, userData);
    // Clears the pointer only if it is still this map's own: a map shown before this one hides has
    // already put its zone there.
    if (m_Zone && Zone == &*m_Zone) Zone = nullptr;
}

void CameraEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_FollowTarget == nullptr) return;
}

}  // namespace GameLogic
