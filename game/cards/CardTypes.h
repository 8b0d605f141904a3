#pragma once
#include <cstdint>
#include <string>

// The card game's shared enumerations; the numeric values are fixed.

enum class Suit { Hearts = 0, Diamonds = 1, Clubs = 2, Spades = 3, None = 4 };
enum class Rank {
    Ace = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7,
    Eight = 8, Nine = 9, Ten = 10, Jack = 11, Queen = 12, King = 13, None = 14
};
enum class CardEnhancement {
    None = 0, Bonus_Card = 1, Multi_Card = 2, Wild_Card = 3, Glass_Card = 4,
    Steel_Card = 5, Stone_Card = 6, Gold_Card = 7, Lucky_Card = 8
};
enum class CardEditon { Base = 0, Foil = 1, HoloGraph = 2, Polychrome = 3, Negative = 4 };
enum class CardSeal { None = 0, Gold_Seal = 1, Red_Seal = 2, Blue_Seal = 3, Purple_Seal = 4 };
enum class RunType {
    StraightFlush = 0, FourOfAKind = 1, FullHouse = 2, Flush = 3, Straight = 4,
    ThreeOfAKind = 5, TwoPair = 6, Pair = 7, HighCard = 8
};
enum class CardRarity { Common = 0, Uncommon = 1, Rare = 2, Legendary = 3 };
enum class JokerType { Multiplier = 0, ChipBonus = 1, MultiplyScore = 2, Special = 3, Retrigger = 4, MoneyBonus = 5 };
enum class ActivationType { Independent = 0, OnScored = 1, OnHeld = 2, None = 3, unknow = 4 };
enum class TarotType {
    TheFool = 0, TheMagician = 1, TheHighPriestess = 2, TheEmpress = 3, TheEmperor = 4,
    TheHierophant = 5, TheLovers = 6, TheChariot = 7, Justice = 8, TheHermit = 9,
    TheWheelOfFortune = 10, Strength = 11, TheHangedMan = 12, Death = 13, Temperance = 14,
    TheDevil = 15, TheTower = 16, TheStar = 17, TheMoon = 18, TheSun = 19, Judgement = 20, TheWorld = 21
};
// When a card modifier acts.
enum class TriggerType { InHand = 0, AlwayScore = 1, Selected = 2, AtEnd = 3 };
enum class GameState { Playing = 0, Shop = 1, BoosterPicking = 2, GameOver = 3 };
enum class PackName { Standard = 0, Arcana = 1, Celestial = 2, Buffoon = 3, Spectral = 4 };
enum class BoosterPacksType { Normal = 0, Jumbo = 1, Mega = 2 };

// Where a card on the table is; the model's lists refer to cards by id, the zone says which row holds them.
enum class CardZone {
    Hand, PlayArea, Discard, Jokers, Consumables, Offers, Packs, PackItems, PackDeckCards
};

// A table card's stable id: never reused within a run, so a stale id finds nothing.
using CardId = std::uint32_t;
inline constexpr CardId NO_CARD = 0;

const char* ToString(Suit suit);
const char* ToString(Rank rank);
const char* ToString(RunType type);
