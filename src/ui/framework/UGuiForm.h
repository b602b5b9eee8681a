#pragma once
// The form logic every game screen derives from: its own sorting canvas, kept in order by the depth
// of its UI group and its depth inside the group, plus the interface click and close sounds.
// Derived forms call the base hook first; closed forms are pooled and reopened without a new
// OnInit, so state of one opening belongs in OnOpen/OnClose. Main thread only.
#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/framework/UIForm.h"
#include "platform/ui/UIWidgets.h"

namespace GameLogic {

class UGuiForm : public Platform::UIFormLogic {
public:
    // The sorting-order step between neighbouring forms of one group.
    static constexpr int DepthFactor = 10;

    void OnInit(const std::any& userData) override;
    void OnRecycle() override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
    // Closes this form at once through the form manager.
    void Close() override;
    // Plays the close sound, then closes (through the form's own Close).
    virtual void OnClickExit();

    // A page the form shows over itself (a dye picker, an upgrade panel) and the button that closes
    // it: the back key closes the topmost shown one with its button before it closes the form.
    void AddInnerPage(Platform::UINode* page, Platform::Button* close);
    // Presses the close button of the topmost shown inner page; false when none is shown.
    bool CloseTopInnerPage();

    // Interface sound 1000 + id (1000: the plain click).
    void ClickSound(int id = 0);
    void PlayUISound(int uiSoundId);

    // The sorting order the form's canvas had in its layout.
    int OriginalDepth() const { return m_OriginalDepth; }
    // The current sorting order of the form's canvas.
    int Depth() const { return m_CachedCanvas ? m_CachedCanvas->SortingOrder : 0; }
    Platform::Canvas* CachedCanvas() const { return m_CachedCanvas; }

    // An empty font name is refused with "Main font is invalid.".
    static void SetMainFont(std::string_view font);
    static const std::string& MainFont() { return s_MainFont; }

protected:
    Platform::Canvas* m_CachedCanvas = nullptr;

private:
    std::vector<std::pair<Platform::UINode*, Platform::Button*>> m_InnerPages;
    std::vector<Platform::Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;
    static inline std::string s_MainFont;
};

}  // namespace GameLogic
