/*
 * Turns a JSON asset into three typed lists, checking the kind and range of each value so that a
 * bad one costs its entry and not the whole load. Load fetches each list through Member and reads
 * object entries through Field, which picks ReadProp or ReadInt by the wanted type. The lookups by
 * position return pointers into the lists, so the record must outlive them and its lists must not
 * change meanwhile.
 */
#include "src/data/GameRewardMonoData.h"

#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"

namespace GameLogic {

namespace {

using nlohmann::json;

// Refuses rather than converts: 5.0 is not an integer here, and 3000000000 gives nothing instead
// of a wrapped number.
std::optional<int32_t> ReadInt(const json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
}

// A prop by member name (as the asset's serializer writes enums) or by number.
std::optional<PropType> ReadProp(const json& value) {
    if (value.is_string()) {
        PropType type{};
        // The parsed value must also have a name, so text that yields an undefined member is
        // refused, just as an undefined number is below.
        if (Platform::EnumFromText(value.get<std::string>(), type) && !Platform::EnumToName(type).empty()) return type;
        return std::nullopt;
    }
    if (auto n = ReadInt(value); n && !Platform::EnumToName(static_cast<PropType>(*n)).empty()) return static_cast<PropType>(*n);
    return std::nullopt;
}

// A missing list is passed over silently and one of the wrong kind is logged; either way null
// makes Load leave just that list empty.
const json* Member(const json& root, const char* name) {
    if (!root.is_object()) return nullptr;
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    if (!it->is_array()) {
        Platform::Log::Error("'{0}': {1} is not a list.", GameRewardMonoData::AssetName, name);
        return nullptr;
    }
    return &*it;
}

template <class T>
std::optional<T> Field(const json& entry, const char* name) {
    // An absent member and one of the wrong kind both end as no value. The presence test has to
    // come first, because indexing a const json object by an absent key is undefined.
    if (!entry.is_object() || !entry.contains(name)) return std::nullopt;
    if constexpr (std::is_same_v<T, PropType>) return ReadProp(entry[name]);
    else return ReadInt(entry[name]);
}

}  // namespace

const SignInRewardConfig* GameRewardMonoData::GetSignInConfig(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_SignInConfigData.size())) {
        Platform::Log::Error("'{0}' has no sign-in entry {1}.", AssetName, index);
        return nullptr;
    }
    return &m_SignInConfigData[static_cast<size_t>(index)];
}

const OfflineRewardConfig* GameRewardMonoData::GetOfflineRewardConfig(int32_t index) const {
    if (index < 0 || index >= OfflineRewardCount()) {
        Platform::Log::Error("'{0}' has no offline reward entry {1}.", AssetName, index);
        return nullptr;
    }
    return &m_OfflineRewardData[static_cast<size_t>(index)];
}

GameRewardMonoData GameRewardMonoData::Load() {
    GameRewardMonoData data;
    Platform::JsonAssetPtr asset = Platform::Assets::LoadJson(AssetName);
    if (!asset) return data;
    const json& root = asset->Root;
    if (const json* signIn = Member(root, "m_SignInConfigData")) {
        for (const json& entry : *signIn) {
            auto type = Field<PropType>(entry, "Type");
            auto number = Field<int32_t>(entry, "Number");
            // Positions count the kept entries only: after a dropped entry, the later ones move
            // down by one for GetSignInConfig.
            if (type && number) data.m_SignInConfigData.push_back({*type, *number});
            else Platform::Log::Error("'{0}': m_SignInConfigData holds {1}, not a reward.", AssetName, entry.dump());
        }
    }
    if (const json* offline = Member(root, "m_OfflineRewardData")) {
        for (const json& entry : *offline) {
            auto level = Field<int32_t>(entry, "DungeonLevel");
            auto exp = Field<int32_t>(entry, "Exp");
            // The tests run in this order because the key may be indexed only once entry is known
            // to be an object that has it. An empty list is accepted.
            const bool listOk = entry.is_object() && entry.contains("Rewards") && entry["Rewards"].is_array();
            OfflineRewardConfig config;
            bool ok = level && exp && listOk;
            if (ok) {
                config.DungeonLevel = *level;
                config.Exp = *exp;
                for (const json& reward : entry["Rewards"]) {
                    auto type = Field<PropType>(reward, "Type");
                    auto value = Field<int32_t>(reward, "Value");
                    // One unreadable reward discards the whole entry, including the rewards
                    // already gathered, so no level ends up with a partial list.
                    if (!type || !value) {
                        ok = false;
                        break;
                    }
                    config.Rewards.push_back({*type, *value});
                }
            }
            if (ok) data.m_OfflineRewardData.push_back(std::move(config));
            else Platform::Log::Error("'{0}': m_OfflineRewardData holds {1}, not an offline reward.", AssetName, entry.dump());
        }
    }
    if (const json* tasks = Member(root, "m_OfflineTimeTask")) {
        for (const json& id : *tasks) {
            if (auto v = ReadInt(id)) data.m_OfflineTimeTask.push_back(*v);
            else Platform::Log::Error("'{0}': m_OfflineTimeTask holds {1}, not a level id.", AssetName, id.dump());
        }
    }
    // By now every value has been copied into data, so nothing returned refers to the asset.
    Platform::Assets::Unload(AssetName);
    return data;
}

}  // namespace GameLogic
