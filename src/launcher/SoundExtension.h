#pragma once
// The launcher's sound functions: group mute and volume, kept in the settings store, and the play
// functions of music, sounds and interface sounds.
#include <optional>
#include <string_view>

#include "platform/framework/SoundManager.h"

namespace GameMain::SoundExtension {

constexpr float FadeVolumeDuration = 1.0f;

// A bad group (empty, or unknown to the sound manager) logs a warning and changes and saves nothing.
void Mute(std::string_view group, bool mute);
void SetVolume(std::string_view group, float volume);
bool IsMuted(std::string_view group);    // true for a bad group
float GetVolume(std::string_view group);  // 0 for a bad group

std::optional<int> PlayMusic(std::string_view asset, void* userData = nullptr);
void StopMusic();
std::optional<int> PlaySound(std::string_view asset, const Platform::SoundBinding* binding = nullptr, void* userData = nullptr);
std::optional<int> PlayUISound(std::string_view asset, int priority, float volume, void* userData = nullptr);

}  // namespace GameMain::SoundExtension
