#pragma once
// The game's pool of recyclable objects: one stack per class, an object always pooled under its own
// (dynamic) class. The pool owns what it holds; pop hands ownership back to the caller.
// Classes given as values (popWithType, initialize, clearWithType) are class-table entries: a poolable
// class lists IRecycle among its bases there (module.Add<Node>().Derives<IRecycle>()).
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/CodeModule.h"

namespace GameLogic {

// A poolable object.
class IRecycle {
public:
    virtual ~IRecycle() = default;
    // The object is handed out (newly made or taken from the pool).
    virtual void OnCreate() = 0;
    // The object is handed back, or its pool is cleared.
    virtual void OnDispose() = 0;
};

class ObjectPool {
public:
    using Stack = std::vector<std::unique_ptr<IRecycle>>;

    // The process-wide pool.
    static ObjectPool& Singleton();

    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The identity code of a class, the key of clear(code).
    static size_t IdentityCode(std::type_index type) { return type.hash_code(); }

    // The top pooled T (its stack dropped once empty), or a new T; OnCreate is called either way.
    template <class T>
    std::unique_ptr<T> pop() {
        static_assert(std::is_base_of_v<IRecycle, T>, "pooled classes are IRecycle");
        if (std::unique_ptr<IRecycle> pooled = TakeTop(typeid(T))) {
            if (auto* object = dynamic_cast<T*>(pooled.get())) {
                pooled.release();
                object->OnCreate();
                return std::unique_ptr<T>(object);
            }
            Platform::ConsoleLog::Error("对象池中的对象不是类型:" + Platform::TypeFullName(typeid(T)));
            return nullptr;
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            auto made = std::make_unique<T>();
            made->OnCreate();
            return made;
        } else {
            Platform::ConsoleLog::Error("类型:" + Platform::TypeFullName(typeid(T)) + "无法创建，出对象池失败!");
            return nullptr;
        }
    }

    // As pop<T> for a class given as a value; a class that is not an IRecycle gives nullptr.
    std::unique_ptr<IRecycle> popWithType(const Platform::ClassInfo& type);

    // OnDispose, then onto the stack of the object's own class.
    template <class T>
    void push(std::unique_ptr<T> object) {
        static_assert(std::is_base_of_v<IRecycle, T>, "pooled classes are IRecycle");
        if (!object) {
            Platform::ConsoleLog::Error("空对象不能放入对象池!");
            return;
        }
        std::unique_ptr<IRecycle> recycle(object.release());
        Store(std::move(recycle));
    }

    // As push for an object of any class. One that is not an IRecycle is refused and logged, and stays
    // with the caller; a pooled one is moved out of the caller's pointer.
    template <class U>
    void pushAsObj(std::unique_ptr<U>&& object) {
        if (!object) {
            Platform::ConsoleLog::Error("空对象不能放入对象池!");
            return;
        }
        IRecycle* recycle = nullptr;
        if constexpr (std::is_base_of_v<IRecycle, U>) {
            recycle = object.get();
        } else if constexpr (std::is_polymorphic_v<U> && std::has_virtual_destructor_v<U>) {
            recycle = dynamic_cast<IRecycle*>(object.get());
        }
        if (!recycle) {
            Platform::ConsoleLog::Error(std::string("传入的类型:") + DynamicName(*object) + "不符合类型T:" + "IRecycle" +
                                        "要求，初始化池对象失败!");
            return;
        }
        object.release();
        Store(std::unique_ptr<IRecycle>(recycle));
    }

    // Makes number new T and pushes each (so each gets OnDispose).
    template <class T>
    void initialize(int number) {
        static_assert(std::is_base_of_v<IRecycle, T>, "pooled classes are IRecycle");
        for (int i = 0; i < number; ++i) push(std::make_unique<T>());
    }
    // Makes number objects of a class given as a value and pushes each.
    void initialize(const Platform::ClassInfo& type, int number);

    // OnDispose on every pooled object of the class (top first) and the stack dropped; false when none.
    template <class T>
    bool clear() { return ClearStack(typeid(T)); }
    bool clearWithType(const Platform::ClassInfo& type);
    bool clear(size_t identityCode);
    void clearAll();

    // How many objects of exactly this class wait in the pool.
    size_t Count(std::type_index type) const;
    bool HasEntry(std::type_index type) const { return ObjectPoolMap.count(type) != 0; }

private:
    template <class U>
    static std::string DynamicName(const U& object) {
        if constexpr (std::is_polymorphic_v<U>) {
            return Platform::TypeFullName(typeid(object));
        } else {
            return Platform::TypeFullName(typeid(U));
        }
    }

    std::unique_ptr<IRecycle> TakeTop(std::type_index type);
    void Store(std::unique_ptr<IRecycle> object);
    bool ClearStack(std::type_index type);

    // A class has an entry only while its stack is not empty.
    std::unordered_map<std::type_index, Stack> ObjectPoolMap;
};

}  // namespace GameLogic
