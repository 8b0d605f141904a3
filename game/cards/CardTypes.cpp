/*
 * Turns suits, ranks and run types into text. The rank and run tables are indexed by the enum's
 * number, so their order must follow the enum values; a number out of range gets a fallback name.
 */
#include "game/cards/CardTypes.h"

const char* ToString(Suit suit) {
    switch (suit) {
        case Suit::Hearts: return "Hearts";
        case Suit::Diamonds: return "Diamonds";
        case Suit::Clubs: return "Clubs";
        case Suit::Spades: return "Spades";
        case Suit::None: return "None";
    }
    return "None";
}

const char* ToString(Rank rank) {
    // Ace is 1, so an empty entry fills place 0: Queen, 12, reads NAMES[12].
    static const char* const NAMES[] = {"",     "Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                        "Eight", "Nine", "Ten",  "Jack",  "Queen", "King", "None"};
    const int i = static_cast<int>(rank);
    return i >= 1 && i <= 14 ? NAMES[i] : "None";
}

const char* ToString(RunType type) {
    static const char* const NAMES[] = {"StraightFlush", "FourOfAKind", "FullHouse", "Flush",   "Straight",
                                        "ThreeOfAKind",  "TwoPair",     "Pair",      "HighCard"};
    const int i = static_cast<int>(type);
    return i >= 0 && i <= 8 ? NAMES[i] : "HighCard";
}
