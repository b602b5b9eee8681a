#pragma once
// Shared libraries opened at their first use instead of at the program's start: a run that never
// needs one (a headless run never draws text or plays sound) does not load it and the libraries it
// pulls in, and a run that does pays for it only then.
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace Platform::LateLibrary {

using Slot = std::pair<void**, const char*>;  // where a function goes, and its name

template <class T>
void** SlotOf(T& function) {
    return reinterpret_cast<void**>(&function);
}

// Opens the first of the file names that loads (privately, bound at once) and fills every slot
// from it; false, logged with the reason ("The WHAT library ..."), when no file loads or one of the
// functions is missing. The library stays loaded for the life of the process.
bool Open(const char* what, std::initializer_list<const char*> names, const std::vector<Slot>& slots);

// An api struct of function pointers filled by Open; slotsOf(api) lists its slots.
template <class Api, class SlotsOf>
std::optional<Api> Load(const char* what, std::initializer_list<const char*> names, SlotsOf slotsOf) {
    Api api{};
    if (!Open(what, names, slotsOf(api))) return std::nullopt;
    return api;
}

}  // namespace Platform::LateLibrary
