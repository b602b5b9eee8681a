#include "src/data/GameRewardMonoData.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"

namespace GameLogic {

GameRewardMonoData GameRewardMonoData::Load() {
    GameRewardMonoData data;
    Platform::JsonAssetPtr asset = Platform::Assets::LoadJson(AssetName);
    if (!asset) return data;
    const nlohmann::json& root = asset->Root;
    auto tasks = root.is_object() ? root.find("m_OfflineTimeTask") : root.end();
    if (root.is_object() && tasks != root.end()) {
        if (!tasks->is_array()) {
            Platform::Log::Error("'{0}': m_OfflineTimeTask is not a list of level ids.", AssetName);
        } else {
            for (const auto& id : *tasks) {
                if (id.is_number_integer() && id.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                    id.get<int64_t>() <= std::numeric_limits<int32_t>::max())
                    data.m_OfflineTimeTask.push_back(static_cast<int32_t>(id.get<int64_t>()));
                else
                    Platform::Log::Error("'{0}': m_OfflineTimeTask holds {1}, not a level id.", AssetName, id.dump());
            }
        }
    }
    Platform::Assets::Unload(AssetName);
    return data;
}

}  // namespace GameLogic
