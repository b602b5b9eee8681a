/*
 * Keeps the frame time and an optional wall-clock override in two function-local statics that the
 * static methods read and write. BeginFrame derives the scaled delta from the real one and adds
 * both to the running totals, which the getters then report. The two states are independent:
 * Time::Reset leaves a pinned wall clock alone, and ClearOverride leaves the frame time alone.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace Platform {
namespace {

struct FrameTime {
    float Unscaled = 0.0f;
    float Scaled = 0.0f;
    float Scale = 1.0f;
    int64_t Frames = 0;
    // The totals are doubles because a float would soon round away small deltas added to a large
    // sum.
    double Since = 0.0;
    double RealSince = 0.0;
    bool InFixed = false;
};

FrameTime& Frame() {
    static FrameTime time;
    return time;
}

struct WallOverride {
    bool Active = false;
    WallClock::TimePoint Utc{};
    // Empty means that only the instant is pinned and the zone is still the system's.
    std::optional<int> OffsetMinutes;
};

WallOverride& Wall() {
    static WallOverride wall;
    return wall;
}

int SystemOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 19800 gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

float Time::DeltaTime() {
    const FrameTime& t = Frame();
    // Inside a physics step the step itself is the elapsed game time.
    return t.InFixed ? FixedDeltaTime : t.Scaled;
}

float Time::UnscaledDeltaTime() { return Frame().Unscaled; }
float Time::TimeScale() { return Frame().Scale; }

// Takes effect at the next BeginFrame, as the current frame's scaled delta is already computed.
void Time::SetTimeScale(float scale) {
    // A NaN or negative scale would run time backwards or poison every timer.
    Frame().Scale = (scale > 0.0f) ? scale : 0.0f;
}

int64_t Time::FrameCount() { return Frame().Frames; }
double Time::SinceStart() { return Frame().Since; }
double Time::RealSinceStart() { return Frame().RealSince; }
bool Time::InFixedStep() { return Frame().InFixed; }

// A delta of 0.016 at scale 0.5 adds 0.008 to Since and 0.016 to RealSince. At scale 0 Since
// stands still while Frames and RealSince go on.
void Time::BeginFrame(float unscaledDelta) {
    FrameTime& t = Frame();
    if (!(unscaledDelta > 0.0f)) unscaledDelta = 0.0f;  // also catches NaN
    t.Unscaled = unscaledDelta;
    t.Scaled = unscaledDelta * t.Scale;
    t.Frames += 1;
    t.Since += t.Scaled;
    t.RealSince += t.Unscaled;
}

void Time::SetInFixedStep(bool inFixed) { Frame().InFixed = inFixed; }

void Time::Reset() { Frame() = FrameTime{}; }

WallClock::TimePoint WallClock::UtcNow() {
    const WallOverride& w = Wall();
    if (w.Active) return w.Utc;
    return std::chrono::system_clock::now();
}

int WallClock::LocalOffsetMinutes() {
    const WallOverride& w = Wall();
    if (w.Active && w.OffsetMinutes) return *w.OffsetMinutes;
    return SystemOffsetMinutes();
}

// Replaces the earlier override whole: leaving out the offset also drops one pinned before.
void WallClock::SetOverride(TimePoint utc, std::optional<int> localOffsetMinutes) {
    WallOverride& w = Wall();
    w.Active = true;
    w.Utc = utc;
    w.OffsetMinutes = localOffsetMinutes;
}

void WallClock::Advance(std::chrono::milliseconds by) {
    WallOverride& w = Wall();
    if (!w.Active) {  // an unpinned clock is pinned at its current instant first
        w.Active = true;
        w.Utc = std::chrono::system_clock::now();
    }
    w.Utc += by;
}

void WallClock::ClearOverride() { Wall() = WallOverride{}; }

}  // namespace Platform
