/*
 * Tests the poker hand evaluator in two ways: with a table of named hands and their expected
 * scoring cards, and with random selections compared against a slow reference. The reference asks
 * the evaluator's own conditions one at a time from the best hand to the weakest, so it checks how
 * Evaluate combines them, while the table checks the rules themselves. Scoring cards come back as
 * positions in the selection, in an array of which only the first scoringCount entries count.
 */
#include "game/cards/HandEvaluator.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "game/cards/DeckManager.h"

#include "tests/game/cards/CardGameFixture.h"

using cardtest::ParseAll;

namespace {
struct HandCase {
    const char* name;
    const char* cards;  // in selection order
    // With Four Fingers, four cards are enough for a flush or a straight.
    bool fourFingers;
    // Empty when there is no hand at all, as for an empty selection; a lone card is already a high
    // card.
    std::optional<RunType> type;
    std::vector<int> scoring;  // positions in the selection, in scoring order
};

// The rows fix rules that are easy to lose. A group must have exactly its size, so five nines are
// just a high card. The Ace counts high only, so A 2 3 4 5 is no straight. A full house scores its
// triple before its pair, wherever the cards were selected. With Four Fingers the order matters
// for a flush: 2H 5H 9H KH 3S is one, but the same cards with 3S second are not.
const HandCase HAND_CASES[] = {
    {"Empty", "", false, std::nullopt, {}},
    {"SingleCardIsHighCard", "7H", false, RunType::HighCard, {0}},
    {"PairScoresOnlyThePair", "KH 3D KS", false, RunType::Pair, {0, 2}},
    {"ThreeKingsAreThreeOfAKindNotPair", "KH KS KD", false, RunType::ThreeOfAKind, {0, 1, 2}},
    {"FullHouseNotThreeOrPair", "KH KS KD QH QS", false, RunType::FullHouse, {0, 1, 2, 3, 4}},
    {"FullHouseScoresTripleThenPair", "QH KH QS KS KD", false, RunType::FullHouse, {1, 3, 4, 0, 2}},
    {"TwoPairScoresFourCards", "KH KS QH QS 3D", false, RunType::TwoPair, {0, 1, 2, 3}},
    {"FourOfAKind", "9H 9S 9D 9C 2H", false, RunType::FourOfAKind, {0, 1, 2, 3}},
    {"FiveOfOneRankMixedSuitsIsHighCard", "9H 9S 9D 9C 9H", false, RunType::HighCard, {0}},
    {"AceLowIsNoStraight", "AH 2S 3D 4C 5H", false, RunType::HighCard, {0}},
    {"AceHighStraightScoresAll", "TH JS QD KC AH", false, RunType::Straight, {0, 1, 2, 3, 4}},
    {"FourRunWithPairIsPair", "4H 5S 6D 7C 7H", false, RunType::Pair, {3, 4}},
    {"FourRunWithFourFingersIsStraight", "4H 5S 6D 7C 7H", true, RunType::Straight, {0, 1, 2, 3, 4}},
    {"FourFingersFlushWithOffSuitFifth", "2H 5H 9H KH 3S", true, RunType::Flush, {0, 1, 2, 3, 4}},
    {"FourFingersOffSuitSecondIsNoFlush", "2H 3S 5H 9H KH", true, RunType::HighCard, {4}},
    {"FourHeartsWithoutFourFingersIsNoFlush", "2H 5H 9H KH", false, RunType::HighCard, {3}},
    {"FourHeartsWithFourFingersAreAFlush", "2H 5H 9H KH", true, RunType::Flush, {0, 1, 2, 3}},
    {"FlushOfFive", "2D 5D 9D JD KD", false, RunType::Flush, {0, 1, 2, 3, 4}},
    {"StraightFlushScoresEachOnce", "9S TS JS QS KS", false, RunType::StraightFlush, {0, 1, 2, 3, 4}},
    {"HighCardTieGoesToTheEarliest", "TH KS 3D", false, RunType::HighCard, {0}},
    {"HighCardAceBeatsKing", "KS AH", false, RunType::HighCard, {1}},
    {"FourCardsAreNoStraightWithoutFourFingers", "5H 6S 7D 8C", false, RunType::HighCard, {3}},
};

class HandTable : public ::testing::TestWithParam<HandCase> {};
}  // namespace

TEST_P(HandTable, FindsTheHandAndItsScoringCards) {
    const auto& c = GetParam();
    const auto cards = ParseAll(c.cards);
    const auto result = HandEvaluator::Evaluate(cards, c.fourFingers);
    EXPECT_EQ(result.type, c.type);
    // The array has a fixed size, so it is cut to scoringCount before comparing; the rest is not
    // part of the result.
    std::vector<int> scoring(result.scoring.begin(), result.scoring.begin() + result.scoringCount);
    EXPECT_EQ(scoring, c.scoring);
}

INSTANTIATE_TEST_SUITE_P(Hands, HandTable, ::testing::ValuesIn(HAND_CASES),
                         [](const ::testing::TestParamInfo<HandCase>& p) { return std::string(p.param.name); });

// Both selections fail late. The first has four cards in a row before the 7, and the second is a
// full flush without a straight. A condition that fails must take back the positions it noted, or
// they would show up as scoring cards of a weaker hand.
TEST(HandEvaluator, FailingStraightLeavesNoScoringCards) {
    HandEvaluator::Result r;
    EXPECT_FALSE(HandEvaluator::IsStraight(ParseAll("2H 3S 4D 5C 7H"), false, r));
    EXPECT_EQ(r.scoringCount, 0);
    EXPECT_FALSE(HandEvaluator::IsFlushAndStraight(ParseAll("2H 4H 6H 8H TH"), false, r));
    EXPECT_EQ(r.scoringCount, 0);
}

namespace {
// The table's rows tried one by one, each condition on its own: what Evaluate must agree with.
HandEvaluator::Result RowByRow(std::span<const NormalCard> cards, bool fourFingers) {
    // All conditions write their scoring positions into this one result, so it holds the cards of
    // the last condition tried.
    HandEvaluator::Result r;
    // Best hand first, and the order decides the outcome: K K K Q Q also holds three of a kind and
    // a pair, and a straight flush is also a flush and a straight. The first row that holds wins.
    const std::pair<RunType, std::function<bool()>> rows[] = {
        {RunType::StraightFlush, [&] { return HandEvaluator::IsFlushAndStraight(cards, fourFingers, r); }},
        {RunType::FourOfAKind, [&] { return HandEvaluator::HasNOfAKind(cards, 4, r); }},
        {RunType::FullHouse, [&] { return HandEvaluator::HasFullHouse(cards, r); }},
        {RunType::Flush, [&] { return HandEvaluator::IsFlush(cards, fourFingers, r); }},
        {RunType::Straight, [&] { return HandEvaluator::IsStraight(cards, fourFingers, r); }},
        {RunType::ThreeOfAKind, [&] { return HandEvaluator::HasNOfAKind(cards, 3, r); }},
        {RunType::TwoPair, [&] { return HandEvaluator::HasTwoPair(cards, r); }},
        {RunType::Pair, [&] { return HandEvaluator::HasNOfAKind(cards, 2, r); }},
        {RunType::HighCard, [&] { return HandEvaluator::IsHighCard(cards, r); }},
    };
    for (const auto& [type, holds] : rows)
        if (holds()) {
            r.type = type;
            return r;
        }
    // No row held, as for an empty selection, so the count is reset and the type stays unset.
    r.scoringCount = 0;
    return r;
}
}  // namespace

// Puts the cards into the failure message; gtest evaluates the streamed part only when the check
// fails, so passing rounds do not pay for it.
std::string Describe(const std::vector<NormalCard>& cards) {
    std::string text;
    for (const auto& c : cards) text += " " + c.ToString();
    return text;
}

struct SelectionPool {
    const char* name;
    std::vector<NormalCard> cards;
    // Inclusive: selections have from 0 to this many cards.
    std::size_t maxCards;
};

class HandEvaluatorRandomTest : public ::testing::TestWithParam<SelectionPool> {};

// Random selections with repeated cards, with and without Four Fingers: from the full deck (0 to 8 cards),
// and from a few ranks with a rankless, suitless card (up to the 16 the evaluator takes), where groups of
// five or more must count as no group of any size.
TEST_P(HandEvaluatorRandomTest, AgreesWithTheRowsOneByOne) {
    const auto& pool = GetParam().cards;
    // A fixed seed with plain remainders gives the same selections on every platform, since the
    // standard fixes this generator's output but not that of its distributions. The index in a
    // failure message therefore names a selection that can be reproduced.
    std::mt19937 rng(20261227);
    engine::Log::SetStderr(false);  // a Four Fingers flush is noted on every find
    for (int i = 0; i < 60000; ++i) {
        // The remainder is taken by one more than the maximum, so 8 gives sizes 0 to 8, the empty
        // selection among them.
        std::vector<NormalCard> cards(rng() % (GetParam().maxCards + 1));
        // Cards are picked with replacement, so the same card can come up several times. That is
        // how groups of five or more arise.
        for (auto& c : cards) c = pool[rng() % pool.size()];
        const bool fourFingers = rng() % 2;
        const auto fast = HandEvaluator::Evaluate(cards, fourFingers);
        const auto slow = RowByRow(cards, fourFingers);
        ASSERT_EQ(fast.type, slow.type) << "selection " << i << ":" << Describe(cards);
        // The order of the scoring cards must agree as well, not just which cards score.
        ASSERT_EQ(std::vector<int>(fast.scoring.begin(), fast.scoring.begin() + fast.scoringCount),
                  std::vector<int>(slow.scoring.begin(), slow.scoring.begin() + slow.scoringCount))
            << "selection " << i;
    }
    engine::Log::SetStderr(true);
}

INSTANTIATE_TEST_SUITE_P(Pools, HandEvaluatorRandomTest,
                         ::testing::Values(SelectionPool{"FullDeck", DeckManager::CreateFullNormalDeck(), 8},
                                           SelectionPool{"FewRanksAndNone",
                                                         {NormalCard(Suit::Hearts, Rank::Ace), NormalCard(Suit::Spades, Rank::Ace),
                                                          NormalCard(Suit::Hearts, Rank::King), NormalCard(Suit::Clubs, Rank::Ten),
                                                          NormalCard(Suit::Hearts, Rank::Two), NormalCard(Suit::None, Rank::None)},
                                                         HandEvaluator::MAX_CARDS}),
                         [](const auto& p) { return std::string(p.param.name); });
