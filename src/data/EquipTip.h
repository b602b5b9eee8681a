#pragma once
// The toasts that the equipment rules show. The tip screen installs itself as the receiver; until
// then toasts are only recorded (tests read them). Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace GameLogic {

class EquipTip {
public:
    using Receiver = std::function<void(const std::string&)>;

    // The tip screen's ShowTip.
    static void ShowTip(const std::string& text);
    static void SetReceiver(Receiver receiver);  // null to stop forwarding

    // Every toast since the last Clear, in order (tests).
    static const std::vector<std::string>& Shown();
    static void Clear();
};

}  // namespace GameLogic
