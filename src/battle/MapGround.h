#pragma once
// The drawn battlefield: where creatures may stand, the ground drawn around that, the picture of
// the ground (floor tiles, scattered props and a lined edge from the art package's tilesets, made
// once into one sheet) and the keeper that holds the shown creatures and the main camera on it.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/PackageArt.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/render/ArtSheets.h"
#include "platform/engine/scene/Sprite.h"

namespace Platform {
class GameObject;
}

namespace GameLogic {

struct MapBounds {
    // Creatures stand inside the walk rectangle; the ground drawn reaches the ground rectangle,
    // which holds it, and the camera shows nothing beyond the ground.
    Platform::Vector2 WalkMin, WalkMax;
    Platform::Vector2 GroundMin, GroundMax;

    // From a template's "MapBounds" component: {"Walk": [[x0, y0], [x1, y1]], "Ground": [...]};
    // nullopt (logged) when a rectangle is missing, empty, or the ground does not hold the walk.
    static std::optional<MapBounds> FromFields(const nlohmann::json& fields, const std::string& owner);

    Platform::Vector2 ClampWalk(Platform::Vector2 point) const;
    // The view centre nearest to `center` whose view (half width and height) stays on the ground;
    // on an axis where the view is wider than the ground, the ground's middle.
    Platform::Vector2 ClampView(Platform::Vector2 center, Platform::Vector2 halfView) const;
};

class MapGround {
public:
    // The cells of a ground picture for these bounds at the art's pixels per unit: the floor
    // (darker outside the walk), props scattered inside it and props lining the edge, in drawing
    // order. The same theme, bounds and seed give the same picture.
    static Platform::ArtComposition Compose(const Platform::PackageArt::GroundArt& art, const MapBounds& bounds,
                                            uint32_t seed, int& width, int& height);
    // The ground as one sprite of a composed sheet (centred on the ground rectangle, the map
    // object at the origin); null when the theme has no art here.
    static Platform::SpritePtr Sprite(const std::string& theme, const MapBounds& bounds, uint32_t seed);
    // The theme's drawn ground put on the map's "Ground" renderer (its flat shape stays the
    // fallback); false when there is no art for it.
    static bool Apply(Platform::GameObject& map, const std::string& theme, const MapBounds& bounds, uint32_t seed);
    // A stable seed from a theme and a level, so a level always looks the same.
    static uint32_t Seed(const std::string& theme, int level);
};

// Holds the shown role, pets, summons and enemies inside the walk rectangle and the main camera's
// view on the ground, once a frame after everything moved (the after-frame step), while started.
class MapKeeper {
public:
    ~MapKeeper() { Stop(); }
    void Start(const MapBounds& bounds);
    void Stop();
    bool Running() const { return m_Hook != 0; }

    // One pass (what the after-frame step does).
    static void Keep(const MapBounds& bounds);
    // The bounds of the map now kept; null while none is.
    static const MapBounds* Current();
    // Whether every shown creature stands inside the walk and the main camera's view on the ground.
    static bool AllOnMap(const MapBounds& bounds);

private:
    MapBounds m_Bounds;
    uint64_t m_Hook = 0;
};

}  // namespace GameLogic
