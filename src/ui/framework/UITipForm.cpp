/*
 * Drives two kinds of notice: a static toast that rises and then fades, and a column of pickup
 * lines reused in turn. OnInit gathers the lines; OnOpen finds the toast's nodes, records the form
 * in s_Owner and subscribes to pickups. An event goes through OnShowItemTip to ShowTxt and then
 * LayoutTips, while OnUpdate counts the lines down and fades the toast. The toast's state is
 * shared by all instances, and s_Owner tells whose nodes it points to.
 */
#include "src/ui/framework/UITipForm.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IGame.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

BattleItemTip::BattleItemTip(Platform::UINode& node) : UIComponent(node) {}

// Callers set m_CacheTrans first. The tween starts from the node's current scale, and its closures
// hold the node pointer, not the component.
void BattleItemTip::ScaleTo(float scale) {
    Platform::UINode* n = m_CacheTrans;
    Platform::Tweens::To<float>(
        n, [n] { return n->LocalScale.X; }, [n](float s) { n->LocalScale = {s, s}; }, scale, ScaleSeconds)
        .SetUpdate(true);
}

void BattleItemTip::ShowTxt(const std::string& text) {
    if (!m_CacheTrans) m_CacheTrans = &Node();
    if (!m_Text) m_Text = Node().GetComponentInChildren<Platform::Text>(true);
    if (m_Text) m_Text->SetText(text);
    // The newest tip comes first in the column.
    m_CacheTrans->SetAsFirstSibling();
    // A line can be reused while it still grows or shrinks; the old tween would go on writing the
    // scale against the new one.
    Platform::Tweens::Kill(m_CacheTrans);
    m_CacheTrans->LocalScale = {0.0f, 0.0f};
    ScaleTo(1.0f);
    m_ShowTime = ShowSeconds;
}

void BattleItemTip::UpdateCheck(float deltaTime) {
    // Zero or less means idle, so the shrink starts once, on the step that crosses zero: 0.01 s
    // left minus a 0.016 s frame gives -0.006, and the next call returns here.
    if (m_ShowTime <= 0.0f) return;
    m_ShowTime -= deltaTime;
    if (m_ShowTime <= 0.0f) {
        if (!m_CacheTrans) m_CacheTrans = &Node();
        ScaleTo(0.0f);
    }
}

void BattleItemTip::HideNow() {
    if (!m_CacheTrans) m_CacheTrans = &Node();
    // A tween still running would overwrite the zero scale set next. The zeroed time keeps
    // UpdateCheck from starting a shrink later.
    Platform::Tweens::Kill(m_CacheTrans);
    m_CacheTrans->LocalScale = {0.0f, 0.0f};
    m_ShowTime = 0.0f;
}

UITipForm::~UITipForm() {
    // If another form has opened since, the statics point to that form's nodes and must survive
    // this destructor.
    if (s_Owner == this) {
        // The toast's nodes die with this form: later tips are dropped instead of touching them.
        s_Owner = nullptr;
        m_TipTxt = nullptr;
        m_Canvas = nullptr;
        m_Hide = false;
    }
}

void UITipForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Tips.clear();
    Platform::UINode& column = BindNode("m_Tips");
    // The column's child count fixes how many tips can show at once, and the order of this list is
    // the order of reuse.
    for (const auto& child : column.Children()) m_Tips.push_back(child->GetOrAddComponent<BattleItemTip>());
}

void UITipForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnPickupShowTipEventId, this,
                                                            &UITipForm::OnShowItemTip);
    // The form opened last takes the toast over from any earlier one.
    s_Owner = this;
    m_TipTxt = CachedTransform().GetComponentInChildren<Platform::Text>();
    m_Canvas = CachedTransform().GetComponentInChildren<Platform::CanvasGroup>();
    if (m_Canvas) m_Canvas->Alpha = 0.0f;
    m_Hide = false;
    for (BattleItemTip* tip : m_Tips) tip->Node().LocalScale = {0.0f, 0.0f};
}

// The toast's statics stay set here; the destructor clears them.
void UITipForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (m_Subscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnPickupShowTipEventId, this,
                                                   &UITipForm::OnShowItemTip);
    }
    m_Subscribed = false;
}

void UITipForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Alpha drops by 1 per real second: at 0.02 s a frame it goes 1, 0.98, 0.96 and reaches zero
    // after about 50 frames. The owner test keeps a second form from fading the shared toast twice
    // as fast.
    if (m_Hide && m_Canvas && s_Owner == this) m_Canvas->Alpha = std::max(0.0f, m_Canvas->Alpha - realElapseSeconds);
    for (BattleItemTip* tip : m_Tips) tip->UpdateCheck(realElapseSeconds);
}

void UITipForm::ShowTip(const std::string& tip, bool plain) {
    if (!m_TipTxt || !m_Canvas) {
        Platform::Log::Warning("No tip form is open; the tip '{0}' is dropped.", tip);
        return;
    }
    // Stops a fade left from the previous toast, which would otherwise eat into the new one's
    // alpha during its rise.
    m_Hide = false;
    m_TipTxt->RichText = !plain;
    m_TipTxt->SetText(tip);
    m_Canvas->Alpha = 1.0f;
    Platform::UINode* toast = &m_Canvas->Node();
    Platform::Tweens::Kill(toast);
    toast->SetLocalPosition({0.0f, 0.0f});
    // Only Y is animated; X is read back on each step. Completion merely raises m_Hide, and
    // OnUpdate then does the fading.
    Platform::Tweens::To<float>(
        toast, [toast] { return toast->LocalPosition().Y; },
        [toast](float y) { toast->SetLocalPosition({toast->LocalPosition().X, y}); }, RiseHeight, RiseSeconds)
        .SetUpdate(true)
        .OnComplete([] { m_Hide = true; });
}

void UITipForm::OnShowItemTip(const std::string& text) {
    // Pickups are news of a battle: a purchase or a gift in the menu would draw them over its pages.
    if (m_Tips.empty() || IGame::Instance == nullptr) return;
    // Wraps before use, so the index is valid even if OnInit has rebuilt a shorter list. With 4
    // lines the fifth tip finds index 4, goes back to 0 and takes over the line used longest ago.
    if (m_ShowTipIndex >= static_cast<int>(m_Tips.size())) m_ShowTipIndex = 0;
    m_Tips[static_cast<size_t>(m_ShowTipIndex)]->ShowTxt(text);
    ++m_ShowTipIndex;
    // Has to follow ShowTxt, which has just moved the line to the front of its siblings.
    LayoutTips();
}

void UITipForm::HideItemTips() {
    if (s_Owner == nullptr) return;
    for (BattleItemTip* tip : s_Owner->m_Tips) tip->HideNow();
}

void UITipForm::LayoutTips() {
    // The column stacks its lines downwards in sibling order.
    if (m_Tips.empty()) return;
    Platform::UINode* column = m_Tips.front()->Node().Parent();
    if (!column) return;
    float y = 0.0f;
    // Lines of height 30 land at 0, -30 and -60. A line scaled to zero keeps its SizeDelta, so it
    // still takes up its place.
    for (const auto& child : column->Children()) {
        child->AnchoredPosition.Y = y;
        y -= child->SizeDelta.Y;
    }
}

}  // namespace GameLogic
