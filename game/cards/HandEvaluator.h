#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "game/cards/NormalCard.h"

// The poker-hand conditions over a selection. Groups count cards of exactly one size, so three Kings are
// no pair; Aces count high only. Scoring cards are positions in the selection, in the order they score.
class HandEvaluator {
public:
    static constexpr int MAX_CARDS = 16;
    struct Result {
        std::optional<RunType> type;
        std::array<std::uint8_t, MAX_CARDS> scoring{};
        int scoringCount = 0;
    };

    // The first row of the table (Straight Flush down to High Card) whose condition holds.
    static Result Evaluate(std::span<const NormalCard> cards, bool fourFingers);

    // Each row's condition alone; on success `out` holds its scoring cards, on failure it is left empty.
    static bool IsFlushAndStraight(std::span<const NormalCard> cards, bool fourFingers, Result& out);
    static bool HasNOfAKind(std::span<const NormalCard> cards, int n, Result& out);
    static bool HasFullHouse(std::span<const NormalCard> cards, Result& out);
    static bool IsFlush(std::span<const NormalCard> cards, bool fourFingers, Result& out);
    static bool IsStraight(std::span<const NormalCard> cards, bool fourFingers, Result& out);
    static bool HasTwoPair(std::span<const NormalCard> cards, Result& out);
    static bool IsHighCard(std::span<const NormalCard> cards, Result& out);
};
