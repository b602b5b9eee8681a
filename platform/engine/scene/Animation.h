#pragma once
// Animation clips and the component that plays them. A clip is its length, its loop flag, optional
// events at normalised times, and what it shows while it plays: a sprite on the object's sprite
// renderer and, optionally, a tint; or frames of sheet art spread evenly over its length.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/engine/assets/AnimationDescription.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Sprite.h"

namespace Platform {

class SpriteRenderer;

struct AnimationClip {
    struct Event {
        float NormalizedTime = 0.0f;  // 0..1 of the clip
        std::string Name;
    };
    std::string Name;
    float Length = 1.0f;  // seconds at speed 1
    bool Loop = false;
    std::string Sprite;   // shown on the renderer while the clip plays; empty: the renderer's own
    bool HasTint = false;
    Color Tint{1, 1, 1, 1};
    std::vector<Event> Events;
    // Sheet art: shown in turn over each run of the clip (back and forth for BackForth).
    std::vector<SpritePtr> Frames;
    AnimationPlayback FramePlayback = AnimationPlayback::Looped;
    // The frame shown at a clip time (seconds since its start, loops included); null without frames.
    const SpritePtr* FrameAt(float elapsed) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

class AnimationPlayer;

// One layer of an animation player: a clip, its time and its speed.
class AnimationLayer {
public:
    // Plays the clip from its start at the speed (a null clip stops the layer).
    void Play(AnimationClipPtr clip, float speed = 1.0f);
    // Plays the clip asset of that name; false (the asset warns) when there is none.
    bool Play(std::string_view clipName, float speed = 1.0f);
    void Stop();
    const AnimationClipPtr& CurrentClip() const { return m_Clip; }
    bool IsPlaying() const { return m_Playing; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float Time() const { return m_Time; }  // seconds into the clip
    float NormalizedTime() const;         // loops count up past 1
    int Index() const { return m_Index; }

private:
    friend class AnimationPlayer;
    void Advance(float deltaTime);

    AnimationPlayer* m_Player = nullptr;
    int m_Index = 0;
    AnimationClipPtr m_Clip;
    float m_Speed = 1.0f;
    float m_Time = 0.0f;
    float m_Elapsed = 0.0f;  // total seconds of clip time, for events across loops
    bool m_Playing = false;
    const Sprite* m_ShownFrame = nullptr;
};

class AnimationPlayer : public Component {
public:
    explicit AnimationPlayer(GameObject& owner, int layerCount = 1);

    int LayerCount() const { return static_cast<int>(m_Layers.size()); }
    void SetLayerCount(int count);
    AnimationLayer* GetLayer(int index);  // null when out of range
    // Layer 0.
    void Play(AnimationClipPtr clip, float speed = 1.0f) { m_Layers[0]->Play(std::move(clip), speed); }
    void Stop();

    // Called with (layer index, event name) when a clip passes an event.
    std::function<void(int, const std::string&)> OnEvent;

    void Tick(float deltaTime) override;

private:
    friend class AnimationLayer;
    void OnAdded() override { RegisterTick(); }
    void ShowClip(const AnimationClip& clip);
    void ShowFrame(AnimationLayer& layer);
    int m_FrameLayer = -1;  // the layer whose frames are on the renderer
    void ClipEnded(int layer);

    std::vector<std::unique_ptr<AnimationLayer>> m_Layers;
};

}  // namespace Platform
