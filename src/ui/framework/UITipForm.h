#pragma once
// The tip layer (form 9): the one toast of the game (ShowTip: a text that rises for a second and
// then fades out for a second) and a column of pickup tips fed by OnPickupShowTipEventId. The toast
// is static: it works once the tip form has been opened, and a tip sent while no tip form exists
// is dropped with a warning.
#include <any>
#include <string>
#include <vector>

#include "platform/ui/UIWidgets.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

// One pickup tip line: pops in, shows for 3 s, shrinks away.
class BattleItemTip : public Platform::UIComponent {
public:
    static constexpr float ShowSeconds = 3.0f;
    static constexpr float ScaleSeconds = 0.3f;
    explicit BattleItemTip(Platform::UINode& node);

    void ShowTxt(const std::string& text);
    void UpdateCheck(float deltaTime);
    // Gone at once, without its shrink.
    void HideNow();
    float ShowTime() const { return m_ShowTime; }
    Platform::Text* TextComponent() const { return m_Text; }
    const char* TypeName() const override { return "BattleItemTip"; }

private:
    void ScaleTo(float scale);
    Platform::Text* m_Text = nullptr;
    Platform::UINode* m_CacheTrans = nullptr;
    float m_ShowTime = 0.0f;
};

class UITipForm : public UGuiForm {
public:
    static constexpr float RiseHeight = 100.0f;
    static constexpr float RiseSeconds = 1.0f;

    ~UITipForm() override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Shows the toast (replacing one on screen). A plain tip shows its rich-text tags as they are
    // (texts from outside the game).
    static void ShowTip(const std::string& tip, bool plain = false);
    void OnShowItemTip(const std::string& text);
    // Hides every pickup line of the open tip form at once (a battle that ends takes its tips along).
    static void HideItemTips();

    static Platform::Text* ToastText() { return m_TipTxt; }
    static Platform::CanvasGroup* ToastCanvas() { return m_Canvas; }
    static bool ToastHiding() { return m_Hide; }
    const std::vector<BattleItemTip*>& Tips() const { return m_Tips; }

private:
    void LayoutTips();
    std::vector<BattleItemTip*> m_Tips;
    int m_ShowTipIndex = 0;
    bool m_Subscribed = false;
    static inline Platform::Text* m_TipTxt = nullptr;
    static inline Platform::CanvasGroup* m_Canvas = nullptr;
    static inline bool m_Hide = false;
    static inline UITipForm* s_Owner = nullptr;  // the form whose tree the toast lives in
};

}  // namespace GameLogic
