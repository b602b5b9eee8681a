/*
 * Plays a clip on the change from hidden to shown: both hooks run Refresh, which compares the
 * present state with the last one seen.
 */
#include "src/ui/framework/SceneAutoAnim.h"

namespace GameLogic {

// An object already shown here counts as seen, so its clip waits for the next hide and show.
SceneAutoAnim::SceneAutoAnim(Platform::GameObject& owner) : Platform::Component(owner) { m_WasShown = IsActiveAndEnabled(); }

void SceneAutoAnim::OnEnabledChanged(bool) { Refresh(); }
void SceneAutoAnim::OnHierarchyActiveChanged() { Refresh(); }

void SceneAutoAnim::Refresh() {
    bool shown = IsActiveAndEnabled();
    if (shown && !m_WasShown && m_Component && m_Clip) m_Component->Play(m_Clip);
    m_WasShown = shown;
}

}  // namespace GameLogic
