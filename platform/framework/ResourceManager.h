#pragma once
// The framework's resource loading: assets by name, at once or on a later frame, released by their
// user. It reads the asset folder through the engine's Assets (see platform/engine/Assets.h for
// names, failures and ownership); a load fails with a warning naming the asset and yields null.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Assets.h"

namespace Platform {

class ResourceManager {
public:
    static ResourceManager& Instance();

    bool HasAsset(std::string_view name) const { return Assets::Exists(name); }

    TextAssetPtr LoadText(std::string_view name) { return Assets::LoadText(name); }
    JsonAssetPtr LoadJson(std::string_view name) { return Assets::LoadJson(name); }
    EntityTemplatePtr LoadEntityTemplate(std::string_view name) { return Assets::LoadTemplate(name); }
    AnimationClipPtr LoadClip(std::string_view name) { return Assets::LoadClip(name); }
    SpritePtr LoadSprite(std::string_view name) { return Assets::LoadSprite(name); }
    // Every sprite of a sprite sheet (its sub-assets).
    std::vector<SpritePtr> LoadAllSubAssets(std::string_view sheet) { return Assets::LoadSubSprites(sheet); }

    Task<TextAssetPtr> LoadTextAsync(std::string name) { return Assets::LoadTextAsync(std::move(name)); }
    Task<JsonAssetPtr> LoadJsonAsync(std::string name) { return Assets::LoadJsonAsync(std::move(name)); }
    Task<AnimationClipPtr> LoadClipAsync(std::string name) { return Assets::LoadClipAsync(std::move(name)); }
    Task<SpritePtr> LoadSpriteAsync(std::string name) { return Assets::LoadSpriteAsync(std::move(name)); }
    Task<std::vector<SpritePtr>> LoadAllSubAssetsAsync(std::string sheet) {
        return Assets::LoadSubSpritesAsync(std::move(sheet));
    }

    // One load fewer of the asset of that name.
    void UnloadAsset(std::string_view name) { Assets::Unload(name); }

private:
    ResourceManager() = default;
};

}  // namespace Platform
