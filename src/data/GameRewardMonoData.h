#pragma once
// The engine asset "GameRewardMonoData": the sign-in reward of each day of the run, the offline
// rewards per minute by dungeon level, and the dungeon levels whose fast-clear reward each add one
// hour to the offline cap.
#include <cstdint>
#include <memory>
#include <vector>

#include "src/config/ConfigEnums.h"
#include "src/runtime/TypeValueData.h"

namespace GameLogic {

// The reward of one sign-in day.
struct SignInRewardConfig {
    PropType Type = PropType::None;
    int32_t Number = 0;
};

// Offline rewards per minute from a dungeon level on.
struct OfflineRewardConfig {
    int32_t DungeonLevel = 0;
    int32_t Exp = 0;
    std::vector<TypeValueData<PropType, int32_t>> Rewards;
};

struct GameRewardMonoData {
    static constexpr const char* AssetName = "GameRewardMonoData";

    std::vector<SignInRewardConfig> m_SignInConfigData;
    std::vector<OfflineRewardConfig> m_OfflineRewardData;
    std::vector<int32_t> m_OfflineTimeTask;

    int32_t OfflineRewardCount() const { return static_cast<int32_t>(m_OfflineRewardData.size()); }
    const std::vector<int32_t>& OfflineTimeTask() const { return m_OfflineTimeTask; }
    // Entries by position; null past the list (logged).
    const SignInRewardConfig* GetSignInConfig(int32_t index) const;
    const OfflineRewardConfig* GetOfflineRewardConfig(int32_t index) const;

    // Loaded by name from the assets; an empty record (logged by the loader) when the asset is
    // missing, and the members or entries that do not fit are logged and left out.
    static GameRewardMonoData Load();
};

}  // namespace GameLogic
