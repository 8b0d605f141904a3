/*
 * Assigns a sprite to an image, disabling the image for null.
 */
#include "game/profile/ui/ProfileIcon.h"

void ProfileIcon::Show(engine::Image* image, engine::SpritePtr sprite) {
    if (!image) return;
    image->SetEnabled(sprite != nullptr);
    image->sprite = std::move(sprite);
}
