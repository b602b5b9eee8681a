/*
 * Keeps two registries behind static accessors: a list of ISingleton pointers and a name map of
 * scene objects. Each container is made on the first matching Retain and then reused, since the
 * full Release empties both without freeing them, so registering again afterwards works. Lookups
 * treat a container not made yet as empty. Nothing here locks, so callers must stay on one thread.
 */
#include "src/base/SingletonMgr.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace GameLogic {

// Returns the pointer by reference so that Retain can store the new list through it; readers take
// a copy and test it for null.
std::vector<ISingleton*>*& SingletonMgr::List() {
    static std::vector<ISingleton*>* list = nullptr;  // made on the first Retain
    return list;
}

void SingletonMgr::Retain(ISingleton* singleton) {
    if (!singleton) return;
    auto*& list = List();
    if (!list) list = new std::vector<ISingleton*>();
    list->push_back(singleton);
}

void SingletonMgr::Release(ISingleton* singleton) {
    auto* list = List();
    if (!list) return;
    // Removes one entry only: a singleton retained twice stays listed until a second Release.
    auto it = std::find(list->begin(), list->end(), singleton);
    if (it != list->end()) list->erase(it);
}

std::map<std::string, Platform::GameObject*, std::less<>>*& SingletonMgr::Objects() {
    static std::map<std::string, Platform::GameObject*, std::less<>>* objects = nullptr;  // made on the first Retain
    return objects;
}

Platform::GameObject* SingletonMgr::Root() {
    // Looked up each time rather than cached, so a cleared scene never leaves a dangling root.
    constexpr const char* name = "[SingletonMgr]";
    Platform::GameObject* root = Platform::Scene::Instance().Find(name);
    if (!root) root = Platform::GameObject::Create(name);
    root->SetKeepAcrossScenes(true);
    return root;
}

void SingletonMgr::Retain(Platform::GameObject* object) {
    if (!object) return;
    auto*& objects = Objects();
    if (!objects) objects = new std::map<std::string, Platform::GameObject*, std::less<>>();
    // The first object under a name wins; a later one is neither registered nor marked as kept
    // across scenes.
    if (objects->count(object->Name()) != 0) return;
    objects->emplace(object->Name(), object);
    object->SetKeepAcrossScenes(true);
}

void SingletonMgr::Release(Platform::GameObject* object) {
    auto* objects = Objects();
    if (!object || !objects) return;
    auto it = objects->find(object->Name());
    if (it == objects->end()) return;
    // The entry goes before the object is destroyed, so no lookup can return it in between.
    objects->erase(it);
    Platform::GameObject::Destroy(object);
}

Platform::GameObject* SingletonMgr::GetGameObject(std::string_view name) {
    auto* objects = Objects();
    if (!objects) return nullptr;
    auto it = objects->find(name);
    return it == objects->end() ? nullptr : it->second;
}

bool SingletonMgr::ContainsKey(std::string_view name) { return GetGameObject(name) != nullptr; }

void SingletonMgr::Release() {
    if (auto* objects = Objects()) {
        std::map<std::string, Platform::GameObject*, std::less<>> registered;
        // Swapping empties the registry first, so a Destroy that leads back into this class cannot
        // disturb the loop.
        registered.swap(*objects);
        for (auto& [name, object] : registered) Platform::GameObject::Destroy(object);
    }
    auto* list = List();
    if (!list) return;
    // A singleton's Release may unregister itself: walk a copy.
    std::vector<ISingleton*> listed = *list;
    for (ISingleton* singleton : listed) singleton->Release();
    // Also drops singletons that registered during the loop.
    list->clear();
}

ISingleton* SingletonMgr::GetSingleton(std::string_view name) {
    auto* list = List();
    if (!list) return nullptr;
    for (ISingleton* singleton : *list) {
        if (singleton->Name() == name) return singleton;
    }
    return nullptr;
}

// Counts list entries, repeats included, and no scene objects.
size_t SingletonMgr::Count() { return List() ? List()->size() : 0; }

}  // namespace GameLogic
