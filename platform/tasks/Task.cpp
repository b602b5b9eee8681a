/*
 * Gives a finished, dropped or forgotten task its ending: a failure nobody looked at is logged
 * once under the task's origin, and the coroutine frame is freed here or later at its end.
 */
#include "platform/tasks/Task.h"

#include "platform/core/ExceptionReport.h"
#include "platform/core/Log.h"

namespace Platform {
namespace TaskDetail {

void PromiseBase::ReportFailure() noexcept {
    if (!Exception || ExceptionObserved) return;
    // Set before reporting, so a second call on this promise returns early.
    ExceptionObserved = true;
    const std::string origin = Origin.empty() ? std::string("(unnamed)") : Origin;
    try {
        std::rethrow_exception(Exception);
    } catch (const std::exception& e) {
        Log::Error("Task {0} failed: {1}", origin, e.what());
        ReportException(e.what(), "task " + origin);
    } catch (...) {
        Log::Error("Task {0} failed with an unknown exception.", origin);
        ReportException("unknown exception", "task " + origin);
    }
}

void ReleaseHandle(std::coroutine_handle<> handle, PromiseBase& promise, bool forget, std::string_view origin) noexcept {
    if (forget) promise.Origin = std::string(origin);
    if (handle.done()) {
        if (!forget && promise.Origin.empty()) promise.Origin = "(dropped)";
        promise.ReportFailure();
        handle.destroy();
        return;
    }
    // Still waiting: it finishes on its own and frees itself at its end.
    if (!forget && promise.Origin.empty()) promise.Origin = "(dropped unfinished)";
    // FinalAwaiter reads this flag at the coroutine's end, then reports and destroys the frame.
    promise.Detached = true;
}

}  // namespace TaskDetail

Task<> WaitUntil(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    // Tasks already run, so waits of 1 s and 3 s take about 3 s together, not 4.
    for (Task<>& task : tasks) co_await task;
}

}  // namespace Platform
