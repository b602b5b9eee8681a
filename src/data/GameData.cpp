/*
 * Keeps the account record as one settings entry that each changing operation reads whole, alters
 * and writes back. TryLoad decides whether a change may go ahead, and Store writes and saves at
 * once. No record stays in memory between calls, so a copy held across another operation and
 * stored afterwards would overwrite that operation's change.
 */
#include "src/data/GameData.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "src/data/RedDotUnit.h"

namespace GameLogic {

bool GameData::IsAccountProp(PropType type) {
    return type == PropType::PetCrystal || type == PropType::HighPetCrystal || type == PropType::Diamond ||
           type == PropType::NoAD;
}

// An absent key or a store not yet started counts as success with a default record, which is how
// the first change creates the entry. Only a record that fails to parse gives false.
bool GameData::TryLoad(GameData& into) {
    into = GameData{};
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted() || !store.HasSetting(Key)) return true;
    try {
        into = store.GetObject<GameData>(Key);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Error("The account record cannot be read, it is left unchanged: {0}", e.what());
        into = GameData{};
        return false;
    }
}

GameData GameData::Load() {
    GameData data;
    TryLoad(data);
    return data;
}

void GameData::Store(const GameData& data) {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted()) {
        Platform::Log::Error("The settings store is not started; the account record is not stored.");
        return;
    }
    store.SetObject(Key, data);
    store.Save();
}

int64_t GameData::GetPropCount(PropType type) {
    // Screens and the autopilot ask every frame: the props of the text last parsed are kept, and the
    // record is parsed again only once its stored text differs.
    static std::string parsedText;
    static Platform::OrderedMap<PropType, int64_t> parsedProps;
    static bool parsed = false;
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted() || !store.HasSetting(Key)) return 0;
    std::string text = store.GetString(Key);
    if (!parsed || text != parsedText) {
        GameData data;
        // A failed read leaves the kept text and props as they were, so the next call tries again.
        if (!TryLoad(data)) return 0;
        parsed = true;
        parsedText = std::move(text);
        parsedProps = std::move(data.PropData);
    }
    auto it = parsedProps.find(type);
    return it == parsedProps.end() ? 0 : it->second;
}

void GameData::UpdatePropCount(PropType type, int64_t change) {
    GameData data;
    if (!TryLoad(data)) return;
    // The limit tests below move change to the other side so that they cannot overflow themselves:
    // adding 5 to a count 3 below the maximum gives the maximum.
    int64_t& count = data.PropData[type];
    // Saturating: a count never wraps around.
    if (change > 0 && count > std::numeric_limits<int64_t>::max() - change) count = std::numeric_limits<int64_t>::max();
    else if (change < 0 && count < std::numeric_limits<int64_t>::min() - change) count = std::numeric_limits<int64_t>::min();
    else count += change;
    Store(data);
}

void GameData::AddADNumber() {
    GameData data;
    if (!TryLoad(data)) return;
    ++data.ADNumber;
    Store(data);
}

void GameData::AddMonthRewardDay(int32_t days) {
    GameData data;
    if (!TryLoad(data)) return;
    // Added to the days still left, so a second grant extends the first.
    data.MonthRewardDay += days;
    Store(data);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::MONTHBONUS);
}

int32_t GameData::GetMonthRewardDay() { return Load().MonthRewardDay; }
bool GameData::GetDiamondMonthReward() { return Load().GetMonthDiamondReward; }

void GameData::GetMonthReward() {
    GameData data;
    if (!TryLoad(data)) return;
    data.GetMonthDiamondReward = true;
    Store(data);
}

void GameData::UpdateBuyDiamondNumber() {
    GameData data;
    if (!TryLoad(data)) return;
    ++data.TodayDiamondADNumber;
    Store(data);
}

int32_t GameData::GetTodayBuyDiamonNumber() { return Load().TodayDiamondADNumber; }

void GameData::DailyReset(int32_t days) {
    GameData data;
    if (!TryLoad(data)) return;
    // The claim reopens only if days were left before this reset: 3 left and 5 passed gives 0 and
    // one more claim, while 0 left keeps the flag as it is.
    if (data.MonthRewardDay > 0 && days > 0) {
        data.MonthRewardDay = std::max(0, data.MonthRewardDay - days);
        data.GetMonthDiamondReward = false;
    }
    // Cleared whatever days is, even 0.
    data.TodayDiamondADNumber = 0;
    Platform::Log::Warning("游戏数据每日重置,天数：{0}", days);
    Store(data);
}

}  // namespace GameLogic
