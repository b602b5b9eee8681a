#pragma once
// A material: named float, colour and texture-offset values that renderers read ("_OutlineSize",
// "_OutlineColor", "_Color", the main texture offset). Shared between renderers unless a renderer
// asks for its own copy.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/engine/physics/Vector2.h"

namespace Platform {

class Material {
public:
    explicit Material(std::string name = "Default") : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    void SetFloat(const std::string& name, float value) { m_Floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasFloat(const std::string& name) const { return m_Floats.count(name) != 0; }
    void SetColor(const std::string& name, Color value) { m_Colors[name] = value; }
    Color GetColor(const std::string& name, Color fallback = {1, 1, 1, 1}) const;
    bool HasColor(const std::string& name) const { return m_Colors.count(name) != 0; }
    void SetTextureOffset(const std::string& name, Vector2 offset) { m_Offsets[name] = offset; }
    Vector2 GetTextureOffset(const std::string& name) const;
    // The main texture's offset ("_MainTex").
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

private:
    std::string m_Name;
    std::map<std::string, float> m_Floats;
    std::map<std::string, Color> m_Colors;
    std::map<std::string, Vector2> m_Offsets;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Platform
