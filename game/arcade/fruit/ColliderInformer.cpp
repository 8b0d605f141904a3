/*
 * Turns a fruit's first collision into a half-second cute face and a call to the throw controller;
 * hasCollided is set before either, so later contacts stop at the guard.
 */
#include "game/arcade/fruit/ColliderInformer.h"

#include "game/arcade/fruit/FruitAnimation.h"
#include "game/arcade/fruit/FruitSelector.h"
#include "game/arcade/fruit/ThrowFruitController.h"

void ColliderInformer::OnCollisionEnter2D(const engine::Collision2D&) {
    if (hasCollided || wasCombinedIn || !enable) return;
    hasCollided = true;
    if (auto* animation = GetComponent<FruitAnimation>()) animation->ShowCute(0.5f);
    if (ThrowFruitController* thrower = ThrowFruitController::Instance) thrower->OnDroppedFruitLanded();
}
