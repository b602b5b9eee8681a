/*
 * Puts the platform's sound manager and settings store behind a few launcher functions. Mute and
 * volume changes pass one group lookup, reach the live group first and are then saved if the store
 * has started. The play functions fill in parameters by kind of sound and return the serial id, or
 * nothing when the manager returns 0. Only music is remembered between calls, in one file-wide id,
 * so a new track replaces the old one.
 */
#include "src/launcher/SoundExtension.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "src/launcher/LauncherConstant.h"

namespace GameMain::SoundExtension {

namespace {
// Empty before the first PlayMusic, after StopMusic, and after a start for which the manager
// returned 0.
std::optional<int> s_MusicSerialId;

Platform::SoundGroup* Group(std::string_view group) {
    if (group.empty()) {
        Platform::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    Platform::SoundGroup* found = Platform::SoundManager::Instance().GetSoundGroup(group);
    if (found == nullptr) Platform::Log::Warning("Sound group '{0}' is invalid.", group);
    return found;
}

// Turns the manager's 0 into an empty optional: 7 stays 7, 0 becomes nothing, so callers need not
// know the special value.
std::optional<int> Played(int serialId) { return serialId != 0 ? std::optional<int>(serialId) : std::nullopt; }
}  // namespace

void Mute(std::string_view group, bool mute) {
    Platform::SoundGroup* found = Group(group);
    if (found == nullptr) return;
    found->SetMute(mute);
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    // Before the store has started, the change still acts on the live group but is not kept.
    if (!store.IsStarted()) return;
    store.SetBool(Platform::Format(Constant::Setting::SoundGroupMuted, group), mute);
    store.Save();
}

void SetVolume(std::string_view group, float volume) {
    Platform::SoundGroup* found = Group(group);
    if (found == nullptr) return;
    found->SetVolume(volume);
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted()) return;
    store.SetFloat(Platform::Format(Constant::Setting::SoundGroupVolume, group), volume);
    store.Save();
}

bool IsMuted(std::string_view group) {
    Platform::SoundGroup* found = Group(group);
    return found == nullptr || found->Mute();
}

float GetVolume(std::string_view group) {
    Platform::SoundGroup* found = Group(group);
    return found == nullptr ? 0.0f : found->Volume();
}

std::optional<int> PlayMusic(std::string_view asset, void* userData) {
    // Must come before the new start: the id is overwritten below, and without it the old looping
    // track could no longer be stopped from here.
    StopMusic();
    Platform::PlaySoundParams params;
    params.Loop = true;
    params.Priority = 64;
    params.VolumeInSoundGroup = 1.0f;
    params.FadeInSeconds = 1.0f;
    params.SpatialBlend = 0.0f;
    s_MusicSerialId = Played(Platform::SoundManager::Instance().PlaySound(asset, "Music", Constant::AssetPriority::MusicAsset,
                                                                          params, nullptr, userData));
    return s_MusicSerialId;
}

void StopMusic() {
    if (!s_MusicSerialId) return;
    Platform::SoundManager::Instance().StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // Forgetting the id makes a second StopMusic do nothing.
    s_MusicSerialId.reset();
}

std::optional<int> PlaySound(std::string_view asset, const Platform::SoundBinding* binding, void* userData) {
    if (asset.empty()) {
        Platform::Log::Warning("Can not load sound '{0}' from data table.", asset);
        return std::nullopt;
    }
    Platform::PlaySoundParams params;
    params.Loop = false;
    params.Priority = 0;
    params.VolumeInSoundGroup = 1.0f;
    // Full spatial blend, where music and interface sounds pass 0; the optional binding goes to
    // the manager with it.
    params.SpatialBlend = 1.0f;
    return Played(Platform::SoundManager::Instance().PlaySound(asset, "Sound", Constant::AssetPriority::SoundAsset, params,
                                                               binding, userData));
}

std::optional<int> PlayUISound(std::string_view asset, int priority, float volume, void* userData) {
    Platform::PlaySoundParams params;
    params.Loop = false;
    params.Priority = priority;
    params.VolumeInSoundGroup = volume;
    params.SpatialBlend = 0.0f;
    return Played(Platform::SoundManager::Instance().PlaySound(asset, "UISound", Constant::AssetPriority::UISoundAsset,
                                                               params, nullptr, userData));
}

}  // namespace GameMain::SoundExtension
