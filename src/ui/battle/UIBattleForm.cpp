/*
 * Drives the battle HUD from two sides: bus events set the bars and raise the rebirth panel, while
 * the frame update polls the running game for the clock and runs the countdowns. The flag given on
 * opening picks the level layout or the training layout. Training loads its dummy panel in a
 * coroutine, so an opening can resume after the form was closed or opened again; m_OpenSerial
 * tells it that it is stale. OnInit must have run before anything else, because the handlers use
 * the bound widgets unchecked. Bus subscriptions last from opening to closing.
 */
#include "src/ui/battle/UIBattleForm.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UITweens.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/battle/PlayerEntity.h"
#include "src/data/PlayerData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/SoundExtension.h"
#include "src/ui/battle/BattleRole.h"
#include "src/ui/battle/BattleScreens.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UIPauseForm.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {
constexpr const char* LevelTextFormat = "深渊地牢 {0}";
constexpr const char* TrainingLevelText = "木桩测试";
constexpr float PanelFadeSeconds = 0.3f;
constexpr float BannerShowSeconds = 2.0f;
constexpr float WarningBlinkSeconds = 0.125f;
// Eleven passes of 0.125 s make the warning last 1.375 s.
constexpr int WarningBlinkLoops = 11;

// Null covers both a missing node and a node without a text, so callers need one check only.
Platform::Text* FindText(Platform::UINode& node, std::string_view name) {
    Platform::UINode* n = node.FindDeep(name);
    return n ? n->GetComponent<Platform::Text>() : nullptr;
}

void Show(Platform::UINode* node, bool shown) {
    if (node) node->SetActive(shown);
}
void Show(Platform::UIComponent* component, bool shown) {
    if (component) component->Node().SetActive(shown);
}
}  // namespace

// ---- EntityBar ----

EntityBar::EntityBar(Platform::Slider* slider, Platform::Text* txt, Platform::UIImage* fillWhite, bool showTxt,
                     bool showAnim)
    : m_ShowTxt(showTxt && txt != nullptr),
      m_ShowAnim(showAnim && fillWhite != nullptr),
      m_Slider(slider),
      m_Txt(txt),
      m_FillWhite(fillWhite) {}

// A slider on the node itself wins over one further down. A missing text or white fill is allowed:
// the constructor then turns that feature off, and the later methods test the flag instead of the
// pointer.
EntityBar EntityBar::FromNode(Platform::UINode& node) {
    auto* slider = node.GetComponent<Platform::Slider>();
    if (!slider) slider = node.GetComponentInChildren<Platform::Slider>(true);
    Platform::UINode* white = node.FindDeep("m_FillWhite");
    return EntityBar(slider, FindText(node, "m_Txt"), white ? white->GetComponent<Platform::UIImage>() : nullptr);
}

// Sets slider and trail together, so no trail runs after a refill. The caption is fixed at "100%"
// and fits a value of 1, which is what the boss bar passes.
void EntityBar::InitDate(float value) {
    if (m_Slider) m_Slider->SetValue(value);
    if (m_ShowAnim) m_FillWhite->FillAmount = value;
    if (m_ShowTxt) m_Txt->SetText("100%");
}

void EntityBar::UpdateRadio(float radio) {
    if (m_Slider) m_Slider->SetValue(radio);
    // Rounded up, so a sliver of health such as 0.001 reads "1%" and not "0%". The white fill is
    // left alone here; OnUpdate lets it follow.
    if (m_ShowTxt) m_Txt->SetText(Platform::Format("{0}%", static_cast<int>(std::ceil(radio * 100.0f))));
}

void EntityBar::OnUpdate(float delaTime) {
    if (!m_ShowAnim || !m_Slider) return;
    float value = m_Slider->Value();
    // The trail sinks by one full bar per second and stops at the slider: from 0.80 towards 0.50,
    // a 0.1 s frame gives 0.70. When the slider has risen above the trail, max() lifts the trail
    // to it in one step.
    if (m_FillWhite->FillAmount != value) m_FillWhite->FillAmount = std::max(m_FillWhite->FillAmount - delaTime, value);
}

float EntityBar::SliderValue() const { return m_Slider ? m_Slider->Value() : 0.0f; }

// ---- WoodenPilePage ----

namespace {
// The training mode, or null (logged) while no mode offers the dummies.
IWoodenPileGame* TrainingGame() {
    // The cast gives null both without a running game and with a mode that has no dummies.
    auto* game = dynamic_cast<IWoodenPileGame*>(IGame::Instance);
    if (game == nullptr) Platform::Log::Warning("No training mode is running; the dummy panel does nothing.");
    return game;
}
}  // namespace

WoodenPilePage::WoodenPilePage(Platform::UINode& root) : m_Root(&root) {
    // The unnamed second parameter only carries the type, so that T can be deduced from a typed
    // null. A missing widget is logged and stays null, which is why the other methods check each
    // one before use.
    auto find = [&root]<class T>(std::string_view name, T*) -> T* {
        Platform::UINode* n = root.FindDeep(name);
        T* c = n ? n->GetComponent<T>() : nullptr;
        if (!c) Platform::Log::Error("The training panel has no '{0}'.", name);
        return c;
    };
    m_AddButton = find("m_AddButton", static_cast<Platform::Button*>(nullptr));
    m_RemoveButton = find("m_RemoveButton", static_cast<Platform::Button*>(nullptr));
    m_Toggle = find("m_Toggle", static_cast<Platform::Toggle*>(nullptr));
    m_NumberTxt = find("m_NumberTxt", static_cast<Platform::Text*>(nullptr));
    if (m_AddButton) m_AddButton->OnClick.AddListener([this] { OnAddEnemy(); });
    if (m_RemoveButton) m_RemoveButton->OnClick.AddListener([this] { OnLowEnemy(); });
    if (m_Toggle) {
        // The handler is a coroutine but the listener is a plain callback, so the task is detached
        // here, labelled with the method's name.
        m_ToggleListener = m_Toggle->OnValueChanged.AddListener(
            [this](bool value) { Platform::Forget(OnToggleValueChange(value), "WoodenPilePage.OnToggleValueChange"); });
    }
}

WoodenPilePage::~WoodenPilePage() = default;

void WoodenPilePage::Init() {
    m_Number = MinNumber;
    if (m_NumberTxt) m_NumberTxt->SetText(Platform::Format("{0}", m_Number));
    // Set without notifying: a normal change would run OnToggleValueChange, with its click sound
    // and its call into the game, on every opening.
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(false);
    if (m_AddButton) m_AddButton->SetInteractable(true);
    if (m_RemoveButton) m_RemoveButton->SetInteractable(true);
}

void WoodenPilePage::OnAddEnemy() {
    SoundExtension::PlayUISound(1000);
    if (m_Number >= MaxNumber) return;
    ++m_Number;
    if (m_NumberTxt) m_NumberTxt->SetText(Platform::Format("{0}", m_Number));
    // The new count decides: the press that reaches MaxNumber disables this button. Any successful
    // add also leaves something to remove, so the other button is enabled.
    if (m_AddButton) m_AddButton->SetInteractable(m_Number < MaxNumber);
    if (m_RemoveButton) m_RemoveButton->SetInteractable(true);
    if (IWoodenPileGame* game = TrainingGame()) game->SpawnWoodenPile();
}

void WoodenPilePage::OnLowEnemy() {
    SoundExtension::PlayUISound(1000);
    if (m_Number <= MinNumber) return;
    --m_Number;
    if (m_NumberTxt) m_NumberTxt->SetText(Platform::Format("{0}", m_Number));
    if (m_RemoveButton) m_RemoveButton->SetInteractable(m_Number > MinNumber);
    if (m_AddButton) m_AddButton->SetInteractable(true);
    if (IWoodenPileGame* game = TrainingGame()) game->RemoveWoodenPile();
}

// The page may be gone once the wait is over, so nothing after it touches a member, and the game
// is looked up again because the mode may have ended meanwhile.
Platform::Task<> WoodenPilePage::OnToggleValueChange(bool value) {
    SoundExtension::PlayUISound(1000);
    if (IWoodenPileGame* game = TrainingGame()) game->SetOpenTest(value);
    co_await Platform::Delay(100);
    // The role drops its target so that it picks one again among the dummies now (un)hittable.
    IGame* game = IGame::Instance;
    if (game != nullptr && game->Player() != nullptr) {
        if (RoleCareerBase* career = game->Player()->CareerController()) career->ClearTargetEnemy();
    }
}

// ---- UIBattleForm ----

UIBattleForm::UIBattleForm() = default;
// Covers a form destroyed without being closed; after a normal OnClose the flag makes this call do
// nothing.
UIBattleForm::~UIBattleForm() { Unsubscribe(); }

std::string UIBattleForm::ToMinuteSecond(float seconds) { return BattleScreens::MinuteSecondText(seconds); }

void UIBattleForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_LevelTxt = &Bind<Platform::Text>("m_LevelTxt");
    m_CountDownTxt = &Bind<Platform::Text>("m_CountDownTxt");
    m_LevelSlider = &Bind<Platform::Slider>("m_LevelSlider");
    m_BossHealth = EntityBar::FromNode(BindNode("m_BossHealth"));
    m_HealthSlider = &Bind<Platform::Slider>("m_HealthSlider");
    m_PowerSlider = &Bind<Platform::Slider>("m_PowerSlider");
    m_Vial = HealthVial(&Bind<Platform::UIImage>("m_GreenVialImg"), &Bind<Platform::Text>("m_GreenVialTxt"));
    m_RebirthCanvas = &Bind<Platform::CanvasGroup>("m_RebirthCanvas");
    m_RebirthCountDownTxt = &Bind<Platform::Text>("m_RebirthCountDownTxt");
    m_RebirthBtnObj = &BindNode("m_RebirthBtnObj");
    m_EffectCanvas = &Bind<Platform::CanvasGroup>("m_EffectCanvas");
    m_EffectTxt = &Bind<Platform::PictureText>("m_EffectTxt");
    m_BossWarningCanvas = &Bind<Platform::CanvasGroup>("m_BossWarningCanvas");
    Bind<Platform::Button>("m_GreenVialBtn").OnClick.AddListener([this] { OnClickDoRecover(); });
    Bind<Platform::Button>("m_RebirthBtnObj").OnClick.AddListener([this] { OnClickRebirth(); });
    Bind<Platform::Button>("m_QuitBtn").OnClick.AddListener([this] { OnClickQuitGame(); });
    Bind<Platform::Button>("m_PauseBtn").OnClick.AddListener([this] { OnClickPause(); });
}

void UIBattleForm::Subscribe() {
    // Opening again without a close in between would otherwise register every handler twice. Each
    // subscription here needs its counterpart in Unsubscribe, with the same event and method.
    if (m_Subscribed) return;
    auto& bus = Platform::EventBus::Instance();
    bus.Subscribe(Constant::GameEvent::RoleHealthChangeEventId, this, &UIBattleForm::OnRoleHealthChange);
    bus.Subscribe(Constant::GameEvent::RoleEnergyChangeEventId, this, &UIBattleForm::OnEnergyChange);
    bus.Subscribe(Constant::GameEvent::OnPlayerDeadEventId, this, &UIBattleForm::OnPlayerDead);
    bus.Subscribe(Constant::GameEvent::OnBossHealthChangeEventId, this, &UIBattleForm::UpdateBossHealthBar);
    m_Subscribed = true;
}

void UIBattleForm::Unsubscribe() {
    if (!m_Subscribed) return;
    auto& bus = Platform::EventBus::Instance();
    bus.Unsubscribe(Constant::GameEvent::RoleHealthChangeEventId, this, &UIBattleForm::OnRoleHealthChange);
    bus.Unsubscribe(Constant::GameEvent::RoleEnergyChangeEventId, this, &UIBattleForm::OnEnergyChange);
    bus.Unsubscribe(Constant::GameEvent::OnPlayerDeadEventId, this, &UIBattleForm::OnPlayerDead);
    bus.Unsubscribe(Constant::GameEvent::OnBossHealthChangeEventId, this, &UIBattleForm::UpdateBossHealthBar);
    m_Subscribed = false;
}

void UIBattleForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    bool woodenPile = false;
    // The pointer form of any_cast returns null on a mismatch instead of throwing. Only an exact
    // bool is accepted; an int holding 1 takes the warning branch.
    if (const bool* flag = std::any_cast<bool>(&userData)) {
        woodenPile = *flag;
    } else {
        Platform::Log::Warning("The battle form was opened without its mode flag; the level layout is shown.");
    }
    Platform::Forget(OpenAsync(woodenPile), "UIBattleForm.OnOpen");
}

Platform::Task<> UIBattleForm::OpenAsync(bool woodenPile) {
    // Both values are taken before the first suspension. The weak pointer tells whether the form
    // still exists, the serial whether this is still its latest opening.
    std::weak_ptr<int> life = m_Life;
    int serial = ++m_OpenSerial;
    m_IsWoodenPile = woodenPile;
    Subscribe();
    // Fades left from an earlier opening are stopped before their panels are hidden, or they would
    // go on changing alpha and could hide a panel shown anew.
    Platform::Tweens::Kill(m_BossWarningCanvas);
    Platform::Tweens::Kill(m_EffectCanvas);
    Platform::Tweens::Kill(m_RebirthCanvas);
    Show(m_BossWarningCanvas, false);
    Show(m_EffectCanvas, false);
    Show(m_RebirthCanvas, false);
    m_RebirthCountDown = 0.0f;

    IGame* game = IGame::Instance;
    if (!m_IsWoodenPile) {
        // The page holds pointers to the panel's widgets, so it is dropped before the panel is
        // destroyed.
        m_WoodenPile.reset();
        if (m_WoodenPileObj) {
            m_WoodenPileObj->Destroy();
            m_WoodenPileObj = nullptr;
        }
        m_LevelTxt->SetText("");
        m_CountDownTxt->SetText("");
        const DRBattleLevel* row = game ? game->Config() : nullptr;
        if (row) {
            m_LevelTxt->SetText(Platform::Format(LevelTextFormat, BattleScreens::LevelName(*row, game->GameLevel())));
            // Shows the row's full duration until the first update replaces it with the time the
            // game reports as left.
            m_CountDownTxt->SetText(ToMinuteSecond(static_cast<float>(row->Duration)));
        } else {
            Platform::Log::Warning("The battle form opened without a level row; no level name or time is shown.");
        }
    } else {
        m_LevelTxt->SetText(TrainingLevelText);
        // Every training counts its own time from zero.
        m_WoodenTime = 0.0f;
        m_CountDownTxt->SetText(ToMinuteSecond(0.0f));
        // The panel survives from one training to the next and is dropped only when a level is
        // opened, so a repeated training skips the load and just runs Init again.
        if (!m_WoodenPileObj) {
            Platform::JsonAssetPtr asset = co_await Platform::Assets::LoadJsonAsync(WoodenPileAssetName);
            // The life check has to come first: with the form destroyed, reading m_OpenSerial or
            // calling Available() would touch freed memory. A load that succeeded is still paired
            // with its Unload on this way out.
            if (life.expired() || serial != m_OpenSerial || !Available()) {
                if (asset) Platform::Assets::Unload(WoodenPileAssetName);
                co_return;
            }
            if (asset) {
                Platform::UILayoutAsset layout = Platform::UILayout::Build(asset->Root, WoodenPileAssetName);
                Platform::Assets::Unload(WoodenPileAssetName);
                // The form's node takes over the built tree, so m_WoodenPileObj is a plain pointer
                // into it and not an owner.
                if (layout.Root) m_WoodenPileObj = CachedTransform().Adopt(std::move(layout.Root));
            }
            if (m_WoodenPileObj) m_WoodenPile = std::make_unique<WoodenPilePage>(*m_WoodenPileObj);
        }
        if (m_WoodenPile) {
            m_WoodenPile->Init();
        } else {
            Platform::Log::Error("The training panel '{0}' could not be loaded.", WoodenPileAssetName);
        }
    }

    // In training this part runs only after the panel load has ended, whether or not it delivered
    // a panel.
    m_HealthSlider->SetValue(1.0f);
    m_PowerSlider->SetValue(1.0f);
    m_Vial.Reset();
    // The boss bar stays hidden until OnGameProgressChange finds the level bar full.
    Show(m_BossHealth.Node(), false);
    m_LevelSlider->SetValue(0.0f);
    // Training has no kill progress: an empty bar there only sits under the dummies' labels.
    Show(m_LevelSlider, !m_IsWoodenPile);
    ShowGameEffectView();
}

void UIBattleForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    Unsubscribe();
    // Makes a panel load still under way stale, so that it ends without building anything into the
    // closed form.
    ++m_OpenSerial;
    Platform::Tweens::Kill(m_BossWarningCanvas);
    Platform::Tweens::Kill(m_EffectCanvas);
    Platform::Tweens::Kill(m_RebirthCanvas);
}

void UIBattleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_IsWoodenPile) {
        // Training counts upwards from the frame times; a level instead shows the remaining time
        // kept by the game.
        m_WoodenTime += elapseSeconds;
        m_CountDownTxt->SetText(ToMinuteSecond(m_WoodenTime));
        return;
    }
    IGame* game = IGame::Instance;
    m_CountDownTxt->SetText(game == nullptr || game->IsGameOver() ? std::string() : ToMinuteSecond(game->GameLeftTime()));
    if (game != nullptr && game->IsGameOver()) {
        // The battle's notices end with it: the result form opens over this form and stands alone.
        for (Platform::CanvasGroup* notice : {m_BossWarningCanvas, m_RebirthCanvas}) {
            if (notice == nullptr || !notice->Node().ActiveSelf()) continue;
            Platform::Tweens::Kill(notice);
            Show(notice, false);
        }
        // Without this the countdown would run on behind the hidden panel and write its text after
        // the battle had ended.
        m_RebirthCountDown = 0.0f;
    }

    m_Vial.Update(elapseSeconds);
    if (m_RebirthCountDown > 0.0f) {
        m_RebirthCountDown -= elapseSeconds;
        // The button appears in the frame in which the count passes zero. As the text is
        // truncated, the last second reads "00:00" while the button is still hidden.
        if (m_RebirthCountDown <= 0.0f) {
            m_RebirthCountDownTxt->SetText("");
            Show(m_RebirthBtnObj, true);
        } else {
            m_RebirthCountDownTxt->SetText(ToMinuteSecond(m_RebirthCountDown));
        }
    }
    // The white trail of the boss bar sinks towards the boss's health.
    m_BossHealth.OnUpdate(elapseSeconds);
}

void UIBattleForm::OnGameProgressChange(float radio) {
    m_LevelSlider->SetValue(radio);
    // Tests the value the slider holds after the assignment, not the argument. A full bar means
    // the boss phase: the two bars swap places and the boss bar starts full.
    if (m_LevelSlider->Value() >= 1.0f) {
        Show(m_LevelSlider, false);
        Show(m_BossHealth.Node(), true);
        m_BossHealth.InitDate(1.0f);
    }
}

void UIBattleForm::ShowBossWarningTip() {
    Show(m_BossWarningCanvas, true);
    // An earlier blink is stopped before alpha is reset, or both would write the same alpha. The
    // reset is needed on every call because the blink leaves the canvas dimmed.
    Platform::Tweens::Kill(m_BossWarningCanvas);
    m_BossWarningCanvas->Alpha = 1.0f;
    // It blinks, then leaves: kept shown, it would sit over the role and the damage numbers for the
    // whole boss fight.
    Platform::CanvasGroup* warning = m_BossWarningCanvas;
    Platform::UITweens::Fade(*warning, 0.5f, WarningBlinkSeconds)
        .SetLoops(WarningBlinkLoops, Platform::LoopType::Yoyo)
        .OnComplete([warning] { warning->Node().SetActive(false); });
}

void UIBattleForm::UpdateBossHealthBar(float radio) {
    // Only an exact zero hides the bar; the smallest health left still shows, and reads "1%".
    if (radio != 0.0f) {
        m_BossHealth.UpdateRadio(radio);
    } else {
        Show(m_BossHealth.Node(), false);
    }
}

void UIBattleForm::OnRoleHealthChange(float ratio) { m_HealthSlider->SetValue(ratio); }
void UIBattleForm::OnEnergyChange(float ratio) { m_PowerSlider->SetValue(ratio); }

void UIBattleForm::OnPlayerDead() {
    // The button is held back until OnUpdate has run the countdown down, so the panel first shows
    // the time alone.
    Show(m_RebirthBtnObj, false);
    Show(m_RebirthCanvas, true);
    m_RebirthCountDown = RebirthDelay;
    m_RebirthCountDownTxt->SetText(ToMinuteSecond(m_RebirthCountDown));
    // The old fade is stopped before alpha goes to zero, so that this one starts from a fully
    // transparent panel.
    Platform::Tweens::Kill(m_RebirthCanvas);
    m_RebirthCanvas->Alpha = 0.0f;
    Platform::UITweens::Fade(*m_RebirthCanvas, 1.0f, PanelFadeSeconds);
}

void UIBattleForm::OnClickDoRecover() { m_Vial.Press(*this); }

void UIBattleForm::OnClickRebirth() {
    IGame* game = IGame::Instance;
    // The panel can still be on screen between the end of the game and the next update, which
    // hides it; a press in that gap must not revive the role.
    if (game == nullptr || game->IsGameOver()) return;
    ClickSound();
    Show(m_RebirthCanvas, false);
    BattleRole::Rebirth(game->Player());
}

void UIBattleForm::OnClickQuitGame() {
    // Missing role data counts like a level of zero: the tip appears and the battle goes on.
    if (PlayerData::RoleData == nullptr || PlayerData::RoleData->DungeonLevel == 0) {
        UITipForm::ShowTip(BattleScreens::QuitLockedTip);
        return;
    }
    ClickSound();
    BattleScreens::QuitBattle(false);
}

void UIBattleForm::OnClickPause() {
    ClickSound();
    // Only opens the pause form; nothing in this handler itself halts the battle or its clock.
    Platform::UIFormManager::Instance().OpenUIForm(UIPauseForm::AssetName, UIPauseForm::GroupName,
                                                  UIExtension::OpenPriority);
}

void UIBattleForm::ShowGameEffectView() {
    IGame* game = IGame::Instance;
    if (game == nullptr || game->GameEffect() == GameEffect::None) return;
    const DRGameEffect* row = nullptr;
    try {
        // A missing row gives null, and an exception leaves the row null as well, so both end in
        // the check below. Catching here means an unreadable table costs just the banner, not the
        // opening.
        row = ConfigSystem::Instance().Tables().DRGameEffectTable().GetOrDefault(game->GameEffect());
    } catch (const std::exception& e) {
        Platform::Log::Error("The game effect table cannot be read: {0}", e.what());
    }
    if (row == nullptr) {
        Platform::Log::Warning("No game effect row for '{0}'; the banner is not shown.", game->GameEffect());
        return;
    }
    Show(m_EffectCanvas, true);
    // The text is treated as a format only when the row has a positive value to fill in; otherwise
    // it is shown as it stands.
    m_EffectTxt->SetText(row->Value > 0.0f ? Platform::Format(row->Dec, row->Value) : row->Dec);
    Platform::CanvasGroup* banner = m_EffectCanvas;
    Platform::Tweens::Kill(banner);
    banner->Alpha = 0.0f;
    // Fading in for 0.3 s, waiting 2 s and fading out for 0.3 s gives 2.6 s in all. The second
    // fade is created only when the first completes, so the two never compete for the alpha. The
    // callbacks capture the canvas and not the form.
    Platform::UITweens::Fade(*banner, 1.0f, PanelFadeSeconds).OnComplete([banner] {
        Platform::UITweens::Fade(*banner, 0.0f, PanelFadeSeconds)
            .SetDelay(BannerShowSeconds)
            .OnComplete([banner] { banner->Node().SetActive(false); });
    });
}

}  // namespace GameLogic
