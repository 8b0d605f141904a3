/*
 * Moves the light cone and its two particle trails along a looping path and switches them between
 * the front and the back of the doll. SetLightcone starts the effect and RemoveLightcone stops it
 * through particleActive, which gates Update. Each active frame advances the path, turns the cone
 * along its movement and may call SwapSide near the outer ends.
 */
#include "game/warp/collection/LightconeParticle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/ParticleControl.h"

void LightconeParticle::Awake() {
    if (!rectTransform) rectTransform = engine::RectTransform::Of(gameObject);
}

void LightconeParticle::SetLightcone(const std::shared_ptr<Lightcone>& lightcone) {
    particleActive = true;
    // Both trails emit at first; the next swap leaves just the one for the current side running.
    ParticleControl::SetEmission(particleFront, true);
    ParticleControl::SetEmission(particleBack, true);
    // A null light cone, or a rarity other than 5, takes the four-star colour.
    const engine::Color colour = lightcone && lightcone->rarity == 5 ? fiveStarColor : fourStarColor;
    ParticleControl::SetStartColor(particleFront, colour);
    ParticleControl::SetStartColor(particleBack, colour);
    ParticleControl::Play(particleFront);
    ParticleControl::Play(particleBack);
    if (lightconeGO) lightconeGO->SetActive(true);
    if (lightconeImage && lightcone) {
        lightconeImage->sprite = CollectionArt::Get(lightcone->splashArt);
        if (lightconeImage->sprite) lightconeImage->rectTransform()->pivot = lightconeImage->sprite->pivot;
    }
}

// The path time and the current side are kept, so the next light cone carries on from where this
// one stopped.
void LightconeParticle::RemoveLightcone() {
    particleActive = false;
    if (lightconeImage) lightconeImage->sprite = emptySprite;
    ParticleControl::SetEmission(particleFront, false);
    ParticleControl::SetEmission(particleBack, false);
    if (lightconeGO) lightconeGO->SetActive(false);
}

void LightconeParticle::Update() {
    if (!particleActive) return;
    const float dt = engine::Time::deltaTime;
    swapParticleElapsed += dt;
    time += dt * speed;
    // As y is x times the cosine, the path crosses itself at the centre. With size 100, a time of
    // pi/4 gives about (70.7, 50) and pi/2 gives (100, 0).
    const float x = size * std::sin(time);
    const float y = x * std::cos(time);
    const engine::Vector2 at{x, y};
    engine::RectTransform* cone = lightconeGO ? engine::RectTransform::Of(lightconeGO) : rectTransform;
    if (cone) cone->anchoredPosition = at;
    if (frontParticleRect) frontParticleRect->anchoredPosition = at;
    if (backParticleRect) backParticleRect->anchoredPosition = at;
    const engine::Vector2 step = at - previousPosition;
    // Moving straight up gives 90 - 90 = 0 degrees, and moving right gives -90. Tiny steps are
    // skipped because they have no usable direction and would make the cone snap round.
    if (cone && step.x * step.x + step.y * step.y >= 1e-10f)
        cone->localEulerAngles.z = std::atan2(step.y, step.x) * 180.0f / 3.14159265358979f - 90;
    previousPosition = at;
    // The position stays past the threshold for many frames, so the cooldown prevents repeated
    // flipping. At size 100 and speed 1 that stretch lasts about 1.35 seconds, under the 2-second
    // cooldown, and the opposite end comes later than that.
    if (std::fabs(x) >= SWAP_X && swapParticleElapsed >= SWAP_COOLDOWN) {
        SwapSide();
        swapParticleElapsed = 0;
    }
}

void LightconeParticle::SwapSide() {
    isInFrontOfPlayer = !isInFrontOfPlayer;
    ParticleControl::SetEmission(particleFront, isInFrontOfPlayer);
    ParticleControl::SetEmission(particleBack, !isInFrontOfPlayer);
    if (isInFrontOfPlayer) {
        if (gameObject) gameObject->SetAsLastSibling();
    } else {
        StartCoroutine(MoveBehind());
    }
}

// The trails switch at once but the sibling order follows after the delay. Index 1 leaves one
// sibling ahead of it, hence the need for more than one child.
engine::Routine LightconeParticle::MoveBehind() {
    co_await engine::WaitForSeconds(BEHIND_DELAY);
    // A swap back to the front during the wait wins.
    if (!isInFrontOfPlayer && gameObject && gameObject->parent() && gameObject->parent()->childCount() > 1) gameObject->SetSiblingIndex(1);
}
