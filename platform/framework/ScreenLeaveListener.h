#pragma once
// One listener told whenever a procedure is left for another (menu, battle, the change of scene in
// between): the game writes its waiting saves when a screen is left. Main thread only.
#include <functional>

namespace Platform {

void SetScreenLeaveListener(std::function<void()> listener);

}  // namespace Platform
