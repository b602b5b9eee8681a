#pragma once
// The account-wide saved record, under "GameData_Key" in the settings store: the props shared by
// all roles, the shared warehouse, the month card and the video counters. Each operation reads the
// record from the store, changes it, stores it back and saves the settings; only prop counts are
// kept from one read to the next, for as long as the stored text stays the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/core/OrderedMap.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"

namespace GameLogic {

class GameData {
public:
    static constexpr const char* Key = "GameData_Key";
    static constexpr int32_t MaxDailyDiamondNumber = 18;

    Platform::OrderedMap<PropType, int64_t> PropData;
    int32_t ADNumber = 0;
    std::vector<EquipData::ItemPtr> EquipDatas;  // the shared warehouse
    int32_t MonthRewardDay = 0;
    bool GetMonthDiamondReward = false;
    Platform::DateTime FirstGameTime = Platform::DateTime::MinValue();
    int32_t TodayDiamondADNumber = 0;

    // The props counted for the whole account rather than per role.
    static bool IsAccountProp(PropType type);

    // The record from the settings store; a new one when the key is absent or cannot be read (the
    // failure is logged and the stored text is left alone).
    static GameData Load();
    // The same, telling whether the stored record could be read; the changing operations leave a
    // record that cannot be read as it is rather than replace it.
    static bool TryLoad(GameData& into);
    // Stores the record and saves the settings.
    static void Store(const GameData& data);

    static int64_t GetPropCount(PropType type);
    static void UpdatePropCount(PropType type, int64_t change);
    static void AddADNumber();
    static void AddMonthRewardDay(int32_t days);
    static int32_t GetMonthRewardDay();
    static bool GetDiamondMonthReward();
    static void GetMonthReward();
    static void UpdateBuyDiamondNumber();
    static int32_t GetTodayBuyDiamonNumber();
    // The shared warehouse (EquipWarehouse.cpp): capacity 5 to 50 by the account's videos.
    static int32_t GetWarehouseNumber();
    // Puts a copy of the item into the shared warehouse; false (toast) when it is full.
    static bool AddEquipItem(const EquipData::EquipItemData& item);
    // Takes the entry equal to item in every saved field into the backpack of the role in play;
    // false when there is none or the backpack refuses it.
    static bool RemoveEquipItem(const EquipData::EquipItemData& item);
    // Every saved field equal: how an entry of the shared warehouse is found again.
    static bool SameSavedItem(const EquipData::EquipItemData& a, const EquipData::EquipItemData& b);

    // The account's daily reset with the whole days passed since the last login.
    static void DailyReset(int32_t days);
};
EMBERHOLD_JSON(GameData, PropData, ADNumber, EquipDatas, MonthRewardDay, GetMonthDiamondReward, FirstGameTime,
               TodayDiamondADNumber)

}  // namespace GameLogic
