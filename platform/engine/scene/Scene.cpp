/*
 * Owns the root objects and keeps plain pointers to the components that tick or draw, which have
 * to unregister before they die. Update walks the tickers by index while components may join or
 * leave, so a removal during the pass only blanks its slot and the list is compacted afterwards.
 * Loading and clearing take objects out of the root list before destroying them, so destructors
 * that call back here find no dying roots in it.
 */
#include "platform/engine/scene/Scene.h"

#include <algorithm>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace Platform {

Scene::Scene() = default;

// Clears in the destructor body, while the member lists still exist, since dying renderers
// unregister themselves from them.
Scene::~Scene() { Clear(); }

Scene& Scene::Instance() {
    static Scene scene;
    return scene;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) { m_Roots.push_back(std::move(object)); }

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    for (auto it = m_Roots.begin(); it != m_Roots.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<GameObject> taken = std::move(*it);
            m_Roots.erase(it);
            return taken;
        }
    }
    return nullptr;
}

void Scene::Load(std::string name) {
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto it = m_Roots.begin(); it != m_Roots.end();) {
        if (!(*it)->KeepAcrossScenes()) {
            doomed.push_back(std::move(*it));
            it = m_Roots.erase(it);
        } else {
            ++it;
        }
    }
    // Destroyed only after the walk, because a destructor that changed m_Roots would invalidate
    // the iterator.
    doomed.clear();
    m_Name = std::move(name);
}

void Scene::Clear() {
    // Moved out first so destructors that look at the scene see a consistent list.
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(m_Roots);
    m_Roots.clear();
    while (!doomed.empty()) doomed.pop_back();
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& root : m_Roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        // A failed descent goes on to the next root, as several roots may share a name.
        if (t) return &t->Owner();
    }
    return nullptr;
}

void Scene::RemoveTicker(Component* c) {
    if (m_Ticking) {
        // Erasing here would shift later entries under Update's index, skipping one and reading
        // past its saved count.
        std::replace(m_Tickers.begin(), m_Tickers.end(), c, static_cast<Component*>(nullptr));
        m_TickersDirty = true;
        return;
    }
    m_Tickers.erase(std::remove(m_Tickers.begin(), m_Tickers.end(), c), m_Tickers.end());
}

void Scene::RemoveRenderer(Renderer* r) {
    m_Renderers.erase(std::remove(m_Renderers.begin(), m_Renderers.end(), r), m_Renderers.end());
}

void Scene::Update(float deltaTime) {
    m_Ticking = true;
    // Components added during the pass start ticking next frame.
    size_t count = m_Tickers.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_Tickers[i];
        if (c && c->IsActiveAndEnabled()) c->Tick(deltaTime);
    }
    m_Ticking = false;
    if (m_TickersDirty) {
        m_Tickers.erase(std::remove(m_Tickers.begin(), m_Tickers.end(), nullptr), m_Tickers.end());
        m_TickersDirty = false;
    }
}

}  // namespace Platform
