#pragma once
// Exceptions caught where the frame loop calls into the game (its hooks, tasks, event deliveries,
// tweens): the catcher logs the error and reports it here with where it was caught, so that a
// listener (an in-game error window) hears of it too. There is no log type for exceptions, so they
// travel this way. Main thread only; a listener that throws is skipped, and a report made while
// listeners run reaches none of them.
#include <functional>
#include <string_view>

namespace Platform {

using ExceptionListener = std::function<void(std::string_view message, std::string_view where)>;
int AddExceptionListener(ExceptionListener listener);
void RemoveExceptionListener(int token);
void ReportException(std::string_view message, std::string_view where);

}  // namespace Platform
