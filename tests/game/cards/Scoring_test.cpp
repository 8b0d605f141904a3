/*
 * Plays hands through the full scoring routine and checks the score, the order and timing of its
 * steps, and what happens to the round afterwards. A score is chips times mult, built from the
 * hand's base, the played cards, the held cards and then the jokers. The fixture deals and selects
 * cards, PlayHand starts the routine, and the clock is either settled or ticked in exact amounts.
 * Further tests cover refused plays, the ways a round is lost and the arithmetic that stops at the
 * 64-bit limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/cards/SaturatingMath.h"
#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;
using cardtest::Parse;

namespace {
// Positions run through the played cards and on into the held ones: with "KH KS" played and "2C"
// held, position 2 is the 2C. In the Stone case nothing is held, so position 2 is the played 3D,
// whose 50 chips make (30 + 50) x 2 = 160.
struct ScoreCase {
    const char* name;
    const char* played;
    const char* held;
    std::vector<std::pair<int, CardEnhancement>> enhancements;  // position in played + held
    std::int64_t score;
};

// Worked examples: a Pair of Kings is (10 + 10 + 10) x 2; 9-K of Spades is (100 + 49) x 8.
const ScoreCase SCORE_CASES[] = {
    {"PairOfKings", "KH KS", "", {}, 60},
    {"StraightFlushNineToKing", "9S TS JS QS KS", "", {}, 1192},
    {"KickerDoesNotScore", "KH KS 3D", "", {}, 60},
    {"MultCardAddsFour", "KH KS", "", {{0, CardEnhancement::Multi_Card}}, 30 * 6},
    {"BonusCardAddsThirtyChips", "KH KS", "", {{0, CardEnhancement::Bonus_Card}}, 60 * 2},
    {"PlayedSteelCardStillCountsAsHeld", "KH KS", "", {{0, CardEnhancement::Steel_Card}}, 30 * 4},
    {"HeldSteelCardAddsTwo", "KH KS", "2C", {{2, CardEnhancement::Steel_Card}}, 30 * 4},
    {"StoneKickerGivesFiftyChips", "KH KS 3D", "", {{2, CardEnhancement::Stone_Card}}, 80 * 2},
    {"WildCardDoesNothing", "KH KS", "", {{0, CardEnhancement::Wild_Card}}, 60},
};

class ScoreTable : public CardGameTest, public ::testing::WithParamInterface<ScoreCase> {};
}  // namespace

// Additions to the mult come before the product: a Mult card gives 30 x (2 + 4) = 180 and a Steel
// card 30 x (2 + 2) = 120.
TEST_P(ScoreTable, HandScoresItsWorkedValue) {
    const auto& c = GetParam();
    const auto played = AddToHand(c.played);
    const auto held = AddToHand(c.held);
    std::vector<CardId> all = played;
    all.insert(all.end(), held.begin(), held.end());
    for (auto [pos, e] : c.enhancements) deck.table.Get(all[pos])->normalCard()->enhancement = e;
    Select(played);
    ASSERT_TRUE(game.PlayHand());
    Settle();
    EXPECT_EQ(game.currentScore, c.score);
    // With one hand played from a score of 0, the total and the best hand have to agree.
    EXPECT_EQ(game.bestHand, c.score);
}

// The generator puts the case name into the test name. GoogleTest needs these names unique and
// made of letters and digits, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(Scoring, ScoreTable, ::testing::ValuesIn(SCORE_CASES),
                         [](const ::testing::TestParamInfo<ScoreCase>& p) { return std::string(p.param.name); });

TEST_F(CardGameTest, GlassDoublesTheMultOncePerScoring) {
    // Glass also rolls to break, so the seed keeps the run repeatable.
    engine::Random::InitState(7);
    const auto ids = AddToHand("KH KS");
    deck.table.Get(ids[0])->normalCard()->enhancement = CardEnhancement::Glass_Card;
    Select(ids);
    game.PlayHand();
    Settle();
    // Applying the doubling twice would give 30 x 8 = 240 instead of 120.
    EXPECT_EQ(game.currentScore, 30 * 4);
}

// Multiplying and adding steps in turn, so any other order of the steps gives another score: a scoring
// Glass card doubles the pair's mult (2 x 2), a held Steel card adds 2 (6), Loyalty Card on the sixth
// hand multiplies by 4 (24). Steel before Glass would give 32, the joker before the cards 18.
TEST_F(CardGameTest, CardsThenHeldCardsThenJokersActInThatOrder) {
    const auto played = AddToHand("KH KS");
    const auto held = AddToHand("2C");
    deck.table.Get(played[0])->normalCard()->enhancement = CardEnhancement::Glass_Card;
    deck.table.Get(held[0])->normalCard()->enhancement = CardEnhancement::Steel_Card;
    AddJoker("Loyalty Card");
    // Five hands already played make this the sixth, the one on which Loyalty Card acts.
    game.handsPlayed = 5;
    Select(played);
    ASSERT_TRUE(game.PlayHand());
    Settle();
    EXPECT_EQ(game.currentScore, 30 * 24);
}

TEST_F(CardGameTest, ScoringStepsTakeTheirTimeOnTheGameClock) {
    int won = 0;
    game.OnRoundWon.Subscribe([&] { ++won; });
    game.scoreRequire = 10;
    const auto ids = AddToHand("KH KS");
    Select(ids);
    game.PlayHand();
    // Selecting is locked as soon as the hand is played, before any time passes.
    EXPECT_FALSE(deck.allowToSelectDuringGame);
    // Lay-out 0.3, two scoring cards 1.0, hand 0.15, jokers 0.15, final 1.0, discard 0.3: 2.9 s.
    TickSeconds(2.0);
    EXPECT_EQ(game.currentScore, 60);
    EXPECT_EQ(deck.table.Get(ids[0])->zone, CardZone::PlayArea);
    // This reaches 2.8 s, just short of the 2.9 s total; the next tick goes to 3.0 s and past it.
    TickSeconds(0.8);
    EXPECT_EQ(won, 0);
    TickSeconds(0.2);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(deck.table.Get(ids[0])->zone, CardZone::Discard);
    EXPECT_TRUE(deck.allowToSelectDuringGame);
    EXPECT_EQ(game.handsPlayed, 1);
    EXPECT_EQ(game.playerHands, 3);
    EXPECT_EQ(game.cardPlayed, 2);
    EXPECT_EQ(deck.CurrentRun()->timesPlayed, 1);
}

TEST_F(CardGameTest, EnhancedCardCostsHalfASecondInEveryPass) {
    // A Gold card acts only at the cash-out, yet waits in the scoring, played and held passes.
    const auto ids = AddToHand("KH KS");
    deck.table.Get(ids[0])->normalCard()->enhancement = CardEnhancement::Gold_Card;
    int won = 0;
    game.scoreRequire = 10;
    game.OnRoundWon.Subscribe([&] { ++won; });
    Select(ids);
    game.PlayHand();
    // Three passes of half a second add 1.5 s to the plain 2.9 s. The ticks stop at 4.35 s and
    // 4.45 s, on either side of the expected 4.4 s.
    TickSeconds(2.9 + 1.5 - 0.05);
    EXPECT_EQ(won, 0);
    TickSeconds(0.1);
    EXPECT_EQ(won, 1);
}

TEST_F(CardGameTest, DebuffedCardAddsNothing) {
    const auto ids = AddToHand("KH KS");
    deck.table.Get(ids[1])->isDebuff = true;
    Select(ids);
    game.PlayHand();
    Settle();
    // The debuffed King still helps to form the pair but gives no chips: 10 for the hand and 10
    // for the other King, times 2.
    EXPECT_EQ(game.currentScore, 20 * 2);
}

TEST_F(CardGameTest, BestHandKeepsTheLargestSingleHand) {
    // Out of reach, so the first hand does not win the round and the score carries on into the
    // second.
    game.scoreRequire = 1'000'000;
    auto pair = AddToHand("KH KS");
    Select(pair);
    game.PlayHand();
    Settle();
    deck.ClearForNextRound();
    auto high = AddToHand("2H");
    Select(high);
    game.PlayHand();
    Settle();
    // A lone 2 scores 5 + 2 = 7 as a high card. It adds to the round's score, but being below 60
    // it leaves bestHand alone.
    EXPECT_EQ(game.currentScore, 60 + 7);
    EXPECT_EQ(game.bestHand, 60);
}

TEST_F(CardGameTest, HugeFiguresSaturateInsteadOfWrapping) {
    game.scoreRequire = std::numeric_limits<std::int64_t>::max();
    const auto ids = AddToHand("KH KS");
    Select(ids);
    // CurrentRun is the pair found by Select, so its figures can be changed only after that and
    // need EvaluateRun to be taken up. The product 2^40 x 2^40 = 2^80 is far beyond the 2^63 - 1
    // limit.
    deck.CurrentRun()->baseScore = std::int64_t{1} << 40;
    deck.CurrentRun()->multiplier = std::int64_t{1} << 40;
    deck.EvaluateRun();
    game.PlayHand();
    Settle();
    EXPECT_EQ(game.currentScore, std::numeric_limits<std::int64_t>::max());
    game.AddScore(1);
    EXPECT_EQ(game.currentScore, std::numeric_limits<std::int64_t>::max());
}

// Results that do not fit stick at the limit on their own side, so MAX / 2 times -3 gives MIN.
// Truncate drops the fraction toward zero and turns NaN into 0. The last literal rounds to 2^63 as
// a double, one above MAX, where a plain cast to int64 would be undefined.
TEST(SaturatingMath, SticksAtTheLimits) {
    constexpr auto MAX = std::numeric_limits<std::int64_t>::max();
    constexpr auto MIN = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t got, want;
    };
    const Case cases[] = {
        {SaturatingMath::Add(MAX, 1), MAX},
        {SaturatingMath::Add(MIN, -1), MIN},
        {SaturatingMath::Add(40, 2), 42},
        {SaturatingMath::Multiply(MAX / 2, 3), MAX},
        {SaturatingMath::Multiply(MAX / 2, -3), MIN},
        {SaturatingMath::Multiply(-7, 6), -42},
        {SaturatingMath::Truncate(1e30), MAX},
        {SaturatingMath::Truncate(-1e30), MIN},
        {SaturatingMath::Truncate(std::numeric_limits<double>::quiet_NaN()), 0},
        {SaturatingMath::Truncate(-2.9), -2},
        {SaturatingMath::Truncate(9223372036854775807.0), MAX},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST_F(CardGameTest, PlayIsRefusedWithoutHandsOutsidePlayOrWhileScoring) {
    const auto ids = AddToHand("KH KS");
    Select(ids);
    // ModifyPlayerHands sets the count instead of adding to it, so 0 leaves no hands and the later
    // 4 restores them.
    game.ModifyPlayerHands(0);
    EXPECT_FALSE(game.PlayHand());
    game.ModifyPlayerHands(4);
    game.currentGameState = GameState::Shop;
    EXPECT_FALSE(game.PlayHand());
    game.currentGameState = GameState::Playing;
    EXPECT_TRUE(game.PlayHand());
    EXPECT_FALSE(game.PlayHand());
    Settle();
    // Of four presses only the accepted one counts as a hand played.
    EXPECT_EQ(game.handsPlayed, 1);
}

TEST_F(CardGameTest, PsychicRefusesFewerThanFiveCards) {
    game.minSelectedCard = 5;
    Select(AddToHand("KH KS"));
    EXPECT_FALSE(game.PlayHand());
    EXPECT_TRUE(log.Contains("Not enough card in selected 2 < 5"));
}

TEST_F(CardGameTest, MissedHandDrawsAgainWhileHandsAndCardsRemain) {
    int lost = 0;
    game.OnRoundLost.Subscribe([&] { ++lost; });
    AddToHand("2C 3D 9H");
    Select({deck.playerHands[0]});
    game.PlayHand();
    Settle();
    EXPECT_EQ(lost, 0);
    // Two cards stay after the play, so six are drawn to fill the hand back to 8.
    EXPECT_EQ(deck.playerHands.size(), 8u);
}

TEST_F(CardGameTest, EmptyHandAndEmptyPileLoseTheRoundWithHandsLeft) {
    int lost = 0;
    game.OnRoundLost.Subscribe([&] { ++lost; });
    // With the pile emptied and both held cards played, no card is left to play, so three
    // remaining hands cannot save the round.
    deck.drawPool.clear();
    Select(AddToHand("2C 3D"));
    game.PlayHand();
    Settle();
    EXPECT_EQ(game.playerHands, 3);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(log.Contains("lose"));
}

TEST_F(CardGameTest, LastHandMissedLosesTheRound) {
    int lost = 0;
    game.OnRoundLost.Subscribe([&] { ++lost; });
    // The opposite case: cards remain in the hand, but this is the last hand to play.
    game.ModifyPlayerHands(1);
    AddToHand("2C 3D 9H");
    Select({deck.playerHands[0]});
    game.PlayHand();
    Settle();
    EXPECT_EQ(lost, 1);
}
