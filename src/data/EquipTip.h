#pragma once
// The toasts that the equipment rules show: each goes to the tip form's toast (UITipForm::ShowTip)
// and is recorded, so tests can read what a rule showed. Main thread only.
#include <string>
#include <vector>

namespace GameLogic {

class EquipTip {
public:
    static void ShowTip(const std::string& text);

    // Every toast since the last Clear, in order (tests).
    static const std::vector<std::string>& Shown();
    static void Clear();
};

}  // namespace GameLogic
