#pragma once
// The index of the classes of the loaded code modules: by full name, and by the markers they carry.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/framework/CodeModule.h"

namespace GameLogic {

class CodeTypes {
public:
    using ClassSet = std::vector<std::shared_ptr<const Platform::ClassInfo>>;  // no class twice, in index order
    using ClassMap = std::map<std::string, std::shared_ptr<const Platform::ClassInfo>, std::less<>>;

    // The process-wide index, made on first use.
    static CodeTypes& Instance();

    CodeTypes() = default;

    // Indexes every class of every module, in list order: a later class of the same full name replaces
    // the earlier one. Concrete classes are indexed under each of their markers deriving from
    // BaseAttribute, inherited markers included.
    void Init(const Platform::CodeModuleList& modules);

    // The concrete classes carrying a marker of exactly that class; a new empty set when none does.
    ClassSet GetTypes(std::type_index marker) const;
    template <class M>
    ClassSet GetTypes() const { return GetTypes(typeid(M)); }
    // Every indexed class by full name.
    const ClassMap& GetTypes() const { return m_AllTypes; }
    // The class of a full name; an unknown name is an error (logged) and gives nullptr.
    const Platform::ClassInfo* GetType(std::string_view fullName) const;

private:
    ClassMap m_AllTypes;
    std::unordered_map<std::type_index, ClassSet> m_Types;
};

}  // namespace GameLogic
