#pragma once
// The engine asset "GameRewardMonoData" as far as the saved-state rules read it: the dungeon
// levels whose fast-clear reward each add one hour to the offline cap.
#include <cstdint>
#include <memory>
#include <vector>

namespace GameLogic {

struct GameRewardMonoData {
    static constexpr const char* AssetName = "GameRewardMonoData";

    std::vector<int32_t> m_OfflineTimeTask;

    const std::vector<int32_t>& OfflineTimeTask() const { return m_OfflineTimeTask; }

    // Loaded by name from the assets; an empty record (logged by the loader) when the asset is
    // missing, and the members that do not fit are logged and left empty.
    static GameRewardMonoData Load();
};

}  // namespace GameLogic
