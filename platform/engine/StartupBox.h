#pragma once
// A box of the system's own, shown with no engine running: for a start that must stop before
// anything is opened.
#include <string>

namespace Platform {

// False when no box could be shown (no display).
bool ShowStartupBox(const std::string& title, const std::string& text);

}  // namespace Platform
