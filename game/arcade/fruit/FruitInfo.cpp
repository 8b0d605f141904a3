/*
 * Looks up the fruit's body on waking and gives it the current fruitMass.
 */
#include "game/arcade/fruit/FruitInfo.h"

void FruitInfo::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    if (rb) rb->SetMass(fruitMass);
}
