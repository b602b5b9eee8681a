#pragma once
// The shared dimming mask under all open pages (form 3): it lives from the first page's open until
// the last registered page closes, and a click on it closes the newest page with its fade.
#include <any>
#include <vector>

#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UIPageForm;

class UIPopupMaskForm : public UGuiForm {
public:
    // Interned from "UIPopupMaskForm.PopupMaskShowEventId" on first use; payload: the page.
    static int PopupMaskShowEventId();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Registers a page (once).
    void OnPopupShow(UIPageForm* page);
    // A registered page closed; the last one closes the mask.
    void OnDependPopupClose(UIPageForm* page);
    void OnClickMask();

    const std::vector<UIPageForm*>& Forms() const { return m_Forms; }

    // Pages that opened while the mask was still loading (their show event went unheard and their
    // own open of the mask was refused); the mask registers them when it opens.
    static void AddPending(UIPageForm* page);
    static void RemovePending(UIPageForm* page);
    Platform::CanvasGroup* MaskCanvasGroup() const { return m_CanvasGroup; }

private:
    Platform::CanvasGroup* m_CanvasGroup = nullptr;
    std::vector<UIPageForm*> m_Forms;
    bool m_Subscribed = false;
    static inline std::vector<UIPageForm*> s_Pending;
};

}  // namespace GameLogic
