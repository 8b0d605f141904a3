/*
 * Checks the lists behind a round as cards move from the permanent deck through the draw pile into
 * the hand, the selection and the evaluated poker hand. Lists hold ids while the cards themselves
 * live on the table, so the two have to be kept in step when cards are played or destroyed.
 * Selecting a card evaluates the selection at once and writes chips and mult to the game. Drawing
 * and the booster deal are routines, which the tests start and settle before they count cards.
 */
#include "game/cards/DeckManager.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

namespace {
// Compares cards by suit and rank alone, as a pair that std::set can order; enhancement and origin
// do not count.
std::pair<int, int> Key(const NormalCard& c) { return {static_cast<int>(c.suit), static_cast<int>(c.rank)}; }
}  // namespace

TEST(DeckManagerDeck, FullDeckIsFiftyTwoDistinctCardsAceOfHeartsFirst) {
    const auto cards = DeckManager::CreateFullNormalDeck();
    ASSERT_EQ(cards.size(), 52u);
    std::set<std::pair<int, int>> seen;
    for (const auto& c : cards) seen.insert(Key(c));
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(Key(cards.front()), Key(NormalCard(Suit::Hearts, Rank::Ace)));
    EXPECT_EQ(Key(cards.back()), Key(NormalCard(Suit::Spades, Rank::King)));
}

TEST_F(CardGameTest, DrawPileYieldsEveryCardOnceAndTheFirstHandIsSorted) {
    std::set<int> origins;
    for (const auto& c : deck.drawPool) origins.insert(c.originId);
    EXPECT_EQ(origins.size(), 52u);

    deck.DrawFirstTime(deck.maxHandSize);
    ASSERT_EQ(deck.playerHands.size(), 8u);
    // 52 less the 8 dealt; the pile and the deck list must shrink together.
    EXPECT_EQ(deck.DrawPileCount(), 44);
    EXPECT_EQ(deck.deck.size(), 44u);
    EXPECT_EQ(deck.DeckCountText(), "44/52");
    // The Ace's rank number is the lowest, so the flag in front lifts it above the King; rank and
    // then suit settle the rest. Each card must be at least as high as the next, which makes the
    // hand run from high to low.
    auto order = [](const NormalCard& c) {
        return std::tuple(c.rank == Rank::Ace, static_cast<int>(c.rank), static_cast<int>(c.suit));
    };
    for (std::size_t i = 1; i < deck.playerHands.size(); ++i)
        EXPECT_GE(order(*deck.table.Get(deck.playerHands[i - 1])->normalCard()),
                  order(*deck.table.Get(deck.playerHands[i])->normalCard()));
}

TEST_F(CardGameTest, SortPutsAcesFirstThenRankThenSpadesClubsDiamondsHearts) {
    // Sorted, this reads AS AD KS KH 2C 2H, which are positions 4, 2, 3, 1, 5 and 0 of the text.
    const auto ids = AddToHand("2H KH AD KS AS 2C");
    deck.SortByRankAndSuit();
    EXPECT_EQ(deck.playerHands, (std::vector<CardId>{ids[4], ids[2], ids[3], ids[1], ids[5], ids[0]}));
}

// Six cards are offered and the sixth is refused with a warning, its flag left unset. Removing it
// later along with the others must do no harm, and emptying the selection must clear the chips and
// mult of the last hand too.
TEST_F(CardGameTest, SelectionStopsAtTheLimitAndAnEmptySelectionHasNoHand) {
    const auto ids = AddToHand("2H 3H 4H 5H 7S 9D");
    Select(ids);
    EXPECT_EQ(deck.playerSelectedCards.size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Max selected cards reached!"));
    EXPECT_FALSE(deck.table.Get(ids[5])->selected);
    EXPECT_FALSE(deck.CanSelectCard());

    for (CardId id : ids) deck.RemoveSelectedCard(id, "test");
    EXPECT_EQ(deck.CurrentRun(), nullptr);
    EXPECT_TRUE(deck.cardInRun.empty());
    EXPECT_EQ(game.chip, 0);
    EXPECT_EQ(game.currentMultiplier, 0);
}

// The two gates on picking a playing card: the game's (closed while a hand scores) and the card
// selection's (closed by a tarot that changes no card).
struct ClosedSelection {
    const char* name;
    // True means the gate is open; each row shuts one and leaves the other open, so either must be
    // enough to refuse a card.
    bool duringGame;
    bool card;
};

class SelectionClosed : public CardGameTest, public ::testing::WithParamInterface<ClosedSelection> {};

TEST_P(SelectionClosed, APlayingCardIsRefusedAndTheSelectionStaysAsItWas) {
    const auto ids = AddToHand("KH KS 3D");
    Select({ids[0]});
    // The first King goes in while both gates are open. If the second got through as well, the
    // hand would be a Pair, so HighCard at the end shows that it was not evaluated either.
    deck.allowToSelectDuringGame = GetParam().duringGame;
    deck.allowToSelectCard = GetParam().card;
    deck.AddSelectedCard(ids[1]);
    EXPECT_FALSE(deck.table.Get(ids[1])->selected);
    EXPECT_EQ(deck.playerSelectedCards, std::vector<CardId>{ids[0]});
    ASSERT_NE(deck.CurrentRun(), nullptr);
    EXPECT_EQ(deck.CurrentRun()->type, RunType::HighCard);
}

INSTANTIATE_TEST_SUITE_P(Gates, SelectionClosed,
                         ::testing::Values(ClosedSelection{"WhileAHandScores", false, true},
                                           ClosedSelection{"ByATarotThatChangesNoCard", true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CardGameTest, EvaluationSetsTheRowsChipsAndMultAndTheScoringIds) {
    const auto ids = AddToHand("KH 3D KS");
    Select(ids);
    ASSERT_NE(deck.CurrentRun(), nullptr);
    EXPECT_EQ(deck.CurrentRun()->type, RunType::Pair);
    // The 3 between the Kings is selected but does not score, so the scoring ids skip it.
    EXPECT_EQ(deck.cardInRun, (std::vector<CardId>{ids[0], ids[2]}));
    EXPECT_EQ(game.chip, 10);
    EXPECT_EQ(game.currentMultiplier, 2);
}

TEST_F(CardGameTest, DrawRefillsAfterThePlayedCardsAreGone) {
    deck.DrawFirstTime(8);
    // The ids are copied because the draw removes them from playerHands.
    const std::vector<CardId> played = {deck.playerHands[0], deck.playerHands[1]};
    Select(played);
    deck.routines.Start(deck.DrawCardToPlayerHand());
    // Checked before Settle: the played cards are removed as soon as the routine starts, which
    // frees the two places it then fills. The pile goes from 44 to 42.
    EXPECT_FALSE(deck.table.Exists(played[0]));
    EXPECT_TRUE(deck.playerSelectedCards.empty());
    Settle();
    EXPECT_EQ(deck.playerHands.size(), 8u);
    EXPECT_EQ(deck.DrawPileCount(), 42);
    EXPECT_TRUE(log.Contains("Drawn 2 card(s) to player hand. Current hand size: 8. Remaining deck size: 42"));
}

TEST_F(CardGameTest, DryPileMidDrawWarnsAndStillRunsTheBossStep) {
    // Six cards in a hand of eight leave two places, but the pile holds one card. The draw gives
    // that card, warns, and goes on to the boss step.
    deck.drawPool.resize(1);
    game.currentBoss = BossBlind{"The Needle", "", "", 1, 1.0f};
    AddToHand("2H 3H 4H 5H 6H 7H");
    deck.routines.Start(deck.DrawCardToPlayerHand());
    Settle();
    EXPECT_EQ(deck.playerHands.size(), 7u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not enough cards left in the draw pile!"));
    // This is the game's number of hands left, cut to 1 by the boss; deck.playerHands above is the
    // list of cards.
    EXPECT_EQ(game.playerHands, 1);
}

// With nothing to draw the routine leaves early with the message for a full hand, even though no
// card was dealt. The boss step is skipped, so the hands left stay at 4.
TEST_F(CardGameTest, EmptyPileEndsTheDrawAtOnceWithoutTheBossStep) {
    deck.drawPool.clear();
    game.currentBoss = BossBlind{"The Needle", "", "", 1, 1.0f};
    deck.routines.Start(deck.DrawCardToPlayerHand());
    Settle();
    EXPECT_TRUE(log.Contains("Player's hand is already full."));
    EXPECT_EQ(game.playerHands, 4);
}

TEST_F(CardGameTest, BoosterDealShowsEightPermanentCardsThatNeverEvaluate) {
    deck.routines.Start(deck.DrawCardToBoosterPackChildItem(CardZone::PackDeckCards));
    Settle();
    const auto dealt = deck.table.InZone(CardZone::PackDeckCards);
    ASSERT_EQ(dealt.size(), 8u);
    std::set<int> origins;
    for (CardId id : dealt) {
        // This flag keeps a pack card out of evaluation: it can be selected below as a tarot's
        // target, yet no poker hand results.
        EXPECT_FALSE(deck.table.Get(id)->allowToEvaluate);
        origins.insert(deck.table.Get(id)->normalCard()->originId);
    }
    EXPECT_EQ(origins.size(), 8u);
    // Origin 0 would mean a card without a permanent record, and a change made to it could not
    // reach later rounds.
    EXPECT_EQ(origins.count(0), 0u);
    deck.AddSelectedCard(dealt[0]);
    EXPECT_EQ(deck.playerSelectedCards.size(), 1u);
    EXPECT_EQ(deck.CurrentRun(), nullptr);
}

TEST_F(CardGameTest, DestroyedCardsLeaveTheListsAndCannotBeSelected) {
    const auto ids = AddToHand("2H 3H");
    Select({ids[0]});
    deck.table.Destroy(ids[0]);
    // Drops ids whose card is gone from the table from the hand and the selection. An old id may
    // still turn up afterwards, so selecting it must be ignored.
    deck.ClearNullCardAndMissing();
    EXPECT_EQ(deck.playerHands, (std::vector<CardId>{ids[1]}));
    EXPECT_TRUE(deck.playerSelectedCards.empty());
    deck.AddSelectedCard(ids[0]);
    EXPECT_TRUE(deck.playerSelectedCards.empty());
}
