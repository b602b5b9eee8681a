/*
 * Appends each toast to one process-wide list before handing it to the tip form, and lets that
 * list be read back or emptied.
 */
#include "src/data/EquipTip.h"

#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {
std::vector<std::string>& TheShown() {
    static std::vector<std::string> shown;
    return shown;
}
}  // namespace

void EquipTip::ShowTip(const std::string& text) {
    TheShown().push_back(text);
    UITipForm::ShowTip(text);
}

const std::vector<std::string>& EquipTip::Shown() { return TheShown(); }
void EquipTip::Clear() { TheShown().clear(); }

}  // namespace GameLogic
