/*
 * Claims and releases the shared SoundEvents instance over the component's lifetime, and lists its
 * cues by address so that a caller can loop over them.
 */
#include "game/core/SoundEvents.h"

SoundEvents* SoundEvents::Instance = nullptr;

void SoundEvents::Awake() {
    if (engine::ClaimSingleton(Instance, this) && gameObject) engine::DontDestroyOnLoad(gameObject);
}

void SoundEvents::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

// The list is written by hand in the order the header declares the fields, so a new cue must be
// added in both places or a walk over All misses it. The pointers lead into this component and are
// valid only while it lives.
std::vector<const engine::EventReference*> SoundEvents::All() const {
    return {
        &backgroundTheme,
        &gachaTheme,
        &shopTheme,
        &slotMachineTheme,
        &suikaTheme,
        &pacmanNormalTheme,
        &pacmanPowerupTheme,
        &gachaRewardAppear,
        &screenShotTaken,
        &purchaseComplete,
        &GachaRoll,
        &slotMachine_1,
        &slotMachine_2,
        &slotMachine_3,
        &qingqueLaugh,
        &qingqueSad,
        &qingqueSurprised,
        &fruitPop,
        &fruitDrop,
        &surprisedEmotion,
        &sadEmotion,
        &sickEmotion,
        &loveEmotion,
        &happyEmotion,
        &angryEmotion,
        &normalEmotion,
        &pop,
        &clownHorn,
        &seriousEmotion,
        &powerUpPelletEaten,
        &pelletEaten,
        &ghostEaten,
        &pacmanDie,
        &pacmanVictory,
        &buttonPressed,
        &CardSelect,
        &CardDeselect,
        &UIClick,
        &UIClick2,
        &CardSlide,
        &CardDraw,
        &CardSort,
        &CardLast,
        &ChipCount,
        &ChipFinal,
        &JokerEffect,
    };
}
