/*
 * Gives a new skin pack its numbered, empty fruit skins.
 */
#include "game/catalogue/SuikaSkinPack.h"

SuikaSkinPack::SuikaSkinPack() {
    fruitSkins.resize(FRUIT_COUNT);
    for (int i = 0; i < FRUIT_COUNT; ++i) fruitSkins[static_cast<std::size_t>(i)].index = i;
}
