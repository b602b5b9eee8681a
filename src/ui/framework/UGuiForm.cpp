/*
 * Gives a form its own sorting canvas and shifts all the canvases found under it when the form's
 * depth changes. OnInit records the order set in the layout, and OnDepthChanged adds it to the
 * group and form depths. Inner pages are kept as pairs of page and close button, from which
 * CloseTopInnerPage picks the shown page drawn last. The hooks from OnRecycle to OnUpdate pass
 * straight to the base.
 */
#include "src/ui/framework/UGuiForm.h"

#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/runtime/SoundExtension.h"

namespace GameLogic {

void UGuiForm::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    Platform::UINode& root = CachedTransform();
    m_CachedCanvas = root.GetOrAddComponent<Platform::Canvas>();
    m_CachedCanvas->OverrideSorting = true;
    // Must be read here, before the first depth change: OnDepthChanged overwrites SortingOrder and
    // needs the layout's value each time.
    m_OriginalDepth = m_CachedCanvas->SortingOrder;
    root.StretchToParent();
    root.AnchoredPosition = {0.0f, 0.0f};
    root.SizeDelta = {0.0f, 0.0f};
    root.LocalZ = 0.0f;
    root.GetOrAddComponent<Platform::GraphicRaycaster>();
}

void UGuiForm::OnRecycle() { UIFormLogic::OnRecycle(); }
void UGuiForm::OnOpen(const std::any& userData) { UIFormLogic::OnOpen(userData); }
void UGuiForm::OnClose(bool isShutdown, const std::any& userData) { UIFormLogic::OnClose(isShutdown, userData); }
void UGuiForm::OnPause() { UIFormLogic::OnPause(); }
void UGuiForm::OnResume() { UIFormLogic::OnResume(); }
void UGuiForm::OnCover() { UIFormLogic::OnCover(); }
void UGuiForm::OnReveal() { UIFormLogic::OnReveal(); }
void UGuiForm::OnRefocus(const std::any& userData) { UIFormLogic::OnRefocus(userData); }
void UGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before anything moves: every canvas of the form shifts by the same amount, so nested
    // canvases keep their authored distance from the form's own.
    int old = m_CachedCanvas ? m_CachedCanvas->SortingOrder : 0;
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    if (!m_CachedCanvas) return;  // OnInit did not reach the base
    // The delta leads from the present order to the wanted one. For group depth 2, form depth 3
    // and a layout order of 5 the target is 2000 + 30 + 5 = 2035; if the canvas stands at 2025 the
    // delta is 10, and a nested canvas at 2027 goes to 2037. Form depths from 100 up would reach
    // into the next group's range.
    int delta = uiGroupDepth * 1000 + depthInUIGroup * DepthFactor + m_OriginalDepth - old;
    CachedTransform().GetComponentsInChildren<Platform::Canvas>(m_CachedCanvasContainer, true);
    for (Platform::Canvas* canvas : m_CachedCanvasContainer) canvas->SortingOrder += delta;
    // The vector is a member so its storage can be reused; emptying it keeps no canvas pointers
    // between calls.
    m_CachedCanvasContainer.clear();
}

void UGuiForm::Close() { Platform::UIFormManager::Instance().CloseUIForm(this); }

void UGuiForm::OnClickExit() {
    PlayUISound(1001);
    Close();
}

void UGuiForm::AddInnerPage(Platform::UINode* page, Platform::Button* close) {
    // Pairs with a null are dropped here, so CloseTopInnerPage can use both pointers unchecked.
    // They are borrowed and must stay valid as long as the form may search them.
    if (page != nullptr && close != nullptr) m_InnerPages.emplace_back(page, close);
}

bool UGuiForm::CloseTopInnerPage() {
    // Tree order is drawing order: the shown page that comes last is the one on top.
    auto order = [](const Platform::UINode* n) {
        std::vector<int> indices;
        // Climbing from the page to the root and inserting at the front gives the sibling indices
        // from the top down. The root has no parent and adds nothing.
        for (; n != nullptr && n->Parent() != nullptr; n = n->Parent()) indices.insert(indices.begin(), n->SiblingIndex());
        return indices;
    };
    Platform::Button* top = nullptr;
    std::vector<int> topOrder;
    for (const auto& [page, close] : m_InnerPages) {
        if (!page->ActiveInHierarchy()) continue;
        std::vector<int> o = order(page);
        // Vectors compare element by element, so {0, 2} beats {0, 1, 5}. A page nested in another
        // has the longer path with the same start, so {0, 1} beats {0} and the inner one closes
        // first.
        if (top == nullptr || o > topOrder) top = close, topOrder = std::move(o);
    }
    if (top == nullptr) return false;
    // Going through the button runs the page's own close handlers. The loop is over by now, so a
    // handler may call AddInnerPage without disturbing it.
    top->OnClick.Invoke();
    return true;
}

void UGuiForm::ClickSound(int id) { PlayUISound(1000 + id); }

void UGuiForm::PlayUISound(int uiSoundId) { SoundExtension::PlayUISound(uiSoundId); }

void UGuiForm::SetMainFont(std::string_view font) {
    // A refused name leaves the earlier font in place for all forms, which share this one setting.
    if (font.empty()) {
        Platform::Log::Error("Main font is invalid.");
        return;
    }
    s_MainFont = std::string(font);
}

}  // namespace GameLogic
