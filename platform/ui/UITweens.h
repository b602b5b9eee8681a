#pragma once
// Tweens of UI values on the engine's tween library: a canvas group's alpha, a slider's value and
// a node's position, scale and rotation. The target of each tween is the component (alpha, value)
// or the node (position, scale, rotation), so Tweens::Kill(target) stops them; deleting a node
// kills the tweens of the node and of its components.
#include "platform/engine/tween/Tween.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {

class UITweens {
public:
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Value(Slider& slider, float value, float duration);  // raises value-changed as it moves
    static Tween LocalMove(UINode& node, Vector2 position, float duration);
    static Tween LocalMoveY(UINode& node, float y, float duration);
    static Tween AnchorPosX(UINode& node, float x, float duration);
    static Tween Scale(UINode& node, float scale, float duration);
    static Tween RotateZ(UINode& node, float degrees, float duration);
};

}  // namespace Platform
