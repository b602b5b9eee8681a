#pragma once
// The settings page (form 2): sound, music, their volumes, vibration, floating damage texts and
// enemy health bars, each stored at once; the version; the change of role; two links; gift codes.
//
// A gift code is sent once per edit: m_OnlyGet turns true on every edit of the input and false when
// the request leaves, and the redeem button stays off meanwhile. A redemption in flight finishes
// after the page closes; it holds no reference to the page.
#include <string>

#include "platform/tasks/Task.h"
#include "src/ui/framework/UIPageForm.h"

namespace Platform {
class Button;
class InputField;
class Slider;
class Text;
}  // namespace Platform

namespace GameLogic {

class ToggleView;

class UISettingForm : public UIPageForm {
public:
    // Where the links lead: settings of the app config, these by default.
    static constexpr const char* CodePageKey = "Links.GiftCodePage";
    static constexpr const char* GroupPageKey = "Links.PlayerGroup";
    static constexpr const char* DefaultCodePage = "https://emberhold.example/gift";
    static constexpr const char* DefaultGroupPage = "https://emberhold.example/group";
    static constexpr const char* VersionFormat = "Ver.{0}";
    static constexpr const char* AppVersion = "1.0.0";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    void OnSoundValueChange(bool on);
    void OnMusicValueChange(bool on);
    void OnVibrationValueChange(bool on);
    void OnFloatTxtValueChange(bool on);
    void OnHPBarValueChange(bool on);
    void OnSoundVolumeChange(float value);
    void OnMusicVolumeChange(float value);
    void OnValueChanged();
    void OnClickGetReward();
    void OnClickChangeRole();
    void OnClickOpenCDKPage();
    void OnClickAddGroup();

    // One redemption of a code (also used by the autopilot's tests): the request, then the grant
    // rule; (the toast shown or empty, whether anything was granted).
    static Platform::Task<std::pair<std::string, bool>> Redeem(std::string code);

private:
    ToggleView* SwitchOf(const char* name);

    ToggleView* m_SoundToggle = nullptr;
    ToggleView* m_MusicToggle = nullptr;
    ToggleView* m_VibrationToggle = nullptr;
    ToggleView* m_FloatTxtToggle = nullptr;
    ToggleView* m_HPBarToggle = nullptr;
    Platform::Slider* m_SoundSlider = nullptr;
    Platform::Slider* m_MusicSlider = nullptr;
    Platform::InputField* m_InputFiled = nullptr;
    Platform::Button* m_GetRewardBtn = nullptr;
    Platform::Text* m_VerTxt = nullptr;
    bool m_OnlyGet = false;
};

}  // namespace GameLogic
