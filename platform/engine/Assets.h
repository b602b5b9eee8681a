#pragma once
// Assets by name from the asset folder (<build>/assets, made from content/): text assets (bytes),
// JSON assets (engine-editor data such as "GameMonoData", with AnimationCurve for their curves),
// entity templates, animation clips and sprites (from the clip and sprite catalogs), loaded at once
// or on a later frame.
//
// Names: the path below the asset folder without its extension ("entities/Enemy_Slime"), or just
// the file name without extension when that is unique ("Enemy_Slime"), or the file name with its
// extension ("drskilltable.bytes").
// A missing asset logs the warning "Can not load asset '{0}'." and yields null; a malformed JSON
// file logs an error naming the file, the member and the line, and yields null. Never throws.
//
// Ownership: a loaded asset is shared; the cache keeps it until as many Unload calls as loads were
// made (holders may keep their pointer past that). Main thread only.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/AnimationCurve.h"
#include "platform/engine/assets/EntityTemplate.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/tasks/Task.h"

namespace Platform {

struct TextAsset {
    std::string Name;
    std::filesystem::path Path;
    std::string Bytes;
};

struct JsonAsset {
    std::string Name;
    std::filesystem::path Path;
    nlohmann::json Root;
    // A curve member of the root ("m_DropCurve"); an empty curve (logged) when absent or malformed.
    AnimationCurve Curve(const std::string& member) const;
};

using TextAssetPtr = std::shared_ptr<const TextAsset>;
using JsonAssetPtr = std::shared_ptr<const JsonAsset>;
using EntityTemplatePtr = std::shared_ptr<const EntityTemplate>;

class Assets {
public:
    // The asset folder (default: Paths::AssetRoot()). Setting it drops the index and the cache.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    // Indexes the asset folder and reads the clip and sprite catalogs now rather than at the first
    // load (the engine's start does it, so the first battle does not pay for it). Quiet when the
    // folder does not exist.
    static void Preload();
    // Whether a file of that name exists (no warning).
    static bool Exists(std::string_view name);

    static TextAssetPtr LoadText(std::string_view name);
    static JsonAssetPtr LoadJson(std::string_view name);
    static EntityTemplatePtr LoadTemplate(std::string_view name);
    static AnimationClipPtr LoadClip(std::string_view name);
    // Never null for a non-empty name: a name missing from the catalogs is a rectangle coloured
    // after the name (there is no art to miss).
    static SpritePtr LoadSprite(std::string_view name);
    // The sprites of a sprite sheet, in sheet order; empty (warning) for an unknown sheet.
    static std::vector<SpritePtr> LoadSubSprites(std::string_view sheet);

    // The same, completed on a later frame through the task scheduler.
    static Task<TextAssetPtr> LoadTextAsync(std::string name);
    static Task<JsonAssetPtr> LoadJsonAsync(std::string name);
    static Task<EntityTemplatePtr> LoadTemplateAsync(std::string name);
    static Task<AnimationClipPtr> LoadClipAsync(std::string name);
    static Task<SpritePtr> LoadSpriteAsync(std::string name);
    static Task<std::vector<SpritePtr>> LoadSubSpritesAsync(std::string sheet);

    // One load fewer of that name (of any kind); the cache forgets it at zero. Unknown names are ignored.
    static void Unload(std::string_view name);
    static int LoadCount(std::string_view name);  // loads not yet unloaded (tests)
    // Forgets every cached asset and the index (tests, a patched asset folder).
    static void Reset();
};

}  // namespace Platform
