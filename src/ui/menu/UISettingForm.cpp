/*
 * Connects the settings page to the stored options and redeems gift codes. OnInit shows the stored
 * state before it attaches the slider listeners; after that each change goes straight to the sound
 * groups or the setting store, with no confirm step. A code runs from the input through
 * OnClickGetReward to Redeem, a coroutine that asks the service, checks the gift, applies it to
 * the role and saves. The page may be gone when the answer comes, so Redeem touches no page state,
 * and m_OnlyGet holds back a second request for the same input.
 */
#include "src/ui/menu/UISettingForm.h"

#include <algorithm>
#include <cctype>

#include "platform/core/AppConfig.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Browser.h"
#include "platform/engine/Vibration.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "platform/framework/UIFormManager.h"
#include "src/data/GiftCodeRewards.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/CDKTool.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/ui/framework/ToggleView.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

namespace {

bool StoredBool(const char* key, bool fallback) { return Platform::SettingStore::Instance().GetBool(key, fallback); }

// Saves at once, so a switch keeps its position even if the game ends right after the click.
void StoreBool(const char* key, bool value) {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    store.SetBool(key, value);
    store.Save();
}

}  // namespace

ToggleView* UISettingForm::SwitchOf(const char* name) { return &ToggleView::SlideSwitch(BindNode(name)); }

void UISettingForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    m_SoundToggle = SwitchOf("m_SoundToggle");
    m_MusicToggle = SwitchOf("m_MusicToggle");
    m_VibrationToggle = SwitchOf("m_VibrationToggle");
    m_FloatTxtToggle = SwitchOf("m_FloatTxtToggle");
    m_HPBarToggle = SwitchOf("m_HPBarToggle");
    using Key = Constant::Setting;
    // A switch shows the opposite of the mute flag, and its handler negates it back. The sound
    // switch reads only the "Sound" group, which can stand for "UISound" too because the handler
    // mutes both together.
    if (m_SoundToggle) m_SoundToggle->InitToggle(!SoundExtension::IsMuted("Sound"), [this](bool on) { OnSoundValueChange(on); });
    if (m_MusicToggle) m_MusicToggle->InitToggle(!SoundExtension::IsMuted("Music"), [this](bool on) { OnMusicValueChange(on); });
    // Until the player chooses, vibration is off while floating text and health bars are on.
    if (m_VibrationToggle)
        m_VibrationToggle->InitToggle(StoredBool(Key::Vibration, false), [this](bool on) { OnVibrationValueChange(on); });
    if (m_FloatTxtToggle)
        m_FloatTxtToggle->InitToggle(StoredBool(Key::FloatText, true), [this](bool on) { OnFloatTxtValueChange(on); });
    if (m_HPBarToggle) m_HPBarToggle->InitToggle(StoredBool(Key::HPBar, true), [this](bool on) { OnHPBarValueChange(on); });

    m_SoundSlider = &Bind<Platform::Slider>("m_SoundSlider");
    m_MusicSlider = &Bind<Platform::Slider>("m_MusicSlider");
    // The stored volumes are set without notifying and before the listeners exist, so opening the
    // page does not write them back.
    m_SoundSlider->SetValueWithoutNotify(SoundExtension::GetVolume("Sound"));
    m_MusicSlider->SetValueWithoutNotify(SoundExtension::GetVolume("Music"));
    m_SoundSlider->OnValueChanged.AddListener([this](float v) { OnSoundVolumeChange(v); });
    m_MusicSlider->OnValueChanged.AddListener([this](float v) { OnMusicVolumeChange(v); });

    m_InputFiled = &Bind<Platform::InputField>("m_InputFiled");
    m_InputFiled->OnValueChanged.AddListener([this](const std::string&) { OnValueChanged(); });
    m_GetRewardBtn = &Bind<Platform::Button>("m_GetRewardBtn");
    m_GetRewardBtn->OnClick.AddListener([this] { OnClickGetReward(); });
    Bind<Platform::Button>("m_ChangeRoleBtn").OnClick.AddListener([this] { OnClickChangeRole(); });
    Bind<Platform::Button>("m_CDKPageBtn").OnClick.AddListener([this] { OnClickOpenCDKPage(); });
    Bind<Platform::Button>("m_GroupBtn").OnClick.AddListener([this] { OnClickAddGroup(); });
    Bind<Platform::Button>("m_CloseBtn").OnClick.AddListener([this] { Close(false); });
    m_VerTxt = &Bind<Platform::Text>("m_VerTxt");
    m_VerTxt->SetText(Platform::Format(VersionFormat, AppVersion));
}

void UISettingForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    // Setting the text this way does not run OnValueChanged, so the button has to be disabled by
    // hand on the next line.
    m_InputFiled->SetTextWithoutNotify("");
    m_GetRewardBtn->SetInteractable(false);
}

void UISettingForm::OnSoundValueChange(bool on) {
    ClickSound();
    // The switch says "on" while the groups store "muted", hence the negation.
    SoundExtension::Mute("UISound", !on);
    SoundExtension::Mute("Sound", !on);
}

void UISettingForm::OnMusicValueChange(bool on) {
    ClickSound();
    SoundExtension::Mute("Music", !on);
}

void UISettingForm::OnVibrationValueChange(bool on) {
    ClickSound();
    Platform::SettingStore::Instance().SetBool(Constant::Setting::Vibration, on);
    if (on) Platform::Vibration::Vibrate();
    Platform::SettingStore::Instance().Save();
}

void UISettingForm::OnFloatTxtValueChange(bool on) {
    ClickSound();
    StoreBool(Constant::Setting::FloatText, on);
}

void UISettingForm::OnHPBarValueChange(bool on) {
    ClickSound();
    StoreBool(Constant::Setting::HPBar, on);
}

// Both sound groups move together, so both volumes start-up restores are stored.
void UISettingForm::OnSoundVolumeChange(float value) {
    SoundExtension::SetVolume("Sound", value);
    SoundExtension::SetVolume("UISound", value);
}

void UISettingForm::OnMusicVolumeChange(float value) { SoundExtension::SetVolume("Music", value); }

void UISettingForm::OnValueChanged() {
    std::string text = m_InputFiled->GetText();
    // Removes whitespace anywhere in the code, so a pasted "AB 12" becomes "AB12". The unsigned
    // char parameter matters: std::isspace is undefined for negative values, which the bytes of
    // non-ASCII text can be as plain char.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    // Written back only when something was removed, and without notifying, so this handler does
    // not call itself.
    if (text != m_InputFiled->GetText()) m_InputFiled->SetTextWithoutNotify(text);
    m_GetRewardBtn->SetInteractable(!text.empty());
    // An edit makes it a new attempt, so the next click may send again.
    m_OnlyGet = true;
}

// Gives the message to show and whether the gift was granted. An empty message with false means
// there is nothing to tell the player. The code is taken by value because the coroutine's frame
// must own it across the wait.
Platform::Task<std::pair<std::string, bool>> UISettingForm::Redeem(std::string code) {
    auto [success, reply] = co_await CDKTool::StartRequest(std::move(code));
    // The reply's shape is tested before it is read, as a reply without a text message would
    // otherwise make the JSON access throw.
    if (!success) {
        std::string message;
        if (reply.is_object() && reply.contains("message") && reply["message"].is_string())
            message = reply["message"].get<std::string>();
        co_return std::pair<std::string, bool>{message, false};
    }
    std::optional<std::vector<GiftGrant>> grants = GiftCodeRewards::Parse(reply);
    if (!grants) co_return std::pair<std::string, bool>{std::string(), false};
    // The whole list is checked before any of it is applied, so a refused gift leaves the role
    // unchanged.
    if (std::string why = GiftCodeRewards::Check(*grants); !why.empty()) {
        Platform::Log::Warning("Gift code refused: {0}.", why);
        co_return std::pair<std::string, bool>{GiftCodeRewards::InvalidMessage, false};
    }
    // Read after the wait, so the gift goes to the role in play when the answer arrives. The
    // shared pointer keeps that role alive until the end.
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role) {
        Platform::Log::Error("Gift code: no role in play to take the gift.");
        co_return std::pair<std::string, bool>{std::string(), false};
    }
    RewardViewList popup;
    for (const GiftReward& reward : GiftCodeRewards::Apply(*role, *grants))
        popup.push_back(RewardViewData::Create(reward.Quality, reward.Icon, reward.Text));
    // The role is saved before the popup opens, so what the player sees there has already been
    // handed to the save.
    role->ResaveData(true, false);
    UIRewardForm::Open(std::move(popup));
    co_return std::pair<std::string, bool>{std::string(), true};
}

void UISettingForm::OnClickGetReward() {
    ClickSound();
    if (!m_OnlyGet) return;
    // Cleared before the request starts, so further clicks return above until an edit or the retry
    // case below sets it again.
    m_OnlyGet = false;
    m_GetRewardBtn->SetInteractable(false);
    // The page may close while the request runs: the input is touched only while this opening of
    // the page is still the one under its serial id.
    Platform::Forget(
        [](UISettingForm* page, int serialId, std::string code) -> Platform::Task<> {
            // Page, serial id and code come in as parameters and not as captures: parameters are
            // copied into the coroutine's frame, while captures would live in the lambda object,
            // which is gone once this statement ends.
            auto [message, granted] = co_await Redeem(std::move(code));
            if (!message.empty()) UITipForm::ShowTip(message, true);
            // The order matters: the page is only dereferenced after the manager has confirmed it
            // is still the form under that id. The tip above is shown either way.
            if (Platform::UIFormManager::Instance().GetUIForm(serialId) != page || !page->Available()) co_return;
            if (granted) {
                page->m_InputFiled->SetText("");
            } else if (message.empty() || message == CDKTool::ServiceClosedMessage) {
                // No answer about the code itself (no service, or none reachable): it stays and can
                // be sent again, the service may be back by then. A code the service refused waits
                // for an edit.
                page->m_OnlyGet = true;
                // The text is read again, since the player may have emptied the input during the
                // wait.
                page->m_GetRewardBtn->SetInteractable(!page->m_InputFiled->GetText().empty());
            }
        }(this, UIForm().SerialId, m_InputFiled->GetText()),
        "UISettingForm.Redeem");
}

void UISettingForm::OnClickChangeRole() {
    ClickSound();
    // Nothing of the role in play is left unsaved by leaving it.
    if (PlayerData::RoleData) PlayerData::RoleData->ResaveData(true, true);
    Platform::EntityManager::Instance().HideAllLoadedEntities();
    // This closes the settings page as well, so nothing after it may use a member. The role
    // selection opens last, or it would be closed with the rest.
    Platform::UIFormManager::Instance().CloseAllLoadedUIForms();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleSelectForm);
}

void UISettingForm::OnClickOpenCDKPage() {
    ClickSound();
    Platform::OpenInBrowser(Platform::AppConfig::Instance().GetString(CodePageKey, DefaultCodePage));
}

void UISettingForm::OnClickAddGroup() {
    ClickSound();
    Platform::OpenInBrowser(Platform::AppConfig::Instance().GetString(GroupPageKey, DefaultGroupPage));
}

}  // namespace GameLogic
