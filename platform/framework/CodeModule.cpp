/*
 * Turns C++ type information into dotted names and answers lookups over a module's classes,
 * ancestors, markers and entry points. The lookups walk the lists in order and return the first
 * match, or null or false without one. A process-wide list keeps the modules that were added.
 */
#include "platform/framework/CodeModule.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Platform {

std::string TypeFullName(const std::type_info& type) {
    int status = 0;
    // The buffer comes from malloc, hence the free() below, which accepts null. If demangling
    // fails, the raw name is used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // Turns "A::B" into "A.B" by skipping the second colon; a single colon is kept.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string TypeShortName(const std::type_info& type) { return CodeModuleBuilder::ShortName(TypeFullName(type)); }

std::string CodeModuleBuilder::ShortName(std::string_view fullName) {
    // Template arguments may hold dots of their own: cut at the last dot before any '<'.
    size_t end = fullName.find('<');
    // Without '<', end is npos and head is the whole name. "A.B<C.D>" is cut after "A." and gives
    // "B<C.D>", arguments kept.
    std::string_view head = fullName.substr(0, end);
    size_t dot = head.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

// A class counts as deriving from itself.
bool ClassInfo::DerivesFrom(std::type_index type) const {
    if (type == Type) return true;
    for (const ClassAncestor& ancestor : Ancestors) {
        if (ancestor.Type == type) return true;
    }
    return false;
}

// The object must really be of this class, as void* carries no type to check. A base may lie at
// another address inside the object, so the ancestor's own conversion is used.
void* ClassInfo::Upcast(void* object, std::type_index to) const {
    if (!object) return nullptr;
    if (to == Type) return object;
    for (const ClassAncestor& ancestor : Ancestors) {
        if (ancestor.Type == to) return ancestor.Upcast(object);
    }
    return nullptr;
}

// Own markers come first, then those of the ancestors in list order. The pointers are borrowed
// from the class infos.
std::vector<const ClassMarker*> ClassInfo::AllMarkers() const {
    std::vector<const ClassMarker*> all;
    for (const auto& marker : Markers) all.push_back(marker.get());
    // The ancestor list is already flat (bases' ancestors copied in), so each contributes its own markers.
    for (const ClassAncestor& ancestor : Ancestors) {
        if (!ancestor.Info) continue;
        for (const auto& marker : ancestor.Info->Markers) all.push_back(marker.get());
    }
    return all;
}

const ClassInfo* CodeModule::Find(std::string_view fullName) const {
    for (const auto& info : Classes) {
        if (info->FullName == fullName) return info.get();
    }
    return nullptr;
}

bool CodeModule::HasType(std::string_view name) const {
    // Accepts the full or the short name, and below also a type known only through an entry point.
    for (const auto& info : Classes) {
        if (info->FullName == name || info->Name == name) return true;
    }
    for (const auto& entry : EntryPoints) {
        if (entry.TypeName == name) return true;
    }
    return false;
}

const CodeEntryPoint* CodeModule::FindEntryPoint(std::string_view typeName, std::string_view method) const {
    for (const auto& entry : EntryPoints) {
        // An entry without a function to invoke is passed over, so the result can be called.
        if (entry.TypeName == typeName && entry.Method == method && entry.Invoke) return &entry;
    }
    return nullptr;
}

namespace {
CodeModuleList& LoadedList() {
    // Made on first use and not destroyed, so it can be used during static initialisation and at
    // exit.
    static CodeModuleList* list = new CodeModuleList();
    return *list;
}
}  // namespace

void LoadedCodeModules::Add(const CodeModule* module) {
    if (module == nullptr) return;
    // Modules are compared by address, so adding one twice lists it once. The list does not own
    // them.
    for (const CodeModule* known : LoadedList()) {
        if (known == module) return;
    }
    LoadedList().push_back(module);
}

const CodeModuleList& LoadedCodeModules::All() { return LoadedList(); }

// Finds only classes already in the module being built; null means not there yet.
std::shared_ptr<const ClassInfo> CodeModuleBuilder::FindByType(std::type_index type) const {
    for (const auto& info : m_Module.Classes) {
        if (info->Type == type) return info;
    }
    return nullptr;
}

}  // namespace Platform
