#pragma once
#include <string>

#include "game/cards/CardTypes.h"

// One playing card. A round copy keeps the originId of the permanent-deck record it was cloned from,
// so changes that must outlast the round (a tarot, a broken Glass card) can reach that record.
class NormalCard {
public:
    NormalCard() = default;
    NormalCard(Suit suit_, Rank rank_) : suit(suit_), rank(rank_) {}

    int Value() const;
    int CalculateValue() const { return Value(); }
    int GetActualRankValue() const;
    std::string GetNumberString() const;
    void IncreaseRank();
    void ConvertToSuit(Suit s) { suit = s; }
    void SetEnhancement(CardEnhancement e) { enhancement = e; }
    void SetEdition(CardEditon e) { edition = e; }
    void SetSeal(CardSeal s) { seal = s; }
    NormalCard Clone() const { return *this; }
    std::string ToString() const;
    bool SameFace(const NormalCard& o) const {
        return suit == o.suit && rank == o.rank && enhancement == o.enhancement && edition == o.edition && seal == o.seal;
    }

    Suit suit = Suit::None;
    Rank rank = Rank::None;
    CardEnhancement enhancement = CardEnhancement::None;
    CardEditon edition = CardEditon::Base;
    CardSeal seal = CardSeal::None;
    int originId = 0;  // 0: not from the permanent deck
};
