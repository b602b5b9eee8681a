#pragma once
// The hard-level lock: while a battle runs whose mode is not training and whose level row forbids
// changes, equipment, skills, skill pages and peak points may not change. The training mode has
// no level row, so the mode is tested before the row. Main thread only.
namespace GameLogic {

class HardLevelLock {
public:
    HardLevelLock() = delete;
    static bool IsLocked();
};

}  // namespace GameLogic
