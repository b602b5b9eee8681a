#pragma once
// The launcher's three screens (loading screen, message box, update-required window), made from
// their layouts under "AssetLoad/", and their small registry. They live before and beside the
// game's own form system and go away shortly after the hand-over.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/ui/UINode.h"
#include "platform/ui/UIWidgets.h"

namespace GameMain {

enum class MessageShowType { None = 0, OneButton = 1, TwoButton = 2, ThreeButton = 3 };

enum class StyleEnum {
    Style_Default = 0,
    Style_QuitApp = 1,
    Style_RestartApp = 2,
    Style_Retry = 3,
    Style_StartUpdate_Notice = 4,
    Style_DownLoadApk = 5,
    Style_Clear = 6,
    Style_DownZip = 7,
};
EMBERHOLD_ENUM_NAMES(StyleEnum, Style_Default, Style_QuitApp, Style_RestartApp, Style_Retry, Style_StartUpdate_Notice,
                     Style_DownLoadApk, Style_Clear, Style_DownZip)

enum class BtnEnum { BtnOK = 0, BtnIgnore = 1, BtnOther = 2 };
EMBERHOLD_ENUM_NAMES(BtnEnum, BtnOK, BtnIgnore, BtnOther)

enum class Alignment { Left = 0, Middle = 1, Right = 2 };
EMBERHOLD_ENUM_NAMES(Alignment, Left, Middle, Right)

struct StyleItem {
    Alignment Align = Alignment::Left;
    bool Show = false;
    std::string Desc;
};

// The names and resource paths of the launcher screens.
struct UIDefine {
    static constexpr const char* UILoadUpdate = "UILoadUpdate";
    static constexpr const char* UILoadTip = "UILoadTip";
    static constexpr const char* UIUpdateTip = "UIUpdateTip";
    static void RegisterUI(std::map<std::string, std::string>* list);
};

// A launcher screen: the logic beside its node tree (the tree belongs to the UI root).
class UIBase {
public:
    virtual ~UIBase() = default;
    std::optional<std::string> Param;
    virtual void OnEnter(const std::optional<std::string>& param) { Param = param; }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    Platform::UINode* Node() const { return m_Node; }
    void Attach(Platform::UINode* node) { m_Node = node; }

protected:
    // A component on a node of the screen by name; null (logged) when the layout lacks it.
    template <class T>
    T* Find(std::string_view name) const {
        Platform::UINode* node = m_Node ? m_Node->FindDeep(name) : nullptr;
        T* found = node ? node->GetComponent<T>() : nullptr;
        if (found == nullptr) LogMissing(name);
        return found;
    }
    Platform::UINode* FindNode(std::string_view name) const;
    void LogMissing(std::string_view name) const;

private:
    Platform::UINode* m_Node = nullptr;
};

class UILoadUpdate : public UIBase {
public:
    void OnEnter(const std::optional<std::string>& param) override;
    void OnActivate() override;
    void OnDeactivate() override;

    void RefreshVersion();
    // Moves the bar towards a percentage over a second; never backwards.
    void OnLoadingProgressChange(int value);
    void OnSliderValueChange(float value);
    void UpdateLoginBtn(bool show);
    void OnClickLogin();
    void OnClear();
    virtual void OnContinue() {}
    virtual void OnStop() {}
    void DownLoad_Complete_Action(int value);

    Platform::Text* StatusText() const { return _label_desc; }
    Platform::Text* ProgressText() const { return m_LoadingProgressTxt; }
    Platform::Slider* Bar() const { return m_LoadingSlider; }
    Platform::UINode* LoginButton() const { return m_LoginBtn; }

private:
    void Bind();
    bool m_Bound = false;
    bool m_Subscribed = false;
    Platform::Text* _label_desc = nullptr;
    Platform::Text* _label_appid = nullptr;
    Platform::Text* _label_resid = nullptr;
    Platform::UINode* m_LoginBtn = nullptr;
    Platform::Slider* m_LoadingSlider = nullptr;
    Platform::Text* m_LoadingProgressTxt = nullptr;
};

class LoadStyle {
public:
    static constexpr const char* ConfigPath = "RawBytes/UIStyle/Style.json";
    using Config = std::map<StyleEnum, std::map<BtnEnum, StyleItem>>;

    Platform::Button* _btn_ignore = nullptr;
    Platform::Button* _btn_update = nullptr;
    Platform::Button* _btn_package = nullptr;
    Platform::Text* _label_ignore = nullptr;
    Platform::Text* _label_update = nullptr;
    Platform::Text* _label_package = nullptr;
    std::optional<Config> loadConfig;  // nothing loads a style table, so every style but the default logs

    // Puts the built-in button labels on.
    void Init();
    void SetStyle(StyleEnum style);
    void SetButtonStyle(const std::map<BtnEnum, StyleItem>& buttons);
    void SetButtonPos(Alignment align, Platform::UINode& node);
    void InitConfig() {}
    // Reads a style table from a local file (a "file://" address or a path); a bad table is logged.
    void InitConfigDic(std::string_view path);
    static std::string SetFilePath(std::string_view path);
};

class UILoadTip : public UIBase {
public:
    std::function<void()> OnOk;
    std::function<void()> OnCancle;
    MessageShowType Showtype = MessageShowType::None;

    void OnEnter(const std::optional<std::string>& param) override;
    void OnActivate() override;

    // The one message box: a second call while one is open replaces its text, type and actions.
    // The package action is accepted and not used. An unattended run (Launcher::Unattended) shows
    // no box and never waits: its text is logged and `unattended`, the box's safe choice, runs at
    // once; without one the start ends with the error (a non-zero exit).
    static void ShowMessageBox(std::string_view text, MessageShowType type, StyleEnum style, std::function<void()> onOk,
                               std::function<void()> onCancel, std::function<void()> onPackage = {},
                               std::function<void()> unattended = {});

    void OnGameUpdate();
    void OnGameIgnore();
    void OnInvoke();

    Platform::Text* Text() const { return _label_desc; }
    Platform::Button* UpdateButton() const { return _btn_update; }
    Platform::Button* IgnoreButton() const { return _btn_ignore; }
    Platform::Button* PackageButton() const { return _btn_package; }
    LoadStyle& Style() { return m_Style; }

private:
    void Bind();
    void Run(const std::function<void()>& action);
    void Arrange();
    bool m_Bound = false;
    Platform::Button* _btn_update = nullptr;
    Platform::Button* _btn_ignore = nullptr;
    Platform::Button* _btn_package = nullptr;
    Platform::Text* _label_desc = nullptr;
    LoadStyle m_Style;
};

class UIUpdateTip : public UIBase {
public:
    void OnActivate() override;
    void OnClickUpdate();
    void OnClickCancle();

private:
    bool m_Bound = false;
};

class UILoadMgr {
public:
    // Takes the UI root and registers the three screens; false (logged) without a root.
    static bool Initialize();
    static void RegisterUI();
    static void Show(std::string_view name, const std::optional<std::string>& param = std::nullopt);
    static void Hide(std::string_view name);
    static UIBase* GetActiveUI(std::string_view name);
    template <class T>
    static T* GetActive(std::string_view name) {
        return dynamic_cast<T*>(GetActiveUI(name));
    }
    static void HideAll();
    // Forgets every screen and registration (tests).
    static void Reset();

private:
    static inline Platform::UINode* _uiRoot = nullptr;
    static inline std::map<std::string, std::string> _uiList;
    static inline std::map<std::string, std::unique_ptr<UIBase>, std::less<>> _uiMap;
    // Screens hidden from inside their own button handlers: kept until the next show or hide.
    static inline std::vector<std::unique_ptr<UIBase>> s_Retired;
};

// The resource version the loading screen shows: the installed package's.
const std::string& PackageVersion();
void SetPackageVersion(std::string version);

}  // namespace GameMain
