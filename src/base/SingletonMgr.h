#pragma once
// The registry of the base library's singletons and of scene objects kept for them. It does not own
// the singletons: one registers itself with Retain and leaves with Release. A registered scene object
// stays registered until Release destroys it; destroying it elsewhere first leaves a stale entry.
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/framework/CodeModule.h"

namespace Platform {
class GameObject;
}

namespace GameLogic {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void Active() = 0;
    virtual void Release() = 0;
    // The text form GetSingleton compares with: the class's full name unless a singleton says otherwise.
    virtual std::string Name() const { return Platform::TypeFullName(typeid(*this)); }
};

class SingletonMgr {
public:
    // Appends the singleton (a second Retain lists it twice, as the callers expect nothing else).
    static void Retain(ISingleton* singleton);
    // Removes the singleton from the list if it is there.
    static void Release(ISingleton* singleton);
    // Destroys every registered scene object, then calls Release on every listed singleton and
    // empties both.
    static void Release();

    // The root object "[SingletonMgr]": found in the scene or made at the origin, kept across scenes.
    static Platform::GameObject* Root();
    // Registers a scene object under its name unless the name is taken, and keeps it across scenes.
    static void Retain(Platform::GameObject* object);
    // Removes and destroys the object if its name is registered.
    static void Release(Platform::GameObject* object);
    static Platform::GameObject* GetGameObject(std::string_view name);
    static bool ContainsKey(std::string_view name);
    // The first listed singleton whose text form equals name, or nullptr.
    static ISingleton* GetSingleton(std::string_view name);
    static size_t Count();

private:
    static std::vector<ISingleton*>*& List();
    static std::map<std::string, Platform::GameObject*, std::less<>>*& Objects();
};

}  // namespace GameLogic
