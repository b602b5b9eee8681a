#pragma once
// The base library's pools (no game code uses them): scene objects by asset name, waiting inactive
// under holders below the kept root object "PoolManager", and plain objects by class full name.
// The pool owns what it holds until it hands it out again.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/tasks/Task.h"
#include "platform/framework/CodeModule.h"

namespace Platform {
class GameObject;
class Transform;
class EntityTemplate;
}  // namespace Platform

namespace GameLogic {

class PoolManager {
public:
    static PoolManager& Instance();

    // The root object "PoolManager": found in the scene or made, kept across scenes.
    Platform::GameObject* PoolRoot();

    // The first waiting object of the asset, activated and moved under parent (no parent: to the
    // scene's roots); else a new instance of the asset under parent, named after it. Null (logged by
    // the asset loader) when the asset is missing.
    Platform::GameObject* GetGameObject(const std::string& assetName, Platform::Transform* parent = nullptr);
    Platform::Task<Platform::GameObject*> GetGameObjectAsync(std::string assetName, Platform::Transform* parent = nullptr);
    // Queues the object under its name, moves it under that name's holder and deactivates it.
    void PushGameObject(Platform::GameObject* object);
    bool CheckGameObjectCache(std::string_view assetName) const;
    // Destroys the asset's holder with its waiting objects and forgets its queue.
    void ClearGameObject(std::string_view assetName);
    void ClearGameObject(const Platform::EntityTemplate& asset);
    void ClearAllGameObject();

    PoolManager() = default;
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // The first queued T, or a new T.
    template <class T>
    std::unique_ptr<T> GetObject() {
        auto it = m_ObjectPoolDic.find(Platform::TypeFullName(typeid(T)));
        if (it != m_ObjectPoolDic.end() && !it->second.poolQueue.empty()) {
            Held held = std::move(it->second.poolQueue.front());
            it->second.poolQueue.pop_front();
            if (held.Type == std::type_index(typeid(T))) {
                T* object = static_cast<T*>(held.Object);
                held.Object = nullptr;  // ownership passes to the caller
                return std::unique_ptr<T>(object);
            }
            Platform::Log::Error("Pooled object of '{0}' is of another class.", Platform::TypeFullName(typeid(T)));
        }
        return std::make_unique<T>();
    }

    // Queues the object under its own class's full name.
    template <class U>
    void PushObject(std::unique_ptr<U> object) {
        static_assert(!std::is_polymorphic_v<U> || std::has_virtual_destructor_v<U>,
                      "a pooled class deleted through its base needs a virtual destructor");
        if (!object) return;
        Held held;
        std::string name;
        if constexpr (std::is_polymorphic_v<U>) {
            name = Platform::TypeFullName(typeid(*object));
            held.Type = typeid(*object);
            held.Object = dynamic_cast<void*>(object.get());
        } else {
            name = Platform::TypeFullName(typeid(U));
            held.Type = typeid(U);
            held.Object = object.get();
        }
        held.Owner = object.get();
        held.Delete = +[](void* owner) { delete static_cast<U*>(owner); };
        object.release();
        m_ObjectPoolDic[name].poolQueue.push_back(std::move(held));
    }

    // Whether T's queue holds objects.
    template <class T>
    bool CheckObjectCache() const {
        auto it = m_ObjectPoolDic.find(Platform::TypeFullName(typeid(T)));
        return it != m_ObjectPoolDic.end() && !it->second.poolQueue.empty();
    }

    template <class T>
    void ClearObject() { m_ObjectPoolDic.erase(Platform::TypeFullName(typeid(T))); }
    void ClearObject(const Platform::ClassInfo& type) { m_ObjectPoolDic.erase(type.FullName); }

    void Clear(bool sceneObjects, bool plainObjects);
    void ClearAllObject() { m_ObjectPoolDic.clear(); }

private:
    // One queued object: the pointer GetObject returns (the object itself) and the one it is deleted by.
    struct Held {
        std::type_index Type = typeid(void);
        void* Object = nullptr;
        void* Owner = nullptr;
        void (*Delete)(void*) = nullptr;

        Held() = default;
        Held(Held&& other) noexcept { *this = std::move(other); }
        Held& operator=(Held&& other) noexcept {
            if (this != &other) {
                Release();
                Type = other.Type;
                Object = other.Object;
                Owner = other.Owner;
                Delete = other.Delete;
                other.Object = other.Owner = nullptr;
            }
            return *this;
        }
        ~Held() { Release(); }
        void Release() {
            if (Object && Delete) Delete(Owner);
            Object = Owner = nullptr;
        }
    };
    struct ObjectPoolData {
        std::deque<Held> poolQueue;
    };

    struct GameObjectPoolData {
        Platform::GameObject* fatherObj = nullptr;
        std::deque<Platform::GameObject*> poolQueue;
    };

    Platform::GameObject* TakeWaiting(std::string_view assetName, Platform::Transform* parent);
    // The scene-object pools live below the root: when the root is gone (a cleared scene), so are they.
    void ForgetLostSceneObjects();

    std::map<std::string, GameObjectPoolData, std::less<>> m_GameObjectPoolDic;
    Platform::GameObject* m_PoolRoot = nullptr;
    std::map<std::string, ObjectPoolData, std::less<>> m_ObjectPoolDic;
};

}  // namespace GameLogic
