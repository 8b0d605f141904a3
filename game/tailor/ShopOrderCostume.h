#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tailor/TailorAPIHandler.h"

struct ClothingGroup;

// One finished custom costume in the tailor shop: its icon, price and purchase button, or "Obtained"
// once the player owns every piece; the tile itself opens the preview.
class ShopOrderCostume : public engine::Component {
public:
    engine::Image* icon = nullptr;
    engine::Text* ownerText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Button* purchaseButton = nullptr;
    engine::GameObject* obtainedText = nullptr;
    engine::Button* previewButton = nullptr;
    std::shared_ptr<ClothingGroup> clothingGroup;

    void Setup(std::shared_ptr<ClothingGroup> group, const TailorAPIHandler::CostumeOrderPublicInfo& publicInfo,
               std::function<void()> purchaseEvent);
    void Purchase();
    // The preview's text; the orderer's name is the player's own text and is shown as written.
    static std::string PreviewText(int price, const std::string& userName);

private:
    std::function<void()> purchaseEvent;
};
