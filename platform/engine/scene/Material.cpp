/*
 * Reads named material values, giving the caller's fallback, or a default offset, for a name that
 * was not set.
 */
#include "platform/engine/scene/Material.h"

namespace Platform {

float Material::GetFloat(const std::string& name, float fallback) const {
    // Uses find because operator[] would insert the name, and HasFloat would then report it as
    // set.
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = m_Colors.find(name);
    return it == m_Colors.end() ? fallback : it->second;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = m_Offsets.find(name);
    return it == m_Offsets.end() ? Vector2{} : it->second;
}

}  // namespace Platform
