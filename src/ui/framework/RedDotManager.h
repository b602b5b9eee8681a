#pragma once
// The red-dot results: the last result of every unit, the units marked dirty since the last check,
// and the periodic check that recalculates them and reports each affected name once to its bound
// callback. Reached through RedDotManager::Singleton(). Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/Singleton.h"
#include "src/ui/framework/RedDotDefine.h"

namespace GameLogic {

class RedDotManager : public SingletonTemplate<RedDotManager> {
public:
    // The check runs on every this many frames.
    static constexpr int DIRTY_UPDATE_INTERVAL_FRAME = 10;

    void Init() { InitRedDotData(); }
    // A result of 0 for every unit and empty dirty and scratch sets; data rules' marks reach this
    // manager from then on.
    void InitRedDotData();
    void InitRedDotUnitResultMap();

    // Records the unit for the next check (once, however often it is marked).
    void MarkRedDotUnitDirty(GameLogic::RedDotUnit unit);
    // Marks every unit of the name.
    void MarkRedDotNameDirty(std::string_view redDotName);

    // The callback replaces one bound already (logged). Binding reports nothing by itself.
    void BindRedDotName(std::string_view redDotName, RedDotRefreshDelegate refreshDelegate);
    void UnbindRedDotName(std::string_view redDotName);
    // Reports the name's current sum to its callback; false for an unregistered name.
    bool TriggerRedDotNameUpdate(std::string_view redDotName);

    // Every registered unit once, without callbacks; the dirty set is left alone.
    void DoAllRedDotUnitCaculate();
    // Recalculates the dirty units and reports the names of those whose result changed.
    void CheckDirtyRedDotUnit();
    // Whether the unit's result changed.
    bool DoRedDotUnitCaculate(GameLogic::RedDotUnit unit);

    int GetRedDotUnitResult(GameLogic::RedDotUnit unit) const;
    bool SetRedDotUnitResult(GameLogic::RedDotUnit unit, int result);
    // The sum over the name's units; 0 for an unregistered name.
    int GetRedDotResult(std::string_view redDotName);

    // One frame: the check on every DIRTY_UPDATE_INTERVAL_FRAME-th call.
    void Update();

    // The dirty units in marking order.
    const std::vector<GameLogic::RedDotUnit>& DirtyUnits() const { return mDirtyRedDotUnitMap; }
    int FramePassed() const { return mFramePassed; }

protected:
    friend class SingletonTemplate<RedDotManager>;
    RedDotManager() = default;

private:
    std::map<GameLogic::RedDotUnit, int> mRedDotUnitResultMap;
    std::vector<GameLogic::RedDotUnit> mDirtyRedDotUnitMap;
    std::vector<GameLogic::RedDotUnit> mResultChangedRedDotUnitList;
    std::vector<std::string> mResultChangedRedDotNameMap;
    int mFramePassed = 0;
};

}  // namespace GameLogic
