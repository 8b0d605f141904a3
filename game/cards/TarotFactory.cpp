/*
 * Supplies the tarot catalogue as plain data: a row pairs the text the player reads with the type
 * and selection limit the rest of the game can act on, and nothing here carries out an effect.
 */
#include "game/cards/TarotFactory.h"

// Builds a new list on every call, so a caller may change its copy freely. The last value of a row
// becomes `maxSelectCards`: 0 for the four that pay money or make cards, 3 for The Star. The price
// is not in the rows, because the `TarotCard` constructor sets it to 3.
std::vector<TarotCard> TarotFactory::CreateTarotCard() {
    return {
        {"Temperance", "Gives the total sell value of all current Jokers (Max of $50)", TarotType::Temperance, 0},
        {"The High Priestess", "Creates up to 2 random Planet cards(Must have  room)", TarotType::TheHighPriestess, 0},
        {"The Emperor", "Creates up to 2 random Tarot cards (Must have room)", TarotType::TheEmperor, 0},
        {"Judgement", "Creates a random Joker card (Must have room)", TarotType::Judgement, 0},
        {"The Magician", "Enhances 2 selected cards to Lucky Cards", TarotType::TheMagician, 2},
        {"The Empress", "Enhances 2 selected cards to Mult Cards", TarotType::TheEmpress, 2},
        {"The Hierophant", "Enhances 2 selected cards to Bonus Cards", TarotType::TheHierophant, 2},
        {"The Chariot", "Enhances 1 selected card into a Steel Card", TarotType::TheChariot, 1},
        {"Justice", "Enhances 1 selected card into a Glass Card", TarotType::Justice, 1},
        {"Strength", "Increases rank of up to 2 selected cards by 1", TarotType::Strength, 1},
        {"The Devil", "Enhances 1 selected card into a Gold Card", TarotType::TheDevil, 1},
        {"The Tower", "Enhances 1 selected card into a Stone Card", TarotType::TheTower, 1},
        {"The Star", "Converts up to 3 selected cards to Diamond", TarotType::TheStar, 3},
        {"The Moon", "Converts up to 3 selected cards to  Clubs", TarotType::TheMoon, 3},
        {"The Sun", "Converts up to 3 selected cards to Hearts", TarotType::TheSun, 3},
        {"The World", "Converts up to 3 selected cards to Spades", TarotType::TheWorld, 3},
    };
}
