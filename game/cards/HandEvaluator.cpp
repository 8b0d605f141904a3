#include "game/cards/HandEvaluator.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
using Cards = std::span<const NormalCard>;

// Cards per rank (index by enumeration value).
std::array<int, 16> RankCounts(Cards cards) {
    std::array<int, 16> counts{};
    for (const auto& c : cards) counts[static_cast<int>(c.rank) & 15]++;
    return counts;
}

int RankCount(const std::array<int, 16>& counts, const NormalCard& c) { return counts[static_cast<int>(c.rank) & 15]; }

void AddAll(Cards cards, HandEvaluator::Result& out) {
    out.scoringCount = 0;
    for (std::size_t i = 0; i < cards.size() && i < HandEvaluator::MAX_CARDS; ++i)
        out.scoring[out.scoringCount++] = static_cast<std::uint8_t>(i);
}

void AddWhere(Cards cards, HandEvaluator::Result& out, auto predicate) {
    for (std::size_t i = 0; i < cards.size() && i < HandEvaluator::MAX_CARDS; ++i)
        if (predicate(cards[i])) out.scoring[out.scoringCount++] = static_cast<std::uint8_t>(i);
}
}  // namespace

bool HandEvaluator::HasNOfAKind(Cards cards, int n, Result& out) {
    out.scoringCount = 0;
    const auto counts = RankCounts(cards);
    if (std::find(counts.begin(), counts.end(), n) == counts.end()) return false;
    AddWhere(cards, out, [&](const NormalCard& c) { return RankCount(counts, c) == n; });
    return true;
}

bool HandEvaluator::HasTwoPair(Cards cards, Result& out) {
    out.scoringCount = 0;
    const auto counts = RankCounts(cards);
    if (std::count(counts.begin(), counts.end(), 2) < 2) return false;
    AddWhere(cards, out, [&](const NormalCard& c) { return RankCount(counts, c) == 2; });
    return true;
}

bool HandEvaluator::HasFullHouse(Cards cards, Result& out) {
    out.scoringCount = 0;
    const auto counts = RankCounts(cards);
    // The triple is the first rank of exactly three in order of appearance.
    Rank triple = Rank::None;
    for (const auto& c : cards)
        if (RankCount(counts, c) == 3) {
            triple = c.rank;
            break;
        }
    if (triple == Rank::None || std::find(counts.begin(), counts.end(), 2) == counts.end()) return false;
    AddWhere(cards, out, [&](const NormalCard& c) { return c.rank == triple; });
    // Then each pair group in order of first appearance.
    std::array<bool, 16> done{};
    for (const auto& c : cards) {
        const int r = static_cast<int>(c.rank) & 15;
        if (counts[r] != 2 || done[r]) continue;
        done[r] = true;
        AddWhere(cards, out, [&](const NormalCard& o) { return o.rank == c.rank; });
    }
    return true;
}

bool HandEvaluator::IsFlush(Cards cards, bool fourFingers, Result& out) {
    out.scoringCount = 0;
    const std::size_t minimum = fourFingers ? 4 : 5;
    if (cards.size() < minimum) return false;
    const Suit first = cards[0].suit;
    bool all = true;
    for (const auto& c : cards) all = all && c.suit == first;
    if (!all) {
        if (!fourFingers) return false;
        for (std::size_t i = 0; i < 4; ++i)
            if (cards[i].suit != first) return false;
        engine::Log::Info("Flush (Four Fingers)");
    }
    AddAll(cards, out);
    return true;
}

bool HandEvaluator::IsStraight(Cards cards, bool fourFingers, Result& out) {
    out.scoringCount = 0;
    const int window = fourFingers ? 4 : 5;
    if (static_cast<int>(cards.size()) < window) return false;
    std::array<bool, 16> present{};
    for (const auto& c : cards) present[c.GetActualRankValue() & 15] = true;
    std::array<int, 16> values{};
    int distinct = 0;
    for (int v = 0; v < 16; ++v)
        if (present[v]) values[distinct++] = v;
    for (int i = 0; i + window - 1 < distinct; ++i)
        if (values[i + window - 1] == values[i] + window - 1) {
            AddAll(cards, out);
            return true;
        }
    return false;
}

bool HandEvaluator::IsFlushAndStraight(Cards cards, bool fourFingers, Result& out) {
    if (!IsFlush(cards, fourFingers, out)) return false;
    return IsStraight(cards, fourFingers, out);
}

bool HandEvaluator::IsHighCard(Cards cards, Result& out) {
    out.scoringCount = 0;
    if (cards.empty()) return false;
    std::size_t best = 0;
    for (std::size_t i = 1; i < cards.size(); ++i)
        if (cards[i].Value() > cards[best].Value()) best = i;  // strictly greater: the earliest wins a tie
    out.scoring[0] = static_cast<std::uint8_t>(best);
    out.scoringCount = 1;
    return true;
}

HandEvaluator::Result HandEvaluator::Evaluate(Cards cards, bool fourFingers) {
    // One pass gathers what every row needs; the rows are then tested in the table's order on those
    // counts, and only the row that holds lists its scoring cards.
    Result r;
    const std::size_t n = cards.size();
    if (n > MAX_CARDS) return r;
    std::array<std::uint8_t, 16> counts{};
    // How many ranks hold exactly k cards, kept up to date as cards are counted.
    std::array<std::uint8_t, MAX_CARDS + 1> ranksOfSize{};
    unsigned present = 0;
    bool sameSuit = n > 0;
    bool firstFourSameSuit = n >= 4;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = cards[i];
        const int rank = static_cast<int>(c.rank);
        const int k = counts[rank & 15]++;
        ranksOfSize[k]--;
        ranksOfSize[k + 1]++;
        // The straight's rank value, as GetActualRankValue gives it: Aces high.
        present |= 1u << ((c.rank == Rank::Ace ? 14 : rank) & 15);
        if (c.suit != cards[0].suit) {
            sameSuit = false;
            if (i < 4) firstFourSameSuit = false;
        }
    }

    const std::size_t flushMinimum = fourFingers ? 4 : 5;
    const bool flush = n >= flushMinimum && (sameSuit || (fourFingers && firstFourSameSuit));
    unsigned run = present;
    const int window = fourFingers ? 4 : 5;
    for (int k = 1; k < window; ++k) run &= present >> k;
    const bool straight = static_cast<int>(n) >= window && run != 0;
    const auto rankCount = [&](const NormalCard& c) { return counts[static_cast<int>(c.rank) & 15]; };
    auto found = [&](RunType t) {
        r.type = t;
        return r;
    };
    auto flushNote = [&] {
        if (!sameSuit) engine::Log::Info("Flush (Four Fingers)");
    };

    if (flush && straight) {
        flushNote();
        AddAll(cards, r);
        return found(RunType::StraightFlush);
    }
    if (ranksOfSize[4] > 0) {
        AddWhere(cards, r, [&](const NormalCard& c) { return rankCount(c) == 4; });
        return found(RunType::FourOfAKind);
    }
    if (ranksOfSize[3] > 0 && ranksOfSize[2] > 0) {
        HasFullHouse(cards, r);
        return found(RunType::FullHouse);
    }
    if (flush) {
        flushNote();
        AddAll(cards, r);
        return found(RunType::Flush);
    }
    if (straight) {
        AddAll(cards, r);
        return found(RunType::Straight);
    }
    if (ranksOfSize[3] > 0) {
        AddWhere(cards, r, [&](const NormalCard& c) { return rankCount(c) == 3; });
        return found(RunType::ThreeOfAKind);
    }
    if (ranksOfSize[2] >= 1) {
        AddWhere(cards, r, [&](const NormalCard& c) { return rankCount(c) == 2; });
        return found(ranksOfSize[2] >= 2 ? RunType::TwoPair : RunType::Pair);
    }
    if (IsHighCard(cards, r)) return found(RunType::HighCard);
    r.scoringCount = 0;
    return r;
}
