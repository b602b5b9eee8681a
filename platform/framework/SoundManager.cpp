/*
 * Plays sounds by giving each one an agent, a slot of its group, and a voice of the audio backend.
 * PlaySound picks the slot, sets up the fade and starts the voice; after that Update, run by the
 * loop hook, advances the fades, pushes volumes to the backend and frees slots whose voice has
 * ended. The serial id is the caller's handle for a sound and also the busy mark of its slot.
 * Stopping, replacing and running out end in Free, so slot and voice are given up together.
 */
#include "platform/framework/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/sdl/SdlAudio.h"

namespace Platform {

int SoundGroup::PlayingCount() const {
    return static_cast<int>(std::count_if(m_Agents.begin(), m_Agents.end(), [](const Agent& a) { return a.SerialId != 0; }));
}

SoundManager& SoundManager::Instance() {
    // Never destroyed: the device stays open to the end and exit order does not matter.
    static SoundManager* manager = new SoundManager();
    manager->m_Hook.Ensure();
    return *manager;
}

// The null backend goes in first because the other methods call m_Backend without a check;
// SetBackend and Reset keep it non-null too.
SoundManager::SoundManager()
    : m_Backend(std::make_unique<NullAudioBackend>()),
      m_Hook(LoopHook::Kind::Update, [this] { Update(Time::UnscaledDeltaTime()); }) {}

void SoundManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Voice numbers belong to the old backend, so the agents must let go of them before the new
    // one takes over. No fade here: no later Update would reach the old device.
    StopAllLoadedSounds();
    m_Backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    Log::Info("Sound device: {0}.", m_Backend->Name());
}

void SoundManager::OpenDevice(bool headless) {
    std::unique_ptr<AudioBackend> device = headless ? nullptr : CreateSdlAudioBackend();
    SetBackend(std::move(device));
}

bool SoundManager::AddSoundGroup(std::string_view name, int agentCount, bool avoidSame, bool mute, float volume) {
    if (name.empty() || HasSoundGroup(name)) {
        Log::Warning("Sound group '{0}' is empty or exists already.", name);
        return false;
    }
    auto group = std::make_unique<SoundGroup>();
    group->m_Name = std::string(name);
    group->m_AvoidSamePriority = avoidSame;
    group->m_Mute = mute;
    group->SetVolume(volume);
    // A count of 0 or -3 still gives one agent. The vector is not resized after this, so pointers
    // to agents hold as long as the group does.
    group->m_Agents.resize(static_cast<size_t>(std::max(1, agentCount)));
    m_Groups.push_back(std::move(group));
    return true;
}

void SoundManager::AddDefaultGroups() {
    // The check keeps a second call quiet and leaves a group that was set up earlier with its own
    // agent count.
    if (!HasSoundGroup("Music")) AddSoundGroup("Music", 2);
    if (!HasSoundGroup("Sound")) AddSoundGroup("Sound", 16);
    if (!HasSoundGroup("UISound")) AddSoundGroup("UISound", 4);
}

bool SoundManager::HasSoundGroup(std::string_view name) const {
    return std::any_of(m_Groups.begin(), m_Groups.end(), [&](const auto& g) { return g->m_Name == name; });
}

SoundGroup* SoundManager::GetSoundGroup(std::string_view name) {
    for (auto& g : m_Groups) {
        if (g->m_Name == name) return g.get();
    }
    return nullptr;
}

std::vector<SoundGroup*> SoundManager::GetAllSoundGroups() {
    std::vector<SoundGroup*> all;
    for (auto& g : m_Groups) all.push_back(g.get());
    return all;
}

// Multiplies group volume, sound volume and fade, then applies distance. Group 0.5, sound 0.8 and
// fade 1 give 0.4; with blend 0.5 at distance 25 of 100, attenuation is 0.75, the factor 0.5 +
// 0.375 = 0.875 and the result 0.35.
float SoundManager::EffectiveVolume(const SoundGroup& group, SoundGroup::Agent& agent) const {
    // A muted sound keeps its voice and runs on at volume 0, so it is heard again from wherever it
    // has got to.
    if (group.m_Mute || agent.Params.MuteInSoundGroup) return 0.0f;
    float volume = group.m_Volume * std::clamp(agent.Params.VolumeInSoundGroup, 0.0f, 1.0f) * agent.Fade;
    float blend = std::clamp(agent.Params.SpatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && m_Listener) {
        if (agent.Binding.Position) {
            if (auto p = agent.Binding.Position()) agent.LastPosition = p;
        }
        std::optional<Vector3> listener = m_Listener();
        // With no known position on either side the distance step is skipped and the sound keeps
        // its flat volume.
        if (listener && agent.LastPosition) {
            Vector3 d = *agent.LastPosition - *listener;
            float distance = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
            float reach = agent.Params.MaxDistance > 0.0f ? agent.Params.MaxDistance : 0.0f;
            // A reach of 0 must not be divided by; it counts as out of range, so blend 1 is silent
            // and blend 0.25 leaves 0.75 of the volume.
            float attenuation = reach > 0.0f ? std::clamp(1.0f - distance / reach, 0.0f, 1.0f) : 0.0f;
            volume *= (1.0f - blend) + blend * attenuation;
        }
    }
    return volume;
}

int SoundManager::PlaySound(std::string_view asset, std::string_view groupName, int requestPriority,
                            const PlaySoundParams& params, const SoundBinding* binding, void* userData) {
    (void)requestPriority;
    m_Hook.Ensure();
    SoundGroup* group = GetSoundGroup(groupName);
    if (!group) {
        Log::Warning("Sound group '{0}' is not exist; '{1}' is not played.", groupName, asset);
        return 0;
    }
    if (asset.empty()) {
        Log::Warning("A sound asset name is empty; nothing is played in '{0}'.", groupName);
        return 0;
    }
    // A free agent, else the lowest-priority one that the new sound may replace.
    SoundGroup::Agent* chosen = nullptr;
    for (auto& agent : group->m_Agents) {
        if (agent.SerialId == 0) {
            chosen = &agent;
            break;
        }
        bool replaceable = agent.Params.Priority < params.Priority ||
                           (!group->m_AvoidSamePriority && agent.Params.Priority == params.Priority);
        // The strict comparison keeps the first of equals. With agents busy at 3, 1 and 1, a new
        // sound of priority 2 takes the first agent at 1.
        if (replaceable && (!chosen || agent.Params.Priority < chosen->Params.Priority)) chosen = &agent;
    }
    if (!chosen) {
        Log::Debug("Sound '{0}' is not played: every agent of '{1}' plays a sound of higher priority.", asset, groupName);
        return 0;
    }
    // Stops the old voice before its number is overwritten; otherwise nothing could stop it any
    // more. The replaced sound is cut without a fade.
    if (chosen->SerialId != 0) Free(*chosen);

    SoundGroup::Agent& agent = *chosen;
    // A slot gets a new id for each sound, so the id of a replaced sound does not find its
    // successor.
    agent.SerialId = m_NextSerial++;
    agent.Asset = std::string(asset);
    agent.Params = params;
    agent.Binding = binding ? *binding : SoundBinding{};
    agent.UserData = userData;
    agent.LastPosition.reset();
    if (agent.Binding.Position) agent.LastPosition = agent.Binding.Position();
    agent.StopWhenFaded = false;
    if (params.FadeInSeconds > 0.0f) {
        // Set before Play is called, so the voice already starts at volume 0 and Update raises it.
        agent.Fade = 0.0f;
        agent.FadeFrom = 0.0f;
        agent.FadeTo = 1.0f;
        agent.FadeTime = params.FadeInSeconds;
        agent.FadeElapsed = 0.0f;
    } else {
        agent.Fade = agent.FadeFrom = agent.FadeTo = 1.0f;
        agent.FadeTime = agent.FadeElapsed = 0.0f;
    }
    // Zero or negative pitch plays as 1, while GetSoundInfo still reports the requested value.
    float pitch = params.Pitch > 0.0f ? params.Pitch : 1.0f;
    agent.Voice = m_Backend->Play(agent.Asset, EffectiveVolume(*group, agent), pitch, params.Loop);
    // Voice 0 means that the backend did not start the sound; Free then makes the slot usable
    // again.
    if (agent.Voice == 0) {
        Log::Warning("Sound '{0}' could not be played in '{1}'.", asset, groupName);
        Free(agent);
        return 0;
    }
    return agent.SerialId;
}

void SoundManager::Free(SoundGroup::Agent& agent) {
    if (agent.Voice != 0) m_Backend->Stop(agent.Voice);
    agent = SoundGroup::Agent{};
}

SoundGroup::Agent* SoundManager::Find(int serialId, SoundGroup** owner) {
    // Free agents carry id 0, so a search for 0 would return an empty slot as a playing sound.
    if (serialId <= 0) return nullptr;
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (a.SerialId == serialId) {
                if (owner) *owner = g.get();
                return &a;
            }
        }
    }
    return nullptr;
}

const SoundGroup::Agent* SoundManager::Find(int serialId) const {
    return const_cast<SoundManager*>(this)->Find(serialId, nullptr);
}

bool SoundManager::StopSound(int serialId, float fadeOutSeconds) {
    SoundGroup::Agent* agent = Find(serialId);
    if (!agent) return false;
    if (fadeOutSeconds > 0.0f) {
        // Starts from the present factor so that a stop during a fade-in does not jump: from 0.4
        // over 2 seconds, the factor is 0.2 after one. Until the fade ends the sound keeps its
        // agent and counts as playing.
        agent->FadeFrom = agent->Fade;
        agent->FadeTo = 0.0f;
        agent->FadeTime = fadeOutSeconds;
        agent->FadeElapsed = 0.0f;
        agent->StopWhenFaded = true;
    } else {
        Free(*agent);
    }
    return true;
}

void SoundManager::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (a.SerialId != 0) StopSound(a.SerialId, fadeOutSeconds);
        }
    }
}

bool SoundManager::IsPlaying(int serialId) const { return Find(serialId) != nullptr; }

std::optional<SoundInfo> SoundManager::GetSoundInfo(int serialId) const {
    SoundGroup* group = nullptr;
    SoundGroup::Agent* a = const_cast<SoundManager*>(this)->Find(serialId, &group);
    if (!a) return std::nullopt;
    SoundInfo info;
    info.SerialId = a->SerialId;
    info.Asset = a->Asset;
    info.Group = group->m_Name;
    info.Priority = a->Params.Priority;
    info.Loop = a->Params.Loop;
    info.Pitch = a->Params.Pitch;
    info.SpatialBlend = a->Params.SpatialBlend;
    info.Volume = EffectiveVolume(*group, *a);
    info.BoundOwner = a->Binding.Owner;
    info.UserData = a->UserData;
    return info;
}

void SoundManager::Unbind(const void* owner) {
    // Null is the owner of unbound sounds. LastPosition lies outside the binding, so an unbound
    // sound stays where it was last heard.
    if (!owner) return;
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (a.SerialId != 0 && a.Binding.Owner == owner) a.Binding = SoundBinding{};
        }
    }
}

void SoundManager::Update(float realDelta) {
    m_Backend->Update(realDelta);
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (a.SerialId == 0) continue;
            if (!m_Backend->IsPlaying(a.Voice)) {
                Free(a);  // a tone that ran out
                continue;
            }
            if (a.FadeTime > 0.0f && a.FadeElapsed < a.FadeTime) {
                // Capping the time makes the fade land on FadeTo: with 0.4 of 0.5 seconds elapsed,
                // a step of 0.25 gives 0.5, not 0.65.
                a.FadeElapsed = std::min(a.FadeTime, a.FadeElapsed + realDelta);
                a.Fade = a.FadeFrom + (a.FadeTo - a.FadeFrom) * (a.FadeElapsed / a.FadeTime);
                if (a.FadeElapsed >= a.FadeTime && a.StopWhenFaded) {
                    Free(a);
                    continue;
                }
            }
            // Sent every frame, because group volume, mute and positions change without telling
            // the backend.
            m_Backend->SetVolume(a.Voice, EffectiveVolume(*g, a));
        }
    }
}

void SoundManager::Reset() {
    // Voices are stopped while their own backend still exists. The serial counter is not reset, so
    // ids from before do not match later sounds.
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (a.SerialId != 0) Free(a);
        }
    }
    m_Groups.clear();
    m_Listener = nullptr;
    m_Backend = std::make_unique<NullAudioBackend>();
}

}  // namespace Platform
