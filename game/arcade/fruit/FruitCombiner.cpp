/*
 * Finds pairs of equal fruits from collision contacts and hands each pair to the game manager.
 * Nothing is destroyed or created here; a contact only marks the two fruits as taken.
 */
#include "game/arcade/fruit/FruitCombiner.h"

#include "engine/physics/Collider2D.h"
#include "game/arcade/fruit/FruitInfo.h"
#include "game/arcade/fruit/SuikaGameManager.h"

void FruitCombiner::Awake() { fruitInfo = GetComponent<FruitInfo>(); }

void FruitCombiner::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (combined || !fruitInfo || !collision.collider || !collision.collider->gameObject) return;
    engine::GameObject* other = collision.collider->gameObject;
    auto* otherInfo = other->GetComponent<FruitInfo>();
    if (!otherInfo || otherInfo->fruitIndex != fruitInfo->fruitIndex) return;
    // Both fruits hear the contact; only the one with the larger id acts on it.
    if (gameObject->GetInstanceID() < other->GetInstanceID()) return;
    auto* otherCombiner = other->GetComponent<FruitCombiner>();
    if (!otherCombiner || otherCombiner->combined || !otherCombiner->enabled()) return;
    // Both are marked before queueing, so a third fruit of the same size touching either one in
    // the same step finds it taken and cannot form a second pair with it.
    combined = true;
    otherCombiner->combined = true;
    if (SuikaGameManager* manager = SuikaGameManager::Instance) manager->QueueMerge(this, otherCombiner);
}
