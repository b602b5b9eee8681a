#pragma once
// The one scene: its root objects, the registry of drawing and ticking components, and the scene
// change that drops every root object not kept across scenes. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Component;
class GameObject;
class Renderer;
class Transform;

class Scene {
public:
    static Scene& Instance();

    const std::string& Name() const { return m_Name; }
    // Destroys every root object that is not kept across scenes, then names the new scene.
    void Load(std::string name);
    // Destroys every object, kept ones included (tests, shutdown).
    void Clear();

    size_t RootCount() const { return m_Roots.size(); }
    GameObject* GetRoot(size_t index) const { return index < m_Roots.size() ? m_Roots[index].get() : nullptr; }
    // A root object by name, or an object by slash path starting at a root ("Map/SpawnZone").
    GameObject* Find(std::string_view path) const;

    // Ticks the animating components (animation players, trails, particles) with the frame time.
    void Update(float deltaTime);

    // Every live renderer in creation order (drawn or not; the render list builder filters).
    const std::vector<Renderer*>& Renderers() const { return m_Renderers; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Renderer;
    Scene();
    ~Scene();

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void AddTicker(Component* c) { m_Tickers.push_back(c); }
    void RemoveTicker(Component* c);
    void AddRenderer(Renderer* r) { m_Renderers.push_back(r); }
    void RemoveRenderer(Renderer* r);

    std::string m_Name = "Main";
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    std::vector<Component*> m_Tickers;
    std::vector<Renderer*> m_Renderers;
    bool m_Ticking = false;
    bool m_TickersDirty = false;
};

}  // namespace Platform
