#pragma once
// The sound manager: named sound groups, each with a fixed number of agents (voices), a mute flag
// and a volume; sounds are played by asset name in a group and named by a serial id from then on.
// A group whose agents are all busy replaces its lowest-priority sound when the new one ranks
// higher (or equal, unless the group avoids that); otherwise the new sound is not played.
// Fades run in real time. Ticked once per frame by the frame loop. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/Audio.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/engine/tween/LoopHook.h"

namespace Platform {

struct PlaySoundParams {
    float Time = 0.0f;             // start offset (tones always start at 0)
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0;              // higher wins a busy group
    float VolumeInSoundGroup = 1.0f;
    float FadeInSeconds = 0.0f;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;
    float SpatialBlend = 0.0f;     // 0 flat, 1 fully attenuated by distance from the listener
    float MaxDistance = 100.0f;    // silent from this distance on (linear fall-off)
    float DopplerLevel = 1.0f;
};

// What a sound follows: the bound object and where it is (nullopt once it is gone; the sound then
// stays where it was last heard).
struct SoundBinding {
    const void* Owner = nullptr;
    std::function<std::optional<Vector3>()> Position;
};

struct SoundInfo {
    int SerialId = 0;
    std::string Asset;
    std::string Group;
    int Priority = 0;
    bool Loop = false;
    float Pitch = 1.0f;
    float SpatialBlend = 0.0f;
    float Volume = 0.0f;  // what the device gets now: group, mutes, fades and distance applied
    const void* BoundOwner = nullptr;
    void* UserData = nullptr;
};

class SoundGroup {
public:
    const std::string& Name() const { return m_Name; }
    int AgentCount() const { return static_cast<int>(m_Agents.size()); }
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidSamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidSamePriority = avoid; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }
    int PlayingCount() const;

private:
    friend class SoundManager;
    struct Agent {
        int SerialId = 0;  // 0: free
        int Voice = 0;
        std::string Asset;
        PlaySoundParams Params;
        SoundBinding Binding;
        void* UserData = nullptr;
        std::optional<Vector3> LastPosition;
        float Fade = 1.0f;       // current fade factor
        float FadeFrom = 1.0f, FadeTo = 1.0f;
        float FadeTime = 0.0f, FadeElapsed = 0.0f;
        bool StopWhenFaded = false;
    };
    std::string m_Name;
    bool m_AvoidSamePriority = false;
    bool m_Mute = false;
    float m_Volume = 1.0f;
    std::vector<Agent> m_Agents;
};

class SoundManager {
public:
    static SoundManager& Instance();

    // The device; the null backend until one is set.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *m_Backend; }
    // The SDL device in a windowed run (the null device when there is no audio device); the null
    // device when headless.
    void OpenDevice(bool headless);

    bool AddSoundGroup(std::string_view name, int agentCount, bool avoidBeingReplacedBySamePriority = false,
                       bool mute = false, float volume = 1.0f);
    // "Music" (2 agents, so that one can fade out while the next fades in), "Sound" (16), "UISound" (4).
    void AddDefaultGroups();
    bool HasSoundGroup(std::string_view name) const;
    SoundGroup* GetSoundGroup(std::string_view name);
    std::vector<SoundGroup*> GetAllSoundGroups();

    // Plays the asset in the group and returns its serial id, or 0 when nothing plays (unknown
    // group, empty asset, every agent busy with a sound that outranks it). `requestPriority` orders
    // loading, which tones do not need; it is kept for the callers' sake.
    int PlaySound(std::string_view asset, std::string_view group, int requestPriority = 0,
                  const PlaySoundParams& params = {}, const SoundBinding* binding = nullptr, void* userData = nullptr);
    // Stops a sound, at once or over a fade-out; false when it does not play.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
    bool IsPlaying(int serialId) const;
    std::optional<SoundInfo> GetSoundInfo(int serialId) const;
    // Stops following a bound object (call when it is hidden or destroyed).
    void Unbind(const void* owner);

    // Where the listener is, for spatial sounds (none: distance does not matter).
    void SetListener(std::function<std::optional<Vector3>()> position) { m_Listener = std::move(position); }

    void Update(float realDelta);
    // Stops everything, forgets every group and goes back to the null backend (tests).
    void Reset();

private:
    SoundManager();
    SoundGroup::Agent* Find(int serialId, SoundGroup** group = nullptr);
    const SoundGroup::Agent* Find(int serialId) const;
    float EffectiveVolume(const SoundGroup& group, SoundGroup::Agent& agent) const;
    void Free(SoundGroup::Agent& agent);

    std::unique_ptr<AudioBackend> m_Backend;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::function<std::optional<Vector3>()> m_Listener;
    int m_NextSerial = 1;
    LoopHook m_Hook;
};

}  // namespace Platform
