/*
 * Derives a repeatable tone from an asset name and keeps time for voices without playing anything.
 * Play records the request, then adds a voice whose remaining seconds come from that tone, even
 * when the name resolved to a package file. One-shot voices end through Update or Stop, looping
 * ones only through Stop.
 */
#include "platform/engine/audio/Audio.h"

#include "platform/engine/assets/PackageArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Platform {

ToneDesc ToneForAsset(std::string_view asset) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from sign-extending, which would make the
    // hash depend on the platform's char.
    for (unsigned char c : asset) {
        h ^= c;
        h *= 16777619u;
    }
    ToneDesc tone;
    // Two octaves from A3, in semitones, and 80 to 270 ms; music plays longer phrases.
    tone.Frequency = 220.0f * std::pow(2.0f, static_cast<float>(h % 24u) / 12.0f);
    tone.Length = 0.08f + static_cast<float>((h >> 8) % 20u) * 0.01f;
    std::string lower(asset);
    // Only the search ignores case; the hash above used the name as given.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("music") != std::string::npos) tone.Length = 2.0f;
    return tone;
}

int NullAudioBackend::Play(std::string_view asset, float volume, float pitch, bool loop) {
    ++m_PlayRequests;
    if (m_History.size() >= HistoryCapacity) m_History.pop_front();
    m_History.push_back({std::string(asset), volume, pitch, loop, PackageArt::SoundFile(asset).string()});
    // The negated test also refuses NaN. The request is already counted and recorded by now, but
    // gets no voice.
    if (!(pitch > 0.0f)) return 0;
    int id = m_NextVoice++;
    // Pitch shortens the voice: a 0.2 s tone at pitch 2 lasts 0.1 s.
    m_Voices.push_back({id, volume, loop, ToneForAsset(asset).Length / pitch});
    return id;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    for (Voice& v : m_Voices) {
        if (v.Id == voice) v.Volume = volume;
    }
}

void NullAudioBackend::Stop(int voice) {
    m_Voices.erase(std::remove_if(m_Voices.begin(), m_Voices.end(), [voice](const Voice& v) { return v.Id == voice; }),
                   m_Voices.end());
}

bool NullAudioBackend::IsPlaying(int voice) const {
    return std::any_of(m_Voices.begin(), m_Voices.end(), [voice](const Voice& v) { return v.Id == voice; });
}

float NullAudioBackend::VoiceVolume(int voice) const {
    for (const Voice& v : m_Voices) {
        if (v.Id == voice) return v.Volume;
    }
    return -1.0f;
}

void NullAudioBackend::Update(float realDelta) {
    for (Voice& v : m_Voices) {
        if (!v.Loop) v.Remaining -= realDelta;
    }
    m_Voices.erase(std::remove_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return !v.Loop && v.Remaining <= 0.0f; }),
                   m_Voices.end());
}

}  // namespace Platform
