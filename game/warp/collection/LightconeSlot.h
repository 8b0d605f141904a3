#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

struct Lightcone;

// A light cone cell of its own kind, tinted by rarity; the character grid's cells serve instead.
class LightconeSlot : public engine::Component {
public:
    std::shared_ptr<Lightcone> lightconeData;
    bool selected = false;
    bool aquiredLightcone = false;
    engine::Color fourStarColor{0.69f, 0.36f, 1, 1};
    engine::Color fiveStarColor{1, 0.7f, 0.28f, 1};
    engine::Button* button = nullptr;
    engine::RectTransform* itemSpriteRect = nullptr;
    engine::Image* background = nullptr;

    void SetCell(const std::shared_ptr<Lightcone>& lightcone);
};
