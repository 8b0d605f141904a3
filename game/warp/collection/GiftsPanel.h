#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

struct Item;
class GiftButton;

// The gift grid of the character screen: the Stellar Jade gift, then every owned gift item with its count.
class GiftsPanel : public engine::Component {
public:
    std::function<GiftButton*(engine::GameObject* parent)> giftButtonTemplate;
    engine::GameObject* giftsHolder = nullptr;
    // Owned gift items and their counts, in the order first obtained.
    std::vector<std::pair<std::shared_ptr<Item>, int>> giftsDictionary;
    std::vector<GiftButton*> spawnedGifts;

    void Rebuild();
    // Builds the grid, or waits for the catalogue (checked each frame) if it has not loaded yet.
    void OnEnable() override;
    void Update() override;

private:
    bool waitingForCatalogue = false;
};
