#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/catalogue/BodyType.h"

struct Item;

// One cell of the character screen's grid: a character or a light cone, dimmed when not owned.
class CharacterSlot : public engine::Component {
public:
    static inline engine::Event<CharacterSlot*> OnCharacterSlotClicked;

    std::shared_ptr<Item> itemData;
    bool selected = false;
    bool aquiredItem = false;
    engine::Image* itemSprite = nullptr;
    engine::Image* selectedFrame = nullptr;
    engine::Image* notAquiredCover = nullptr;
    engine::Image* lightconeSprite = nullptr;
    engine::Color fourStarColor{0.69f, 0.36f, 1, 1};
    engine::Color fiveStarColor{1, 0.7f, 0.28f, 1};
    // Every other rarity, so a recycled cell never keeps the colour of what it showed before.
    engine::Color defaultColor{0.45f, 0.47f, 0.55f, 1};
    engine::GameObject* characterUI = nullptr;
    engine::GameObject* lightconeUI = nullptr;
    engine::Button* button = nullptr;
    engine::RectTransform* itemSpriteRect = nullptr;
    engine::RectTransform* lightconeSpriteRect = nullptr;
    engine::Image* background = nullptr;
    // Where a character's portrait sits in the cell, by body type: the face of a short body is lower
    // in its picture than a tall one's. A body type not listed keeps the portrait where it is.
    std::map<BodyType, float> portraitY;

    // Null hides the cell.
    void SetCell(const std::shared_ptr<Item>& item);

    void Start() override;
    void Update() override;

private:
    void Bind();
    bool bound = false;
};
