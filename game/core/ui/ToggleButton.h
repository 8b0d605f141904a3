#pragma once
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A button that flips between an on and an off picture on every click.
class ToggleButton : public engine::Component {
public:
    bool isOn = false;
    engine::SpritePtr spriteDefault, spriteOn, spriteOff;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
};
