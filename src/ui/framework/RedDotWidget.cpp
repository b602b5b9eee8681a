/*
 * Passes a button's red-dot state on to the active state of its marker object.
 */
#include "src/ui/framework/RedDotWidget.h"

#include "src/runtime/StaticUtility.h"

namespace GameLogic {

void RedPointWidget::SetShowState(bool show) { StaticUtility::GameObjectSetActive(m_RedPoint, show); }

}  // namespace GameLogic
