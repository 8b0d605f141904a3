/*
 * Keeps the size of the coming fruit and the skin pack that pictures it. A draw updates nextIndex
 * and then the preview image, and both sprite getters look a size up through Skin before asking
 * ContentSprites. Awake publishes Instance and bounds the draw range, so it has to run before any
 * draw.
 */
#include "game/arcade/fruit/FruitSelector.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/arcade/fruit/FruitTemplates.h"
#include "game/core/ui/ContentSprites.h"

FruitSelector* FruitSelector::Instance = nullptr;

void FruitSelector::Awake() {
    Instance = this;
    highestStartingIndex = CheckedStartingIndex(highestStartingIndex);
}

void FruitSelector::OnDestroy() {
    // A newer selector may already have taken Instance, and its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

int FruitSelector::CheckedStartingIndex(int value) {
    // The next fruit is drawn up to highestStartingIndex + 1, which must still be a fruit.
    const int clamped = std::clamp(value, 1, FruitTemplates::COUNT - 2);
    if (clamped != value)
        engine::Log::Error("highestStartingIndex " + std::to_string(value) + " draws fruits outside the 11 sizes; using " + std::to_string(clamped));
    return clamped;
}

int FruitSelector::PickRandomFirstFruit() {
    // The upper bound is left out: with 3 the first fruit is 0 to 2, while the next draw reaches
    // 4.
    const int index = engine::Random::Range(0, highestStartingIndex);
    PickNextFruit();
    return FruitTemplates::Valid(index) ? index : -1;
}

void FruitSelector::PickNextFruit() {
    const int index = engine::Random::Range(0, highestStartingIndex + 2);
    if (!FruitTemplates::Valid(index)) return;
    nextIndex = index;
    ShowNextFruit();
}

void FruitSelector::ShowNextFruit() {
    if (!nextFruitImage || !FruitTemplates::Valid(nextIndex)) return;
    nextFruitImage->sprite = GetNormalSprite(nextIndex);
    // Diameter at 100 pixels a unit, scaled by 0.45, plus 8: size 0 with radius 0.14 gives 12.6 +
    // 8 = 20.6.
    const float side = FruitTemplates::sizes[static_cast<std::size_t>(nextIndex)].radius * 2 * 100 * 0.45f + 8;
    engine::RectTransform::Of(nextFruitImage->gameObject)->sizeDelta = {side, side};
}

const SuikaFruitSkin* FruitSelector::Skin(int index) const {
    if (!skinPack || index < 0 || index >= static_cast<int>(skinPack->fruitSkins.size())) return nullptr;
    return &skinPack->fruitSkins[static_cast<std::size_t>(index)];
}

engine::SpritePtr FruitSelector::GetNormalSprite(int index) const {
    const SuikaFruitSkin* skin = Skin(index);
    return skin ? ContentSprites::Get(skin->normalSprite) : nullptr;
}

engine::SpritePtr FruitSelector::GetCuteSprite(int index) const {
    const SuikaFruitSkin* skin = Skin(index);
    return skin ? ContentSprites::Get(skin->cuteSprite) : nullptr;
}
