#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// A fruit's two faces: the normal sprite, the cute one it shows for a moment on landing and merging,
// now and then while it waits in the hand, and for good at game over.
class FruitAnimation : public engine::Component {
public:
    engine::SpritePtr normalSprite;
    engine::SpritePtr cuteSprite;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::TweenPtr sequence;
    bool isNonPhysicsFruit = false;

    // Takes the skin pack's sprites for this size; a held fruit starts its idle routine.
    void Setup(int index, bool held, bool blink = true);
    void ShowCute(float seconds);
    // Game over: the cute face for good and a short sideways shake in real time.
    void Freeze();

    void Awake() override;

private:
    engine::Routine IdleRoutine();
    engine::RoutineHandle idle;
    bool frozen = false;
};
