/*
 * Keeps a process-wide list of listeners under integer tokens and passes each reported exception
 * to them in the order they were added.
 */
#include "platform/core/ExceptionReport.h"

#include <utility>
#include <vector>

namespace Platform {

namespace {
struct ExceptionListeners {
    std::vector<std::pair<int, ExceptionListener>> List;
    int Next = 1;
    bool Reporting = false;
};
ExceptionListeners& Listeners() {
    static ExceptionListeners listeners;
    return listeners;
}
}  // namespace

int AddExceptionListener(ExceptionListener listener) {
    ExceptionListeners& l = Listeners();
    l.List.emplace_back(l.Next, std::move(listener));
    // Tokens grow from 1 and are not reused after a removal.
    return l.Next++;
}

void RemoveExceptionListener(int token) {
    std::erase_if(Listeners().List, [token](const auto& entry) { return entry.first == token; });
}

void ReportException(std::string_view message, std::string_view where) {
    ExceptionListeners& l = Listeners();
    // A listener whose own work fails must not report its failure back to itself.
    if (l.Reporting) return;
    l.Reporting = true;
    // Iterating over a copy lets a listener add or remove entries during the call; such changes
    // take effect from the next report.
    auto copy = l.List;
    for (auto& [token, listener] : copy) {
        try {
            if (listener) listener(message, where);
        } catch (...) {
        }
    }
    l.Reporting = false;
}

}  // namespace Platform
