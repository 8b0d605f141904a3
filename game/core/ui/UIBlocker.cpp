/*
 * Tweens the alpha of one shared canvas group; both static calls return quietly until a blocker
 * with a canvas group has woken.
 */
#include "game/core/ui/UIBlocker.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"

void UIBlocker::Awake() {
    if (!instance) instance = this;
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Needs canvasGroup fetched first, as Hide returns early without it.
    Hide(0);
}

void UIBlocker::OnDestroy() {
    // A duplicate that is destroyed leaves the registered blocker in place.
    if (instance == this) instance = nullptr;
}

namespace {
std::shared_ptr<engine::PropertyTween<float>> FadeTo(engine::CanvasGroup* g, float to, float seconds) {
    return engine::Tweens::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, seconds, g);
}
}  // namespace

void UIBlocker::Hide(float duration) {
    if (!instance || !instance->canvasGroup) return;
    UIBlocker* self = instance;
    // The tween reads its start value from alpha, so this must come before FadeTo.
    self->canvasGroup->alpha = 1;
    FadeTo(self->canvasGroup, 0, duration)->OnComplete([self] { self->gameObject->SetActive(false); });
}

void UIBlocker::Show(float /*endValue*/, float duration) {
    if (!instance || !instance->canvasGroup) return;
    instance->gameObject->SetActive(true);
    instance->canvasGroup->alpha = 0;
    FadeTo(instance->canvasGroup, 1, duration);
    instance->gameObject->SetAsLastSibling();
}
