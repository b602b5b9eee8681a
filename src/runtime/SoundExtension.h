#pragma once
// Music, battle sounds and interface sounds by config-table id, on the sound manager's groups
// "Music", "Sound" and "UISound", and the group mute and volume kept in the settings. At most one
// music plays through here at a time: a new one stops the old with a fade-out and fades in itself.
// Main thread only.
#include <optional>
#include <string_view>

namespace Platform {
class EntityLogic;
}

namespace GameLogic {

class SoundExtension {
public:
    // The fade-out of the music when it stops, in seconds.
    static constexpr float FadeVolumeDuration = 1.0f;

    // Stops the current music, then plays the DRMusic row's asset looping with a 1 s fade-in. Empty
    // when the id has no row (the old music is stopped anyway).
    static std::optional<int> PlayMusic(int musicId, void* userData = nullptr);
    static void StopMusic();

    // 0 without playing while "Sound" is muted or at volume 0, or "Setting.SoundVolume" is exactly 0.
    // A bound sound follows the entity while it stays shown.
    static std::optional<int> PlaySound(int soundId, const Platform::EntityLogic* bindingEntity = nullptr,
                                        void* userData = nullptr);
    // As PlaySound with a pitch but without the mute and volume test: a muted group plays it silently.
    static std::optional<int> PlaySoundPitch(int soundId, float pitch, const Platform::EntityLogic* bindingEntity = nullptr,
                                             void* userData = nullptr);
    // Pitch drawn from [min, max].
    static std::optional<int> PlaySoundRandomPitch(int soundId, float min, float max,
                                                   const Platform::EntityLogic* bindingEntity = nullptr,
                                                   void* userData = nullptr);
    // 0 without playing while the "Sound" group (not "UISound") is muted or at volume 0. Plays
    // "UISound_<AssetName>" in "UISound".
    static std::optional<int> PlayUISound(int uiSoundId, void* userData = nullptr);

    // In the named group, without the mute and volume test.
    static std::optional<int> PlaySound(int soundId, std::string_view groupName, const Platform::EntityLogic* bindingEntity,
                                        void* userData);
    // In the named group; the asset is "Sound_<AssetName>".
    static std::optional<int> PlaySoundRandomPitch(int soundId, float min, float max, std::string_view groupName,
                                                   const Platform::EntityLogic* bindingEntity, void* userData);
    static std::optional<int> PlayUISoundPitch(int uiSoundId, float pitch, void* userData = nullptr);

    // Mutes every group whose name contains the name (the named group included), writes
    // "Setting.<name>Muted" and saves the settings. An empty or unknown name is refused.
    static void Mute(std::string_view soundGroupName, bool mute);
    // True for an empty or unknown name.
    static bool IsMuted(std::string_view soundGroupName);
    // 0 for an empty or unknown name.
    static float GetVolume(std::string_view soundGroupName);
    // As Mute, for the volume and "Setting.<name>Volume".
    static void SetVolume(std::string_view soundGroupName, float volume);

    // The serial id of the music now playing through PlayMusic; empty when none.
    static inline std::optional<int> s_MusicSerialId;
};

}  // namespace GameLogic
