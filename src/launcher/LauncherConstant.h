#pragma once
// The launcher's constants: the setting keys it shares with the game, and asset-load priorities.
namespace GameMain::Constant {

struct Setting {
    static constexpr const char* Language = "Setting.Language";
    static constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
    static constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
    static constexpr const char* MusicMuted = "Setting.MusicMuted";
    static constexpr const char* MusicVolume = "Setting.MusicVolume";
    static constexpr const char* SoundMuted = "Setting.SoundMuted";
    static constexpr const char* SoundVolume = "Setting.SoundVolume";
    static constexpr const char* UISoundMuted = "Setting.UISoundMuted";
    static constexpr const char* UISoundVolume = "Setting.UISoundVolume";
};

struct AssetPriority {
    static constexpr int ConfigAsset = 100;
    static constexpr int DataTableAsset = 100;
    static constexpr int DictionaryAsset = 100;
    static constexpr int FontAsset = 50;
    static constexpr int MusicAsset = 20;
    static constexpr int SceneAsset = 0;
    static constexpr int SoundAsset = 30;
    static constexpr int UIFormAsset = 50;
    static constexpr int UISoundAsset = 30;
};

// The app's own version, shown on the loading screen; the resource version is the package's.
constexpr const char* GameVersion = "1.0.0";
constexpr const char* BuiltInPackageVersion = "1.0.0";

}  // namespace GameMain::Constant
