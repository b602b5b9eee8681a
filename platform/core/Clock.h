#pragma once
// Frame time (scaled and real) and the wall clock. The frame loop is the only writer of frame time;
// tests set a fixed frame time through it and may override the wall clock.
#include <chrono>
#include <cstdint>
#include <optional>

namespace Platform {

class Time {
public:
    static constexpr float FixedDeltaTime = 0.02f;  // the physics step

    static float DeltaTime();          // this frame's time, scaled by TimeScale
    static float UnscaledDeltaTime();  // this frame's real time
    static float TimeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static int64_t FrameCount();       // frames started since the loop began
    static double SinceStart();        // scaled seconds since the loop began
    static double RealSinceStart();    // real seconds since the loop began
    static bool InFixedStep();         // true while physics-step hooks run (DeltaTime is then FixedDeltaTime)

    // Written by the frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
    static void Reset();  // back to frame 0, time scale 1 (tests)
};

// Local and UTC wall clock. An override (tests, the network time) replaces the system clock.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Minutes east of UTC of the local zone (the system's, or the override's).
    static int LocalOffsetMinutes();
    static TimePoint LocalNow() { return UtcNow() + std::chrono::minutes(LocalOffsetMinutes()); }

    // Pin the clock to a fixed instant (it then moves only through Advance) and optionally the zone.
    static void SetOverride(TimePoint utc, std::optional<int> localOffsetMinutes = std::nullopt);
    static void Advance(std::chrono::milliseconds by);  // without an override, pins the clock at now first
    static void ClearOverride();
};

}  // namespace Platform
