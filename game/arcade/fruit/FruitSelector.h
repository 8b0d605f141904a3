#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/catalogue/SuikaSkinPack.h"

// Draws the first and the next fruit and hands out the current skin pack's sprites by size.
class FruitSelector : public engine::Component {
public:
    static FruitSelector* Instance;

    std::shared_ptr<SuikaSkinPack> skinPack;
    // Starting fruits are drawn below this index; the next fruit up to one past it.
    int highestStartingIndex = 3;
    // The next fruit's size, -1 before the first draw.
    int nextIndex = -1;
    engine::Image* nextFruitImage = nullptr;

    // A size to start with, -1 when the draw is past the templates; draws the next fruit too.
    int PickRandomFirstFruit();
    void PickNextFruit();
    // Null for a size the pack has no skin for.
    engine::SpritePtr GetNormalSprite(int index) const;
    engine::SpritePtr GetCuteSprite(int index) const;
    // Shows the next fruit's normal sprite, sized as the fruit is.
    void ShowNextFruit();

    // Keeps the draws inside the eleven sizes: a bad scene value is logged and clamped.
    static int CheckedStartingIndex(int value);

    void Awake() override;
    void OnDestroy() override;

private:
    const SuikaFruitSkin* Skin(int index) const;
};
