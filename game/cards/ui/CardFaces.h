#pragma once
#include <string>

#include "game/cards/Card.h"

class BalatroGameManager;

// What a card's face and description panel read: picture names by kind, the panel's rarity, name and
// description lines (with the live values some jokers show), and the long-press text of a playing card.
class CardFaces {
public:
    // "H-A", "S-10", "cards/joker/..." and so on: the content pack's name for the card's face.
    static std::string SpriteName(const Card& card);
    static std::string NormalSpriteName(const NormalCard& card);
    static std::string JokerSpriteName(const std::string& jokerName);
    static std::string PlanetSpriteName(const std::string& planetName);
    static std::string TarotSpriteName(const std::string& tarotName);
    static std::string PackSpriteName(const BoosterPack& pack);
    // Empty for `None`.
    static std::string EnhancementSpriteName(CardEnhancement enhancement);

    struct Description {
        std::string rarity, name, text;
    };
    // The tap panel of a joker, planet, tarot or pack; empty for a playing card.
    static Description Describe(const Card& card, const BalatroGameManager& game);
    static std::string JokerText(const JokerCard& joker, const BalatroGameManager& game);
    // The long-press text of a playing card's enhancement and edition; empty for a plain card.
    static std::string ModifierText(const NormalCard& card);
    static const char* RarityName(CardRarity rarity);
    static const char* PackNameText(PackName name);
    // A price tag shows only on cards that cost something to take.
    static bool HasPriceTag(const Card& card);
    static int Cost(const Card& card);

    // The prefix of every card picture in the content pack.
    static constexpr const char* FOLDER = "cards/";
};
