#pragma once
// A small component of the editor that the platform does not interpret (a spawn zone's rectangles,
// a scale spring's parameters, an expression preset, a flash object): its type name and its fields
// as JSON, for the game to read.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/scene/Component.h"

namespace Platform {

class EditorComponent : public Component {
public:
    EditorComponent(GameObject& owner, std::string typeName, nlohmann::json fields)
        : Component(owner), TypeName(std::move(typeName)), Fields(std::move(fields)) {}

    std::string TypeName;
    nlohmann::json Fields;

    // The first component of that type name on the object (or its descendants when deep), or null.
    static EditorComponent* Find(const GameObject& object, const std::string& typeName, bool deep = false);
};

}  // namespace Platform
