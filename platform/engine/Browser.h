#pragma once
// Opens a web address in the system browser (xdg-open, started with an argument vector, never
// through a shell). Only http and https addresses are opened; nothing is opened when the engine
// runs headless. False (logged) when nothing was opened.
#include <string_view>

namespace Platform {

bool OpenInBrowser(std::string_view url);

}  // namespace Platform
