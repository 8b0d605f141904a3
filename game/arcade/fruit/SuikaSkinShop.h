#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/catalogue/SuikaSkinPack.h"

class FruitSkinButton;

// The skin shop of the fruit-merge scene: one entry per catalogue pack, bought for its price and
// chosen among the owned ones.
class SuikaSkinShop : public engine::Component {
public:
    engine::GameObject* skinsHolder = nullptr;
    // Builds one entry under the holder; the scene supplies the layout.
    std::function<FruitSkinButton*(engine::GameObject* holder, int index)> skinButtonPrefab;
    std::vector<FruitSkinButton*> spawnedSkinButtons;
    engine::GameObject* backgroundDim = nullptr;
    engine::GameObject* shopPanel = nullptr;
    engine::Text* currentStellarJade = nullptr;

    void Open();
    void Close();
    void SpawnSkinPacks();
    void RefreshSkins();
    // False when the balance is short: nothing changes.
    bool PurchaseSkinPack(const std::shared_ptr<SuikaSkinPack>& skinPack);

    void Start() override;
    void Update() override;
};
