/*
 * Keeps one fruit in the player's hand and turns it into a falling one on request. Start fills the
 * hand; DropFruit replaces the held fruit with a physics fruit and clears canThrow;
 * OnDroppedFruitLanded sets canThrow again and fills the hand with the next fruit.
 */
#include "game/arcade/fruit/ThrowFruitController.h"

#include "game/arcade/fruit/FruitAnimation.h"
#include "game/arcade/fruit/FruitInfo.h"
#include "game/arcade/fruit/FruitSelector.h"
#include "game/arcade/fruit/FruitTemplates.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"

ThrowFruitController* ThrowFruitController::Instance = nullptr;

void ThrowFruitController::Awake() { Instance = this; }

void ThrowFruitController::OnDestroy() {
    // A newer controller may already have taken Instance, so only its own pointer is cleared.
    if (Instance == this) Instance = nullptr;
}

void ThrowFruitController::Start() {
    if (FruitSelector* selector = FruitSelector::Instance) SpawnFruit(selector->PickRandomFirstFruit());
}

void ThrowFruitController::SpawnFruit(int index) {
    if (!FruitTemplates::Valid(index) || !fruitTransform) return;
    engine::GameObject* fruit = FruitTemplates::MakeHeldFruit(index, fruitTransform->gameObject);
    currentFruit = fruit;
    if (auto* animation = fruit->GetComponent<FruitAnimation>()) animation->Setup(index, true);
    circleCollider = fruit->GetComponent<engine::CircleCollider2D>();
    const float r = circleCollider ? circleCollider->worldRadius() : 0;
    const engine::Vector3 at = fruit->transform()->position();
    // The box starts at the lower corner: centre (1, 4) with radius 0.5 gives {0.5, 3.5, 1, 1}.
    bounds = {at.x - r, at.y - r, 2 * r, 2 * r};
    if (playerController) playerController->ChangeBoundary(bounds.width, EXTRA_WIDTH);
}

void ThrowFruitController::DropFruit() {
    engine::GameObject* held = currentFruit.Get();
    if (!held) return;
    auto* info = held->GetComponent<FruitInfo>();
    const int index = info ? info->fruitIndex : 0;
    engine::GameObject* fruit = FruitTemplates::MakePhysicsFruit(index, parentAfterThrow, held->transform()->position());
    if (auto* animation = fruit->GetComponent<FruitAnimation>()) animation->Setup(index, false);
    // Gone from the world now, not at the end of the frame.
    held->SetActive(false);
    engine::Destroy(held);
    // With the handle empty, a second DropFruit before the landing returns at once.
    currentFruit = nullptr;
    canThrow = false;
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->fruitDrop);
}

void ThrowFruitController::OnDroppedFruitLanded() {
    canThrow = true;
    if (FruitSelector* selector = FruitSelector::Instance) {
        // nextIndex is read before PickNextFruit runs, so the hand gets the index chosen earlier.
        SpawnFruit(selector->nextIndex);
        selector->PickNextFruit();
    }
}
