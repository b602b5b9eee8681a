/*
 * Builds the picture of a map's ground and holds creatures and camera within the map's rectangles.
 * A theme and level become a seed, the seed drives every random choice in composing floor tiles
 * and props, and the result becomes a sprite on a renderer below the map's "Ground" object.
 * Separately, a started keeper hooks the late update and clamps positions there, creatures before
 * the camera. The bounds of the keeper started last are shared through one file-level pointer.
 */
#include "src/battle/MapGround.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"

namespace GameLogic {

namespace {

using Platform::Vector2;

// Accepts exactly two points of two numbers each, the first strictly below the second on both
// axes, so a rectangle without area is refused. [[0, 0], [4, 0]] fails because its height is 0.
bool ReadRect(const nlohmann::json& fields, const char* key, Vector2& min, Vector2& max) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() != 2) return false;
    for (const auto& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    }
    min = {(*it)[0][0].get<float>(), (*it)[0][1].get<float>()};
    max = {(*it)[1][0].get<float>(), (*it)[1][1].get<float>()};
    return min.X < max.X && min.Y < max.Y;
}

// A small generator of its own, so that drawing the ground never moves the game's random source.
struct Noise {
    // Must not be 0: shifts and xors of 0 give 0 again, and every draw would be the same.
    uint32_t State;
    uint32_t Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State;
    }
    // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to
    // 1.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// Picks an index with a chance in proportion to its weight. With weights {3, 1} the draw is 0 to
// 3: 0, 1 and 2 give index 0, while 3 is not below 3, becomes 0 after the subtraction and gives
// index 1. An empty list or a total of 0 gives index 0.
int Weighted(Noise& noise, const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    int pick = noise.Below(total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i]) return static_cast<int>(i);
        pick -= weights[i];
    }
    return 0;
}

// The given x and y are where the cell's anchor lands, not its top left corner.
Platform::ArtBlit Blit(const Platform::PackageArt::GroundCell& c, int x, int y, Platform::Color tint) {
    return {c.Sheet, c.X, c.Y, c.W, c.H, x - c.AnchorX, y - c.AnchorY, tint};
}

Platform::Color Scaled(Platform::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

const MapBounds* s_Current = nullptr;

}  // namespace

std::optional<MapBounds> MapBounds::FromFields(const nlohmann::json& fields, const std::string& owner) {
    MapBounds b;
    if (!ReadRect(fields, "Walk", b.WalkMin, b.WalkMax) || !ReadRect(fields, "Ground", b.GroundMin, b.GroundMax)) {
        Platform::Log::Error("{0}: its MapBounds need a Walk and a Ground rectangle ([[left, bottom], [right, top]]); "
                             "the map has no edge.", owner);
        return std::nullopt;
    }
    // The ground may share an edge with the walk but not lie inside it; the view is clamped to the
    // ground, so a smaller ground would leave walkable places out of sight.
    if (b.GroundMin.X > b.WalkMin.X || b.GroundMin.Y > b.WalkMin.Y || b.GroundMax.X < b.WalkMax.X ||
        b.GroundMax.Y < b.WalkMax.Y) {
        Platform::Log::Error("{0}: its drawn ground does not hold the walk rectangle; the map has no edge.", owner);
        return std::nullopt;
    }
    return b;
}

Vector2 MapBounds::ClampWalk(Vector2 p) const {
    return {std::clamp(p.X, WalkMin.X, WalkMax.X), std::clamp(p.Y, WalkMin.Y, WalkMax.Y)};
}

Vector2 MapBounds::ClampView(Vector2 c, Vector2 half) const {
    auto axis = [](float v, float h, float lo, float hi) {
        // When the view is as wide as the ground or wider, the clamp's lower limit would pass its
        // upper one, which std::clamp does not allow. For a ground from 0 to 20, a half view of 4
        // limits the centre to 4 to 16, while a half view of 12 gives the middle, 10.
        if (hi - lo <= 2.0f * h) return (lo + hi) * 0.5f;
        return std::clamp(v, lo + h, hi - h);
    };
    return {axis(c.X, half.X, GroundMin.X, GroundMax.X), axis(c.Y, half.Y, GroundMin.Y, GroundMax.Y)};
}

uint32_t MapGround::Seed(const std::string& theme, int level) {
    uint32_t h = 2166136261u;
    // Reading the bytes as unsigned gives a theme name with non-ASCII letters the same seed
    // whether or not the platform's char is signed.
    for (unsigned char ch : theme) h = (h ^ ch) * 16777619u;
    h ^= static_cast<uint32_t>(level) * 2654435761u;
    // 0 is replaced because the noise generator cannot leave it.
    return h == 0 ? 1u : h;
}

// Needs at least one floor cell, and weights that pick only existing cells. Every draw comes from
// one noise sequence, so adding, removing or reordering a draw changes all that follows it and
// thus the look of every level.
Platform::ArtComposition MapGround::Compose(const Platform::PackageArt::GroundArt& art, const MapBounds& bounds,
                                            uint32_t seed, int& width, int& height) {
    const float ppu = art.PixelsPerUnit;
    width = static_cast<int>(std::ceil((bounds.GroundMax.X - bounds.GroundMin.X) * ppu));
    height = static_cast<int>(std::ceil((bounds.GroundMax.Y - bounds.GroundMin.Y) * ppu));
    // World y grows upwards and picture y downwards, so the ground's top left corner becomes pixel
    // (0, 0).
    auto toPicture = [&](Vector2 w) {
        return Vector2{(w.X - bounds.GroundMin.X) * ppu, (bounds.GroundMax.Y - w.Y) * ppu};
    };
    auto toWorld = [&](float x, float y) { return Vector2{bounds.GroundMin.X + x / ppu, bounds.GroundMax.Y - y / ppu}; };
    auto insideWalk = [&](Vector2 w, float margin) {
        return w.X >= bounds.WalkMin.X - margin && w.X <= bounds.WalkMax.X + margin && w.Y >= bounds.WalkMin.Y - margin &&
               w.Y <= bounds.WalkMax.Y + margin;
    };
    Platform::ArtComposition out;
    out.Background = art.Background;
    Noise noise{seed == 0 ? 1u : seed};

    // The floor: diamond tiles in staggered rows cover the plane; the cell's size gives the step.
    const Platform::PackageArt::GroundCell& first = art.Floor.front();
    // The lower limits keep both loops advancing for tiny cells. A 64 by 32 cell gives steps of 64
    // and 16, with odd rows moved right by 32, so the diamonds interlock.
    const int stepX = std::max(2, first.W), stepY = std::max(1, first.H / 2);
    // Starting one step before the picture and ending one after it covers the borders, where
    // staggered tiles would otherwise leave gaps.
    for (int row = -1; row * stepY <= height + stepY; ++row) {
        for (int col = -1; col * stepX <= width + stepX; ++col) {
            const int x = col * stepX + ((row & 1) ? stepX / 2 : 0), y = row * stepY;
            const int pick = Weighted(noise, art.FloorWeights);
            // Beyond the walk the floor darkens, so the edge reads before a creature reaches it.
            const float shade = insideWalk(toWorld(static_cast<float>(x), static_cast<float>(y)), 0.0f) ? 1.0f : 0.72f;
            out.Blits.push_back(Blit(art.Floor[static_cast<size_t>(pick)], x, y, Scaled(art.Tint, shade)));
        }
    }

    struct Placed {
        Vector2 At;  // picture pixels of the prop's foot
        const Platform::PackageArt::GroundCell* Cell;
        float Shade;
    };
    std::vector<Placed> props;
    // Scattered props lie on the walkable ground and never block: they are part of the picture.
    if (!art.Scatter.empty()) {
        const float area = (bounds.WalkMax.X - bounds.WalkMin.X) * (bounds.WalkMax.Y - bounds.WalkMin.Y);
        // Density counts props per square world unit: a walk of 30 by 20 at 0.05 gets 30 props.
        const int count = static_cast<int>(area * art.Density);
        for (int i = 0; i < count; ++i) {
            Vector2 w{bounds.WalkMin.X + noise.Unit() * (bounds.WalkMax.X - bounds.WalkMin.X),
                      bounds.WalkMin.Y + noise.Unit() * (bounds.WalkMax.Y - bounds.WalkMin.Y)};
            props.push_back({toPicture(w), &art.Scatter[static_cast<size_t>(noise.Below(static_cast<int>(art.Scatter.size())))], 1.0f});
        }
    }
    // The edge: props on a jittered grid over the ground outside the walk, the outer ones darker.
    if (!art.Border.empty()) {
        const float step = 2.2f;
        for (float y = bounds.GroundMin.Y - step; y <= bounds.GroundMax.Y + step * 2.0f; y += step) {
            for (float x = bounds.GroundMin.X - step; x <= bounds.GroundMax.X + step; x += step) {
                // The jitter is at most 0.88 units each way on a grid of 2.2, so neighbouring
                // props vary without leaving large holes.
                Vector2 w{x + (noise.Unit() - 0.5f) * step * 0.8f, y + (noise.Unit() - 0.5f) * step * 0.8f};
                // The margin keeps the foot of an edge prop more than 0.9 units away from the
                // walk. The skip comes after the jitter draws, since the test needs the jittered
                // point.
                if (insideWalk(w, 0.9f)) continue;
                // The largest of the four overshoots is the distance past the walk on the worse
                // axis. At 5 units the shade is 0.8, and from 7.5 on it stays at 0.7.
                const float depth = std::max({bounds.WalkMin.X - w.X, w.X - bounds.WalkMax.X, bounds.WalkMin.Y - w.Y, w.Y - bounds.WalkMax.Y});
                props.push_back({toPicture(w), &art.Border[static_cast<size_t>(noise.Below(static_cast<int>(art.Border.size())))],
                                 std::clamp(1.0f - depth * 0.04f, 0.7f, 1.0f)});
            }
        }
    }
    // Painter's order: what stands further up is drawn first.
    std::stable_sort(props.begin(), props.end(), [](const Placed& a, const Placed& b) { return a.At.Y < b.At.Y; });
    for (const Placed& p : props) {
        out.Blits.push_back(Blit(*p.Cell, static_cast<int>(std::lround(p.At.X)), static_cast<int>(std::lround(p.At.Y)),
                                 Scaled(art.Tint, p.Shade)));
    }
    return out;
}

// Null for an empty theme, a theme without ground art or a sheet that could not be made; the
// caller then leaves the ground as it was.
Platform::SpritePtr MapGround::Sprite(const std::string& theme, const MapBounds& bounds, uint32_t seed) {
    if (theme.empty()) return nullptr;
    auto art = Platform::PackageArt::Ground(theme);
    if (!art) return nullptr;
    int width = 0, height = 0;
    Platform::ArtComposition composition = Compose(*art, bounds, seed, width, height);
    // One picture per theme and size: a map shown again with the same look reuses its texture.
    const std::string name = "Ground:" + theme + ":" + std::to_string(width) + "x" + std::to_string(height) + ":" +
                             std::to_string(seed);
    auto sheet = Platform::ArtSheets::Compose(name, width, height, std::move(composition));
    if (!sheet) return nullptr;
    auto sprite = std::make_shared<Platform::Sprite>();
    sprite->Name = name;
    sprite->Shape = Platform::RenderShape::Image;
    // Pixels go back to world units here, so the sprite covers the ground rectangle, plus at most
    // the part of a pixel that rounding up added.
    sprite->Size = {static_cast<float>(width) / art->PixelsPerUnit, static_cast<float>(height) / art->PixelsPerUnit};
    sprite->Pivot = {(bounds.GroundMin.X + bounds.GroundMax.X) * 0.5f, (bounds.GroundMin.Y + bounds.GroundMax.Y) * 0.5f};
    sprite->Cell = {*sheet, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), sprite->Pivot};
    return sprite;
}

bool MapGround::Apply(Platform::GameObject& map, const std::string& theme, const MapBounds& bounds, uint32_t seed) {
    Platform::Transform* ground = map.GetTransform().Find("Ground");
    auto* flat = ground ? ground->Owner().GetComponent<Platform::SpriteRenderer>() : nullptr;
    // The flat renderer is disabled after the first drawing but its sprite stays, so this check
    // also passes when a pooled map is drawn again.
    if (flat == nullptr || !flat->GetSprite()) return false;
    Platform::SpritePtr sprite = Sprite(theme, bounds, seed);
    if (!sprite) return false;
    // The drawing has a renderer of its own: the flat ground's colour would stain it. Its first
    // sprite, the flat ground in that colour, is what it draws should the picture not be drawable.
    Platform::Transform* drawnAt = ground->Find("DrawnGround");
    Platform::SpriteRenderer* drawn = nullptr;
    // Only the first drawing creates the child; later ones find it by name and just change its
    // sprite.
    if (drawnAt == nullptr) {
        Platform::GameObject* object = Platform::GameObject::Create("DrawnGround");
        object->GetTransform().SetParent(&ground->Owner().GetTransform(), false);
        drawn = object->AddComponent<Platform::SpriteRenderer>();
        auto fallback = std::make_shared<Platform::Sprite>(*flat->GetSprite());
        const Platform::Color c = flat->GetColor();
        // The flat renderer's colour is multiplied into the copied sprite, since the new renderer
        // does not take that colour over: a tint of 0.5 under a colour of 0.8 becomes 0.4.
        fallback->Tint = {fallback->Tint.r * c.r, fallback->Tint.g * c.g, fallback->Tint.b * c.b, fallback->Tint.a * c.a};
        drawn->SetSprite(std::move(fallback));
        drawn->SetSortingLayer(flat->SortingLayer());
        drawn->SetSortingOrder(flat->SortingOrder());
    } else {
        drawn = drawnAt->Owner().GetComponent<Platform::SpriteRenderer>();
        if (drawn == nullptr) return false;
    }
    drawn->SetSprite(std::move(sprite));
    // Hidden last, once the drawn ground has its sprite, so that each failure above leaves the
    // flat ground as it was.
    flat->SetEnabled(false);
    return true;
}

void MapKeeper::Start(const MapBounds& bounds) {
    // Drops an earlier hook first; otherwise a second start would leave the old one running with
    // no id to remove it by.
    Stop();
    m_Bounds = bounds;
    s_Current = &m_Bounds;
    // The hook holds this keeper's address, so the keeper must stay in place while started; its
    // destructor removes the hook.
    m_Hook = Platform::FrameLoop::Instance().AddLateUpdate([this]() { Keep(m_Bounds); });
}

void MapKeeper::Stop() {
    if (m_Hook != 0) Platform::FrameLoop::Instance().Remove(m_Hook);
    m_Hook = 0;
    // Another keeper may have started since, and its bounds must stay current when this one stops.
    if (s_Current == &m_Bounds) s_Current = nullptr;
}

const MapBounds* MapKeeper::Current() { return s_Current; }

namespace {

// Each shown creature's transform: the role, its pets, the summons and the enemies. This runs twice
// a frame, so the groups' roots come from one walk of the scene's roots (each the first root of its
// name, as a look-up by name gives).
template <class F>
void EachCreature(F&& f) {
    // These must match the names of the groups' root objects exactly; a group that is not found is
    // skipped, and its creatures are not held.
    static constexpr std::string_view Groups[] = {"Entity Group - Role", "Entity Group - Enemy", "Entity Group - Summon"};
    constexpr size_t GroupCount = std::size(Groups);
    Platform::GameObject* roots[GroupCount] = {};
    const Platform::Scene& scene = Platform::Scene::Instance();
    size_t left = GroupCount;
    for (size_t i = 0; i < scene.RootCount() && left > 0; ++i) {
        Platform::GameObject* root = scene.GetRoot(i);
        for (size_t g = 0; g < GroupCount; ++g) {
            if (roots[g] == nullptr && root->Name() == Groups[g]) {
                roots[g] = root;
                --left;
                break;
            }
        }
    }
    for (Platform::GameObject* root : roots) {
        if (root == nullptr) continue;
        Platform::Transform& parent = root->GetTransform();
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            Platform::Transform* t = parent.GetChild(i);
            // Inactive children are passed over, so hidden entities still parented to the group
            // are neither moved nor tested.
            if (t != nullptr && t->Owner().ActiveInHierarchy()) f(*t);
        }
    }
}

Vector2 HalfView(const Platform::Camera& camera) {
    // The orthographic size is half the view's height: a size of 5 on a 1920 by 1080 screen gives
    // about 8.9 by 5. The lower limit of 1 avoids dividing by a height of 0.
    const float aspect = static_cast<float>(Platform::Screen::Width()) / static_cast<float>(std::max(1, Platform::Screen::Height()));
    return {camera.OrthographicSize * aspect, camera.OrthographicSize};
}

}  // namespace

bool MapKeeper::AllOnMap(const MapBounds& bounds) {
    // Allows for float rounding, so a creature clamped right onto the edge still counts as inside.
    constexpr float Slack = 1e-3f;
    bool on = true;
    EachCreature([&](Platform::Transform& t) {
        const Platform::Vector3 at = t.Position();
        if (at.X < bounds.WalkMin.X - Slack || at.X > bounds.WalkMax.X + Slack || at.Y < bounds.WalkMin.Y - Slack ||
            at.Y > bounds.WalkMax.Y + Slack)
            on = false;
    });
    if (const Platform::Camera* camera = Platform::Camera::Main()) {
        const Vector2 c = camera->View().Center, half = HalfView(*camera);
        // An axis on which the view exceeds the ground is not tested, as the view cannot fit there
        // and is only centred.
        const bool wide = 2.0f * half.X > bounds.GroundMax.X - bounds.GroundMin.X, tall = 2.0f * half.Y > bounds.GroundMax.Y - bounds.GroundMin.Y;
        if ((!wide && (c.X - half.X < bounds.GroundMin.X - Slack || c.X + half.X > bounds.GroundMax.X + Slack)) ||
            (!tall && (c.Y - half.Y < bounds.GroundMin.Y - Slack || c.Y + half.Y > bounds.GroundMax.Y + Slack)))
            on = false;
    }
    return on;
}

void MapKeeper::Keep(const MapBounds& bounds) {
    EachCreature([&](Platform::Transform& tr) {
            Platform::Transform* t = &tr;
            const Platform::Vector3 at = t->Position();
            const Vector2 kept = bounds.ClampWalk({at.X, at.Y});
            // A creature inside the walk is left untouched, its velocity included.
            if (kept.X == at.X && kept.Y == at.Y) return;
            t->SetPosition({kept.X, kept.Y, at.Z});
            // What still pushes outwards stops at the edge; the rest of the motion goes on.
            if (auto* body = t->Owner().GetComponent<Platform::PhysicsBody>()) {
                Vector2 v = body->Velocity();
                // Clamping moves against the overshoot, so a velocity of the opposite sign to that
                // move points outwards. With the right edge at 10, a creature at 10.3 moving (2,
                // 1) is put at 10 and keeps (0, 1), sliding along the edge.
                if ((kept.X > at.X && v.X < 0) || (kept.X < at.X && v.X > 0)) v.X = 0;
                if ((kept.Y > at.Y && v.Y < 0) || (kept.Y < at.Y && v.Y > 0)) v.Y = 0;
                body->SetVelocity(v);
            }
    });
    Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) return;
    Platform::Transform& ct = camera->GetTransform();
    // A camera carried by an entity looks at its carrier; the view moves only as far as the ground goes.
    const Platform::Vector3 own = ct.Position();
    // The camera's own position still carries the last clamp's shift, so following it would keep
    // the view off its carrier. If the centre may go to 12 and the carrier walks from 15 back to
    // 10, the view returns to 10 with it. The carrier has already been clamped above if it is one
    // of the creatures.
    const Platform::Vector3 target = ct.Parent() != nullptr ? ct.Parent()->Position() : own;
    const Vector2 view = bounds.ClampView({target.X, target.Y}, HalfView(*camera));
    if (view.X != own.X || view.Y != own.Y) ct.SetPosition({view.X, view.Y, own.Z});
}

}  // namespace GameLogic
