/*
 * Hides its object on the game-over event, holding the subscription only from OnEnable to
 * OnDisable.
 */
#include "game/arcade/fruit/AimLine.h"

#include "game/arcade/fruit/SuikaGameManager.h"

void AimLine::OnEnable() {
    gameOverSubscription = engine::Subscription(SuikaGameManager::OnGameOver, [this] { gameObject->SetActive(false); });
}

void AimLine::OnDisable() { gameOverSubscription.Reset(); }
