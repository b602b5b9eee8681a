/*
 * Builds each tween from a getter and a setter over a live UI object and hands both to Tweens::To
 * with the end value and the duration. The lambdas capture a raw pointer taken from the reference
 * argument, so the object has to outlive its tween.
 */
#include "platform/ui/UITweens.h"

namespace Platform {

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To<float>(g, [g] { return g->Alpha; }, [g](float a) { g->Alpha = a; }, alpha, duration);
}

Tween UITweens::Value(Slider& slider, float value, float duration) {
    Slider* s = &slider;
    return Tweens::To<float>(s, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, value, duration);
}

Tween UITweens::LocalMove(UINode& node, Vector2 position, float duration) {
    UINode* n = &node;
    return Tweens::To<Vector2>(n, [n] { return n->LocalPosition(); }, [n](Vector2 p) { n->SetLocalPosition(p); },
                               position, duration);
}

Tween UITweens::LocalMoveY(UINode& node, float y, float duration) {
    UINode* n = &node;
    // The setter reads X afresh each time, so only Y is driven and a change of X made while the
    // tween runs survives.
    return Tweens::To<float>(
        n, [n] { return n->LocalPosition().Y; }, [n](float v) { n->SetLocalPosition({n->LocalPosition().X, v}); }, y,
        duration);
}

Tween UITweens::AnchorPosX(UINode& node, float x, float duration) {
    UINode* n = &node;
    return Tweens::To<float>(n, [n] { return n->AnchoredPosition.X; }, [n](float v) { n->AnchoredPosition.X = v; }, x,
                             duration);
}

Tween UITweens::Scale(UINode& node, float scale, float duration) {
    UINode* n = &node;
    // X alone gives the start value, but both axes are written: a scale of {2, 1} becomes uniform
    // at the first set.
    return Tweens::To<float>(n, [n] { return n->LocalScale.X; }, [n](float v) { n->LocalScale = {v, v}; }, scale,
                             duration);
}

Tween UITweens::RotateZ(UINode& node, float degrees, float duration) {
    UINode* n = &node;
    return Tweens::To<float>(n, [n] { return n->LocalRotation; }, [n](float v) { n->LocalRotation = v; }, degrees,
                             duration);
}

}  // namespace Platform
