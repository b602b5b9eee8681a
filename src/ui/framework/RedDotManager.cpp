/*
 * Caches one integer result per unit and turns changes of those results into callbacks per red-dot
 * name. Marks gather in a list without repeats until Update starts a check. The check runs the
 * calculator of each marked unit, compares the new result with the cached one, collects the names
 * of the changed units and hands each bound callback the sum over all units of its name. Names,
 * units and calculators come from RedDotModel, which has to be initialised first for the lookups
 * to find anything.
 */
#include "src/ui/framework/RedDotManager.h"

#include <algorithm>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "src/ui/framework/RedDotModel.h"

namespace GameLogic {

void RedDotManager::InitRedDotData() {
    InitRedDotUnitResultMap();
    mDirtyRedDotUnitMap.clear();
    mResultChangedRedDotUnitList.clear();
    mResultChangedRedDotNameMap.clear();
    mFramePassed = 0;
    // Installed after the clearing above, so a mark that arrives through it at once is kept.
    RedDotMarks::SetReceiver([](RedDotUnit unit) { RedDotManager::Singleton().MarkRedDotUnitDirty(unit); });
}

void RedDotManager::InitRedDotUnitResultMap() {
    mRedDotUnitResultMap.clear();
    // The keys come from the enum's name table, not from the registered units. SetRedDotUnitResult
    // only overwrites existing keys, so a unit without an entry here can never store a result. The
    // null pointer merely conveys the enum type.
    for (const auto& entry : EmberholdEnumNames(static_cast<const RedDotUnit*>(nullptr))) mRedDotUnitResultMap[entry.Value] = 0;
}

void RedDotManager::MarkRedDotUnitDirty(RedDotUnit unit) {
    if (std::find(mDirtyRedDotUnitMap.begin(), mDirtyRedDotUnitMap.end(), unit) == mDirtyRedDotUnitMap.end())
        mDirtyRedDotUnitMap.push_back(unit);
}

void RedDotManager::MarkRedDotNameDirty(std::string_view redDotName) {
    const std::vector<RedDotUnit>* units = RedDotModel::Singleton().GetRedDotUnitsByName(redDotName);
    if (!units) return;
    // Nothing is calculated here; the units wait in the dirty list for the next check.
    for (RedDotUnit unit : *units) MarkRedDotUnitDirty(unit);
}

void RedDotManager::BindRedDotName(std::string_view redDotName, RedDotRefreshDelegate refreshDelegate) {
    RedDotInfo* info = RedDotModel::Singleton().GetRedDotInfoByName(redDotName);
    if (!info) {
        Platform::ConsoleLog::Error("找不到红点名:" + std::string(redDotName) + "红点信息,绑定刷新失败!");
        return;
    }
    info->Bind(std::move(refreshDelegate));
}

void RedDotManager::UnbindRedDotName(std::string_view redDotName) {
    RedDotInfo* info = RedDotModel::Singleton().GetRedDotInfoByName(redDotName);
    if (!info) {
        Platform::ConsoleLog::Error("找不到红点名:" + std::string(redDotName) + "红点信息,解绑定失败!");
        return;
    }
    info->UnBind();
}

bool RedDotManager::TriggerRedDotNameUpdate(std::string_view redDotName) {
    RedDotModel& model = RedDotModel::Singleton();
    RedDotInfo* info = model.GetRedDotInfoByName(redDotName);
    if (!info) {
        Platform::ConsoleLog::Error("触发红点名:" + std::string(redDotName) + "刷新回调失败!");
        return false;
    }
    const std::vector<RedDotUnit>* units = model.GetRedDotUnitsByName(redDotName);
    // A registered name without units counts as handled, though its callback is not called.
    if (!units) return true;
    int count = 0;
    RedDotType type = RedDotType::NONE;
    for (RedDotUnit unit : *units) {
        int result = GetRedDotUnitResult(unit);
        // Every unit of the name counts, not just the changed ones. Results 2, 0 and 1 give a
        // count of 3, and only the first and third unit add their type.
        count += result;
        if (result > 0) type = type | model.GetRedDotUnitRedType(unit);
    }
    // A copy: the callback may unbind or rebind its own name.
    RedDotRefreshDelegate callback = info->RefreshDelegate;
    if (callback) callback(info->RedDotName, count, type);
    return true;
}

void RedDotManager::DoAllRedDotUnitCaculate() {
    // The keys are copied first because calculators run arbitrary code, which must not disturb a
    // walk over the model's map. The results stored by this pass become the old values that the
    // next check compares with.
    std::vector<RedDotUnit> units;
    for (const auto& entry : RedDotModel::Singleton().GetRedDotUnitInfoMap()) units.push_back(entry.first);
    for (RedDotUnit unit : units) DoRedDotUnitCaculate(unit);
}

void RedDotManager::CheckDirtyRedDotUnit() {
    if (mDirtyRedDotUnitMap.empty()) return;
    mResultChangedRedDotUnitList.clear();
    // Marks made by a calculator wait for the next check.
    std::vector<RedDotUnit> dirty;
    dirty.swap(mDirtyRedDotUnitMap);
    for (RedDotUnit unit : dirty) {
        if (DoRedDotUnitCaculate(unit)) mResultChangedRedDotUnitList.push_back(unit);
    }
    // The emptied vector is handed back only if no calculator marked a unit meanwhile; swapping
    // regardless would throw those new marks away.
    dirty.clear();
    if (mDirtyRedDotUnitMap.empty()) mDirtyRedDotUnitMap.swap(dirty);  // keep the reserved storage
    mResultChangedRedDotNameMap.clear();

    RedDotModel& model = RedDotModel::Singleton();
    for (RedDotUnit unit : mResultChangedRedDotUnitList) {
        const std::vector<std::string>* names = model.GetRedDotUnitNames(unit);
        if (!names) continue;
        for (const std::string& name : *names) {
            // Units share names, so repeats are dropped here. If SHOP and PETFOLLOW both change,
            // MAIN_UI is reported once, with a sum that already includes both.
            if (std::find(mResultChangedRedDotNameMap.begin(), mResultChangedRedDotNameMap.end(), name) ==
                mResultChangedRedDotNameMap.end())
                mResultChangedRedDotNameMap.push_back(name);
        }
    }
    mResultChangedRedDotUnitList.clear();

    // Callbacks may mark units or trigger names; they work on copies of nothing shared here.
    std::vector<std::string> names;
    names.swap(mResultChangedRedDotNameMap);
    // All results are stored before the first callback runs, so callbacks see a consistent state.
    // The loop walks a local list, which a callback that starts another check cannot alter.
    for (const std::string& name : names) TriggerRedDotNameUpdate(name);
    names.clear();
    if (mResultChangedRedDotNameMap.empty()) mResultChangedRedDotNameMap.swap(names);
}

bool RedDotManager::DoRedDotUnitCaculate(RedDotUnit unit) {
    // Read before the calculator runs, since the store below overwrites it.
    const int oldResult = GetRedDotUnitResult(unit);
    RedDotUnitInfo::CalculateFunc func = RedDotModel::Singleton().GetRedDotUnitFunc(unit);
    if (!func) {
        Platform::ConsoleLog::Error("红点运算单元:" + ToText(unit) + "未绑定有效计算方法!");
        // A unit without a calculator falls back to 0, so a former result of 3 counts as a change
        // and its names get refreshed.
        SetRedDotUnitResult(unit, 0);
        return oldResult != 0;
    }
    const int newResult = func();
    SetRedDotUnitResult(unit, newResult);
    return oldResult != newResult;
}

int RedDotManager::GetRedDotUnitResult(RedDotUnit unit) const {
    auto it = mRedDotUnitResultMap.find(unit);
    if (it == mRedDotUnitResultMap.end()) {
        Platform::ConsoleLog::Error(Platform::Format("找不到红点运算单元:{0}的运算结果!", unit));
        return 0;
    }
    return it->second;
}

bool RedDotManager::SetRedDotUnitResult(RedDotUnit unit, int result) {
    auto it = mRedDotUnitResultMap.find(unit);
    if (it == mRedDotUnitResultMap.end()) {
        Platform::ConsoleLog::Error(Platform::Format("未添加红点运算单元:{0}的结果数据, 设置红点运算单元结果失败!", unit));
        return false;
    }
    it->second = result;
    return true;
}

int RedDotManager::GetRedDotResult(std::string_view redDotName) {
    RedDotModel& model = RedDotModel::Singleton();
    // Searches the map directly instead of through GetRedDotUnitsByName, so an unknown name gives
    // 0 without a log entry.
    auto it = model.GetRedDotNameUnitMap().find(std::string(redDotName));
    if (it == model.GetRedDotNameUnitMap().end()) return 0;
    int sum = 0;
    for (RedDotUnit unit : it->second) sum += GetRedDotUnitResult(unit);
    return sum;
}

void RedDotManager::Update() {
    // Starting from 0, calls one to nine only count; the tenth runs the check and resets the
    // counter. A mark can therefore wait up to ten calls.
    mFramePassed += 1;
    if (mFramePassed >= DIRTY_UPDATE_INTERVAL_FRAME) {
        CheckDirtyRedDotUnit();
        mFramePassed = 0;
    }
}

}  // namespace GameLogic
