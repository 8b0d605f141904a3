/*
 * Plays the five-star announcement with two coroutines started together by Show. One brings in the
 * stars from the outer pair to the middle; the other waits, shrinks and fades the holder, conceals
 * it and calls the completion callback. Show first puts every part back to its starting state, so
 * it can be called again during a run. Hide stops both coroutines, and a callback still pending is
 * dropped.
 */
#include "game/warp/ui/GachaFiveStarIndicator.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"

namespace {
// Starting points on a curve. AnimateStar moves only y, to 0, so the stars end in a level row with
// these x values.
constexpr engine::Vector2 STAR_POSITIONS[GachaFiveStarIndicator::STAR_COUNT] = {{-160, -10}, {-100, -45}, {0, -75}, {100, -45}, {160, -10}};
constexpr engine::Vector2 BEAM_SIZE{50, 1000};
}  // namespace

engine::CanvasGroup* GachaFiveStarIndicator::HolderGroup() const {
    return animationHolder ? animationHolder->GetComponent<engine::CanvasGroup>() : nullptr;
}

void GachaFiveStarIndicator::Show(AeonPath /*path*/, std::function<void()> OnComplete) {
    // A new Show replaces one still running, and the earlier callback is then not called.
    StopCoroutine(starRoutine);
    StopCoroutine(shrinkRoutine);
    showing = true;
    if (auto* own = GetComponent<engine::Image>()) own->color.a = 1;
    if (animationHolder) {
        animationHolder->SetActive(true);
        // The shrink tween lasts 0.4 s, but its coroutine conceals the holder after 0.2 s. A quick
        // second Show can meet the tween still alive, and it would go on shrinking the holder.
        engine::TransformTweens::Kill(animationHolder->transform());
        animationHolder->transform()->localScale = {0.85f, 0.85f, 0.85f};
    }
    engine::CanvasGroup* group = HolderGroup();
    if (group) {
        engine::Tweens::Kill(group);
        group->blocksRaycasts = true;
        group->alpha = 1;
    }
    for (int i = 0; i < STAR_COUNT; ++i) {
        if (engine::Image* star = stars[static_cast<std::size_t>(i)]) {
            engine::Tweens::Kill(star);
            // The alpha tween is tied to the image and the movement to its object, so both targets
            // have to be killed.
            engine::Tweens::Kill(star->gameObject);
            star->rectTransform()->anchoredPosition = STAR_POSITIONS[i];
            star->gameObject->SetActive(false);
        }
        if (engine::Image* beam = starBackgrounds[static_cast<std::size_t>(i)]) {
            engine::Tweens::Kill(beam->gameObject);
            beam->rectTransform()->sizeDelta = BEAM_SIZE;
            beam->gameObject->SetActive(false);
        }
    }
    starRoutine = StartCoroutine(AnimateStars());
    shrinkRoutine = StartCoroutine(ShrinkThenComplete(std::move(OnComplete)));
}

void GachaFiveStarIndicator::AnimateStar(int index) {
    if (engine::Image* beam = starBackgrounds[static_cast<std::size_t>(index)]) {
        beam->gameObject->SetActive(true);
        auto* rt = beam->rectTransform();
        // The beam narrows from 50 to 0 at full height, in the same 0.4 s as the star's movement.
        engine::Tweens::To<engine::Vector2>([rt] { return rt->sizeDelta; }, [rt](engine::Vector2 v) { rt->sizeDelta = v; }, {0, BEAM_SIZE.y}, 0.4f,
                                            beam->gameObject);
    }
    if (engine::Image* star = stars[static_cast<std::size_t>(index)]) {
        star->gameObject->SetActive(true);
        star->color.a = 0.5f;
        engine::Tweens::To<float>([star] { return star->color.a; }, [star](float a) { star->color.a = a; }, 1, 0.15f, star);
        auto* rt = star->rectTransform();
        engine::Tweens::To<float>([rt] { return rt->anchoredPosition.y; }, [rt](float y) { rt->anchoredPosition.y = y; }, 0, 0.4f,
                                  star->gameObject);
    }
}

// Stars 0 and 4 start at 0 s, 1 and 3 at 0.1 s, and 2 at 0.2 s. The last movement ends at about
// 0.6 s, before the shrink begins at 0.8 s.
engine::Routine GachaFiveStarIndicator::AnimateStars() {
    AnimateStar(0);
    AnimateStar(4);
    co_await engine::WaitForSeconds(0.1f);
    AnimateStar(1);
    AnimateStar(3);
    co_await engine::WaitForSeconds(0.1f);
    AnimateStar(2);
}

// The callback is taken by value so that it lives in the coroutine across the waits, after Show
// has returned.
engine::Routine GachaFiveStarIndicator::ShrinkThenComplete(std::function<void()> onComplete) {
    co_await engine::WaitForSeconds(0.8f);
    if (animationHolder) engine::TransformTweens::Scale(animationHolder->transform(), 0.0f, 0.4f);
    if (engine::CanvasGroup* group = HolderGroup())
        engine::Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, 0.2f, group);
    co_await engine::WaitForSeconds(0.2f);
    // Concealed before the callback, so IsShowing() is already false when the callback runs, about
    // 1 s after Show.
    Conceal();
    if (onComplete) onComplete();
}

void GachaFiveStarIndicator::Hide() {
    // Hidden from outside (the summary), the announcement must not go on to play its card.
    StopCoroutine(starRoutine);
    StopCoroutine(shrinkRoutine);
    Conceal();
}

// Shared by Hide and the natural end. It leaves the coroutines alone because ShrinkThenComplete
// calls it from inside one of them.
void GachaFiveStarIndicator::Conceal() {
    showing = false;
    if (auto* own = GetComponent<engine::Image>()) own->color.a = 0;
    if (animationHolder) animationHolder->SetActive(false);
    if (engine::CanvasGroup* group = HolderGroup()) group->blocksRaycasts = false;
}
