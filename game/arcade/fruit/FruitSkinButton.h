#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/catalogue/SuikaSkinPack.h"

// One entry of the skin shop: the pack's eleven fruits, and its price, select button or "selected" text.
class FruitSkinButton : public engine::Component {
public:
    engine::Button* purchaseButton = nullptr;
    engine::Button* selectButton = nullptr;
    engine::GameObject* selectedText = nullptr;
    std::shared_ptr<SuikaSkinPack> skinPack;
    bool skinSelected = false;
    // Child i shows fruit i.
    engine::GameObject* fruitsHolder = nullptr;
    engine::Text* nameText = nullptr;

    void Setup(const std::shared_ptr<SuikaSkinPack>& pack);
    void SpawnFruitSprites();

    // The price with its own currency's sprite.
    static std::string PriceText(const Currency& price);
    static const char* CurrencySprite(CurrencyType type);
};
