#pragma once
#include <string>
#include <vector>

#include "game/catalogue/SuikaFruitSkin.h"
#include "game/catalogue/Currency.h"

// One fruit skin pack of the fruit-merge game: eleven skins, one per fruit size, and its price.
struct SuikaSkinPack {
    static constexpr const char* ASSET_TYPE = "SuikaSkinPack";
    static constexpr int FRUIT_COUNT = 11;

    std::string name;
    // Also the pack's item id in the save record.
    std::string skinPackID;
    std::vector<SuikaFruitSkin> fruitSkins;
    Currency price;

    // A new pack holds eleven empty skins indexed 0 to 10.
    SuikaSkinPack();
};
