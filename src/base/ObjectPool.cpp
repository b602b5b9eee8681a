/*
 * Hands out pooled IRecycle objects and takes them back, with one stack per class in
 * ObjectPoolMap. Taking goes through TakeTop and storing through Store, while calls given a
 * ClassInfo first refuse and log a class that does not list IRecycle. OnDispose runs when an
 * object is stored and again when its stack is cleared, so it must tolerate two runs with no
 * OnCreate between.
 */
#include "src/base/ObjectPool.h"

namespace GameLogic {

namespace {
std::string Refusal(const Platform::ClassInfo& type, const char* requirement, const char* failure) {
    return std::string("传入的类型:") + type.FullName + requirement + "IRecycle" + failure;
}
}  // namespace

ObjectPool& ObjectPool::Singleton() {
    // Never deleted, so objects still pooled at process exit are not destroyed, and static
    // destructors can still reach the pool.
    static ObjectPool* pool = new ObjectPool();
    return *pool;
}

std::unique_ptr<IRecycle> ObjectPool::TakeTop(std::type_index type) {
    auto it = ObjectPoolMap.find(type);
    if (it == ObjectPoolMap.end()) return nullptr;
    // back() needs a non-empty stack, which holds because the entry goes with its last object: of
    // two pooled objects, the first take leaves one and the second erases the entry.
    std::unique_ptr<IRecycle> top = std::move(it->second.back());
    it->second.pop_back();
    if (it->second.empty()) ObjectPoolMap.erase(it);
    return top;
}

void ObjectPool::Store(std::unique_ptr<IRecycle> object) {
    object->OnDispose();
    std::type_index type = typeid(*object);
    ObjectPoolMap[type].push_back(std::move(object));
}

std::unique_ptr<IRecycle> ObjectPool::popWithType(const Platform::ClassInfo& type) {
    if (!type.Is<IRecycle>()) {
        Platform::ConsoleLog::Error(Refusal(type, "不符合类型T:", "要求，出对象池失败!"));
        return nullptr;
    }
    std::unique_ptr<IRecycle> object = TakeTop(type.Type);
    if (!object) {
        object = type.New<IRecycle>();
        if (!object) {
            Platform::ConsoleLog::Error("类型:" + type.FullName + "无法创建，出对象池失败!");
            return nullptr;
        }
    }
    object->OnCreate();
    return object;
}

void ObjectPool::initialize(const Platform::ClassInfo& type, int number) {
    if (!type.Is<IRecycle>()) {
        Platform::ConsoleLog::Error(Refusal(type, "不符合类型where T:", "要求，初始化池对象失败!"));
        return;
    }
    // Zero or a negative number makes nothing. If New fails partway, the objects already stored
    // stay pooled.
    for (int i = 0; i < number; ++i) {
        std::unique_ptr<IRecycle> object = type.New<IRecycle>();
        if (!object) {
            Platform::ConsoleLog::Error("类型:" + type.FullName + "无法创建，初始化池对象失败!");
            return;
        }
        Store(std::move(object));
    }
}

bool ObjectPool::ClearStack(std::type_index type) {
    auto it = ObjectPoolMap.find(type);
    if (it == ObjectPoolMap.end()) return false;
    // Taken out first: an OnDispose that pushes again must not touch the stack being walked.
    Stack stack = std::move(it->second);
    ObjectPoolMap.erase(it);
    for (auto object = stack.rbegin(); object != stack.rend(); ++object) (*object)->OnDispose();
    return true;
}

bool ObjectPool::clearWithType(const Platform::ClassInfo& type) {
    if (!type.Is<IRecycle>()) {
        Platform::ConsoleLog::Error(Refusal(type, "不符合类型T:", "要求，清理对象池失败!"));
        return false;
    }
    return ClearStack(type.Type);
}

bool ObjectPool::clear(size_t identityCode) {
    for (const auto& [type, stack] : ObjectPoolMap) {
        // ClearStack erases from the map being walked, so the loop has to end here.
        if (IdentityCode(type) == identityCode) return ClearStack(type);
    }
    return false;
}

void ObjectPool::clearAll() {
    // The keys are copied first because ClearStack erases entries and an OnDispose may push new
    // ones, which would upset a walk over the map itself. The final clear() drops what is left
    // without another OnDispose.
    std::vector<std::type_index> types;
    types.reserve(ObjectPoolMap.size());
    for (const auto& entry : ObjectPoolMap) types.push_back(entry.first);
    for (std::type_index type : types) ClearStack(type);
    ObjectPoolMap.clear();
}

size_t ObjectPool::Count(std::type_index type) const {
    auto it = ObjectPoolMap.find(type);
    return it == ObjectPoolMap.end() ? 0 : it->second.size();
}

}  // namespace GameLogic
