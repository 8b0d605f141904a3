/*
 * Adds up the time that colliders tagged LOSE_TAG spend in the zone, in fixed steps, and ends the
 * round once the shared total reaches the manager's timeUntilLose. Colliders with other tags
 * neither add to the total nor reset it.
 */
#include "game/arcade/fruit/SuikaGameOverTrigger.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/arcade/fruit/FruitTemplates.h"
#include "game/arcade/fruit/SuikaGameManager.h"

namespace {
bool Counts(engine::Collider2D* other) { return other && other->gameObject && other->gameObject->tag == FruitTemplates::LOSE_TAG; }
}  // namespace

void SuikaGameOverTrigger::OnTriggerStay2D(engine::Collider2D* other) {
    SuikaGameManager* manager = SuikaGameManager::Instance;
    if (!Counts(other) || !manager || manager->gameOver) return;
    timer += engine::Time::fixedDeltaTime;
    if (timer >= manager->timeUntilLose) manager->GameOver();
}

void SuikaGameOverTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (Counts(other)) timer = 0;
}
