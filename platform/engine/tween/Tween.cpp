/*
 * Moves values along ease curves, one step per frame. Tweens::Make wraps a setter in a shared
 * Core, lists it in the one Manager and returns a handle sharing that Core. The frame hook calls
 * Tweens::Update, which advances each due Core: the delay runs out, StartUp reads the start value,
 * Set turns elapsed time into eased progress for Apply, and Finish ends the tween and runs its
 * callbacks. Ending only sets a Done flag; Prune takes the Core off the list later, so callbacks
 * may make or kill tweens during the walk.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/ExceptionReport.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"

namespace Platform {

namespace {

constexpr float Pi = 3.14159265358979f;
// Frame times are floats summed in double; this absorbs their rounding so that a 0.5 s tween at
// 0.02 s frames ends on its 25th frame.
constexpr double TimeEpsilon = 1e-6;

// Four arcs of one parabola, each shifted so that neighbours meet at 1. At t = 1/2.75 the first
// gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. At t = 1 the last gives
// 0.015625 + 0.984375 = 1, so the curve lands on its end.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// The table is indexed by the enum's number, so its order must follow Ease exactly; a new curve
// needs its name at the same place. A number past the table gives "Unknown".
std::string ToText(Ease ease) {
    static const char* const names[] = {
        "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint",
        "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic",
        "OutElastic", "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce"};
    auto i = static_cast<size_t>(ease);
    return i < std::size(names) ? names[i] : "Unknown";
}

// Input outside 0 to 1 is clamped, but the result may leave that range on the Back and Elastic
// curves. Only the Back curves use s. Unset is replaced before the switch, so with OutQuad as
// default t = 0.5 gives -0.5 * -1.5 = 0.75.
float EaseValue(Ease ease, float t, float s) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Unset) ease = Tweens::DefaultEase;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Pi * 0.5f);
        case Ease::OutSine: return std::sin(t * Pi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1.0f; return 1.0f - u * u * u * u; }
        case Ease::InOutQuart: { if (t < 0.5f) return 8.0f * t * t * t * t; float u = t - 1.0f; return 1.0f - 8.0f * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1.0f; return 1.0f + u * u * u * u * u; }
        case Ease::InOutQuint: { if (t < 0.5f) return 16.0f * t * t * t * t * t; float u = t - 1.0f; return 1.0f + 16.0f * u * u * u * u * u; }
        // The power does not reach 0 at the start: 2^-10 is about 0.001. The exact test makes the
        // curve begin at 0, and the other Expo curves treat their ends alike.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic:
            // As with Expo, the ends are returned as they are, since the damped sine leaves a
            // small remainder at t = 0.
            if (t == 0.0f || t == 1.0f) return t;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * Pi / 3.0f));
        case Ease::OutElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            constexpr float c = 2.0f * Pi / 4.5f;
            return t < 0.5f ? -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)
                            : 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) + 1.0f;
        }
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: { float u = t - 1.0f; return u * u * ((s + 1.0f) * u + s) + 1.0f; }
        case Ease::InOutBack: {
            // Each half is a Back curve over u from 0 to 1, scaled by 0.5; the larger k makes up
            // for part of the overshoot lost to that scaling.
            float k = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        // The bounce is written once, as BounceOut; this one flips it in time and value, and
        // InOutBounce joins a flipped and a plain half at 0.5.
        case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f : (1.0f + BounceOut(2.0f * t - 1.0f)) * 0.5f;
    }
    return t;
}

namespace TweenDetail {

// State of one tween, shared by the manager's list and the handles. A handle can still ask about
// it after the list has dropped it.
struct Core {
    const void* Target = nullptr;
    float Duration = 0.0f;
    float Delay = 0.0f;
    // At least 1, or -1 for no end; SetLoops keeps it so, and Finish relies on it to find the last
    // loop.
    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    Ease EaseKind = Ease::Unset;
    float Overshoot = 1.70158f;
    bool RealTime = false;
    std::function<void(bool, float, int)> Apply;
    std::function<void()> Completed, Updated, Killed;

    // Counted apart from Elapsed, so that loops are measured from the end of the delay.
    double DelayElapsed = 0.0;
    double Elapsed = 0.0;
    int64_t MadeOnFrame = 0;
    bool Started = false;
    bool Paused = false;
    bool Done = false;      // completed or killed
    // Stays false for a tween killed without completing, which is how IsComplete tells the two
    // endings apart.
    bool Completed_ = false;

    // Sets the value at a point of the given loop.
    void Set(double localTime, int loop) {
        // Zero duration means the end point, and avoids a division by zero.
        float t = Duration > 0.0f ? static_cast<float>(localTime / Duration) : 1.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        int offset = 0;
        switch (Loop) {
            case LoopType::Restart: break;
            case LoopType::Yoyo:
                // Time is reversed before easing, so the way back retraces the same curve. Two
                // loops therefore finish with t = 0, at the start value.
                if (loop % 2 == 1) t = 1.0f - t;
                break;
            // Counts whole changes to add: from 0 to 10, loop 2 at eased progress 0.5 gives 0 + 20
            // + 5 = 25.
            case LoopType::Incremental: offset = loop; break;
        }
        Apply(false, EaseValue(EaseKind, t, Overshoot), offset);
    }

    // Reads the start value once, at the first advance past the delay or at an early completion.
    void StartUp() {
        if (Started) return;
        Started = true;
        Apply(true, 0.0f, 0);
    }

    // Ends at the end value of the last loop (or of the current one without end), then reports.
    void Finish(bool complete) {
        if (Done) return;
        // Set before any callback runs, so a callback that kills this same tween returns at the
        // test above instead of ending it twice.
        Done = true;
        if (complete) {
            // A tween completed during its delay has not read its start value yet, and yoyo or
            // incremental loops need it for their end.
            StartUp();
            // Loops count from 0, so three loops end in loop 2. Without end, the loop under way is
            // used: 1.2 s played at 0.5 s each gives loop 2.
            int last = Loops > 0 ? Loops - 1 : static_cast<int>(Duration > 0.0f ? Elapsed / Duration : 0.0);
            Set(Duration, last);
            Completed_ = true;
            if (Updated) Updated();
            if (Completed) Completed();
        }
        // Runs after a normal completion too, following the completion action, so it suits
        // clean-up needed on either ending.
        if (Killed) Killed();
    }

    void Advance(double dt) {
        if (Done || Paused) return;
        if (DelayElapsed < Delay) {
            DelayElapsed += dt;
            // With a delay of 0.25 s and 0.1 s frames, the third frame reaches 0.3 s and passes
            // 0.05 s on to the tween. The epsilon may let a delay end a hair early, leaving dt
            // slightly negative; the max() further down absorbs that.
            if (DelayElapsed + TimeEpsilon < Delay) return;
            dt = DelayElapsed - Delay;  // what is left of this frame after the delay
            DelayElapsed = Delay;
        }
        StartUp();
        Elapsed += dt;
        // Infinity makes the end test below fail for endless loops.
        const double total = Loops < 0 ? HUGE_VAL : static_cast<double>(Duration) * Loops;
        // A tween without duration completes on its first advance, even when set to loop without
        // end, which also keeps the division below from meeting zero.
        if (Duration <= 0.0f || Elapsed + TimeEpsilon >= total) {
            Finish(true);
            return;
        }
        // The epsilon moves a time just short of a boundary into the next loop: 0.4999999 s of a
        // 0.5 s loop counts as loop 1, and its tiny negative local time becomes 0.
        int loop = static_cast<int>((Elapsed + TimeEpsilon) / Duration);
        double local = std::max(0.0, Elapsed - static_cast<double>(loop) * Duration);
        Set(local, loop);
        if (Updated) Updated();
    }
};

}  // namespace TweenDetail

namespace {

// Holds a share of each listed tween, so a tween plays on when its caller drops the handle.
struct Manager {
    std::vector<std::shared_ptr<TweenDetail::Core>> Tweens;
    LoopHook Hook{LoopHook::Kind::Update, [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }};

    static Manager& Get() {
        static Manager* manager = new Manager();  // never destroyed: kills at exit stay safe
        return *manager;
    }

    // While the frame's walk runs, finished tweens stay listed (it walks by index); it prunes after.
    int Updating = 0;

    // Does nothing during the walk, because erasing would shift the entries Update still has to
    // reach by index.
    void Prune() {
        if (Updating > 0) return;
        Tweens.erase(std::remove_if(Tweens.begin(), Tweens.end(), [](const auto& t) { return t->Done; }), Tweens.end());
    }
};

}  // namespace

// ---- handle ----

bool Tween::IsActive() const {
    auto core = m_Core;
    return core && !core->Done;
}
bool Tween::IsPlaying() const {
    auto core = m_Core;
    return core && !core->Done && !core->Paused;
}
bool Tween::IsComplete() const {
    auto core = m_Core;
    return core && core->Completed_;
}
// The length of one loop, without the delay.
float Tween::Duration() const {
    auto core = m_Core;
    return core ? core->Duration : 0.0f;
}
float Tween::Elapsed() const {
    auto core = m_Core;
    return core ? static_cast<float>(core->Elapsed) : 0.0f;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto core = m_Core) {
        // May be changed while playing: the next step uses the new curve at the same elapsed time,
        // so the value can jump.
        core->EaseKind = ease;
        core->Overshoot = overshoot;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Ignored once the start value has been read. Negative delays become 0.
    if (auto core = m_Core; core && !core->Started) core->Delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = m_Core) {
        // Any negative count means endless, and 0 is raised to 1.
        core->Loops = loops < 0 ? -1 : std::max(1, loops);
        core->Loop = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    if (auto core = m_Core) core->RealTime = realTime;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    // Changes only which target Kill and IsTweening match; the getter and setter keep working on
    // their own object.
    if (auto core = m_Core) core->Target = target;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
    // There is one slot per event, so a second call replaces the first action.
    if (auto core = m_Core) core->Completed = std::move(action);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> action) {
    if (auto core = m_Core) core->Updated = std::move(action);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> action) {
    if (auto core = m_Core) core->Killed = std::move(action);
    return *this;
}
void Tween::Pause() {
    // Holds the delay as well, since Advance returns before counting it.
    if (auto core = m_Core) core->Paused = true;
}
void Tween::Play() {
    if (auto core = m_Core) core->Paused = false;
}
void Tween::Kill(bool complete) {
    // The local copy keeps the Core alive while Finish runs callbacks, even if one of them
    // reassigns this handle. The ended tween stays listed until the next Prune.
    if (auto core = m_Core) core->Finish(complete);
}

// ---- tweens ----

Tween Tweens::Make(const void* target, float duration, std::function<void(bool, float, int)> apply) {
    Manager& m = Manager::Get();
    // Asked for on each new tween because a reset of the frame loop drops the hook; it costs one
    // test when already attached.
    m.Hook.Ensure();
    auto core = std::make_shared<TweenDetail::Core>();
    core->Target = target;
    core->Duration = std::max(0.0f, duration);
    core->Apply = std::move(apply);
    // Lets Update skip the tween for the rest of this frame.
    core->MadeOnFrame = Time::FrameCount();
    m.Tweens.push_back(core);
    return Tween(core);
}

Tween Tweens::Value(const void* target, float from, float to, float duration, std::function<void(float)> setter) {
    return Make(target, duration, [from, to, setter = std::move(setter)](bool start, float p, int loop) {
        // The start call has nothing to read, as the first value is captured. Later, 2 to 4 in
        // incremental loop 1 at progress 0.5 gives 2 + 2 + 1 = 5; the plain end passes `to`
        // itself, free of rounding.
        if (start || !setter) return;
        float change = to - from;
        setter(p == 1.0f && loop == 0 ? to : from + change * static_cast<float>(loop) + change * p);
    });
}

Tween Tweens::Move(Transform& t, Vector3 end, float duration) {
    // The transform's address is both the object written to and the target, so
    // Tweens::Kill(&transform) finds the tween.
    Transform* p = &t;
    return To<Vector3>(p, [p] { return p->Position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}
Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return To<Vector3>(p, [p] { return p->LocalPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return To<float>(
        p, [p] { return p->LocalPosition().Y; },
        [p](float y) {
            // Read afresh on each step, so x and z keep whatever other code or tweens gave them.
            Vector3 v = p->LocalPosition();
            v.Y = y;
            p->SetLocalPosition(v);
        },
        end, duration);
}
Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return To<Vector3>(p, [p] { return p->LocalScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, end, duration);
}
Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }
Tween Tweens::RotateZ(Transform& t, float endDegrees, float duration) {
    Transform* p = &t;
    return To<float>(
        p, [p] { return p->LocalEulerAngles().Z; },
        [p](float z) {
            // Only z is replaced. The tween runs between the plain numbers without wrapping: read
            // as 350 with an end of 10, it turns back through 340 degrees.
            Vector3 e = p->LocalEulerAngles();
            e.Z = z;
            p->SetLocalEulerAngles(e);
        },
        endDegrees, duration);
}

Tween Tweens::Fade(SpriteRenderer& r, float endAlpha, float duration) {
    SpriteRenderer* p = &r;
    return To<float>(
        p, [p] { return p->GetColor().a; },
        [p](float a) {
            // Keeps the red, green and blue of the moment, so a colour change made during the fade
            // stays.
            Color c = p->GetColor();
            c.a = a;
            p->SetColor(c);
        },
        endAlpha, duration);
}

int Tweens::Kill(const void* target, bool complete) {
    Manager& m = Manager::Get();
    // Callbacks may make or kill tweens: work on a copy.
    auto list = m.Tweens;
    int killed = 0;
    for (auto& t : list) {
        // Done is tested again for each entry, since an earlier callback may have ended it; such a
        // tween is not counted here. Tweens made by the callbacks are not in the copy and survive.
        if (!t->Done && t->Target == target) {
            t->Finish(complete);
            ++killed;
        }
    }
    m.Prune();
    return killed;
}

int Tweens::KillAll(bool complete) {
    Manager& m = Manager::Get();
    // A copy for the same reason as in Kill: a callback may append to the list.
    auto list = m.Tweens;
    int killed = 0;
    for (auto& t : list) {
        if (!t->Done) {
            t->Finish(complete);
            ++killed;
        }
    }
    m.Prune();
    return killed;
}

bool Tweens::IsTweening(const void* target) {
    for (const auto& t : Manager::Get().Tweens) {
        // Ended tweens can still be listed, so Done must be tested as well as the target.
        if (!t->Done && t->Target == target) return true;
    }
    return false;
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (const auto& t : Manager::Get().Tweens) n += t->Done ? 0 : 1;
    return n;
}

void Tweens::Update(float scaledDelta, float realDelta) {
    Manager& m = Manager::Get();
    const int64_t frame = Time::FrameCount();
    // Tweens made by callbacks are appended past the count taken here and wait for the next frame;
    // kills made by callbacks only mark tweens done, so every listed tween lives through the walk.
    ++m.Updating;
    const size_t count = m.Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index on each pass: a callback may make a tween and reallocate the vector,
        // but the Core itself stays where it is.
        TweenDetail::Core* t = m.Tweens[i].get();
        if (t->Done || t->MadeOnFrame == frame) continue;
        try {
            t->Advance(t->RealTime ? realDelta : scaledDelta);
        } catch (const std::exception& e) {
            Log::Error("A tween failed and was killed: {0}", e.what());
            ReportException(e.what(), "tween update");
            // Marked directly, not through Finish, so no further callbacks run for the failed
            // tween, and the walk goes on with the others.
            t->Done = true;
        }
    }
    // Must come before Prune, which does nothing while the count is above 0.
    --m.Updating;
    m.Prune();
}

}  // namespace Platform
