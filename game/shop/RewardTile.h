#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct CharacterClothing;
class CostumeUI;

// One reward tile of the preview panel: the piece cut to its visible pixels and fitted to the picture
// box, on a backing it stands out from, with its name under it. Pieces are drawn on the doll's whole
// body, so uncut a pair of glasses would be a speck in the tile.
class RewardTile : public engine::Component {
public:
    static constexpr engine::Color DARK_BACKING{0.1f, 0.12f, 0.22f, 1};
    static constexpr engine::Color LIGHT_BACKING{0.86f, 0.9f, 1, 1};

    CostumeUI* costumeUI = nullptr;
    engine::Image* backing = nullptr;
    engine::Text* nameText = nullptr;
    // The picture box in the tile's own space: centre from the tile's centre, and size.
    engine::Vector2 pictureCentre{0, 0};
    engine::Vector2 pictureSize{104, 70};

    // After `CostumeUI::Setup` has put the piece's pictures in.
    void Show(const CharacterClothing& costume);

    // The usual luminance contrast ratio of two colours (1 to 21).
    static float ContrastRatio(engine::Color a, engine::Color b);
    // Of the two backings, the one the colour stands out from more.
    static engine::Color BackingFor(engine::Color piece);
};
