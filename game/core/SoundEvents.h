/*
 * Declares one component whose fields pair a C++ member with the name of a sound event, so that
 * code refers to a cue by member and the event's text is written in one place. The component is
 * reached through a static pointer, claimed in Awake and released in OnDestroy. All exposes the
 * same fields as a list, which has to be kept in step with them by hand.
 */
#pragma once
#include <vector>

#include "engine/audio/EventReference.h"
#include "engine/core/Component.h"

// The table of sound events every subsystem passes to the audio front; each names an event of the bank.
class SoundEvents : public engine::Component {
public:
    // Null before the first Awake has claimed it, so code that can run earlier must check it.
    static SoundEvents* Instance;

    // In each of these fields the string repeats the member's name exactly, including its case, as
    // in GachaRoll and buttonPressed. The compiler does not tie the two together: renaming a
    // member leaves the event name as it was, and a mistyped string still compiles.
    engine::EventReference backgroundTheme{"backgroundTheme"};
    engine::EventReference gachaTheme{"gachaTheme"};
    engine::EventReference shopTheme{"shopTheme"};
    engine::EventReference slotMachineTheme{"slotMachineTheme"};
    engine::EventReference suikaTheme{"suikaTheme"};
    engine::EventReference pacmanNormalTheme{"pacmanNormalTheme"};
    engine::EventReference pacmanPowerupTheme{"pacmanPowerupTheme"};
    engine::EventReference gachaRewardAppear{"gachaRewardAppear"};
    engine::EventReference screenShotTaken{"screenShotTaken"};
    engine::EventReference purchaseComplete{"purchaseComplete"};
    engine::EventReference GachaRoll{"GachaRoll"};
    engine::EventReference slotMachine_1{"slotMachine_1"};
    engine::EventReference slotMachine_2{"slotMachine_2"};
    engine::EventReference slotMachine_3{"slotMachine_3"};
    engine::EventReference qingqueLaugh{"qingqueLaugh"};
    engine::EventReference qingqueSad{"qingqueSad"};
    engine::EventReference qingqueSurprised{"qingqueSurprised"};
    engine::EventReference fruitPop{"fruitPop"};
    engine::EventReference fruitDrop{"fruitDrop"};
    engine::EventReference surprisedEmotion{"surprisedEmotion"};
    engine::EventReference sadEmotion{"sadEmotion"};
    engine::EventReference sickEmotion{"sickEmotion"};
    engine::EventReference loveEmotion{"loveEmotion"};
    engine::EventReference happyEmotion{"happyEmotion"};
    engine::EventReference angryEmotion{"angryEmotion"};
    engine::EventReference normalEmotion{"normalEmotion"};
    engine::EventReference pop{"pop"};
    engine::EventReference clownHorn{"clownHorn"};
    engine::EventReference seriousEmotion{"seriousEmotion"};
    engine::EventReference powerUpPelletEaten{"powerUpPelletEaten"};
    engine::EventReference pelletEaten{"pelletEaten"};
    engine::EventReference ghostEaten{"ghostEaten"};
    engine::EventReference pacmanDie{"pacmanDie"};
    engine::EventReference pacmanVictory{"pacmanVictory"};
    engine::EventReference buttonPressed{"buttonPressed"};
    engine::EventReference CardSelect{"CardSelect"};
    engine::EventReference CardDeselect{"CardDeselect"};
    engine::EventReference UIClick{"UIClick"};
    engine::EventReference UIClick2{"UIClick2"};
    engine::EventReference CardSlide{"CardSlide"};
    engine::EventReference CardDraw{"CardDraw"};
    engine::EventReference CardSort{"CardSort"};
    engine::EventReference CardLast{"CardLast"};
    engine::EventReference ChipCount{"ChipCount"};
    engine::EventReference ChipFinal{"ChipFinal"};
    engine::EventReference JokerEffect{"JokerEffect"};

    // Every cue in table order, for checks that walk them all.
    std::vector<const engine::EventReference*> All() const;

    // Claims Instance and, if the claim succeeds, keeps the game object alive across scene loads.
    void Awake() override;
    void OnDestroy() override;
};
