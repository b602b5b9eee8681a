/*
 * Finds an editor component by exact type name, returning the first match among those gathered
 * from one object or its subtree.
 */
#include "platform/engine/scene/EditorComponent.h"

#include "platform/engine/scene/GameObject.h"

namespace Platform {

EditorComponent* EditorComponent::Find(const GameObject& object, const std::string& typeName, bool deep) {
    std::vector<EditorComponent*> found;
    if (deep) {
        // Inactive objects count too, as the shallow search ignores active state.
        found = object.GetComponentsInChildren<EditorComponent>(true);
    } else {
        object.GetComponents<EditorComponent>(found);
    }
    for (EditorComponent* c : found) {
        if (c->TypeName == typeName) return c;
    }
    return nullptr;
}

}  // namespace Platform
