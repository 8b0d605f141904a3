/*
 * Previews a costume piece as a front picture, plus a back picture when the piece has exactly one
 * side piece.
 */
#include "game/warp/collection/CostumeUI.h"

#include "game/catalogue/CharacterClothing.h"
#include "game/warp/collection/CollectionArt.h"

void CostumeUI::Setup(const CharacterClothing& costume) {
    engine::Vector2 pivot{0.5f, 0.5f};
    if (frontImage) {
        frontImage->sprite = CollectionArt::Get(costume.sprite);
        if (frontImage->sprite) pivot = frontImage->sprite->pivot;
        frontImage->rectTransform()->pivot = pivot;
        frontImage->rectTransform()->anchoredPosition = {0, 0};
    }
    if (backImage) {
        const bool oneSide = costume.sideClothings.size() == 1 && costume.sideClothings.front();
        backImage->sprite = oneSide ? CollectionArt::Get(costume.sideClothings.front()->sprite) : emptySprite;
        // The back uses the front's pivot rather than its own, so both rects hang from the same
        // point; without front art that is the centre.
        backImage->rectTransform()->pivot = pivot;
        backImage->rectTransform()->anchoredPosition = {0, 0};
    }
}
