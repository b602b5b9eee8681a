/*
 * Gives forms their default hooks, which tie visibility to opening, pausing and closing, and looks
 * up named nodes below the form's root. The manager sets the handle before the first hook runs,
 * and the code here reads through it unchecked.
 */
#include "platform/framework/UIForm.h"

#include "platform/core/Format.h"
#include "platform/framework/UIFormManager.h"

namespace Platform {

void UIFormLogic::OnInit(const std::any&) { m_OriginalLayer = m_Handle->Root->Layer; }

void UIFormLogic::OnOpen(const std::any&) {
    // Must come before SetVisible, which refuses to show a form that is not available.
    m_Available = true;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool, const std::any&) {
    m_Handle->Root->SetLayerRecursively(m_OriginalLayer);
    SetVisible(false);
    m_Available = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }
void UIFormLogic::OnResume() { SetVisible(true); }

void UIFormLogic::SetVisible(bool visible) {
    if (!m_Available && visible) return;  // a closed form is not shown
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void UIFormLogic::InternalSetVisible(bool visible) { m_Handle->Root->SetActive(visible); }

void UIFormLogic::Close() { UIFormManager::Instance().CloseUIForm(this); }

UINode& UIFormLogic::BindNode(std::string_view nameOrPath) const {
    UINode& root = *m_Handle->Root;
    UINode* node = root.Find(nameOrPath);
    // A name with a slash is a path and has to match as given; only a plain name is searched for
    // at any depth.
    if (!node && nameOrPath.find('/') == std::string_view::npos) node = root.FindDeep(nameOrPath);
    if (!node) throw UIBindError(BindMessage(nameOrPath, false));
    return *node;
}

std::string UIFormLogic::BindMessage(std::string_view node, bool component) const {
    if (component) return Format("Form '{0}': node '{1}' lacks the component it is bound as.", Name(), std::string(node));
    return Format("Form '{0}' has no node '{1}'.", Name(), std::string(node));
}

}  // namespace Platform
