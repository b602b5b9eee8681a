/*
 * Reuses scene objects by name. PushGameObject deactivates an object and queues it under a
 * per-name parent below one root object; the two Get calls hand back the longest-waiting one, or
 * else load and instantiate the template. The queues hold raw pointers to scene objects, so they
 * are trusted only while the scene still finds the same root.
 */
#include "src/base/PoolManager.h"

#include <exception>

#include "platform/engine/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace GameLogic {

namespace {
constexpr const char* RootName = "PoolManager";

Platform::GameObject* NewInstance(const Platform::EntityTemplatePtr& asset, const std::string& assetName,
                                  Platform::Transform* parent) {
    if (!asset) return nullptr;
    try {
        Platform::GameObject* object = asset->Instantiate(parent);
        // PushGameObject files an object under its current name, so it must carry the asset name
        // to return to the queue it will be looked up in.
        if (object) object->SetName(assetName);
        return object;
    } catch (const std::exception& error) {
        Platform::Log::Error("Can not instantiate '{0}': {1}", assetName, error.what());
        return nullptr;
    }
}
}  // namespace

PoolManager& PoolManager::Instance() {
    static PoolManager* manager = new PoolManager();
    return *manager;
}

void PoolManager::ForgetLostSceneObjects() {
    // If the scene finds no root, or a different object by that name, the queued pointers may be
    // dead, so they are dropped without being touched.
    if (m_PoolRoot && Platform::Scene::Instance().Find(RootName) != m_PoolRoot) {
        m_PoolRoot = nullptr;
        m_GameObjectPoolDic.clear();
    }
}

Platform::GameObject* PoolManager::PoolRoot() {
    ForgetLostSceneObjects();
    if (!m_PoolRoot) {
        // An existing object of that name is adopted as the root before a new one is made.
        m_PoolRoot = Platform::Scene::Instance().Find(RootName);
        if (!m_PoolRoot) m_PoolRoot = Platform::GameObject::Create(RootName);
        m_PoolRoot->SetKeepAcrossScenes(true);
    }
    return m_PoolRoot;
}

Platform::GameObject* PoolManager::TakeWaiting(std::string_view assetName, Platform::Transform* parent) {
    ForgetLostSceneObjects();
    auto it = m_GameObjectPoolDic.find(assetName);
    if (it == m_GameObjectPoolDic.end() || it->second.poolQueue.empty()) return nullptr;
    Platform::GameObject* object = it->second.poolQueue.front();
    it->second.poolQueue.pop_front();
    object->SetActive(true);
    object->GetTransform().SetParent(parent);
    return object;
}

Platform::GameObject* PoolManager::GetGameObject(const std::string& assetName, Platform::Transform* parent) {
    if (Platform::GameObject* waiting = TakeWaiting(assetName, parent)) return waiting;
    return NewInstance(Platform::Assets::LoadTemplate(assetName), assetName, parent);
}

// The name is taken by value so the coroutine keeps its own copy across the wait, but parent is a
// bare pointer and must stay valid until the load finishes. The queue is checked only before the
// wait, so an object pushed meanwhile is not used by this call.
Platform::Task<Platform::GameObject*> PoolManager::GetGameObjectAsync(std::string assetName, Platform::Transform* parent) {
    if (Platform::GameObject* waiting = TakeWaiting(assetName, parent)) co_return waiting;
    Platform::EntityTemplatePtr asset = co_await Platform::Assets::LoadTemplateAsync(assetName);
    co_return NewInstance(asset, assetName, parent);
}

void PoolManager::PushGameObject(Platform::GameObject* object) {
    if (!object) return;
    // Has to come before the map lookup: PoolRoot may clear the map, which would leave the pool
    // reference dangling.
    Platform::GameObject* root = PoolRoot();
    GameObjectPoolData& pool = m_GameObjectPoolDic[object->Name()];
    if (!pool.fatherObj) pool.fatherObj = Platform::GameObject::Create(object->Name(), &root->GetTransform());
    pool.poolQueue.push_back(object);
    object->GetTransform().SetParent(&pool.fatherObj->GetTransform());
    object->SetActive(false);
}

bool PoolManager::CheckGameObjectCache(std::string_view assetName) const {
    // Being const, this cannot drop a lost root, so it makes the same test and reports nothing
    // cached.
    if (!m_PoolRoot || Platform::Scene::Instance().Find(RootName) != m_PoolRoot) return false;
    auto it = m_GameObjectPoolDic.find(assetName);
    return it != m_GameObjectPoolDic.end() && !it->second.poolQueue.empty();
}

void PoolManager::ClearGameObject(std::string_view assetName) {
    ForgetLostSceneObjects();
    auto it = m_GameObjectPoolDic.find(assetName);
    if (it == m_GameObjectPoolDic.end()) return;
    // Waiting objects are parented under fatherObj, while those handed out were moved to the
    // caller's parent by TakeWaiting and no longer belong to this entry.
    Platform::GameObject::Destroy(it->second.fatherObj);
    m_GameObjectPoolDic.erase(it);
}

void PoolManager::ClearGameObject(const Platform::EntityTemplate& asset) { ClearGameObject(asset.Name()); }

void PoolManager::ClearAllGameObject() {
    ForgetLostSceneObjects();
    for (auto& [name, pool] : m_GameObjectPoolDic) Platform::GameObject::Destroy(pool.fatherObj);
    m_GameObjectPoolDic.clear();
}

void PoolManager::Clear(bool sceneObjects, bool plainObjects) {
    // The flags work independently: Clear(false, true) empties m_ObjectPoolDic and leaves the
    // queued scene objects waiting.
    if (sceneObjects) ClearAllGameObject();
    if (plainObjects) m_ObjectPoolDic.clear();
}

}  // namespace GameLogic
