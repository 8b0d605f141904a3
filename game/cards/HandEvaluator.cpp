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

// std::has_single_bit becomes a library call without a popcount instruction in the target.
constexpr bool SingleBit(unsigned x) { return x != 0 && (x & (x - 1)) == 0; }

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
    // (None is a rank here like any other: a default card is no "not found".)
    std::optional<Rank> triple;
    for (const auto& c : cards)
        if (RankCount(counts, c) == 3) {
            triple = c.rank;
            break;
        }
    if (!triple || std::find(counts.begin(), counts.end(), 2) == counts.end()) return false;
    AddWhere(cards, out, [&](const NormalCard& c) { return c.rank == *triple; });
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
    // Every path returns `r` itself, so it is built in the caller's memory: a copy would reload the scoring
    // bytes just stored one by one and stall on them.
    // One pass gathers what every row needs into bit masks kept in registers (a table of counts in memory
    // makes each card wait on the last one's store); the rows are then tested in the table's order, and
    // only the row that holds lists its scoring cards.
    Result r;
    const std::size_t n = cards.size();
    if (n > MAX_CARDS) return r;
    // atLeast[k - 1]: the ranks holding k cards or more; bit = rank value.
    unsigned atLeast1 = 0, atLeast2 = 0, atLeast3 = 0, atLeast4 = 0, atLeast5 = 0;
    unsigned suits = 0, firstFourSuits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = cards[i];
        const int rank = static_cast<int>(c.rank);
        const unsigned bit = 1u << (rank & 15);
        atLeast5 |= atLeast4 & bit;
        atLeast4 |= atLeast3 & bit;
        atLeast3 |= atLeast2 & bit;
        atLeast2 |= atLeast1 & bit;
        atLeast1 |= bit;
        suits |= 1u << (static_cast<int>(c.suit) & 31);
        if (i == 3) firstFourSuits = suits;
    }
    // Straight values, as GetActualRankValue gives them: the Ace's bit moves up to 14, beside None's.
    constexpr unsigned ACE = 1u << static_cast<int>(Rank::Ace);
    const unsigned present = (atLeast1 & ~ACE) | ((atLeast1 & ACE) ? 1u << 14 : 0u);
    // Groups are of exactly one size: three Kings are no pair.
    const unsigned fours = atLeast4 & ~atLeast5, threes = atLeast3 & ~atLeast4, pairs = atLeast2 & ~atLeast3;
    const bool sameSuit = n > 0 && SingleBit(suits);
    const bool firstFourSameSuit = n >= 4 && SingleBit(firstFourSuits);

    const std::size_t flushMinimum = fourFingers ? 4 : 5;
    const bool flush = n >= flushMinimum && (sameSuit || (fourFingers && firstFourSameSuit));
    unsigned run = present;
    const int window = fourFingers ? 4 : 5;
    for (int k = 1; k < window; ++k) run &= present >> k;
    const bool straight = static_cast<int>(n) >= window && run != 0;
    const auto inRanks = [](unsigned ranks) { return [ranks](const NormalCard& c) { return (ranks >> (static_cast<int>(c.rank) & 15)) & 1u; }; };
    auto flushNote = [&] {
        if (!sameSuit) engine::Log::Info("Flush (Four Fingers)");
    };

    if (flush && straight) {
        flushNote();
        AddAll(cards, r);
        r.type = RunType::StraightFlush;
        return r;
    }
    if (fours) {
        AddWhere(cards, r, inRanks(fours));
        r.type = RunType::FourOfAKind;
        return r;
    }
    if (threes && pairs) {
        HasFullHouse(cards, r);
        r.type = RunType::FullHouse;
        return r;
    }
    if (flush) {
        flushNote();
        AddAll(cards, r);
        r.type = RunType::Flush;
        return r;
    }
    if (straight) {
        AddAll(cards, r);
        r.type = RunType::Straight;
        return r;
    }
    if (threes) {
        AddWhere(cards, r, inRanks(threes));
        r.type = RunType::ThreeOfAKind;
        return r;
    }
    if (pairs) {
        AddWhere(cards, r, inRanks(pairs));
        r.type = SingleBit(pairs) ? RunType::Pair : RunType::TwoPair;
        return r;
    }
    if (n == 0) return r;
    // High card: the earliest of the highest value; NormalCard::Value by table, as this runs for most hands.
    static constexpr std::array<std::int8_t, 16> VALUE = {0, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 0, 0};
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (VALUE[static_cast<int>(cards[i].rank) & 15] > VALUE[static_cast<int>(cards[best].rank) & 15]) best = i;
    r.scoring[0] = static_cast<std::uint8_t>(best);
    r.scoringCount = 1;
    r.type = RunType::HighCard;
        return r;
}
