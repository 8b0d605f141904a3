#pragma once
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One of the six eidolon buttons: locked until enough copies are owned, then plays its dance.
class EidolonButton : public engine::Component {
public:
    engine::SpritePtr lockedSprite, unlockedSprite;
    // The dance number, 1 to 6.
    int eidolonIndex = 1;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    // Optional: the eidolon's number written over the picture, coloured by the state.
    engine::Text* mark = nullptr;
    engine::Color lockedMarkColor{0.78f, 0.8f, 0.86f, 1};
    engine::Color unlockedMarkColor{0.1f, 0.1f, 0.16f, 1};

    void Setup(bool unlocked);
    bool unlocked() const { return button && button->interactable; }

    void Awake() override;

private:
    void OnClicked();
};
