#pragma once
// The daily reset: a new day of the daily counters starts by the calendar date of a time read from
// the network, checked when the game logic starts and then on every 4001st update. Without a
// network time the device clock may start a new day, never one earlier than the last day seen and
// at most one a start (one DateSystem lives for one start of the game). Also counts the battle time
// of the role in play. Main thread only.
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/tasks/Task.h"
#include "src/base/BaseLogicSys.h"

namespace GameLogic {

class RoleData;

class DateSystem : public BaseLogicSys<DateSystem> {
public:
    // The update counter grows by this each update and starts a check once above CheckAbove.
    static constexpr float CounterStep = 0.5f;
    static constexpr float CheckAbove = 2000.0f;

    DateSystem() = default;
    ~DateSystem() override;
    DateSystem(const DateSystem&) = delete;
    DateSystem& operator=(const DateSystem&) = delete;

    void OnStart() override;
    void OnUpdate() override;

    // Starts one check and returns at once. While a check waits for its time, another is skipped:
    // a silent time server then holds one request, not one per period.
    void DailyReset();

    bool IsChecking() const { return m_Checking; }
    float Counter() const { return m_Time; }
    // Checks that ran to their end (tests).
    int FinishedChecks() const { return m_Finished; }

private:
    Platform::Task<> Check();
    void Apply(const Platform::DateTime& now, bool fromNetwork);
    void ResetDay(int days);
    static void KeepLoginTimeForward(RoleData& role, const Platform::DateTime& deviceNow);

    float m_Time = 0.0f;
    bool m_Checking = false;
    int m_Finished = 0;
    bool m_DeviceDayTaken = false;  // this start's one new day by the device clock
    // Cleared on destruction so that a check still waiting for its reply touches nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace GameLogic
