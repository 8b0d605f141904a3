/*
 * Hides a results group and fades it back in, turning input on only when the fade completes, 3
 * seconds after the call.
 */
#include "game/arcade/ResultsPanelFade.h"

#include "game/core/ui/UiTweens.h"

void ResultsPanelFade::Hide(engine::CanvasGroup* group) {
    if (!group) return;
    group->alpha = 0;
    group->interactable = group->blocksRaycasts = false;
}

void ResultsPanelFade::FadeIn(engine::CanvasGroup* group) {
    if (!group) return;
    UiTweens::Fade(group, 1, DURATION)->SetDelay(DELAY).SetUpdate(true).OnComplete([group] { group->interactable = group->blocksRaycasts = true; });
}
