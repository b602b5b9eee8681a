#pragma once
// The end-of-battle screen, opened by the classical, boss and tower modes at game over with a boxed
// bool (true: a win) and closed by the mode's quit. A win shows the level and the time used and
// returns to the menu by itself after 20 seconds (the classical mode adds the damage page); a
// classical loss shows which of its two conditions happened.
#include <any>
#include <string>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UIGameResultForm : public UGuiForm {
public:
    static constexpr UIFormId FormId = UIFormId::UIGameResultForm;
    // Seconds from a win to the automatic return.
    static constexpr float AutoQuitSeconds = 20.0f;
    // The classical levels a role must have cleared (more than this) to fight a level again.
    static constexpr int ReBattleDungeonLevel = 118;
    // Seconds before the automatic return at which the win details shrink away.
    static constexpr float HideInfoSeconds = 15.0f;

    UIGameResultForm();
    ~UIGameResultForm() override;

    void OnInit(const std::any& userData) override;
    // userData: boxed bool, true for a win.
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void ShowWinView();
    void ShowLoseView();
    void ShowDamageResult();
    void OnClickBackHome();
    void OnClickRestart();

    float AutoQuitTime() const { return m_AutoQuitTime; }

    // "通关用时 ..." for whole seconds used (minutes written with at least two digits).
    static std::string UsedTimeText(int usedSeconds);

private:
    void KillTweens();

    Platform::UINode* m_ReBattleObj = nullptr;
    Platform::UINode* m_TowerObj = nullptr;
    Platform::CanvasGroup* m_LoseCanvas = nullptr;
    Platform::Text* m_LoseTimeTxt = nullptr;
    Platform::Text* m_LoseDeadTxt = nullptr;
    Platform::UINode* m_BackHomeBtn = nullptr;
    Platform::CanvasGroup* m_SuccessCanvas = nullptr;
    Platform::UINode* m_SuccessInfo = nullptr;
    Platform::Text* m_BackTimeTxt = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_TimeTxt = nullptr;
    Platform::UINode* m_DamageResultObj = nullptr;
    Platform::CanvasGroup* m_DamageResultCanvas = nullptr;
    Platform::Text* m_AllDamageTxt = nullptr;
    Platform::Text* m_RemoteDamageTxt = nullptr;
    Platform::Text* m_MeleeDamageTxt = nullptr;
    Platform::Text* m_RangeDamageTxt = nullptr;
    Platform::Text* m_PhysicsDamageTxt = nullptr;
    Platform::Text* m_FireDamageTxt = nullptr;
    Platform::Text* m_IceDamageTxt = nullptr;
    Platform::Text* m_DivineDamageTxt = nullptr;
    Platform::Text* m_ToxinDamageTxt = nullptr;
    Platform::Text* m_LightingDamageTxt = nullptr;

    float m_AutoQuitTime = -1.0f;
    float m_ShowDamagePageTime = 0.0f;
};

}  // namespace GameLogic
