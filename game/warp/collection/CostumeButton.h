#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

struct CharacterClothing;
class CostumeUI;

// One choice of the costume picker: a piece to put on, or the empty choice that takes the slot's piece off.
class CostumeButton : public engine::Component {
public:
    static constexpr float SELECTED_SCALE = 1.05f;
    // Raised with the piece chosen; null for the empty choice.
    static inline engine::Event<const CharacterClothing*> OnCostumeButtonClicked;

    engine::Button* button = nullptr;
    std::shared_ptr<CharacterClothing> costume;
    CostumeUI* costumeUI = nullptr;
    engine::Image* selectedIndicator = nullptr;
    bool isEmptyCostume = false;

    void Setup(const std::shared_ptr<CharacterClothing>& piece, bool selected, bool emptyCostume);
    void SetSelected(bool selected);
    bool isSelected() const { return selectedNow; }
    void OnClicked();

    void Start() override;

private:
    void Bind();
    bool selectedNow = false;
    bool bound = false;
};
