#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/cards/CardTypes.h"

// What the card model asks of its views: pop-ups it waits for, pop-ups it only starts, and sound cues.
// The default does nothing and takes no time, so the model runs headless with the same routines.
class CardGameView {
public:
    virtual ~CardGameView() = default;
    // A number rising from a card ("chip", "multi" or no note); the model waits until it ends.
    virtual engine::Routine ScorePopUp(CardId card, std::int64_t value, std::string note);
    // A joker's own pop-up in the colour of its bonus; started, not waited for.
    virtual void JokerPopUp(CardId joker, std::int64_t value, engine::Color colour, bool allowDisplay);
    // A `SoundEvents` cue by name ("CardDraw", "CardSlide", ...).
    virtual void PlaySound(std::string_view cue);

    static CardGameView& Null();
};
