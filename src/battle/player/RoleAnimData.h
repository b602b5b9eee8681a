#pragma once
// The engine asset "RoleAnimData": the avatar's clips, one set for every career. The lower body has
// its stand, run, hit and death clips; each career adds an upper-body set (idle, ready, attack).
//
//   {"StandClip": "...", "RunClip": "...", "HitClip": "...", "DeathClip": "...",
//    "CareerAnims": [{"Career": "Warrior", "IdleClip": "...", "ReadyClip": "...", "AttackClip": "..."}]}
//
// The clips are loaded with the asset and unloaded by Unload. A clip that does not load stays empty
// (warned by the asset loader); a career listed twice is an error of the asset, logged, and the later
// entry of the list wins (the sets are added from the last to the first).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/EnumNames.h"
#include "platform/engine/scene/Animation.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

enum class ClipType : int32_t { Idle = 0, Ready = 1, Run = 2, Attack = 3, Hit = 4, Death = 5 };
EMBERHOLD_ENUM_NAMES(ClipType, Idle, Ready, Run, Attack, Hit, Death)

struct RoleUpperAnimAsset {
    RoleCareer Career = RoleCareer::None;
    Platform::AnimationClipPtr IdleClip;
    Platform::AnimationClipPtr ReadyClip;
    Platform::AnimationClipPtr AttackClip;

    // Idle, Ready or Attack of this set; null for any other type.
    Platform::AnimationClipPtr GetClip(ClipType type) const;
};

class RoleAnimData {
public:
    static constexpr const char* AssetName = "RoleAnimData";

    RoleAnimData() = default;
    ~RoleAnimData();
    RoleAnimData(const RoleAnimData&) = delete;
    RoleAnimData& operator=(const RoleAnimData&) = delete;

    // Loads "RoleAnimData" and its clips synchronously; null (logged) when the asset is missing.
    static std::unique_ptr<RoleAnimData> Load();
    // Reads the fields and loads the clips they name.
    static std::unique_ptr<RoleAnimData> FromJson(const nlohmann::json& root);

    // Builds the career map from CareerAnims, from the last entry to the first.
    void InitData();
    // Lower body: Idle (stand), Run, Hit, Death. Upper body: the career's Idle, Ready, Attack.
    // Null for any other type or a career without a set.
    Platform::AnimationClipPtr GetClip(RoleCareer career, ClipType type, bool isUpper) const;
    // The lower-body lookup alone.
    Platform::AnimationClipPtr GetClip(ClipType type) const;
    // Unloads the clips and, when it was loaded by Load, the asset.
    void Unload();

    Platform::AnimationClipPtr StandClip;
    Platform::AnimationClipPtr RunClip;
    Platform::AnimationClipPtr HitClip;
    Platform::AnimationClipPtr DeathClip;
    std::vector<RoleUpperAnimAsset> CareerAnims;

private:
    Platform::AnimationClipPtr LoadClip(const nlohmann::json& root, const char* member);

    std::map<RoleCareer, const RoleUpperAnimAsset*> m_DicAniData;
    std::vector<std::string> m_LoadedClips;
    bool m_AssetLoaded = false;
};

}  // namespace GameLogic
