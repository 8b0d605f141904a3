/*
 * Fits a costume's pictures into a reward tile. Show finds the visible part of the costume, widens
 * it by that of a single side piece, cuts the sprites to the result and picks the backing and the
 * text colour from the piece's mean colour. It changes the images that the CostumeUI already
 * holds.
 */
#include "game/shop/RewardTile.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/core/ui/UiBuilder.h"
#include "game/warp/collection/CollectionArt.h"
#include "game/warp/collection/CostumeUI.h"

namespace {
// The smallest rectangle around both: (10, 10, 20, 20) and (25, 5, 10, 10) give (10, 5, 25, 25).
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The same texture, only the given pixels of it.
engine::SpritePtr Cut(const engine::SpritePtr& whole, const engine::Rect& pixels) {
    return engine::Sprite::Create(whole->texture, pixels, {0.5f, 0.5f}, whole->pixelsPerUnit, whole->name);
}
}  // namespace

float RewardTile::ContrastRatio(engine::Color a, engine::Color b) { return engine::Color::ContrastRatio(a, b); }

engine::Color RewardTile::BackingFor(engine::Color piece) {
    // On a tie the dark backing wins.
    return ContrastRatio(piece, DARK_BACKING) >= ContrastRatio(piece, LIGHT_BACKING) ? DARK_BACKING : LIGHT_BACKING;
}

void RewardTile::Show(const CharacterClothing& costume) {
    engine::Image* front = costumeUI ? costumeUI->frontImage : nullptr;
    engine::Image* back = costumeUI ? costumeUI->backImage : nullptr;
    const bool oneSide = costume.sideClothings.size() == 1 && costume.sideClothings.front();
    std::optional<CollectionArt::VisiblePart> part = CollectionArt::Visible(costume.sprite);
    // Front and back are cut to one rectangle, the union of both, so they stay in register.
    if (oneSide)
        if (auto side = CollectionArt::Visible(costume.sideClothings.front()->sprite); side && part && side->size.x == part->size.x && side->size.y == part->size.y) {
            // The mean colours are mixed by area, taken before the bounds are widened: areas 300
            // and 100 with reds 0.8 and 0.4 give 0.7. The two pictures must be of equal size, or
            // one rectangle would not mean the same place in both.
            const float a = part->bounds.width * part->bounds.height, b = side->bounds.width * side->bounds.height;
            const auto mix = [&](float x, float y) { return (x * a + y * b) / (a + b); };
            part->bounds = Union(part->bounds, side->bounds);
            part->mean = {mix(part->mean.r, side->mean.r), mix(part->mean.g, side->mean.g), mix(part->mean.b, side->mean.b), 1};
        }
    // Only a sprite that is the whole picture file can be cut by the file's pixels.
    const auto wholePicture = [&](const engine::SpritePtr& sprite) {
        // False as well when no visible part was found, so the pictures then stay uncut.
        return part && sprite && !sprite->placeholder && sprite->rect == engine::Rect{0, 0, part->size.x, part->size.y};
    };
    for (engine::Image* image : {back, front}) {
        if (!image) continue;
        auto* rt = image->rectTransform();
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = pictureCentre;
        rt->sizeDelta = pictureSize;
        image->preserveAspect = true;
        // The back is cut only with a single side piece; otherwise the bounds were measured on the
        // costume's own sprite alone.
        if ((image == front || oneSide) && wholePicture(image->sprite)) image->sprite = Cut(image->sprite, part->bounds);
    }
    // Without a measured part there is no mean colour: the backing is dark and the name white.
    const engine::Color backingColour = part ? BackingFor(part->mean) : DARK_BACKING;
    if (backing) backing->color = backingColour;
    if (nameText) {
        nameText->SetText(costume.itemName);
        nameText->color = backingColour == DARK_BACKING ? engine::Color::White() : UiBuilder::INK;
    }
}
