/*
 * Fades a graphic towards one of two opacities, waits out the fade, flips the caller's flag, rests
 * for a random pause and repeats.
 */
#include "game/core/ui/FadingLoop.h"

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"

engine::Routine FadingLoop::Run(engine::Graphic* graphic, bool* fadingIn, float high, float low, float fadeDuration,
                                float minDelay, float maxDelay) {
    // There is no exit, so both pointers must stay valid while the coroutine runs.
    for (;;) {
        const float target = *fadingIn ? high : low;
        engine::Tweens::To<float>([graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; },
                                  target, fadeDuration, graphic);
        auto fade = engine::WaitForSeconds(fadeDuration);
        co_await fade;
        *fadingIn = !*fadingIn;
        auto pause = engine::WaitForSeconds(engine::Random::Range(minDelay, maxDelay));
        co_await pause;
    }
}
