#pragma once
// Tweens: a value moved from where it is to an end value over a time, on an ease curve, with an
// optional delay and loops, in game (scaled) or real time, ticked once per frame by the frame loop.
//
// A tween made during a frame first advances on the next frame, so a 0.5 s tween at a fixed 0.1 s
// frame time reaches its end (and completes) on the fifth frame after it was made. The start value is
// read when the delay is over. Tweens work through getter/setter callbacks on a target, an opaque
// pointer used only to find and kill them: whoever destroys a target first kills its tweens
// (Tweens::Kill(target)), since a tween cannot know that its target is gone. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/engine/tween/LoopHook.h"

namespace Platform {

class Transform;
class SpriteRenderer;

enum class Ease {
    Unset,  // the default ease (Tweens::DefaultEase)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

std::string ToText(Ease ease);

// The curve's value at t in [0, 1]; the Back curves overshoot by `overshoot`.
float EaseValue(Ease ease, float t, float overshoot = 1.70158f);

// Restart: each loop starts over; Yoyo: every other loop runs backwards; Incremental: each loop
// continues from where the last ended, by the same change.
enum class LoopType { Restart, Yoyo, Incremental };

namespace TweenDetail {
struct Core;
}

// A handle to a tween; it outlives the tween harmlessly (every call then does nothing).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenDetail::Core> core) : m_Core(std::move(core)) {}

    bool IsActive() const;   // neither completed nor killed
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const;
    float Duration() const;
    float Elapsed() const;  // time played after the delay, loops included

    Tween& SetEase(Ease ease, float overshoot = 1.70158f);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: without end
    // True: real time, unaffected by the time scale (a time scale of 0 does not hold it).
    Tween& SetUpdate(bool realTime);
    Tween& SetTarget(const void* target);
    Tween& OnComplete(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    Tween& OnKill(std::function<void()> action);

    void Pause();
    void Play();
    // Stops it; with complete, it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

private:
    std::shared_ptr<TweenDetail::Core> m_Core;  // kept after the tween ends, to answer IsComplete
};

class Tweens {
public:
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // A value of any type with +, - and * float, read by the getter when the tween starts.
    template <class T>
    static Tween To(const void* target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        auto apply = std::make_shared<Lerp<T>>(std::move(getter), std::move(setter), end);
        return Make(target, duration, [apply](bool start, float p, int loop) { apply->Run(start, p, loop); });
    }
    // A float from one value to another.
    static Tween Value(const void* target, float from, float to, float duration, std::function<void(float)> setter);

    // Transform tweens (world position, local position, local y, local scale, rotation about z).
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween RotateZ(Transform& transform, float endDegrees, float duration);
    // The alpha of a sprite renderer's colour.
    static Tween Fade(SpriteRenderer& renderer, float endAlpha, float duration);

    // Kills the tweens of a target; with complete they end at their end values and complete first.
    // Returns how many were killed.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static size_t ActiveCount();

    // One frame of every tween; the frame loop calls it (tests may too).
    static void Update(float scaledDelta, float realDelta);

private:
    template <class T>
    struct Lerp {
        Lerp(std::function<T()> g, std::function<void(T)> s, T e) : Getter(std::move(g)), Setter(std::move(s)), End(e) {}
        void Run(bool start, float p, int loop) {
            if (start) {
                if (Getter) Start = Getter();
                return;
            }
            if (!Setter) return;
            if (p == 1.0f && loop == 0) {
                Setter(End);  // exactly the end, not start + change
                return;
            }
            T change = End - Start;
            Setter(Start + change * static_cast<float>(loop) + change * p);
        }
        std::function<T()> Getter;
        std::function<void(T)> Setter;
        T Start{};
        T End;
    };
    // apply(start, progress, loopOffset): start reads the start value; otherwise sets the value at
    // the eased progress plus that many whole changes (incremental loops).
    static Tween Make(const void* target, float duration, std::function<void(bool, float, int)> apply);
};

}  // namespace Platform
