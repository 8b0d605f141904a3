#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct Item;

// One gift of the gift grid: an owned item with its count, or the Stellar Jade gift.
class GiftButton : public engine::Component {
public:
    static constexpr const char* JADE_GIFT_ID = "JadeGift";
    static constexpr int JADE_GIFT_AMOUNT = 100;
    // A square of this many units times pixels: a 900-pixel sprite is 50 units.
    static constexpr float IMAGE_AREA = 45000;

    std::shared_ptr<Item> giftData;
    engine::Button* button = nullptr;
    engine::Text* quantityCount = nullptr;
    engine::Image* giftImage = nullptr;
    // Optional: the gift's name, since the pictures of several gifts look alike.
    engine::Text* giftName = nullptr;
    // The "received" pop-up: an object with a canvas group, a child image and a child text.
    std::function<engine::GameObject*(engine::GameObject* parent)> receivedPopupTemplate;

    void Setup(const std::shared_ptr<Item>& gift, int quantity);
    void GiftCharacter();
    void GiftStellarJade();
    void SpawnGiftReceivedPopup(int quantity);
    static std::string CountText(int quantity);

    void Start() override;

private:
    void Bind();
    bool bound = false;
};
