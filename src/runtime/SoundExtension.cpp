/*
 * Turns table ids into play requests for the sound manager and keeps group mute and volume in the
 * settings store. A play call looks up its row, copies the row's values into PlaySoundParams and
 * adds what the caller chose, such as a pitch or an entity to follow. PlaySound without a group
 * name and PlayUISound first test for silence and return 0 when they skip, while an empty result
 * means that the row was not found. The only state held here is s_MusicSerialId, which PlayMusic
 * sets and StopMusic clears.
 */
#include "src/runtime/SoundExtension.h"

#include <exception>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "platform/framework/SoundManager.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

namespace {

constexpr const char* MusicGroup = "Music";
constexpr const char* SoundGroupName = "Sound";
constexpr const char* UISoundGroup = "UISound";
constexpr int MusicRequestPriority = 20;
constexpr int SoundRequestPriority = 30;
constexpr int MusicPriority = 64;

// The row of the id, or null. A table that cannot be read counts as one without the row.
template <class GetTable>
auto FindRow(GetTable getTable, int id) -> decltype(getTable(std::declval<Tables&>()).GetOrDefault(id)) {
    // The try covers both fetching the tables and picking one of them, so a failed load reaches
    // callers as a null row, and they handle it like an unknown id.
    try {
        return getTable(Singleton<ConfigSystem>::Instance().Tables()).GetOrDefault(id);
    } catch (const std::exception& e) {
        Platform::Log::Error("Sound table cannot be read: {0}", e.what());
        return nullptr;
    }
}

// A sound bound to an entity follows it while that show of it lasts.
Platform::SoundBinding BindingOf(const Platform::EntityLogic& entity) {
    Platform::SoundBinding binding;
    binding.Owner = &entity;
    const Platform::ShowToken token = entity.Token();
    const Platform::EntityLogic* target = &entity;
    // The closure keeps a raw pointer to the entity together with the token of its present show.
    // The token must be tested first: once that show is over, the pointer may refer to an entity
    // that is gone or shown again as something else.
    binding.Position = [target, token]() -> std::optional<Platform::Vector3> {
        if (!token.IsAlive()) return std::nullopt;
        return target->CachedTransform().Position();
    };
    return binding;
}

// "Setting.SoundVolume", 1 when absent or unreadable.
float SoundVolumeSetting() {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    // An unstarted store counts as full volume, so sounds can play before the settings are loaded.
    if (!store.IsStarted()) return 1.0f;
    try {
        return store.GetFloat(Constant::Setting::SoundVolume, 1.0f);
    } catch (const std::exception& e) {
        Platform::Log::Warning("Setting '{0}' cannot be read, 1 is used: {1}", Constant::Setting::SoundVolume, e.what());
        return 1.0f;
    }
}

// Whether the group is muted or silent; a missing group counts as silent (logged).
bool GroupIsSilent(std::string_view groupName) {
    Platform::SoundGroup* group = Platform::SoundManager::Instance().GetSoundGroup(groupName);
    if (!group) {
        Platform::Log::Warning("Sound group '{0}' is invalid.", groupName);
        return true;
    }
    return group->Mute() || group->Volume() <= 0.0f;
}

// Shared by the battle-sound calls. It makes no mute or volume test, so a caller that wants a
// silent group skipped must test before calling. The row's Priority goes into the params, while
// SoundRequestPriority is passed separately with the request.
std::optional<int> PlaySoundRow(int soundId, std::string_view groupName, std::string_view assetPrefix, float pitch,
                                const Platform::EntityLogic* bindingEntity, void* userData) {
    const DRSound* row = FindRow([](Tables& t) -> const DRSoundTable& { return t.DRSoundTable(); }, soundId);
    if (!row) {
        Platform::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    Platform::PlaySoundParams params;
    params.Priority = row->Priority;
    params.Loop = row->Loop;
    params.VolumeInSoundGroup = row->Volume;
    params.Pitch = pitch;
    params.SpatialBlend = row->SpatialBlend;
    params.MaxDistance = row->MaxDistance;
    // Declared outside the condition because its address is passed to PlaySound below; inside the
    // if it would be gone by then.
    Platform::SoundBinding binding;
    if (bindingEntity) binding = BindingOf(*bindingEntity);
    // The prefix is joined to the row's name as it stands: with "Sound_" a row named Hit asks for
    // "Sound_Hit", with an empty prefix for "Hit".
    std::string asset = std::string(assetPrefix) + row->AssetName;
    return Platform::SoundManager::Instance().PlaySound(asset, groupName, SoundRequestPriority, params,
                                                        bindingEntity ? &binding : nullptr, userData);
}

// Interface sounds never loop and are bound to no entity. With a spatial blend of 0 they have no
// position, so no maximum distance is set.
std::optional<int> PlayUISoundRow(int uiSoundId, float pitch, void* userData) {
    const DRUISound* row = FindRow([](Tables& t) -> const DRUISoundTable& { return t.DRUISoundTable(); }, uiSoundId);
    if (!row) {
        Platform::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
        return std::nullopt;
    }
    Platform::PlaySoundParams params;
    params.Priority = row->Priority;
    params.Loop = false;
    params.VolumeInSoundGroup = row->Volume;
    params.Pitch = pitch;
    params.SpatialBlend = 0.0f;
    return Platform::SoundManager::Instance().PlaySound(Platform::Format("UISound_{0}", row->AssetName), UISoundGroup,
                                                        SoundRequestPriority, params, nullptr, userData);
}

// The named group, or null after the warning for an empty or unknown name.
Platform::SoundGroup* CheckedGroup(std::string_view soundGroupName) {
    if (soundGroupName.empty()) {
        Platform::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    Platform::SoundGroup* group = Platform::SoundManager::Instance().GetSoundGroup(soundGroupName);
    if (!group) Platform::Log::Warning("Sound group '{0}' is invalid.", soundGroupName);
    return group;
}

// Runs the write and saves at once. Mute and SetVolume have already changed the live groups when
// they call this, so a failure here loses only the stored value: the change still holds for the
// running session.
template <class Write>
void WriteSetting(Write write) {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted()) {
        Platform::Log::Warning("The settings store is not started; the sound setting is not kept.");
        return;
    }
    try {
        write(store);
        store.Save();
    } catch (const std::exception& e) {
        Platform::Log::Error("The sound setting cannot be kept: {0}", e.what());
    }
}

}  // namespace

std::optional<int> SoundExtension::PlayMusic(int musicId, void* userData) {
    // Comes before the row lookup and also empties s_MusicSerialId, so leaving early below cannot
    // keep the id of the stopped music.
    StopMusic();
    const DRMusic* row = FindRow([](Tables& t) -> const DRMusicTable& { return t.DRMusicTable(); }, musicId);
    if (!row) {
        Platform::Log::Warning("Can not load music '{0}' from data table.", musicId);
        return std::nullopt;
    }
    Platform::PlaySoundParams params;
    params.Priority = MusicPriority;
    params.Loop = true;
    params.VolumeInSoundGroup = row->Volume;
    params.SpatialBlend = 0.0f;
    // Equal to FadeVolumeDuration, so the old music fades out over the same second in which the
    // new one fades in.
    params.FadeInSeconds = 1.0f;
    int serialId = Platform::SoundManager::Instance().PlaySound(row->AssetName, MusicGroup, MusicRequestPriority, params,
                                                                nullptr, userData);
    s_MusicSerialId = serialId;
    return serialId;
}

void SoundExtension::StopMusic() {
    // With no music recorded there is nothing to stop, so calling this twice in a row is harmless.
    if (!s_MusicSerialId) return;
    Platform::SoundManager::Instance().StopSound(*s_MusicSerialId, FadeVolumeDuration);
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(int soundId, const Platform::EntityLogic* bindingEntity, void* userData) {
    // The group is tested first, so the setting is read only when the group can be heard. The
    // setting is compared with exactly 0, so 0.01 still plays. The 0 returned here is a filled
    // optional: a caller that checks only has_value() takes a skipped sound for a played one.
    if (GroupIsSilent(SoundGroupName) || SoundVolumeSetting() == 0.0f) return 0;
    return PlaySoundRow(soundId, SoundGroupName, "", 1.0f, bindingEntity, userData);
}

std::optional<int> SoundExtension::PlaySoundPitch(int soundId, float pitch, const Platform::EntityLogic* bindingEntity,
                                                  void* userData) {
    return PlaySoundRow(soundId, SoundGroupName, "", pitch, bindingEntity, userData);
}

std::optional<int> SoundExtension::PlaySoundRandomPitch(int soundId, float min, float max,
                                                        const Platform::EntityLogic* bindingEntity, void* userData) {
    // Goes through PlaySoundPitch and so skips the silence test too.
    return PlaySoundPitch(soundId, Platform::Random::Range(min, max), bindingEntity, userData);
}

std::optional<int> SoundExtension::PlayUISound(int uiSoundId, void* userData) {
    // The interface sounds follow the battle-sound switch.
    if (GroupIsSilent(SoundGroupName)) return 0;
    return PlayUISoundRow(uiSoundId, 1.0f, userData);
}

std::optional<int> SoundExtension::PlaySound(int soundId, std::string_view groupName,
                                             const Platform::EntityLogic* bindingEntity, void* userData) {
    return PlaySoundRow(soundId, groupName, "", 1.0f, bindingEntity, userData);
}

std::optional<int> SoundExtension::PlaySoundRandomPitch(int soundId, float min, float max, std::string_view groupName,
                                                        const Platform::EntityLogic* bindingEntity, void* userData) {
    // Unlike the overload without a group name, this one adds the "Sound_" prefix, so the same row
    // id leads to a different asset name.
    return PlaySoundRow(soundId, groupName, "Sound_", Platform::Random::Range(min, max), bindingEntity, userData);
}

std::optional<int> SoundExtension::PlayUISoundPitch(int uiSoundId, float pitch, void* userData) {
    // Goes straight to the row, so it plays even when PlayUISound would return 0 because "Sound"
    // is muted.
    return PlayUISoundRow(uiSoundId, pitch, userData);
}

void SoundExtension::Mute(std::string_view soundGroupName, bool mute) {
    // Only checks that the name belongs to a real group; the groups to change are found by the
    // loop.
    if (!CheckedGroup(soundGroupName)) return;
    for (Platform::SoundGroup* group : Platform::SoundManager::Instance().GetAllSoundGroups()) {
        // Matches by substring: "Sound" is also found inside "UISound", so muting "Sound" mutes
        // both groups, while muting "UISound" leaves "Sound" alone. A new group whose name
        // contains an existing one is switched along with it.
        if (group->Name().find(soundGroupName) != std::string::npos) group->SetMute(mute);
    }
    WriteSetting([&](Platform::SettingStore& store) {
        // Only the name passed in gets a key, whatever other groups the loop changed.
        store.SetBool(Platform::Format(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
    });
}

bool SoundExtension::IsMuted(std::string_view soundGroupName) {
    Platform::SoundGroup* group = CheckedGroup(soundGroupName);
    // A missing group reads as muted, in line with GroupIsSilent.
    return group ? group->Mute() : true;
}

float SoundExtension::GetVolume(std::string_view soundGroupName) {
    Platform::SoundGroup* group = CheckedGroup(soundGroupName);
    return group ? group->Volume() : 0.0f;
}

void SoundExtension::SetVolume(std::string_view soundGroupName, float volume) {
    if (!CheckedGroup(soundGroupName)) return;
    for (Platform::SoundGroup* group : Platform::SoundManager::Instance().GetAllSoundGroups()) {
        // Uses the same substring match as Mute, so a volume for "Sound" also reaches "UISound".
        // The value is passed on and stored as given, with no clamping here.
        if (group->Name().find(soundGroupName) != std::string::npos) group->SetVolume(volume);
    }
    WriteSetting([&](Platform::SettingStore& store) {
        store.SetFloat(Platform::Format(Constant::Setting::SoundGroupVolume, soundGroupName), volume);
    });
}

}  // namespace GameLogic
