#pragma once
// An entity template: the tree of scene objects an entity is made from, read from a JSON asset
// (content/entities/<Name>.json; the format is described in content/entities/README.md).
// Components are built by type name through builders; types without a builder become
// EditorComponents holding their fields, for the game to read.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/engine/scene/Vector3.h"

namespace Platform {

class GameObject;
class Transform;

// A template's fault: the member it is in (a dotted path such as "Root.Children[1].Components[0].Size").
struct TemplateError {
    std::string Member;
    std::string Reason;
};

struct TemplateNode {
    std::string Name;
    bool Active = true;
    int Layer = 0;
    Vector3 Position;
    Vector3 Euler;  // degrees
    Vector3 Scale = Vector3::One();
    std::vector<nlohmann::json> Components;  // each with its "Type"
    std::vector<TemplateNode> Children;
};

class EntityTemplate {
public:
    using Builder = std::function<void(GameObject& object, const nlohmann::json& fields)>;

    // Parses a template; throws TemplateError.
    static std::shared_ptr<EntityTemplate> Parse(std::string name, const nlohmann::json& json);

    const std::string& Name() const { return m_Name; }
    const TemplateNode& Root() const { return m_Root; }
    // The clips the template lists ({"Name", "Length", "Loop", ...}), also found by clip name.
    const std::vector<nlohmann::json>& Clips() const { return m_Clips; }

    // A new object tree (a root object, or under `parent`). Throws TemplateError for a component
    // whose fields its builder rejects.
    GameObject* Instantiate(Transform* parent = nullptr) const;

    // Builders by component type; a later registration replaces an earlier one. The built-in
    // renderers, camera, text and animation player are registered from the start.
    static void RegisterBuilder(const std::string& type, Builder builder);
    static bool HasBuilder(const std::string& type);

    // Field readers for builders (throw TemplateError naming the field).
    static float ReadFloat(const nlohmann::json& fields, const char* name, float fallback);
    static int ReadInt(const nlohmann::json& fields, const char* name, int fallback);
    static bool ReadBool(const nlohmann::json& fields, const char* name, bool fallback);
    static std::string ReadString(const nlohmann::json& fields, const char* name, const std::string& fallback);
    static Vector3 ReadVector(const nlohmann::json& fields, const char* name, Vector3 fallback);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    static Color ReadColor(const nlohmann::json& fields, const char* name, Color fallback);

private:
    std::string m_Name;
    TemplateNode m_Root;
    std::vector<nlohmann::json> m_Clips;
};

}  // namespace Platform
