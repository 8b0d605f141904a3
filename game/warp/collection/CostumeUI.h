#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

struct CharacterClothing;

// The front and back preview of one costume piece.
class CostumeUI : public engine::Component {
public:
    engine::Image* frontImage = nullptr;
    engine::Image* backImage = nullptr;
    engine::SpritePtr emptySprite;

    void Setup(const CharacterClothing& costume);
};
