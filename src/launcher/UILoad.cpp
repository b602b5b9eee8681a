/*
 * Builds and drives the launcher's progress screen, message box and update-required window.
 * UILoadMgr finds a layout path by name, makes the screen on its first Show, and on Hide destroys
 * the node but keeps the logic object a little longer for handlers still running. Show calls
 * Attach, OnActivate and then OnEnter if a parameter is given. Progress events move a slider whose
 * changes write the labels, while the box takes its buttons first from a type and then from a JSON
 * style. Initialize must precede the first Show, as it supplies the root and the names.
 */
#include "src/launcher/UILoad.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AppConfig.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/Browser.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/StringId.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRoot.h"
#include "src/launcher/LauncherConstant.h"
#include "src/launcher/Procedures.h"
#include "src/launcher/TextMode.h"

namespace GameMain {

namespace {
// One string for the whole run, starting as the built-in version and never freed.
std::string& PackageVersionText() {
    static std::string* version = new std::string(Constant::BuiltInPackageVersion);
    return *version;
}

// Subscribing and unsubscribing both take the id from here, so the two always name the same event.
int LoadUpdateEventId() { return Platform::StringId::Get(LoadUpdateEvent); }
}  // namespace

const std::string& PackageVersion() { return PackageVersionText(); }
// The progress screen does not follow this by itself; its label changes at the next
// RefreshVersion.
void SetPackageVersion(std::string version) { PackageVersionText() = std::move(version); }

// ---- registry ----

void UIDefine::RegisterUI(std::map<std::string, std::string>* list) {
    if (list == nullptr) {
        Platform::Log::Error("[UIManager]list is null");
        return;
    }
    // try_emplace leaves a name that is already listed alone, so registering twice is harmless and
    // an earlier path wins.
    list->try_emplace(UILoadUpdate, "AssetLoad/UILoadUpdate");
    list->try_emplace(UILoadTip, "AssetLoad/UILoadTip");
    list->try_emplace(UIUpdateTip, "AssetLoad/UIUpdateTip");
}

bool UILoadMgr::Initialize() {
    _uiRoot = &Platform::UIRoot::Instance().Root();
    if (_uiRoot == nullptr) {
        Platform::Log::Error("Failed to Find UIRoot. Please check the resource path");
        return false;
    }
    RegisterUI();
    return true;
}

void UILoadMgr::RegisterUI() { UIDefine::RegisterUI(&_uiList); }

// Makes the screen if it is not in the map, otherwise reuses it. OnActivate runs only on the
// change from inactive to active, but OnEnter runs on each call with a parameter, so showing an
// active screen again just updates its content. Without a parameter OnEnter is skipped; an empty
// string still counts as one.
void UILoadMgr::Show(std::string_view name, const std::optional<std::string>& param) {
    if (name.empty()) return;
    auto defined = _uiList.find(std::string(name));
    if (defined == _uiList.end()) {
        Platform::Log::Error("not define ui:{0}", name);
        return;
    }
    auto live = _uiMap.find(name);
    bool wasActive = false;
    if (live == _uiMap.end()) {
        Platform::UILayoutAsset layout = Platform::UILayout::Load(defined->second);
        if (!layout.Root || _uiRoot == nullptr) {
            Platform::Log::Error("The launcher screen '{0}' cannot be made from '{1}'.", name, defined->second);
            return;
        }
        std::unique_ptr<UIBase> screen;
        // The last branch takes every remaining name, so a screen added to RegisterUI needs its
        // own branch here or it gets the logic of UIUpdateTip.
        if (name == UIDefine::UILoadUpdate) screen = std::make_unique<UILoadUpdate>();
        else if (name == UIDefine::UILoadTip) screen = std::make_unique<UILoadTip>();
        else screen = std::make_unique<UIUpdateTip>();
        // Kept inactive until the logic object is attached and in the map; SetActive(true) and
        // OnActivate follow below.
        layout.Root->SetActive(false);
        Platform::UINode* node = _uiRoot->Adopt(std::move(layout.Root));
        // It fills its parent.
        node->LocalScale = {1.0f, 1.0f};
        node->StretchToParent();
        screen->Attach(node);
        live = _uiMap.emplace(std::string(name), std::move(screen)).first;
    } else {
        wasActive = live->second->Node()->ActiveSelf();
    }
    UIBase* screen = live->second.get();
    screen->Node()->SetActive(true);
    if (!wasActive) screen->OnActivate();
    if (param) screen->OnEnter(param);
}

// Takes the screen out of the map before OnDeactivate runs, so a lookup by name no longer finds it
// and the next Show builds a fresh one.
void UILoadMgr::Hide(std::string_view name) {
    auto live = _uiMap.find(name);
    if (live == _uiMap.end()) return;
    std::unique_ptr<UIBase> screen = std::move(live->second);
    _uiMap.erase(live);
    if (screen->Node()->ActiveSelf()) {
        screen->Node()->SetActive(false);
        screen->OnDeactivate();
    }
    screen->Node()->Destroy();
    // A box hides itself from its own button: its logic must outlive the handler.
    s_Retired.clear();
    // The list was emptied just above, so a screen retired earlier is freed now, and this one
    // lives until the next Hide, HideAll or Reset.
    s_Retired.push_back(std::move(screen));
}

UIBase* UILoadMgr::GetActiveUI(std::string_view name) {
    // Being in the map is enough; the node's active state is not checked.
    auto live = _uiMap.find(name);
    return live == _uiMap.end() ? nullptr : live->second.get();
}

void UILoadMgr::HideAll() {
    // Frees the screens retired earlier, then retires all the current ones, so that a handler of a
    // screen hidden here can still finish. OnDeactivate must not call Show or Hide, since the loop
    // is walking the map.
    s_Retired.clear();
    for (auto& [name, screen] : _uiMap) {
        if (screen->Node()->ActiveSelf()) screen->OnDeactivate();
        screen->Node()->Destroy();
        s_Retired.push_back(std::move(screen));
    }
    _uiMap.clear();
}

// Frees the logic objects at once instead of retiring them, so it must not be called from a
// screen's own handler. The name list and root go too, and Initialize has to run again before Show
// works.
void UILoadMgr::Reset() {
    for (auto& [name, screen] : _uiMap) screen->OnDeactivate();
    _uiMap.clear();
    s_Retired.clear();
    _uiList.clear();
    _uiRoot = nullptr;
}

// ---- screens ----

Platform::UINode* UIBase::FindNode(std::string_view name) const {
    // A missing node is logged and returned as null, so callers test the pointer and a layout
    // lacking one part still runs.
    Platform::UINode* node = m_Node ? m_Node->FindDeep(name) : nullptr;
    if (node == nullptr) LogMissing(name);
    return node;
}

void UIBase::LogMissing(std::string_view name) const {
    Platform::Log::Error("The launcher screen '{0}' has no '{1}'.", m_Node ? m_Node->Name() : std::string("?"), name);
}

void UILoadUpdate::Bind() {
    // Guards against a second login listener when the screen is activated again.
    if (m_Bound) return;
    m_Bound = true;
    _label_desc = Find<Platform::Text>("_label_desc");
    _label_appid = Find<Platform::Text>("_label_appid");
    _label_resid = Find<Platform::Text>("_label_resid");
    m_LoginBtn = FindNode("m_LoginBtn");
    m_LoadingSlider = Find<Platform::Slider>("m_LoadingSlider");
    m_LoadingProgressTxt = Find<Platform::Text>("m_LoadingProgressTxt");
    if (m_LoginBtn) {
        if (auto* button = m_LoginBtn->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickLogin(); });
    }
    // Set once, at binding; a text asset read later does not change this label.
    if (auto* notice = Find<Platform::Text>("_label_notice")) notice->SetText(LoadText::Instance().Label_PreventionOfAddiction);
}

void UILoadUpdate::OnActivate() {
    Bind();
    m_Subscribed = Platform::EventBus::Instance().Subscribe(LoadUpdateEventId(), this, &UILoadUpdate::OnLoadingProgressChange);
    UpdateLoginBtn(false);
    RefreshVersion();
    if (m_LoadingSlider) {
        // Added before the value is set, so that a change made by SetValue can already reach the
        // labels. OnDeactivate removes it again, which keeps one listener per activation.
        m_LoadingSlider->OnValueChanged.AddListener([this](float v) { OnSliderValueChange(v); });
        m_LoadingSlider->SetValue(0.0f);
    }
    // Starts the bar moving towards 30 before any real progress has been reported.
    OnLoadingProgressChange(30);
}

// Undoes OnActivate. The tween has to be killed because its callbacks hold a raw slider pointer,
// and the subscription has to go because it holds this object. The flag makes a repeated call skip
// the unsubscribe.
void UILoadUpdate::OnDeactivate() {
    if (m_Subscribed) Platform::EventBus::Instance().Unsubscribe(LoadUpdateEventId(), this, &UILoadUpdate::OnLoadingProgressChange);
    m_Subscribed = false;
    OnStop();
    if (m_LoadingSlider) {
        Platform::Tweens::Kill(&m_LoadingSlider->Node());
        m_LoadingSlider->OnValueChanged.RemoveAllListeners();
    }
}

void UILoadUpdate::OnEnter(const std::optional<std::string>& param) {
    UIBase::OnEnter(param);
    // The slider writes to the same label, so this text lasts only until the bar next moves.
    if (_label_desc) _label_desc->SetText(param.value_or(""));
    RefreshVersion();
}

void UILoadUpdate::RefreshVersion() {
    if (_label_appid) _label_appid->SetText(Platform::Format(LoadText::Instance().Label_App_id, Constant::GameVersion));
    if (_label_resid) _label_resid->SetText(Platform::Format(LoadText::Instance().Label_Res_id, PackageVersion()));
}

void UILoadUpdate::OnLoadingProgressChange(int value) {
    if (m_LoadingSlider == nullptr) return;
    const float target = static_cast<float>(value);
    // The bar never runs backwards, but the test is against the value on display, not the running
    // target. At 45 on the way to 80, an event of 30 is ignored, while one of 60 replaces the
    // target and the bar stops at 60.
    if (m_LoadingSlider->Value() > target) return;
    Platform::Slider* slider = m_LoadingSlider;
    // Ends the earlier tween, or two of them would set the same slider.
    Platform::Tweens::Kill(&slider->Node());
    Platform::Tweens::To<float>(&slider->Node(), [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); },
                                target, 1.0f);
}

void UILoadUpdate::OnSliderValueChange(float value) {
    // Whole percent while the bar moves, so the player never reads fractions.
    const int percent = static_cast<int>(value);
    // The slider's value is used as the percentage without scaling, so 30.7 shows as 30.
    if (_label_desc) _label_desc->SetText(Platform::Format(LoadText::Instance().Label_Load_Load_Progress, percent));
    if (m_LoadingProgressTxt) m_LoadingProgressTxt->SetText(Platform::Format("加载中... {0}%", percent));
}

void UILoadUpdate::UpdateLoginBtn(bool show) {
    if (m_LoginBtn) m_LoginBtn->SetActive(show);
}

void UILoadUpdate::OnClickLogin() {
    // Outside the SDK step there is no current procedure, and the click does nothing.
    if (ProcedureSDKInit* sdk = CurrentSDKInit()) sdk->AccountLogin();
}

// Confirming removes the unused package files and then quits; cancelling continues. The cancel
// callback holds this screen, which must therefore outlive the box. No unattended answer is
// passed, so an unattended run ends here as a failure.
void UILoadUpdate::OnClear() {
    OnStop();
    UILoadTip::ShowMessageBox(
        LoadText::Instance().Label_Clear_Comfirm, MessageShowType::TwoButton, StyleEnum::Style_Clear,
        [] {
            ClearUnusedPackageFiles();
            Platform::FrameLoop::Instance().RequestQuit();
        },
        [this] { OnContinue(); });
}

void UILoadUpdate::DownLoad_Complete_Action(int) { Platform::Log::Info("DownLoad_Complete"); }

// ---- message box ----

void LoadStyle::Init() {
    // Copies the captions from the text table when the box is bound; a style may overwrite them
    // afterwards.
    const LoadText& text = LoadText::Instance();
    if (_label_update) _label_update->SetText(text.Label_Btn_Update);
    if (_label_ignore) _label_ignore->SetText(text.Label_Btn_Ignore);
    if (_label_package) _label_package->SetText(text.Label_Btn_Package);
}

void LoadStyle::SetStyle(StyleEnum style) {
    // The default style leaves the buttons as the message type set them.
    if (style == StyleEnum::Style_Default) return;
    if (!loadConfig) {
        Platform::Log::Error("LoadConfig is null");
        return;
    }
    auto found = loadConfig->find(style);
    if (found == loadConfig->end() || found->second.empty()) {
        Platform::Log::Error("LoadConfig, Can not find type:{0},please check it", style);
        return;
    }
    SetButtonStyle(found->second);
}

// Touches only the buttons the style names; the others keep their caption and visibility. An empty
// Desc blanks the caption.
void LoadStyle::SetButtonStyle(const std::map<BtnEnum, StyleItem>& buttons) {
    for (const auto& [which, item] : buttons) {
        Platform::Button* button = which == BtnEnum::BtnOK ? _btn_update : which == BtnEnum::BtnIgnore ? _btn_ignore : _btn_package;
        Platform::Text* label = which == BtnEnum::BtnOK ? _label_update : which == BtnEnum::BtnIgnore ? _label_ignore : _label_package;
        if (label) label->SetText(item.Desc);
        if (button) {
            button->Node().SetActive(item.Show);
            SetButtonPos(item.Align, button->Node());
        }
    }
}

void LoadStyle::SetButtonPos(Alignment align, Platform::UINode& node) {
    Platform::UINode* parent = node.Parent();
    if (parent == nullptr) return;
    const int count = static_cast<int>(parent->Children().size());
    int index = static_cast<int>(align);
    // The alignment serves as the position among the siblings, capped at the last one: with two
    // children, 2 becomes 1. The node is itself a child, so count is at least 1.
    node.SetParent(parent, index < count ? index : count - 1);
}

void LoadStyle::InitConfigDic(std::string_view path) {
    std::string file(path);
    // Drops the seven characters that SetFilePath may have put in front, since a file stream needs
    // a plain path.
    if (file.rfind("file://", 0) == 0) file = file.substr(7);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A missing or empty file is accepted silently, and a table read earlier stays in use.
    if (!in || text.str().empty()) return;
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Platform::Log::Error("The button style table '{0}' is no JSON object.", file);
        return;
    }
    Config config;
    for (const auto& [styleName, buttons] : root.items()) {
        StyleEnum style{};
        // Unknown style names are skipped, as are unknown button names below, so one bad entry
        // does not cost the rest of the table.
        if (!Platform::EnumFromText(styleName, style) || !buttons.is_object()) continue;
        for (const auto& [buttonName, item] : buttons.items()) {
            BtnEnum button{};
            if (!Platform::EnumFromText(buttonName, button) || !item.is_object()) continue;
            StyleItem entry;
            Alignment align{};
            // Align may be a name or a number. Numbers are clamped to 0 to 2, so 5 becomes 2 and
            // -1 becomes 0; anything else leaves the default of StyleItem.
            if (item.contains("Align") && item["Align"].is_string() && Platform::EnumFromText(item["Align"].get<std::string>(), align))
                entry.Align = align;
            else if (item.contains("Align") && item["Align"].is_number_integer())
                entry.Align = static_cast<Alignment>(std::clamp(item["Align"].get<int>(), 0, 2));
            entry.Show = item.value("Show", false);
            entry.Desc = item.contains("Desc") && item["Desc"].is_string() ? item["Desc"].get<std::string>() : "";
            config[style][button] = entry;
        }
    }
    // Replaced only once the whole table is read, so a failed parse leaves the old one.
    loadConfig = std::move(config);
}

// Prefixes only paths that begin with the data folder; with an empty folder name, every path comes
// back unchanged.
std::string LoadStyle::SetFilePath(std::string_view path) {
    const std::string persistent = Platform::Paths::DataFolder().string();
    std::string p(path);
    if (!persistent.empty() && p.rfind(persistent, 0) == 0) return "file://" + p;
    return p;
}

void UILoadTip::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    _btn_update = Find<Platform::Button>("_btn_update");
    _btn_ignore = Find<Platform::Button>("_btn_ignore");
    _btn_package = Find<Platform::Button>("_btn_package");
    _label_desc = Find<Platform::Text>("_label_desc");
    // The style works on the same buttons as the box, through plain pointers into the box's node
    // tree.
    m_Style._btn_update = _btn_update;
    m_Style._btn_ignore = _btn_ignore;
    m_Style._btn_package = _btn_package;
    m_Style._label_update = Find<Platform::Text>("_label_update");
    m_Style._label_ignore = Find<Platform::Text>("_label_ignore");
    m_Style._label_package = Find<Platform::Text>("_label_package");
    m_Style.Init();
}

void UILoadTip::OnActivate() {
    // The click listeners are added on the first activation only. Show calls this before OnEnter;
    // the other way round, OnEnter's Bind would set the flag and the listeners would never be
    // added.
    if (m_Bound) return;
    Bind();
    if (_btn_update) _btn_update->OnClick.AddListener([this] { OnGameUpdate(); });
    if (_btn_ignore) _btn_ignore->OnClick.AddListener([this] { OnGameIgnore(); });
    if (_btn_package) _btn_package->OnClick.AddListener([this] { OnInvoke(); });
}

void UILoadTip::OnEnter(const std::optional<std::string>& param) {
    UIBase::OnEnter(param);
    Bind();
    const int shown = static_cast<int>(Showtype);
    // Visibility is cumulative: a Showtype of 2 shows the update and ignore buttons and hides the
    // package button.
    if (_btn_update) _btn_update->Node().SetActive(shown >= 1);
    if (_btn_ignore) _btn_ignore->Node().SetActive(shown >= 2);
    if (_btn_package) _btn_package->Node().SetActive(shown >= 3);
    Arrange();
    if (_label_desc) _label_desc->SetText(param.value_or(""));
}

void UILoadTip::Arrange() {
    // The shown buttons sit side by side, centred in the box.
    std::vector<Platform::Button*> shown;
    for (Platform::Button* b : {_btn_update, _btn_ignore, _btn_package}) {
        if (b && b->Node().ActiveSelf()) shown.push_back(b);
    }
    const float step = 200.0f;
    // Half the total width to the left of centre. One button lands at 0, two at -100 and 100,
    // three at -200, 0 and 200; the empty case avoids subtracting from an unsigned size of 0.
    float x = -step * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1)) / 2.0f;
    for (Platform::Button* b : shown) {
        b->Node().AnchoredPosition = {x, 0.0f};
        x += step;
    }
}

void UILoadTip::ShowMessageBox(std::string_view text, MessageShowType type, StyleEnum style, std::function<void()> onOk,
                               std::function<void()> onCancel, std::function<void()> onPackage, std::function<void()> unattended) {
    (void)onPackage;
    // The answer is given before this call returns, and neither onOk nor onCancel is called. With
    // no unattended callback the start is marked failed and the application quits.
    if (Launcher::Unattended()) {
        // Nobody is there to answer: the box's safe choice, or the end of the start.
        if (unattended) {
            Platform::Log::Warning("Unattended, the launcher box is answered with its safe choice: {0}", text);
            unattended();
        } else {
            Platform::Log::Error("Unattended, the launcher box cannot be answered; the start ends: {0}", text);
            Launcher::Fail();
            Launcher::QuitApplication();
        }
        return;
    }
    // This first pass runs OnEnter with whatever Showtype the box already had. A box that is still
    // up is reused, so its text and callbacks are replaced.
    UILoadMgr::Show(UIDefine::UILoadTip, std::string(text));
    auto* box = UILoadMgr::GetActive<UILoadTip>(UIDefine::UILoadTip);
    if (box == nullptr) return;
    box->OnOk = std::move(onOk);
    box->OnCancle = std::move(onCancel);
    box->Showtype = type;
    // The second OnEnter applies the type just stored and arranges the buttons by it.
    box->OnEnter(std::string(text));
    // Last, because OnEnter sets button visibility from the type and would undo what the style
    // shows or hides.
    box->m_Style.SetStyle(style);
}

void UILoadTip::Run(const std::function<void()>& action) {
    if (!action) {
        if (_label_desc) _label_desc->SetText("<color=#BA3026>该按钮不应该存在</color>");
        return;
    }
    // The box goes first, so an action that opens a new box keeps it.
    std::function<void()> run = action;
    // The action was copied first because it refers to a member of the box, and the box is freed
    // if the action hides another screen.
    UILoadMgr::Hide(UIDefine::UILoadTip);
    run();
}

void UILoadTip::OnGameUpdate() { Run(OnOk); }
void UILoadTip::OnGameIgnore() { Run(OnCancle); }
void UILoadTip::OnInvoke() { Run(OnOk); }

// ---- update-required window ----

void UIUpdateTip::OnActivate() {
    // The listeners are added once, however often the window is activated.
    if (m_Bound) return;
    m_Bound = true;
    if (auto* update = Find<Platform::Button>("_btn_update")) update->OnClick.AddListener([this] { OnClickUpdate(); });
    if (auto* cancel = Find<Platform::Button>("_btn_cancel")) cancel->OnClick.AddListener([this] { OnClickCancle(); });
}

void UIUpdateTip::OnClickUpdate() {
    // The store's update page, then the app ends.
    const std::string url = Platform::AppConfig::Instance().GetString("Store.UpdateUrl");
    // Without a configured address no page opens, and the application still quits.
    if (!url.empty()) Platform::OpenInBrowser(url);
    Platform::FrameLoop::Instance().RequestQuit();
}

void UIUpdateTip::OnClickCancle() { Platform::FrameLoop::Instance().RequestQuit(); }

}  // namespace GameMain
