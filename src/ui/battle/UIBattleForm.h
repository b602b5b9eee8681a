#pragma once
// The battle HUD of the classical, boss and training modes: level name, time left (training: time
// spent), the role's health and energy, the kill progress that turns into the boss's health bar,
// the healing vial, the rebirth offer, the game-effect banner, the boss warning and the quit
// button. Opened by the mode with a boxed bool (true: the wooden-pile training); the mode keeps the
// instance, calls OnGameProgressChange / ShowBossWarningTip on it and closes it in its quit.
#include <any>
#include <memory>
#include <string>

#include "platform/tasks/Task.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/battle/HealthVial.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

// A health bar (the boss's here, the altar's elsewhere): a slider with an optional percentage text
// and an optional white trail that sinks towards the value. Built on a node holding "Slider" and,
// when shown, "Txt" and "FillWhite" below it.
class EntityBar {
public:
    EntityBar() = default;
    EntityBar(Platform::Slider* slider, Platform::Text* txt, Platform::UIImage* fillWhite, bool showTxt = true,
              bool showAnim = true);
    // Looks the parts up below `node` (missing optional parts switch their feature off).
    static EntityBar FromNode(Platform::UINode& node);

    // Full reset to `value`: the trail jumps along, the text reads "100%".
    void InitDate(float value);
    // The slider follows; the text reads the ratio in whole percent rounded up. The trail stays.
    void UpdateRadio(float radio);
    // Lets the white trail sink by `delaTime` per call towards the slider value.
    void OnUpdate(float delaTime);
    float SliderValue() const;

    Platform::UINode* Node() const { return m_Slider ? &m_Slider->Node() : nullptr; }

private:
    bool m_ShowTxt = true;
    bool m_ShowAnim = true;
    Platform::Slider* m_Slider = nullptr;
    Platform::Text* m_Txt = nullptr;
    Platform::UIImage* m_FillWhite = nullptr;
};

// The training panel: adds and removes wooden dummies (1..5) and switches the dummy test.
class WoodenPilePage {
public:
    static constexpr int MaxNumber = 5;
    static constexpr int MinNumber = 1;

    // Binds "m_AddButton", "m_RemoveButton", "m_Toggle", "m_NumberTxt" below `root` and their
    // handlers. `root` must outlive the page.
    explicit WoodenPilePage(Platform::UINode& root);
    ~WoodenPilePage();
    WoodenPilePage(const WoodenPilePage&) = delete;
    WoodenPilePage& operator=(const WoodenPilePage&) = delete;

    void Init();
    void OnAddEnemy();
    void OnLowEnemy();
    Platform::Task<> OnToggleValueChange(bool value);

    int Number() const { return m_Number; }
    Platform::UINode& Root() const { return *m_Root; }

private:
    Platform::UINode* m_Root;
    Platform::Button* m_AddButton;
    Platform::Button* m_RemoveButton;
    Platform::Toggle* m_Toggle;
    Platform::Text* m_NumberTxt;
    int m_Number = 1;
    int m_ToggleListener = 0;
};

// What the training panel asks of the running training mode. A mode that offers the dummies
// implements it; while none does, the panel finds no training mode and logs instead.
class IWoodenPileGame {
public:
    virtual ~IWoodenPileGame() = default;
    virtual void SpawnWoodenPile() = 0;
    // The last dummy dies and leaves the list.
    virtual void RemoveWoodenPile() = 0;
    // While on, the dummies can be hit.
    virtual void SetOpenTest(bool value) = 0;
};

class UIBattleForm : public UGuiForm {
public:
    static constexpr UIFormId FormId = UIFormId::UIBattleForm;
    // Seconds between the death and the rebirth button.
    static constexpr float RebirthDelay = 3.0f;
    static constexpr const char* WoodenPileAssetName = "Battle_WoodenPilePage";

    UIBattleForm();
    ~UIBattleForm() override;

    void OnInit(const std::any& userData) override;
    // userData: boxed bool, true for the training.
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Kills / the level's enemy count; at 1 the progress bar turns into the boss bar.
    void OnGameProgressChange(float radio);
    // The blinking boss warning; it stays shown until the next open.
    void ShowBossWarningTip();

    // Event handlers (RoleHealthChangeEventId, RoleEnergyChangeEventId, OnPlayerDeadEventId,
    // OnBossHealthChangeEventId).
    void OnRoleHealthChange(float ratio);
    void OnEnergyChange(float ratio);
    void OnPlayerDead();
    void UpdateBossHealthBar(float radio);

    // Buttons.
    void OnClickDoRecover();
    void OnClickRebirth();
    void OnClickQuitGame();
    void OnClickPause();

    void ShowGameEffectView();

    // Read by tests and the modes.
    bool IsWoodenPile() const { return m_IsWoodenPile; }
    float RecoverCountDown() const { return m_Vial.CountDown(); }
    float RebirthCountDown() const { return m_RebirthCountDown; }
    float WoodenTime() const { return m_WoodenTime; }
    WoodenPilePage* WoodenPile() const { return m_WoodenPile.get(); }
    EntityBar& BossHealth() { return m_BossHealth; }

    // "mm:ss" of whole seconds (minutes unbounded, at least two digits).
    static std::string ToMinuteSecond(float seconds);

private:
    Platform::Task<> OpenAsync(bool woodenPile);
    void Subscribe();
    void Unsubscribe();

    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_CountDownTxt = nullptr;
    Platform::Slider* m_LevelSlider = nullptr;
    EntityBar m_BossHealth;
    Platform::Slider* m_HealthSlider = nullptr;
    Platform::Slider* m_PowerSlider = nullptr;
    HealthVial m_Vial;
    Platform::CanvasGroup* m_RebirthCanvas = nullptr;
    Platform::Text* m_RebirthCountDownTxt = nullptr;
    Platform::UINode* m_RebirthBtnObj = nullptr;
    Platform::CanvasGroup* m_EffectCanvas = nullptr;
    Platform::PictureText* m_EffectTxt = nullptr;
    Platform::CanvasGroup* m_BossWarningCanvas = nullptr;

    float m_RebirthCountDown = 0.0f;
    bool m_IsWoodenPile = false;
    Platform::UINode* m_WoodenPileObj = nullptr;
    std::unique_ptr<WoodenPilePage> m_WoodenPile;
    float m_WoodenTime = 0.0f;

    // Expires with the form, so a routine that outlives it stops; the serial tells openings apart.
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
    int m_OpenSerial = 0;
    bool m_Subscribed = false;
};

}  // namespace GameLogic
