/*
 * Hands Tweens::To a getter, a setter, an end value and an owner, so the start comes from the
 * object itself and not from the caller.
 */
#include "game/core/ui/UiTweens.h"

#include "engine/core/GameObject.h"

using engine::Tweens;
using engine::Vector2;

std::shared_ptr<engine::PropertyTween<Vector2>> UiTweens::Anchored(engine::RectTransform* rt, Vector2 end, float seconds) {
    return Tweens::To<Vector2>([rt] { return rt->anchoredPosition; }, [rt](Vector2 v) { rt->anchoredPosition = v; }, end, seconds,
                               rt->gameObject);
}

// Writes x alone, so it can run beside AnchoredY on the same rectangle; Anchored writes both and
// would compete with either.
std::shared_ptr<engine::PropertyTween<float>> UiTweens::AnchoredX(engine::RectTransform* rt, float end, float seconds) {
    return Tweens::To<float>([rt] { return rt->anchoredPosition.x; }, [rt](float v) { rt->anchoredPosition.x = v; }, end, seconds,
                             rt->gameObject);
}

std::shared_ptr<engine::PropertyTween<float>> UiTweens::AnchoredY(engine::RectTransform* rt, float end, float seconds) {
    return Tweens::To<float>([rt] { return rt->anchoredPosition.y; }, [rt](float v) { rt->anchoredPosition.y = v; }, end, seconds,
                             rt->gameObject);
}

// The lambdas hold a bare pointer, so the group is also passed as the owner.
std::shared_ptr<engine::PropertyTween<float>> UiTweens::Fade(engine::CanvasGroup* group, float end, float seconds) {
    return Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, seconds, group);
}
