#pragma once
#include <cstdint>
#include <string>

// The two faces of one fruit size in a skin pack.
struct SuikaFruitSkin {
    int32_t index = 0;
    // Sprite names.
    std::string normalSprite;
    std::string cuteSprite;
};
