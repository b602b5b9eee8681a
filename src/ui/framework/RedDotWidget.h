#pragma once
// RedPointWidget: the component on a button that shows its red-dot marker.
#include "platform/engine/scene/Component.h"

namespace Platform {
class GameObject;
}

namespace GameLogic {

class RedPointWidget : public Platform::Component {
public:
    explicit RedPointWidget(Platform::GameObject& owner, Platform::GameObject* redPoint = nullptr)
        : Platform::Component(owner), m_RedPoint(redPoint) {}

    // The marker object, set by the button's layout.
    Platform::GameObject* m_RedPoint = nullptr;

    // Shows or hides the marker; its active state changes only when it differs.
    void SetShowState(bool show);
};

}  // namespace GameLogic
