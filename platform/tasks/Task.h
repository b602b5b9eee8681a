#pragma once
// Tasks: C++20 coroutines continued on the frame loop (no threads).
//
//   Platform::Task<int> LoadCount() { co_await Platform::Delay(100); co_return 3; }
//   Platform::Task<> Run() { int n = co_await LoadCount(); ... }
//   Platform::Forget(Run(), "ProcedureChangeScene.LoadBattle");
//
// A task starts at once and runs up to its first wait. Awaiting a task that failed rethrows its
// exception to the awaiter. A task given to Forget that fails logs the error with its origin; a task
// dropped unfinished keeps running as a forgotten one; a finished task whose failure nobody looked
// at logs it when dropped. Waits resume from the frame loop's task tick, never in the frame they
// were made in.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/TaskScheduler.h"

namespace Platform {

template <class T = void>
class Task;

namespace TaskDetail {

struct PromiseBase {
    std::coroutine_handle<> Continuation;
    std::exception_ptr Exception;
    bool Detached = false;
    bool ExceptionObserved = false;
    std::string Origin;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            PromiseBase& promise = handle.promise();
            if (promise.Continuation) return promise.Continuation;
            if (promise.Detached) {
                promise.ReportFailure();
                handle.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { Exception = std::current_exception(); }
    // Marks the failure as looked at and rethrows it, if there is one.
    void RethrowObserved() {
        ExceptionObserved = true;
        if (Exception) std::rethrow_exception(Exception);
    }

    // Logs a failure nobody will see otherwise (forgotten, or dropped without a look).
    void ReportFailure() noexcept;
};

// How a task's destructor and Forget treat its coroutine, without knowing its result type.
void ReleaseHandle(std::coroutine_handle<> handle, PromiseBase& promise, bool forget, std::string_view origin) noexcept;

template <class T>
struct Promise : PromiseBase {
    std::optional<T> Value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() noexcept {}
};

}  // namespace TaskDetail

template <class T>
class Task {
public:
    using promise_type = TaskDetail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Drop();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Drop(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool IsCompleted() const { return m_Handle && m_Handle.done(); }
    bool IsFaulted() const { return IsCompleted() && m_Handle.promise().Exception != nullptr; }

    // The result of a completed task (nothing for Task<void>); rethrows its failure.
    // Throws std::logic_error before completion.
    std::add_lvalue_reference_t<T> Result() {
        if (!IsCompleted()) throw std::logic_error("the task has not completed");
        auto& promise = m_Handle.promise();
        promise.RethrowObserved();
        if constexpr (!std::is_void_v<T>) return *promise.Value;
    }

    struct Awaiter {
        Handle Inner;
        bool await_ready() const noexcept { return !Inner || Inner.done(); }
        void await_suspend(std::coroutine_handle<> outer) noexcept { Inner.promise().Continuation = outer; }
        // Awaiting an empty Task<void> finishes at once; an empty task with a result has none to give.
        T await_resume() {
            if (!Inner) {
                if constexpr (std::is_void_v<T>) return;
                else throw std::logic_error("awaited an empty task");
            }
            auto& promise = Inner.promise();
            promise.RethrowObserved();
            if constexpr (!std::is_void_v<T>) return std::move(*promise.Value);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{m_Handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{m_Handle}; }

    // Hands the coroutine over (Forget); the task is empty afterwards.
    Handle Release() noexcept { return std::exchange(m_Handle, {}); }

private:
    friend promise_type;
    explicit Task(Handle handle) : m_Handle(handle) {}
    void Drop() noexcept {
        if (m_Handle) TaskDetail::ReleaseHandle(m_Handle, m_Handle.promise(), false, {});
        m_Handle = {};
    }
    Handle m_Handle;
};

namespace TaskDetail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise>::from_promise(*this));
}
}  // namespace TaskDetail

// Fire and forget: the task runs on; a failure is logged at error level with the origin.
template <class T>
void Forget(Task<T>&& task, std::string_view origin) {
    auto handle = task.Release();
    if (handle) TaskDetail::ReleaseHandle(handle, handle.promise(), true, origin);
}

// ---- waits ----

struct FrameWait {
    TaskScheduler::WaitKind Kind;
    double Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        TaskScheduler::Instance().Schedule(handle, Kind, Seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
inline FrameWait NextFrame() { return {TaskScheduler::WaitKind::NextFrame, 0.0}; }
// Resumes after this frame's after-frame hooks (from outside a frame: the next frame's).
inline FrameWait EndOfFrame() { return {TaskScheduler::WaitKind::EndOfFrame, 0.0}; }
// Waits that many milliseconds of game time (scaled, so a time scale of 0 holds it), or of real time.
// Zero or less waits for the next frame.
inline FrameWait Delay(int milliseconds, bool realtime = false) {
    return {realtime ? TaskScheduler::WaitKind::RealTime : TaskScheduler::WaitKind::ScaledTime,
            milliseconds > 0 ? milliseconds / 1000.0 : 0.0};
}
inline FrameWait WaitForSeconds(float seconds, bool realtime = false) {
    return {realtime ? TaskScheduler::WaitKind::RealTime : TaskScheduler::WaitKind::ScaledTime,
            seconds > 0.0f ? static_cast<double>(seconds) : 0.0};
}

// Checks the condition now and then once per frame until it holds.
Task<> WaitUntil(std::function<bool()> condition);

// ---- wait for all ----

// Awaits the tasks in list order; the first failure met is rethrown (later tasks run on, forgotten).
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (Task<T>& task : tasks) results.push_back(co_await task);
    co_return results;
}

namespace TaskDetail {
template <class T>
Task<> AsVoid(Task<T> task) {
    co_await task;
}
}  // namespace TaskDetail

template <class... T>
    requires(sizeof...(T) > 1)
Task<> WhenAll(Task<T>... tasks) {
    std::vector<Task<>> all;
    all.reserve(sizeof...(T));
    (all.push_back(TaskDetail::AsVoid(std::move(tasks))), ...);
    co_await WhenAll(std::move(all));
}

// ---- completion source ----

// A task completed by a later call (a load that finishes on a later frame). Copies share one state.
// Waiters resume inside the completing call.
template <class T = void>
class TaskCompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        std::optional<Stored> Value;
        std::exception_ptr Error;
        std::vector<std::coroutine_handle<>> Waiters;
        bool Done() const { return Value.has_value() || Error != nullptr; }
    };

public:
    TaskCompletionSource() : m_State(std::make_shared<State>()) {}

    Task<T> GetTask() const { return Await(m_State); }
    bool IsCompleted() const { return m_State->Done(); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (m_State->Done()) return false;
        if constexpr (std::is_void_v<T>) {
            static_assert(sizeof...(U) == 0, "a void completion source takes no value");
            m_State->Value.emplace(true);
        } else {
            m_State->Value.emplace(std::forward<U>(value)...);
        }
        Wake();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (m_State->Done() || !error) return false;
        m_State->Error = std::move(error);
        Wake();
        return true;
    }

private:
    struct Awaiter {
        State* Shared;
        bool await_ready() const noexcept { return Shared->Done(); }
        void await_suspend(std::coroutine_handle<> handle) { Shared->Waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };
    static Task<T> Await(std::shared_ptr<State> state) {
        co_await Awaiter{state.get()};
        if (state->Error) std::rethrow_exception(state->Error);
        if constexpr (!std::is_void_v<T>) co_return *state->Value;
    }
    void Wake() {
        auto state = m_State;  // a waiter may drop the last other copy
        auto waiters = std::move(state->Waiters);
        state->Waiters.clear();
        for (auto handle : waiters) handle.resume();
    }
    std::shared_ptr<State> m_State;
};

}  // namespace Platform
