/*
 * One endless linear tween drives the angle that Update copies to the rotation, while FadingLoop
 * handles the opacity.
 */
#include "game/core/ui/MovePingPong.h"

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "game/core/ui/FadingLoop.h"

void MovePingPong::Start() {
    // Starting at +range makes the yoyo cover the full swing, 10 to -10 by default.
    angle = range;
    float* a = &angle;
    engine::Tweens::To<float>([a] { return *a; }, [a](float v) { *a = v; }, -range, duration, this)
        ->SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    graphic = GetComponent<engine::Graphic>();
    const float opacity = engine::Random::Range(0.3f, 0.6f);
    // 0.45 is the middle of the drawn range.
    fadingIn = opacity <= 0.45f;
    if (graphic) {
        graphic->color.a = opacity;
        StartCoroutine(FadingLoop::Run(graphic, &fadingIn, 1, 0, fadeDuration, minDelay, maxDelay));
    }
}

void MovePingPong::Update() { transform()->localEulerAngles.z = angle; }
