/*
 * Turns the JSON asset into animation clips and answers which clip a body half should play. Load
 * fetches the asset and hands its root to FromJson, which loads the clips through LoadClip and
 * notes each loaded name for Unload. InitData then has to run before upper-body lookups, because
 * they go through its map and not through CareerAnims.
 */
#include "src/battle/player/RoleAnimData.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"

namespace GameLogic {

Platform::AnimationClipPtr RoleUpperAnimAsset::GetClip(ClipType type) const {
    switch (type) {
        case ClipType::Idle:
            return IdleClip;
        case ClipType::Ready:
            return ReadyClip;
        case ClipType::Attack:
            return AttackClip;
        default:
            return nullptr;
    }
}

RoleAnimData::~RoleAnimData() { Unload(); }

std::unique_ptr<RoleAnimData> RoleAnimData::Load() {
    Platform::JsonAssetPtr asset = Platform::Assets::LoadJson(AssetName);
    if (!asset) {
        Platform::Log::Error("'{0}' did not load: the avatar plays no clips.", AssetName);
        return nullptr;
    }
    std::unique_ptr<RoleAnimData> data = FromJson(asset->Root);
    // FromJson returns a record even for a bad root, so data is not null here. The flag makes
    // Unload release the asset too; a record made by FromJson alone leaves it unset.
    data->m_AssetLoaded = true;
    return data;
}

Platform::AnimationClipPtr RoleAnimData::LoadClip(const nlohmann::json& root, const char* member) {
    auto it = root.find(member);
    // A missing, non-text or empty member counts as no clip and is not logged here.
    if (it == root.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
    const std::string name = it->get<std::string>();
    Platform::AnimationClipPtr clip = Platform::Assets::LoadClip(name);
    // Noted once per successful load, so a name used by two fields is unloaded twice, matching its
    // two loads.
    if (clip) m_LoadedClips.push_back(name);
    return clip;
}

std::unique_ptr<RoleAnimData> RoleAnimData::FromJson(const nlohmann::json& root) {
    auto data = std::make_unique<RoleAnimData>();
    if (!root.is_object()) {
        Platform::Log::Error("'{0}' is not an object: the avatar plays no clips.", AssetName);
        return data;
    }
    data->StandClip = data->LoadClip(root, "StandClip");
    data->RunClip = data->LoadClip(root, "RunClip");
    data->HitClip = data->LoadClip(root, "HitClip");
    data->DeathClip = data->LoadClip(root, "DeathClip");
    auto anims = root.find("CareerAnims");
    if (anims != root.end() && anims->is_array()) {
        for (const nlohmann::json& entry : *anims) {
            if (!entry.is_object()) continue;
            RoleUpperAnimAsset set;
            auto career = entry.find("Career");
            if (career != entry.end() && career->is_string()) {
                // An unknown career is only logged; the set is still loaded and added, as is one
                // with no career text, which stays under None.
                if (!Platform::EnumFromText(career->get<std::string>(), set.Career))
                    Platform::Log::Error("'{0}': unknown career '{1}'.", AssetName, career->get<std::string>());
            }
            set.IdleClip = data->LoadClip(entry, "IdleClip");
            set.ReadyClip = data->LoadClip(entry, "ReadyClip");
            set.AttackClip = data->LoadClip(entry, "AttackClip");
            data->CareerAnims.push_back(std::move(set));
        }
    }
    return data;
}

void RoleAnimData::InitData() {
    m_DicAniData.clear();
    // emplace keeps the key already present, so walking backwards lets the later entry win: with
    // Warrior at 0 and 2, entry 2 goes in first and entry 0 is refused and logged.
    for (auto it = CareerAnims.rbegin(); it != CareerAnims.rend(); ++it) {
        // The map points into CareerAnims, so adding or removing entries there calls for another
        // InitData.
        if (!m_DicAniData.emplace(it->Career, &*it).second)
            Platform::Log::Error("'{0}' lists career {1} twice; the later entry is kept.", AssetName, it->Career);
    }
}

Platform::AnimationClipPtr RoleAnimData::GetClip(ClipType type) const {
    switch (type) {
        case ClipType::Idle:
            return StandClip;
        case ClipType::Run:
            return RunClip;
        case ClipType::Hit:
            return HitClip;
        case ClipType::Death:
            return DeathClip;
        default:
            return nullptr;
    }
}

Platform::AnimationClipPtr RoleAnimData::GetClip(RoleCareer career, ClipType type, bool isUpper) const {
    if (!isUpper) return GetClip(type);
    auto it = m_DicAniData.find(career);
    // Before InitData the map is empty, and this returns null for every career.
    return it == m_DicAniData.end() ? nullptr : it->second->GetClip(type);
}

void RoleAnimData::Unload() {
    for (const std::string& name : m_LoadedClips) Platform::Assets::Unload(name);
    // Emptying the list and the flag makes a second call harmless, as when the destructor follows
    // an explicit Unload.
    m_LoadedClips.clear();
    if (m_AssetLoaded) Platform::Assets::Unload(AssetName);
    m_AssetLoaded = false;
}

}  // namespace GameLogic
