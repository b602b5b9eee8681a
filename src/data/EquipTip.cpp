#include "src/data/EquipTip.h"

#include "platform/core/Log.h"

namespace GameLogic {

namespace {
EquipTip::Receiver& TheReceiver() {
    static EquipTip::Receiver receiver;
    return receiver;
}
std::vector<std::string>& TheShown() {
    static std::vector<std::string> shown;
    return shown;
}
}  // namespace

void EquipTip::ShowTip(const std::string& text) {
    TheShown().push_back(text);
    if (TheReceiver()) TheReceiver()(text);
    else Platform::Log::Debug("Tip: {0}", text);
}

void EquipTip::SetReceiver(Receiver receiver) { TheReceiver() = std::move(receiver); }
const std::vector<std::string>& EquipTip::Shown() { return TheShown(); }
void EquipTip::Clear() { TheShown().clear(); }

}  // namespace GameLogic
