#pragma once
// The class table of a code module: every class the module makes known, by full name
// ("GameLogic.TowerGame"), with its markers, whether it is abstract, how it is constructed and
// which classes it derives from. Tables are built once with CodeModuleBuilder and never change.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform {

// Base of every class-level marker (an annotation a class carries in its module's table).
class ClassMarker {
public:
    virtual ~ClassMarker() = default;
};

// The full name of a C++ type in the dotted form of the tables: "GameLogic::TowerGame" -> "GameLogic.TowerGame".
std::string TypeFullName(const std::type_info& type);
// The last part of the full name: "GameLogic.TowerGame" -> "TowerGame".
std::string TypeShortName(const std::type_info& type);

class ClassInfo;

// A class that a class derives from, with the pointer adjustment from the class to it.
struct ClassAncestor {
    std::type_index Type = typeid(void);
    std::string FullName;
    std::function<void*(void*)> Upcast;     // an object of the class -> the same object seen as the ancestor
    std::shared_ptr<const ClassInfo> Info;  // the ancestor's own entry, when the module lists it
};

// One entry of a class table. Objects are made with New<T>, which checks that the class is a T.
class ClassInfo {
public:
    std::string FullName;
    std::string Name;  // the last part of the full name
    std::type_index Type = typeid(void);
    bool IsAbstract = false;
    std::vector<std::shared_ptr<const ClassMarker>> Markers;  // declared on this class
    std::vector<ClassAncestor> Ancestors;                      // declared bases in order, then their ancestors
    void* (*NewDefault)() = nullptr;                           // a new object, as the class itself
    void* (*NewWithText)(std::string_view) = nullptr;
    void (*Delete)(void*) = nullptr;

    // Whether the class is the given class or derives from it.
    bool DerivesFrom(std::type_index type) const;
    template <class T>
    bool Is() const { return DerivesFrom(typeid(T)); }
    // The object (made as this class) seen as the given class; nullptr when the class is not one.
    void* Upcast(void* object, std::type_index to) const;

    // Own markers first, then those of the listed ancestors, nearest first.
    std::vector<const ClassMarker*> AllMarkers() const;
    template <class M>
    const M* FindMarker() const {
        for (const ClassMarker* marker : AllMarkers()) {
            if (auto* found = dynamic_cast<const M*>(marker)) return found;
        }
        return nullptr;
    }

    bool CanConstruct() const { return !IsAbstract && NewDefault != nullptr; }
    bool CanConstructWithText() const { return !IsAbstract && NewWithText != nullptr; }

    // A new object seen as T; nullptr when the class is not a T or has no such constructor.
    template <class T>
    std::unique_ptr<T> New() const {
        if (!CanConstruct() || !CanHoldAs<T>()) return nullptr;
        return Adopt<T>(NewDefault());
    }
    template <class T>
    std::unique_ptr<T> New(std::string_view argument) const {
        if (!CanConstructWithText() || !CanHoldAs<T>()) return nullptr;
        return Adopt<T>(NewWithText(argument));
    }

    // Whether an object of this class can be owned through a std::unique_ptr<T>.
    template <class T>
    bool CanHoldAs() const {
        if (Type == std::type_index(typeid(T))) return true;
        return std::has_virtual_destructor_v<T> && DerivesFrom(typeid(T));
    }

private:
    template <class T>
    std::unique_ptr<T> Adopt(void* object) const {
        return std::unique_ptr<T>(static_cast<T*>(Upcast(object, typeid(T))));
    }
};

// A static method a module exports by class and method name, such as the game's entry point.
struct CodeEntryPoint {
    std::string TypeName;  // the class's name ("GameApp") or full name ("GameLogic.GameApp")
    std::string Method;
    std::function<bool(const std::vector<std::any>&)> Invoke;
};

// The classes of one module.
struct CodeModule {
    std::string Name;
    std::vector<std::shared_ptr<const ClassInfo>> Classes;
    std::vector<CodeEntryPoint> EntryPoints;

    const ClassInfo* Find(std::string_view fullName) const;
    // Whether the module knows a class of that name or full name (listed, or exporting a method).
    bool HasType(std::string_view name) const;
    const CodeEntryPoint* FindEntryPoint(std::string_view typeName, std::string_view method) const;
};

// The list handed to the game's entry point, in load order.
using CodeModuleList = std::vector<const CodeModule*>;

// The modules already in the process (linked in), in the order they made themselves known.
class LoadedCodeModules {
public:
    static void Add(const CodeModule* module);  // once per module; a repeat is ignored
    static const CodeModuleList& All();
};

class CodeModuleBuilder;

// Describes one class while its module is built: its markers and its bases.
template <class T>
class ClassEntryBuilder {
public:
    ClassEntryBuilder(CodeModuleBuilder& module, std::shared_ptr<ClassInfo> info) : m_Module(module), m_Info(std::move(info)) {}

    template <class M, class... A>
    ClassEntryBuilder& Marker(A&&... args) {
        static_assert(std::is_base_of_v<ClassMarker, M>, "a marker derives from ClassMarker");
        m_Info->Markers.push_back(std::make_shared<const M>(std::forward<A>(args)...));
        return *this;
    }

    // A base of the class. When this module already lists the base, its ancestors and markers come
    // along; a base listed by another module brings nothing, so name its bases too.
    template <class B>
    ClassEntryBuilder& Derives();

private:
    CodeModuleBuilder& m_Module;
    std::shared_ptr<ClassInfo> m_Info;
};

// Builds a module's class table. List a base class before the classes that derive from it.
class CodeModuleBuilder {
public:
    explicit CodeModuleBuilder(std::string moduleName) { m_Module.Name = std::move(moduleName); }

    template <class T>
    ClassEntryBuilder<T> Add() { return Add<T>(TypeFullName(typeid(T))); }

    template <class T>
    ClassEntryBuilder<T> Add(std::string fullName) {
        auto info = MakeClassInfo<T>(std::move(fullName));
        m_Module.Classes.push_back(info);
        return ClassEntryBuilder<T>(*this, info);
    }

    // The entry of a C++ class already listed in this module, or nullptr.
    std::shared_ptr<const ClassInfo> FindByType(std::type_index type) const;

    // Exports a static method of a class by name.
    void AddEntryPoint(std::string typeName, std::string method, std::function<bool(const std::vector<std::any>&)> invoke) {
        m_Module.EntryPoints.push_back(CodeEntryPoint{std::move(typeName), std::move(method), std::move(invoke)});
    }

    CodeModule Build() { return std::move(m_Module); }

    // A table entry for T, with the constructors T has (none when T is abstract).
    template <class T>
    static std::shared_ptr<ClassInfo> MakeClassInfo(std::string fullName) {
        auto info = std::make_shared<ClassInfo>();
        info->Name = ShortName(fullName);
        info->FullName = std::move(fullName);
        info->Type = typeid(T);
        info->IsAbstract = std::is_abstract_v<T>;
        if constexpr (!std::is_abstract_v<T>) {
            if constexpr (std::is_default_constructible_v<T>) {
                info->NewDefault = +[]() -> void* { return new T(); };
            }
            if constexpr (std::is_constructible_v<T, std::string>) {
                info->NewWithText = +[](std::string_view argument) -> void* { return new T(std::string(argument)); };
            }
            info->Delete = +[](void* object) { delete static_cast<T*>(object); };
        }
        return info;
    }

    static std::string ShortName(std::string_view fullName);

private:
    CodeModule m_Module;
};

template <class T>
template <class B>
ClassEntryBuilder<T>& ClassEntryBuilder<T>::Derives() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Derives names a base class");
    auto direct = +[](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
    auto known = [&](std::type_index type) {
        for (const auto& a : m_Info->Ancestors) {
            if (a.Type == type) return true;
        }
        return false;
    };
    if (known(typeid(B))) return *this;
    std::shared_ptr<const ClassInfo> baseInfo = m_Module.FindByType(typeid(B));
    m_Info->Ancestors.push_back(ClassAncestor{typeid(B), TypeFullName(typeid(B)), direct, baseInfo});
    if (baseInfo) {
        for (const ClassAncestor& further : baseInfo->Ancestors) {
            if (known(further.Type)) continue;
            auto up = further.Upcast;
            m_Info->Ancestors.push_back(
                ClassAncestor{further.Type, further.FullName, [direct, up](void* o) { return up(direct(o)); }, further.Info});
        }
    }
    return *this;
}

}  // namespace Platform
