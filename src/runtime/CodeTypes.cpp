/*
 * Turns a list of code modules into two lookups, one from full name to class and one from marker
 * type to the concrete classes carrying it. Init does all the work in passes: it settles which
 * class wins each name, maps C++ types to classes, then collects own and inherited markers. The
 * getters only read the result, so Init has to run before them.
 */
#include "src/runtime/CodeTypes.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "src/base/BaseAttribute.h"

namespace GameLogic {

CodeTypes& CodeTypes::Instance() {
    static CodeTypes* types = new CodeTypes();
    return *types;
}

void CodeTypes::Init(const Platform::CodeModuleList& modules) {
    // Later modules win; the list keeps first-seen order so the marker sets come out stable.
    std::vector<std::shared_ptr<const Platform::ClassInfo>> ordered;
    // Maps a name to its place in `ordered`. With A, B and then a newer A, the slots are A=0 and
    // B=1, and the newer A overwrites place 0.
    std::map<std::string, size_t, std::less<>> slot;
    for (const Platform::CodeModule* module : modules) {
        if (!module) continue;
        for (const auto& info : module->Classes) {
            auto [it, added] = slot.try_emplace(info->FullName, ordered.size());
            if (added) {
                ordered.push_back(info);
            } else {
                ordered[it->second] = info;
            }
        }
    }
    for (const auto& info : ordered) m_AllTypes.insert_or_assign(info->FullName, info);
    // A base listed by another module is found by its C++ type, so its markers are inherited too.
    std::unordered_map<std::type_index, const Platform::ClassInfo*> byType;
    for (const Platform::CodeModule* module : modules) {
        if (!module) continue;
        for (const auto& info : module->Classes) byType[info->Type] = info.get();
    }
    for (const auto& info : ordered) {
        // Abstract classes can still be found by name and still pass their markers on to derived
        // classes.
        if (info->IsAbstract) continue;
        std::vector<const Platform::ClassMarker*> markers;
        for (const auto& own : info->Markers) markers.push_back(own.get());
        // The walk does not recurse, so an indirect base counts only if it is listed in Ancestors
        // itself.
        for (const Platform::ClassAncestor& ancestor : info->Ancestors) {
            const Platform::ClassInfo* base = ancestor.Info.get();
            if (!base) {
                auto found = byType.find(ancestor.Type);
                if (found != byType.end()) base = found->second;
            }
            if (!base) continue;
            for (const auto& inherited : base->Markers) markers.push_back(inherited.get());
        }
        for (const Platform::ClassMarker* marker : markers) {
            if (!dynamic_cast<const BaseAttribute*>(marker)) continue;
            // Keyed by the marker's dynamic type, so asking for a base marker type does not return
            // classes that carry only a derived one.
            ClassSet& set = m_Types[std::type_index(typeid(*marker))];
            // A class may both carry and inherit the same marker type; the search keeps it in the
            // set once.
            if (std::find(set.begin(), set.end(), info) == set.end()) set.push_back(info);
        }
    }
}

CodeTypes::ClassSet CodeTypes::GetTypes(std::type_index marker) const {
    auto it = m_Types.find(marker);
    return it == m_Types.end() ? ClassSet{} : it->second;
}

const Platform::ClassInfo* CodeTypes::GetType(std::string_view fullName) const {
    auto it = m_AllTypes.find(fullName);
    if (it == m_AllTypes.end()) {
        Platform::Log::Error("Type '{0}' is not found in the loaded code modules.", fullName);
        return nullptr;
    }
    return it->second.get();
}

}  // namespace GameLogic
