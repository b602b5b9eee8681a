#pragma once
// The audio device behind the sound manager: plays a sound asset by name as a voice that can be
// turned down, stopped and asked whether it still plays. A name the art catalogue maps plays the
// packaged art set's OGG file (PackageArt::SoundFile); any other name, or all of them without the
// package, stands for a short synthesised tone (ToneForAsset). Backends: SDL_mixer
// (platform/engine/sdl) and the null backend below, which plays nothing, keeps time and records
// the latest requests and which file each resolved to.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The tone an asset name stands for; the same name always gives the same tone.
struct ToneDesc {
    float Frequency = 440.0f;  // Hz
    float Length = 0.2f;       // seconds, at pitch 1
};
ToneDesc ToneForAsset(std::string_view asset);

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // Starts the asset's tone at a volume (0..1) and pitch (> 0, a speed factor); a looping voice
    // plays until stopped. Returns a voice id above 0, or 0 when it cannot play.
    virtual int Play(std::string_view asset, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Once per frame with the real frame time.
    virtual void Update(float realDelta) { (void)realDelta; }
};

class NullAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string Asset;
        float Volume;
        float Pitch;
        bool Loop;
        std::string File;  // the package's OGG file the name resolved to; empty: a tone
    };

    std::string_view Name() const override { return "null"; }
    int Play(std::string_view asset, float volume, float pitch, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float realDelta) override;

    // The latest play requests, oldest first. Bounded: this backend also stands in for a window
    // without an audio device, where a full record would grow for as long as the game runs.
    static constexpr size_t HistoryCapacity = 256;
    const std::deque<Played>& History() const { return m_History; }
    void ClearHistory() { m_History.clear(); }
    uint64_t PlayRequests() const { return m_PlayRequests; }  // every request since the start
    float VoiceVolume(int voice) const;  // -1 for a voice that does not play
    size_t PlayingCount() const { return m_Voices.size(); }

private:
    struct Voice {
        int Id;
        float Volume;
        bool Loop;
        float Remaining;
    };
    std::vector<Voice> m_Voices;
    std::deque<Played> m_History;
    uint64_t m_PlayRequests = 0;
    int m_NextVoice = 1;
};

}  // namespace Platform
