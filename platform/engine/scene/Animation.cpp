/*
 * Advances the layers of a player and puts what their clips show on one sprite renderer. A tick
 * moves a layer's clock, settles the end of a one-shot clip, updates the frame and then calls the
 * event handler. The layers share the renderer, so m_FrameLayer names the one whose frames may be
 * drawn there. When a one-shot clip ends, the renderer goes back to a layer that is still playing.
 */
#include "platform/engine/scene/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SpriteRenderer.h"

namespace Platform {

const SpritePtr* AnimationClip::FrameAt(float elapsed) const {
    if (Frames.empty()) return nullptr;
    int n = static_cast<int>(Frames.size());
    // A clip without length counts as finished: t is 1, which the next line wraps to 0 for a loop.
    float t = Length > 0.0f ? elapsed / Length : 1.0f;
    t = Loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    int index;
    // One frame would give 0 steps, and two frames run 0 1 in either mode, so both take the plain
    // branch.
    if (FramePlayback == AnimationPlayback::BackForth && n > 2) {
        int steps = 2 * n - 2;  // 0 1 .. n-1 .. 1
        int at = std::min(steps - 1, static_cast<int>(t * static_cast<float>(steps)));
        // With 4 frames there are 6 steps: steps 0 to 3 show their own frame, step 4 shows 6 - 4 =
        // 2 and step 5 shows 1.
        index = at < n ? at : steps - at;
        // A one-shot run ends back on the first frame, where the formula alone would stop at frame
        // 1.
        if (!Loop && t >= 1.0f) index = 0;
    } else {
        index = std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
    }
    return &Frames[static_cast<size_t>(std::clamp(index, 0, n - 1))];
}

void AnimationLayer::Play(AnimationClipPtr clip, float speed) {
    m_Clip = std::move(clip);
    m_Speed = speed;
    m_Time = 0.0f;
    m_Elapsed = 0.0f;
    m_Playing = m_Clip != nullptr;
    // Forgetting the shown frame makes ShowFrame set the sprite again even if the new clip starts
    // with the same one.
    m_ShownFrame = nullptr;
    if (!m_Clip || !m_Player) return;
    m_Player->ShowClip(*m_Clip);
    if (!m_Clip->Frames.empty()) {
        m_Player->m_FrameLayer = m_Index;
        m_Player->ShowFrame(*this);
    } else if (m_Player->m_FrameLayer == m_Index || !m_Clip->Sprite.empty()) {
        // A named sprite has just replaced the frame on the renderer, so no layer's frames may
        // overwrite it. A clip with neither sprite nor frames leaves another layer's frames
        // running.
        m_Player->m_FrameLayer = -1;
    }
}

bool AnimationLayer::Play(std::string_view clipName, float speed) {
    AnimationClipPtr clip = Assets::LoadClip(clipName);
    if (!clip) return false;
    Play(std::move(clip), speed);
    return true;
}

void AnimationLayer::Stop() { m_Playing = false; }

float AnimationLayer::NormalizedTime() const {
    if (!m_Clip || m_Clip->Length <= 0.0f) return 1.0f;
    return m_Elapsed / m_Clip->Length;
}

void AnimationLayer::Advance(float deltaTime) {
    if (!m_Playing || !m_Clip) return;
    float length = m_Clip->Length;
    float before = m_Elapsed;
    m_Elapsed += deltaTime * m_Speed;
    // Leaves before the divisions by length below, so such a clip fires no events.
    if (length <= 0.0f) {
        m_Time = 0.0f;
        if (!m_Clip->Loop) m_Playing = false;
        return;
    }
    if (m_Clip->Loop) {
        m_Time = std::fmod(m_Elapsed, length);
    } else if (m_Elapsed >= length) {
        // Clamping keeps NormalizedTime at exactly 1 and still lets an event at 1 fall inside the
        // span tested below.
        m_Elapsed = length;
        m_Time = length;
        m_Playing = false;
        // Runs before the frame update, because it may hand m_FrameLayer to another layer, whose
        // frame must not be overwritten by this one.
        if (m_Player) m_Player->ClipEnded(m_Index);
    } else {
        m_Time = m_Elapsed;
    }
    if (m_Player && m_Player->m_FrameLayer == m_Index) m_Player->ShowFrame(*this);
    if (m_Player && m_Player->OnEvent && !m_Clip->Events.empty()) {
        // Every event time passed in (before, now], loops included. A handler may play another
        // clip: this one is held from the first event on (most frames pass none).
        const AnimationClip* clip = m_Clip.get();
        AnimationClipPtr held;
        float from = before / length;
        float to = m_Elapsed / length;
        // Counts in runs of the clip. For a loop of 2 seconds going from 1.8 to 2.2, the span is
        // 0.9 to 1.1; an event at 0.05 is tested as 0.05, which fails, and then as 1.05, which
        // fires.
        for (float base = std::floor(from); base <= to; base += 1.0f) {
            for (const auto& e : clip->Events) {
                float at = base + e.NormalizedTime;
                if (!(at > from && at <= to)) continue;
                // The remaining events of this span still fire from the old clip after a handler
                // has switched to another.
                if (!held) held = m_Clip;
                m_Player->OnEvent(m_Index, e.Name);
            }
            if (!clip->Loop) break;
        }
    }
}

AnimationPlayer::AnimationPlayer(GameObject& owner, int layerCount) : Component(owner) {
    SetLayerCount(layerCount < 1 ? 1 : layerCount);
}

// Layers are held by pointer, so growing the vector does not move them and pointers from GetLayer
// stay good; shrinking destroys layers from the end. At least one remains, which Play relies on
// for layer 0.
void AnimationPlayer::SetLayerCount(int count) {
    if (count < 1) count = 1;
    while (static_cast<int>(m_Layers.size()) < count) {
        auto layer = std::make_unique<AnimationLayer>();
        layer->m_Player = this;
        layer->m_Index = static_cast<int>(m_Layers.size());
        m_Layers.push_back(std::move(layer));
    }
    while (static_cast<int>(m_Layers.size()) > count) m_Layers.pop_back();
}

AnimationLayer* AnimationPlayer::GetLayer(int index) {
    if (index < 0 || index >= LayerCount()) return nullptr;
    return m_Layers[static_cast<size_t>(index)].get();
}

void AnimationPlayer::Stop() {
    for (auto& l : m_Layers) l->Stop();
}

void AnimationPlayer::ShowClip(const AnimationClip& clip) {
    if (clip.Sprite.empty() && !clip.HasTint) return;
    SpriteRenderer* renderer = Owner().GetComponentInChildren<SpriteRenderer>(true);
    if (!renderer) return;
    if (!clip.Sprite.empty()) renderer->SetSpriteByName(clip.Sprite);
    if (clip.HasTint) renderer->SetColor(clip.Tint);
}

void AnimationPlayer::ShowFrame(AnimationLayer& layer) {
    const SpritePtr* frame = layer.m_Clip ? layer.m_Clip->FrameAt(layer.m_Elapsed) : nullptr;
    // Compares with what this layer last set, not with what the renderer now shows; whoever hands
    // the renderer back must clear m_ShownFrame first.
    if (!frame || frame->get() == layer.m_ShownFrame) return;
    SpriteRenderer* renderer = Owner().GetComponentInChildren<SpriteRenderer>(true);
    if (!renderer) return;
    renderer->SetSprite(*frame);
    // Recorded after the sprite is set, so a missing renderer is looked for again on the next
    // tick.
    layer.m_ShownFrame = frame->get();
}

void AnimationPlayer::ClipEnded(int layer) {
    // What another layer still plays shows again once a one-shot clip is over.
    for (auto& l : m_Layers) {
        // The lowest playing layer wins, as the loop returns at the first match.
        if (l->m_Index != layer && l->m_Playing && l->m_Clip) {
            ShowClip(*l->m_Clip);
            if (!l->m_Clip->Frames.empty()) {
                m_FrameLayer = l->m_Index;
                l->m_ShownFrame = nullptr;
                ShowFrame(*l);
            }
            return;
        }
    }
}

void AnimationPlayer::Tick(float deltaTime) {
    // An event handler may add layers during the loop; the index and the size read anew each time
    // stay valid when the vector reallocates.
    for (size_t i = 0; i < m_Layers.size(); ++i) m_Layers[i]->Advance(deltaTime);
}

}  // namespace Platform
