/*
 * Turns cards into what the player sees: picture names, descriptions, modifier text, price and
 * whether a price tag belongs on them. A `Card` can hold one of several kinds, so the general
 * functions ask for each kind in turn and take the first that answers. Picture names come back
 * with `FOLDER` already in front, and their spelling must match the stored pictures, with a
 * different rule for each kind. Nothing here changes a card or the game.
 */
#include "game/cards/ui/CardFaces.h"

#include <algorithm>
#include <cctype>

#include "game/cards/BalatroGameManager.h"
#include "game/cards/JokerFactory.h"

namespace {
// The `unsigned char` parameter matters: `std::tolower` is undefined for negative values, which a
// plain `char` can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string NoBlanks(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The picture names as files: blanks become dashes so every name is one path segment.
std::string FileSafe(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}

// Null means the rank has no letter, and the caller writes its number instead.
const char* RankText(Rank r) {
    switch (r) {
        case Rank::Ace: return "A";
        case Rank::Jack: return "J";
        case Rank::Queen: return "Q";
        case Rank::King: return "K";
        default: return nullptr;
    }
}

// Text for the player only; changing a number here does not change what the enhancement does.
const char* EnhancementText(CardEnhancement e) {
    switch (e) {
        case CardEnhancement::Bonus_Card: return "+30 Chips";
        case CardEnhancement::Multi_Card: return "+4 Multi";
        case CardEnhancement::Wild_Card: return "Is considered to be every suit simultaneously";
        case CardEnhancement::Glass_Card: return "X2 Mult \n 1 in 4 chance to destroy card after scoring";
        case CardEnhancement::Steel_Card: return "X1.5 Mult while this card stays in hand";
        case CardEnhancement::Stone_Card: return "+50 Chips \n No rank or suit";
        case CardEnhancement::Gold_Card: return "$3 if this card is held in hand at end of round";
        case CardEnhancement::Lucky_Card: return "1 in 5 chance for +20 Mult \n 1 in 15 chance to win $20";
        default: return "";
    }
}

// These spellings serve two uses: `EnhancementSpriteName` drops the underscore for the picture
// name and `ModifierText` turns it into a blank. A change here therefore alters both.
const char* EnhancementName(CardEnhancement e) {
    switch (e) {
        case CardEnhancement::Bonus_Card: return "Bonus_Card";
        case CardEnhancement::Multi_Card: return "Multi_Card";
        case CardEnhancement::Wild_Card: return "Wild_Card";
        case CardEnhancement::Glass_Card: return "Glass_Card";
        case CardEnhancement::Steel_Card: return "Steel_Card";
        case CardEnhancement::Stone_Card: return "Stone_Card";
        case CardEnhancement::Gold_Card: return "Gold_Card";
        case CardEnhancement::Lucky_Card: return "Lucky_Card";
        default: return "None";
    }
}

const char* EditionName(CardEditon e) {
    switch (e) {
        case CardEditon::Foil: return "Foil";
        case CardEditon::HoloGraph: return "HoloGraph";
        case CardEditon::Polychrome: return "Polychrome";
        case CardEditon::Negative: return "Negative";
        default: return "Base";
    }
}

const char* EditionText(CardEditon e) {
    switch (e) {
        case CardEditon::Foil: return "+50 Chips";
        case CardEditon::HoloGraph: return "+10 Mult";
        case CardEditon::Polychrome: return "X1.5 Mult";
        case CardEditon::Negative: return "+1 Joker slot when on Jokers";
        default: return "";
    }
}

// Ends up in the pack's picture name, so it is part of a file name and not just a label.
const char* PackTypeName(BoosterPacksType t) {
    switch (t) {
        case BoosterPacksType::Jumbo: return "Jumbo";
        case BoosterPacksType::Mega: return "Mega";
        default: return "Normal";
    }
}
}  // namespace

// Joins the first letter of the suit, a dash and the rank, so an Ace ends in "-A" and a numbered
// card in its digits. A card without a suit uses "N".
std::string CardFaces::NormalSpriteName(const NormalCard& card) {
    const char* suit = card.suit == Suit::None ? "N" : ToString(card.suit);
    const char* rank = RankText(card.rank);
    const std::string rankText = rank ? rank : std::to_string(static_cast<int>(card.rank));
    return std::string(FOLDER) + suit[0] + "-" + rankText;
}

// The three kinds treat case and blanks differently: "Ice Cream" becomes "joker/icecream", "Pluto"
// becomes "planet/pluto", and "The Star" becomes "tarot/The-Star" with its capitals kept.
std::string CardFaces::JokerSpriteName(const std::string& name) { return std::string(FOLDER) + "joker/" + Lower(NoBlanks(name)); }
std::string CardFaces::PlanetSpriteName(const std::string& name) { return std::string(FOLDER) + "planet/" + Lower(name); }
std::string CardFaces::TarotSpriteName(const std::string& name) { return std::string(FOLDER) + "tarot/" + FileSafe(name); }

// Name and size run together in lower case: a Jumbo Arcana pack gives "pack/arcanajumbo".
std::string CardFaces::PackSpriteName(const BoosterPack& pack) {
    return std::string(FOLDER) + "pack/" + Lower(std::string(PackNameText(pack.name)) + PackTypeName(pack.packType));
}

std::string CardFaces::EnhancementSpriteName(CardEnhancement e) {
    // No enhancement means no overlay picture, told by an empty name; otherwise Glass_Card gives
    // "enhancement/GlassCard".
    if (e == CardEnhancement::None) return "";
    std::string name = EnhancementName(e);
    std::erase(name, '_');
    return std::string(FOLDER) + "enhancement/" + name;
}

// An empty result means the card holds none of the known kinds.
std::string CardFaces::SpriteName(const Card& card) {
    if (const NormalCard* n = card.normalCard()) return NormalSpriteName(*n);
    if (const JokerCard* j = card.jokerCard()) return JokerSpriteName(j->name);
    if (const PlanetCard* p = card.planetCard()) return PlanetSpriteName(p->name);
    if (const BoosterPack* b = card.boosterPack()) return PackSpriteName(*b);
    if (const TarotCard* t = card.tarotCard()) return TarotSpriteName(t->name);
    return "";
}

const char* CardFaces::RarityName(CardRarity r) {
    switch (r) {
        case CardRarity::Uncommon: return "Uncommon";
        case CardRarity::Rare: return "Rare";
        case CardRarity::Legendary: return "Legendary";
        default: return "Common";
    }
}

// Serves both as the title in `Describe` and as the first part of the pack's picture name, so
// rewording it also changes which picture is asked for.
const char* CardFaces::PackNameText(PackName n) {
    switch (n) {
        case PackName::Arcana: return "Arcana";
        case PackName::Celestial: return "Celestial";
        case PackName::Buffoon: return "Buffoon";
        case PackName::Spectral: return "Spectral";
        default: return "Standard";
    }
}

// Adds the joker's present worth to its description. The joker is recognised by its exact name, so
// renaming one in the catalogue silently drops its suffix. Most figures are worked out here from
// the game's state, so a changed rule must be carried over by hand.
std::string CardFaces::JokerText(const JokerCard& joker, const BalatroGameManager& game) {
    const DeckManager& deck = game.deck;
    // Counts the cards in `deck.deck` that meet the test; the wide type leaves room for the
    // multiplication that follows.
    auto count = [&](auto&& pred) {
        long long n = 0;
        for (const auto& c : deck.deck) n += pred(c) ? 1 : 0;
        return n;
    };
    const std::string& name = joker.name;
    std::string suffix;
    if (name == "Loyalty Card") {
        // Counts down over six hands: after 1 hand it reads 5, after 5 it reads 1. The outer
        // remainder turns the 6 that a multiple of six would give into 0.
        suffix = " Remaining: " + std::to_string((6 - game.handsPlayed % 6) % 6);
    } else if (name == "Abstract PaiPai") {
        // Three for each joker owned, so three jokers read +9.
        suffix = " Currently: +" + std::to_string(3 * deck.playerJokerCards.size());
    } else if (name == "Ice Cream") {
        suffix = " Currently: +" + std::to_string(joker.remaining) + " chips";
    } else if (name == "Blue PaiPai") {
        suffix = " Currently: +" + std::to_string(2 * deck.deck.size()) + " chips";
    } else if (name == "Hiker") {
        suffix = " Currently: +" + std::to_string(joker.currentChipBonus) + " chips";
    } else if (name == "Green PaiPai") {
        // The difference is shown while it is 0 or more; below that the text falls back to 1. With
        // 4 hands and 1 played it reads 3.
        const int left = game.playerHands - game.handsPlayed;
        suffix = " Currently: +" + std::to_string(left >= 0 ? left : 1) + " multi";
    } else if (name == "Erosion") {
        suffix = " Currently: +" + std::to_string(joker.currentMultiplierBonus) + " multi";
    } else if (name == "Stone PaiPai") {
        // Stone cards are counted anew at each call, so two of them read +50.
        suffix = " Currently: +" + std::to_string(25 * count([](const NormalCard& c) { return c.enhancement == CardEnhancement::Stone_Card; })) + " chips";
    } else if (name == "Bull") {
        suffix = " Currently: +" + std::to_string(2 * game.currentMoney) + " chips";
    } else if (name == "Flash Card") {
        suffix = " Currently: +" + std::to_string(2 * game.rerollCount) + " multi";
    }
    // A joker without a running figure gets its description unchanged.
    return joker.description + suffix;
}

// Fills rarity or kind, name and text in that order. A plain playing card falls through to an
// empty description.
CardFaces::Description CardFaces::Describe(const Card& card, const BalatroGameManager& game) {
    if (const JokerCard* j = card.jokerCard()) return {RarityName(j->rarity), j->name, JokerText(*j, game)};
    if (const PlanetCard* p = card.planetCard()) {
        // The level comes from the hand table, not from the planet; 1 stands if the hand has no
        // row.
        int level = 1;
        for (const auto& r : game.deck.runs)
            if (r.type == p->runType) level = r.level;
        return {"Planet", p->name, "(Lv." + std::to_string(level) + ") " + p->description};
    }
    if (const BoosterPack* b = card.boosterPack()) return {"Booster Pack", PackNameText(b->name), b->description};
    if (const TarotCard* t = card.tarotCard()) return {"Tarot", t->name, t->description};
    return {};
}

// Builds a block of text with a line break after each part; a card with neither enhancement nor
// edition gives an empty string.
std::string CardFaces::ModifierText(const NormalCard& card) {
    std::string text;
    if (card.enhancement != CardEnhancement::None) {
        std::string name = EnhancementName(card.enhancement);
        std::replace(name.begin(), name.end(), '_', ' ');
        text += "Enhancement: " + name + "\n" + EnhancementText(card.enhancement) + "\n";
    }
    if (card.edition != CardEditon::Base) text += std::string("Edition: ") + EditionName(card.edition) + EditionText(card.edition) + "\n";
    return text;
}

// Playing cards have no price of their own and count as 0.
int CardFaces::Cost(const Card& card) {
    if (const JokerCard* j = card.jokerCard()) return j->cost;
    if (const PlanetCard* p = card.planetCard()) return p->cost;
    if (const BoosterPack* b = card.boosterPack()) return b->cost;
    if (const TarotCard* t = card.tarotCard()) return t->cost;
    return 0;
}

// Playing cards and anything already bought go untagged. A booster pack is tested before `isFree`,
// so it keeps its tag even when that flag is set; the other kinds lose theirs.
bool CardFaces::HasPriceTag(const Card& card) {
    if (card.normalCard() || card.isBought) return false;
    if (card.boosterPack()) return true;
    return !card.isFree;
}
