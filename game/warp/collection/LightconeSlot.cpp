/*
 * Binds a cell to a light cone, hiding it for null and tinting the background for rarity 5 or 4;
 * other rarities leave the colour as it is.
 */
#include "game/warp/collection/LightconeSlot.h"

#include "engine/core/GameObject.h"
#include "game/catalogue/Lightcone.h"

void LightconeSlot::SetCell(const std::shared_ptr<Lightcone>& lightcone) {
    lightconeData = lightcone;
    gameObject->SetActive(lightcone != nullptr);
    if (!lightcone || !background) return;
    if (lightcone->rarity == 5) background->color = fiveStarColor;
    if (lightcone->rarity == 4) background->color = fourStarColor;
}
