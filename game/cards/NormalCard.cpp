/*
 * Gives a playing card its two numeric readings, its short label and its rank step; both readings
 * come from the same `rank`.
 */
#include "game/cards/NormalCard.h"

// Chip worth: an Ace is 11 here, though `GetActualRankValue` orders it at 14, above the King.
int NormalCard::Value() const {
    switch (rank) {
        case Rank::Ace: return 11;
        case Rank::Jack:
        case Rank::Queen:
        case Rank::King: return 10;
        case Rank::None: return 0;
        default: return static_cast<int>(rank);
    }
}

int NormalCard::GetActualRankValue() const { return rank == Rank::Ace ? 14 : static_cast<int>(rank); }

std::string NormalCard::GetNumberString() const {
    switch (rank) {
        case Rank::Ace: return "A";
        case Rank::Jack: return "J";
        case Rank::Queen: return "Q";
        case Rank::King: return "K";
        default: return std::to_string(static_cast<int>(rank));
    }
}

// King is handled by name because its successor is the Ace; a card without a rank stays so.
void NormalCard::IncreaseRank() {
    if (rank == Rank::King) rank = Rank::Ace;
    else if (rank != Rank::None) rank = static_cast<Rank>(static_cast<int>(rank) + 1);
}

std::string NormalCard::ToString() const {
    return std::string(::ToString(rank)) + " of " + ::ToString(suit) + " (Value: " + std::to_string(Value()) + ")";
}
