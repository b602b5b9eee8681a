#pragma once
// A message the player must see before going on, drawn by the UI itself above every form: a dimmed
// screen that takes every touch, a panel with the text and one button that closes it. Main thread
// only.
#include <string_view>

#include "platform/ui/UINode.h"

namespace Platform {

class UIMessageBox {
public:
    static constexpr const char* NodeName = "UIMessageBox";
    static constexpr int SortingOrder = 30000;

    // Shows the box under the UI root (a later one lies above an earlier one); its node, which the
    // button destroys.
    static UINode* Show(std::string_view text, std::string_view button);
};

}  // namespace Platform
