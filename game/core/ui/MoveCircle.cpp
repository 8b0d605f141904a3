/*
 * Sets the position on a circle from the game clock while FadingLoop handles the opacity.
 */
#include "game/core/ui/MoveCircle.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/ui/FadingLoop.h"

void MoveCircle::Awake() {
    graphic = GetComponent<engine::Graphic>();
    const float a = engine::Random::Range(0.3f, 0.8f);
    if (graphic) graphic->color.a = a;
    // A dim start brightens first: 0.4 fades in, 0.7 fades out.
    fadingIn = a <= 0.5f;
}

void MoveCircle::Start() {
    centre = transform()->position();
    // Varies by up to half either way, so a radius of 2 ends between 1 and 3.
    radius += engine::Random::Range(-radius / 2, radius / 2);
    speed += engine::Random::Range(-speed / 2, speed / 2);
    if (graphic) StartCoroutine(FadingLoop::Run(graphic, &fadingIn, 0.9f, 0, fadeDuration, minDelay, maxDelay));
}

void MoveCircle::Update() {
    const float t = static_cast<float>(engine::Time::time);
    transform()->SetPosition(centre + engine::Vector3{radius * std::cos(t * speed), radius * std::sin(t * speed), 0});
}
