/*
 * Plays sounds through SDL_mixer and hands the caller a voice number for each one started. The
 * factory at the end opens the audio device step by step and passes it to the backend, which
 * closes it again on destruction. A play takes the cached recording of the asset, or else a cached
 * sine tone built for that asset and pitch, and puts it on a free channel. A table from channel to
 * voice ties the two together, so volume, stop and playing queries look the voice up there and do
 * nothing once its sound has ended or its channel has been reused.
 */
#include "platform/engine/sdl/SdlAudio.h"


#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/assets/PackageArt.h"
#include "platform/engine/sdl/SdlExtras.h"

namespace Platform {

namespace {

// The mixer is asked for this many channels and m_ChannelVoice has as many entries, so a channel
// number is used directly as an index.
constexpr int Channels = 32;

class SdlAudioBackend final : public AudioBackend {
public:
    // Expects the device to be open already with signed 16-bit samples; frequency and channels are
    // what the device reports, as the tones are generated in that layout.
    SdlAudioBackend(const SdlExtras::MixerApi& mix, int frequency, int channels)
        : m_Mix(mix), m_Frequency(frequency), m_OutChannels(channels) {
        m_Mix.AllocateChannels(Channels);
        m_ChannelVoice.assign(Channels, 0);
    }
    ~SdlAudioBackend() override {
        // Channel -1 means all of them. They are halted first so that nothing is still playing
        // from a chunk when it is freed.
        m_Mix.HaltChannel(-1);
        for (auto& [key, tone] : m_Tones) m_Mix.FreeChunk(tone.Chunk);
        for (auto& [file, chunk] : m_Files) {
            // A file that did not decode is kept as a null entry.
            if (chunk) m_Mix.FreeChunk(chunk);
        }
        m_Mix.CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "sdl"; }

    int Play(std::string_view asset, float volume, float pitch, bool loop) override {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // pitches; ToneChunk divides by the pitch.
        if (!(pitch > 0.0f)) return 0;
        // The package's recording where there is one (played at its own pitch), else the tone.
        Mix_Chunk* chunk = FileChunk(asset);
        // A recording that exists but does not decode falls back to the tone as well.
        if (!chunk) chunk = ToneChunk(asset, pitch);
        if (!chunk) return 0;
        // Channel -1 asks for any free channel, and -1 loops repeats without end. With all
        // channels busy the call fails, and the new sound is dropped rather than cutting off an
        // older one.
        int channel = m_Mix.PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= Channels) return 0;
        int voice = m_NextVoice++;
        // Overwriting the entry also retires the voice that used this channel before, so its old
        // number no longer finds anything.
        m_ChannelVoice[static_cast<size_t>(channel)] = voice;
        m_Mix.Volume(channel, ToMixVolume(volume));
        return voice;
    }

    void SetVolume(int voice, float volume) override {
        int channel = ChannelOf(voice);
        if (channel >= 0) m_Mix.Volume(channel, ToMixVolume(volume));
    }

    void Stop(int voice) override {
        int channel = ChannelOf(voice);
        if (channel >= 0) {
            m_Mix.HaltChannel(channel);
            // Forgets the voice at once, so a second stop with the same number has no effect.
            m_ChannelVoice[static_cast<size_t>(channel)] = 0;
        }
    }

    bool IsPlaying(int voice) const override { return ChannelOf(voice) >= 0; }

private:
    // Keeps a chunk together with the sample buffer it plays from; the buffer has to live as long
    // as the chunk.
    struct Tone {
        std::vector<int16_t> Samples;
        Mix_Chunk* Chunk = nullptr;
    };

    // Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64; values outside the range are
    // clamped.
    static int ToMixVolume(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel still playing this voice (a channel is reused once its sound ended).
    int ChannelOf(int voice) const {
        // Zero marks a channel without a voice in the table, so it must never be searched for.
        if (voice <= 0) return -1;
        for (int c = 0; c < Channels; ++c) {
            // An ended sound leaves its number in the table until the channel is reused, so the
            // mixer is asked as well.
            if (m_ChannelVoice[static_cast<size_t>(c)] == voice) return m_Mix.Playing(c) ? c : -1;
        }
        return -1;
    }

    // Decoded once per file, on first play.
    Mix_Chunk* FileChunk(std::string_view asset) {
        std::filesystem::path file = PackageArt::SoundFile(asset);
        if (file.empty()) return nullptr;
        auto it = m_Files.find(file.string());
        if (it != m_Files.end()) return it->second;
        Mix_Chunk* chunk = m_Mix.LoadWAV(file.string().c_str());
        if (!chunk) PackageArt::ReportBrokenSound(asset, "it does not decode (" + SdlExtras::LastError() + ")");
        // Failures are stored too, so a broken file is decoded and reported only once.
        m_Files.emplace(file.string(), chunk);
        return chunk;
    }

    Mix_Chunk* ToneChunk(std::string_view asset, float pitch) {
        // The pitch is keyed in hundredths: 1.0 and 1.004 both give 100 and share one tone, made
        // with whichever pitch came first.
        auto key = std::make_pair(std::string(asset), static_cast<int>(std::lround(pitch * 100.0f)));
        auto it = m_Tones.find(key);
        if (it != m_Tones.end()) return it->second.Chunk;

        ToneDesc desc = ToneForAsset(asset);
        const float frequency = desc.Frequency * pitch;
        // The pitch acts like playback speed: 2 doubles the frequency and halves the length.
        const float length = desc.Length / pitch;
        // Half a second at 44100 Hz gives 22050 frames; a very short tone still gets one, so the
        // buffer is never empty.
        const int frames = std::max(1, static_cast<int>(length * static_cast<float>(m_Frequency)));
        Tone tone;
        tone.Samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(m_OutChannels));
        constexpr float TwoPi = 6.28318530718f;
        for (int i = 0; i < frames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(m_Frequency);
            // A quick rise and a fall to silence at the end, so tones neither click nor ring.
            float envelope = std::min(1.0f, t / 0.005f) * (1.0f - static_cast<float>(i) / static_cast<float>(frames));
            // The factor 0.25 keeps peaks near 8191 of 32767, which leaves room for several tones
            // mixed together.
            float value = 0.25f * envelope * std::sin(TwoPi * frequency * t);
            auto sample = static_cast<int16_t>(value * 32767.0f);
            // Channels are interleaved: in stereo, frame 3 fills samples 6 and 7 with the same
            // value.
            for (int c = 0; c < m_OutChannels; ++c) tone.Samples[static_cast<size_t>(i * m_OutChannels + c)] = sample;
        }
        tone.Chunk = m_Mix.QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.Samples.data()),
                                       static_cast<Uint32>(tone.Samples.size() * sizeof(int16_t)));
        if (!tone.Chunk) {
            Log::Warning("Can not make the tone of sound '{0}': {1}", asset, SdlExtras::LastError());
            return nullptr;
        }
        // The chunk points into the samples; moving the vector into the map keeps its buffer.
        auto [placed, inserted] = m_Tones.emplace(std::move(key), std::move(tone));
        (void)inserted;
        return placed->second.Chunk;
    }

    // Held by reference, so the function table must outlive the backend.
    const SdlExtras::MixerApi& m_Mix;
    int m_Frequency;
    int m_OutChannels;
    std::map<std::pair<std::string, int>, Tone> m_Tones;
    std::map<std::string, Mix_Chunk*> m_Files;
    std::vector<int> m_ChannelVoice;
    int m_NextVoice = 1;
};

}  // namespace

// Each failure undoes the steps already taken, in reverse order, and returns null; only a fully
// opened device reaches the backend, whose destructor then does the closing.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend() {
    if (SdlExtras::Core() == nullptr) {
        Log::Info("No audio device: sounds are silent (the SDL library does not load).");
        return nullptr;
    }
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("No audio device: sounds are silent ({0}).", SdlExtras::LastError());
        return nullptr;
    }
    const SdlExtras::MixerApi* mix = SdlExtras::Mixer();
    if (mix == nullptr) {
        Log::Info("No audio device: sounds are silent (the mixer library does not load).");
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("No audio device: sounds are silent ({0}).", SdlExtras::LastError());
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other settings than those requested, so the actual ones are read
    // back. Tones are written as int16_t and would be noise in another sample format.
    if (mix->QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
        Log::Info("The audio device does not take 16-bit samples: sounds are silent.");
        mix->CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioBackend>(*mix, frequency, channels);
}

}  // namespace Platform
