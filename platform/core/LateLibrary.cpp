/*
 * Tries a list of library names with the dynamic loader, takes the first that opens, and fills the
 * caller's function pointers from it by symbol name.
 */
#include "platform/core/LateLibrary.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/Log.h"

namespace Platform::LateLibrary {

bool Open(const char* what, std::initializer_list<const char*> names, const std::vector<Slot>& slots) {
    void* handle = nullptr;
    std::string reasons;
    for (const char* name : names) {
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        // dlerror clears its message when read, so it is read once per failed open and kept for
        // the final log line.
        const char* error = dlerror();
        reasons += std::string(reasons.empty() ? "" : "; ") + (error ? error : name);
    }
    if (handle == nullptr) {
        Log::Error("The {0} library does not load ({1}).", what, reasons);
        return false;
    }
    for (auto [slot, symbol] : slots) {
        *slot = dlsym(handle, symbol);
        if (*slot == nullptr) {
            Log::Error("The {0} library has no function {1}.", what, symbol);
            return false;
        }
    }
    return true;
}

}  // namespace Platform::LateLibrary
