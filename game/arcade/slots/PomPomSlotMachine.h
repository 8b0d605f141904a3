#pragma once
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The slot machine's mascot: sways all the time, follows the light with its head and cheers at a prize.
class PomPomSlotMachine : public engine::Component {
public:
    engine::Image* pompomBodyImage = nullptr;
    engine::SpritePtr pompomBodyHandsUpSprite;
    engine::SpritePtr pompomBodyNormalSprite;
    float lookUpZ = 12;
    float lookMiddleZ = 0;
    float lookDownZ = -12;
    engine::Transform* pompomHead = nullptr;
    float rotateSpeed = 4;
    float rotateRange = 2.5f;
    static constexpr float HANDS_UP_SECONDS = 2;

    void Update() override;
    void HandsUpYay();
    void LookUp();
    void LookMiddle();
    void LookDown();

private:
    void Look(float z);
    engine::Routine HandsDown();
    float t = 0;
};
