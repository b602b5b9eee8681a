#pragma once
// Plays its clip on its animation player each time its object is shown.
#include "platform/engine/Assets.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace GameLogic {

class SceneAutoAnim : public Platform::Component {
public:
    explicit SceneAutoAnim(Platform::GameObject& owner);

    Platform::AnimationPlayer* m_Component = nullptr;
    Platform::AnimationClipPtr m_Clip;

protected:
    void OnEnabledChanged(bool enabled) override;
    void OnHierarchyActiveChanged() override;

private:
    void Refresh();
    bool m_WasShown = false;
};

}  // namespace GameLogic
