/*
 * Plays the cycle of a run (hand, cash-out, shop, next round) on the game manager and shop without
 * any views. Actions start routines that run over several frames, so a test calls Settle() to let
 * them finish, or ticks frame by frame to act in the middle of one. The order matters: the shop
 * opens only after the cash-out has finished, and the next round starts only after the shop is
 * laid out. The later parameterised suites press Buy at successive frames of those routines and
 * expect either a clean refusal or a pack that can be played to its end.
 */
#include <gtest/gtest.h>

#include "game/cards/BalatroShopManager.h"
#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

namespace {
// A game with its shop, as the scene has them.
class RunFlowTest : public CardGameTest {
protected:
    // Built from the inherited game, which exists first because base classes are constructed
    // before derived members.
    BalatroShopManager shop{game};

    // Plays the first `n` cards of the hand and waits for the hand to end.
    void PlayFirst(int n) {
        // The hand must hold at least n cards; the index is not checked.
        for (int i = 0; i < n; ++i) deck.AddSelectedCard(deck.playerHands[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(game.PlayHand());
        Settle();
    }
};

// One cash-out: the state before it, then the money, label and ante expected after it. In the
// first row the small blind's 3 plus 2 hands left give 5, while the label shows only the 3.
struct CashOutCase {
    int round;
    int handsLeft;
    bool delayedGratification;
    int moneyGained;
    const char* roundMoney;
    int anteAfter;
};

class CashOutTest : public RunFlowTest, public ::testing::WithParamInterface<CashOutCase> {};
}  // namespace

// The joker row pays 12 with no hand left: 4 for the big blind, as in the round 5 row, and 8 from
// the joker. Its label includes the bonus, unlike the hands' dollars in the other rows.
TEST_P(CashOutTest, PaysTheBlindRewardAndOneDollarPerHandLeft) {
    const auto& c = GetParam();
    game.currentRound = c.round;
    // This is the number of hands left to play; deck.playerHands is the list of cards held.
    game.playerHands = c.handsLeft;
    if (c.delayedGratification) AddJoker("Delayed Gratification");
    // Gives the cash-out cards to clear, so that the empty-hand checks below mean something.
    AddToHand("KH 2S");
    game.routines.Start(game.OpenCashOut());
    Settle();
    EXPECT_EQ(game.currentMoney, c.moneyGained);
    EXPECT_EQ(game.cashOut.roundMoney, c.roundMoney);
    EXPECT_EQ(game.antes, c.anteAfter);
    EXPECT_EQ(game.currentRound, c.round + 1);
    EXPECT_TRUE(game.cashOut.ready);
    EXPECT_TRUE(deck.playerHands.empty());
    EXPECT_EQ(deck.table.CountInZone(CardZone::Hand), 0);
}

INSTANTIATE_TEST_SUITE_P(Blinds, CashOutTest,
                         ::testing::Values(CashOutCase{1, 2, false, 5, "3$", 1},     // small blind, 2 hands left
                                           CashOutCase{3, 0, false, 5, "5$", 2},     // boss, no hand left: the ante rises
                                           CashOutCase{2, 0, true, 12, "(Joker Bonus)12$", 1},
                                           CashOutCase{5, 1, false, 5, "4$", 1}));  // round 5 is a big blind

// The total of 8 is 3 for the small blind, 5 for the gold card and 0 for hands left, since the
// only hand was played. The card has left the hand by the time of the cash-out and must still pay.
TEST_F(RunFlowTest, AGoldCardOfTheWinningHandStillPaysAtTheCashOut) {
    NormalCard gold = cardtest::Parse("KH");
    gold.enhancement = CardEnhancement::Gold_Card;
    AddToHand(gold);
    game.scoreRequire = 1;
    game.playerHands = 1;
    PlayFirst(1);
    ASSERT_TRUE(game.roundOver);
    game.routines.Start(game.OpenCashOut());
    Settle();
    EXPECT_EQ(game.currentMoney, 5 + 3 + 0);
}

TEST_F(RunFlowTest, RoundsGoSmallBigBossAndTheFourthIsTheSmallBlindOfTheNextAnte) {
    // With a single boss in the list, the third round can only bring this one.
    game.listBoss = {BossBlind{"The Wall", "Extra large blind", "boss_wall", 1, 2, 5, false}};
    std::vector<std::string> blinds;
    for (int round = 1; round <= 4; ++round) {
        // Sets the name to record for this round before the cash-out moves currentRound on.
        game.SetBlind(game.currentRound);
        blinds.push_back(game.blindName);
        game.routines.Start(game.OpenCashOut());
        Settle();
        ASSERT_TRUE(game.OpenShop());
        Settle();
        ASSERT_EQ(game.currentGameState, GameState::Shop);
        ASSERT_TRUE(game.StartNextRound());
        Settle();
    }
    EXPECT_EQ(blinds, (std::vector<std::string>{"Small Blind", "Big Blind", "The Wall", "Small Blind"}));
    // The ante rose once, at the boss of round 3; four cash-outs took the round from 1 to 5.
    EXPECT_EQ(game.antes, 2);
    EXPECT_EQ(game.currentRound, 5);
}

// The added part is the new round times 50 times 1.5, which gives 225 for round 3 and 300 for
// round 4. Were the boss to multiply after the addition, round 3 would need (200 + 225) * 2 = 850
// instead of 625.
TEST_F(RunFlowTest, TheRequirementGrowsEachRoundAndABossMultipliesItFirst) {
    game.listBoss = {BossBlind{"The Wall", "", "boss_wall", 1, 2, 5, false}};
    game.scoreRequire = 50;
    std::vector<std::int64_t> need;
    for (int round = 1; round <= 3; ++round) {
        game.routines.Start(game.OpenCashOut());
        Settle();
        game.OpenShop();
        Settle();
        game.StartNextRound();
        Settle();
        // Read after the next round has begun, so the first entry belongs to round 2.
        need.push_back(game.scoreRequire);
    }
    // Round 2: 50 + 2*50*1.5; round 3 (boss, x2): 200*2 + 225; round 4: 625 + 300.
    EXPECT_EQ(need, (std::vector<std::int64_t>{200, 625, 925}));
    EXPECT_EQ(game.currentScore, 0);
}

TEST_F(RunFlowTest, ADiscardWithNothingSelectedStillSpendsOne) {
    deck.DrawFirstTime(8);
    ASSERT_TRUE(game.Discard());
    Settle();
    EXPECT_EQ(game.playerDiscard, 3);
    EXPECT_EQ(deck.playerHands.size(), 8u);
}

TEST_F(RunFlowTest, DiscardingParksTheSelectionAndDrawsItsReplacements) {
    deck.DrawFirstTime(8);
    // Copied out first, because the discard takes these ids off the hand.
    const std::vector<CardId> gone{deck.playerHands[0], deck.playerHands[1]};
    Select(gone);
    ASSERT_TRUE(game.Discard());
    Settle();
    EXPECT_EQ(game.cardDiscarded, 2);
    EXPECT_EQ(deck.playerHands.size(), 8u);
    for (CardId id : gone) {
        EXPECT_EQ(std::count(deck.playerHands.begin(), deck.playerHands.end(), id), 0);
        EXPECT_EQ(deck.table.Get(id)->zone, CardZone::Discard);
    }
    EXPECT_TRUE(deck.playerSelectedCards.empty());
    // With no discards left the press is refused, and the buttons must stay usable so that the
    // player can still play a hand.
    game.playerDiscard = 0;
    EXPECT_FALSE(game.Discard());
    EXPECT_TRUE(game.buttonsInteractable);
}

TEST_F(RunFlowTest, ALostRoundEndsTheRunSoNothingCanBePlayedBehindTheLosePanel) {
    // Six cards with no pair, run or flush among them, and a requirement far out of reach, make
    // the single hand a certain loss.
    AddToHand("2H 3S 5D 7C 9H JS");
    game.scoreRequire = 1'000'000;
    game.playerHands = 1;
    PlayFirst(1);
    EXPECT_TRUE(game.loseShown);
    EXPECT_TRUE(game.roundOver);
    // Selects a card, so that the refusals below come from the finished round and not from an
    // empty selection.
    deck.AddSelectedCard(deck.playerHands.back());
    EXPECT_FALSE(game.PlayHand());
    EXPECT_FALSE(game.Discard());
}

TEST_F(RunFlowTest, TheLosePanelNamesTheMostPlayedHandAndTheBlind) {
    deck.FindRun(RunType::Pair)->timesPlayed = 3;
    deck.FindRun(RunType::HighCard)->timesPlayed = 2;
    deck.FindRun(RunType::Flush)->timesPlayed = 3;  // ties go to the earlier row: Flush is above Pair
    game.currentRound = 2;
    game.FillLoseStats();
    EXPECT_EQ(game.loseStats.mostHandPlayed, "Flush  (3)");
    EXPECT_EQ(game.loseStats.blindName, "Big Blind");
    // With Flush at 0, Pair's 3 beats High Card's 2. The boss set next takes the place of the
    // round's own name, although currentRound is still 2.
    deck.FindRun(RunType::Flush)->timesPlayed = 0;
    game.currentBoss = BossBlind{"The Club", "", "boss_club", 1, 2, 5, false};
    game.FillLoseStats();
    EXPECT_EQ(game.loseStats.mostHandPlayed, "Pair  (3)");
    EXPECT_EQ(game.loseStats.blindName, "The Club");
    EXPECT_EQ(game.loseStats.blindSprite, "boss_club");
}

TEST_F(RunFlowTest, ARetryStartsAFreshRunButKeepsTheHandLevelsAndHeldTarots) {
    AddJoker("PaiPai");
    deck.FindRun(RunType::Pair)->level = 3;
    // A held tarot is recorded twice, as a card on the table and as an id in playerConsumedCards;
    // the retry must keep the id in the list.
    const CardId tarot = deck.table.Spawn(deck.tarotCardDeck[0], CardZone::Consumables);
    deck.playerConsumedCards.push_back(tarot);
    game.currentRound = 5;
    game.antes = 2;
    game.ModifyPlayerMoney(17);
    // Losing a round sets both flags, so the retry starts from the same state.
    game.loseShown = game.roundOver = true;
    ASSERT_TRUE(game.StartNewGame());  // no currency manager: free
    Settle();
    EXPECT_EQ(game.currentMoney, 0);
    EXPECT_EQ(game.scoreRequire, 50);
    EXPECT_EQ(game.currentRound, 1);
    EXPECT_EQ(game.antes, 1);
    EXPECT_TRUE(deck.playerJokerCards.empty());
    EXPECT_EQ(deck.initDeck.size(), 52u);
    // The test dealt no cards itself; these eight come from the new run's first deal.
    EXPECT_EQ(deck.playerHands.size(), 8u);
    EXPECT_EQ(deck.FindRun(RunType::Pair)->level, 3);
    EXPECT_EQ(deck.playerConsumedCards, std::vector<CardId>{tarot});
    EXPECT_FALSE(game.loseShown);
    EXPECT_FALSE(game.roundOver);
}

TEST_F(RunFlowTest, CashOutAndNextRoundTakeOnePressEach) {
    game.routines.Start(game.OpenCashOut());
    EXPECT_FALSE(game.OpenShop());  // the cash-out is still counting
    Settle();
    EXPECT_TRUE(game.OpenShop());
    EXPECT_FALSE(game.OpenShop());
    EXPECT_FALSE(game.StartNextRound());  // the offers are still rolling
    Settle();
    // The cash-out has already moved the round on, so starting the next round must leave this
    // number alone.
    const int round = game.currentRound;
    EXPECT_TRUE(game.StartNextRound());
    EXPECT_FALSE(game.StartNextRound());
    Settle();
    EXPECT_EQ(game.currentRound, round);
    EXPECT_EQ(game.currentGameState, GameState::Playing);
}

// The manager is built only for DetectDeviceType. The last two iOS rows show that more pixels do
// not settle the size: 2048x1536 gives 8, but 1170x2532 gives 6.
TEST(DeviceSize, TheCameraSizeFollowsTheDevice) {
    DeckManager deck;
    JokerFactory jokers;
    BalatroGameManager game(deck, jokers);
    struct Case {
        const char* platform;
        bool handheld;
        int w, h;
        float size;
        const char* message;
    } cases[] = {
        {"Linux", false, 540, 960, 6, "Detected a desktop or unknown device."},
        {"Android", true, 1080, 2400, 6, "Detected a high-resolution phone."},
        {"Android", true, 720, 1280, 8, "Detected a low-resolution phone."},
        {"Android", true, 1400, 1000, 8, "Detected a tablet."},
        {"iOS", true, 640, 1136, 8, "Detected a small resolution iPhone."},
        {"iOS", true, 2048, 1536, 8, "Detected an iPad."},
        {"iOS", true, 1170, 2532, 6, "Detected a regular iPhone."},
    };
    for (const auto& c : cases) {
        const auto size = game.DetectDeviceType(c.platform, c.handheld, c.w, c.h);
        EXPECT_EQ(size.orthographicSize, c.size) << c.message;
        EXPECT_EQ(size.message, c.message);
    }
}

namespace {
// A pack bought at one frame of the shop's opening (frame 0 is the Cash Out press).
class ShopOpeningTest : public RunFlowTest, public ::testing::WithParamInterface<int> {
protected:
    // Taps the first pack on sale and presses Buy; true when the pack opened.
    bool BuyAPack() {
        // An empty row returns false and does not fail the test, because callers press Buy before
        // the packs are out.
        const auto packs = deck.table.InZone(CardZone::Packs);
        if (packs.empty()) return false;
        deck.AddSelectedCard(packs[0]);
        shop.BuyItemV2();
        // The open pack is the evidence of success, since nothing is returned here from the
        // purchase.
        return shop.currentBoosterPack.has_value();
    }
    // Picks the first card shown (with the deck cards a tarot asks for) until the pack closes.
    void PickUntilClosed() {
        // The cap of four picks keeps a pack that never closes from looping forever; the caller
        // then sees it still open.
        for (int picks = 0; picks < 4 && shop.currentBoosterPack; ++picks) {
            const auto shown = deck.table.InZone(CardZone::PackItems);
            ASSERT_FALSE(shown.empty());
            deck.AddSelectedCard(shown[0]);
            // The tarot is selected first, then up to maxSelectCards deck cards, or fewer if fewer
            // are shown.
            if (const TarotCard* t = deck.table.Get(shown[0])->tarotCard()) {
                const auto cards = deck.table.InZone(CardZone::PackDeckCards);
                for (int i = 0; i < t->maxSelectCards && i < static_cast<int>(cards.size()); ++i)
                    deck.AddSelectedCard(cards[static_cast<std::size_t>(i)]);
            }
            shop.OnSelectBoosterItem();
            Settle();
        }
    }
};
}  // namespace

// Each parameter is the number of frames between opening the shop and pressing Buy. Whatever the
// first press does, the test ends with one pack opened, emptied and closed.
TEST_P(ShopOpeningTest, APackBoughtAtAnyFrameOfTheOpeningStillClosesAndLeavesNextRoundReachable) {
    game.routines.Start(game.OpenCashOut());
    Settle();
    game.ModifyPlayerMoney(50);
    ASSERT_TRUE(game.OpenShop());
    for (int i = 0; i < GetParam(); ++i) runtime.Tick(cardtest::DT);
    // Read before the purchase, which itself changes the game state.
    const bool served = shop.buttonsInteractable && game.currentGameState == GameState::Shop;
    const bool opened = BuyAPack();
    // Nothing of the shop acts before it is laid out: a refused press costs nothing.
    if (!served) {
        // This holds one way only: a shop that is ready may still have no pack to sell, and then
        // only the unchanged money is checked.
        EXPECT_FALSE(opened);
    }
    if (!opened) {
        EXPECT_EQ(game.currentMoney, 50);
    }
    Settle();
    if (!opened) {
        ASSERT_EQ(game.currentGameState, GameState::Shop);
        // If the early press was refused, a second one after the opening must work, so every frame
        // count reaches the checks below.
        ASSERT_TRUE(BuyAPack());
        Settle();
    }
    ASSERT_EQ(game.currentGameState, GameState::BoosterPicking);
    PickUntilClosed();
    EXPECT_FALSE(shop.currentBoosterPack.has_value());
    EXPECT_FALSE(shop.packPanelActive);
    EXPECT_EQ(game.currentGameState, GameState::Shop);
    EXPECT_TRUE(game.StartNextRound());
}

// The opening lasts about three seconds: every frame of it, and a few after.
INSTANTIATE_TEST_SUITE_P(EveryFrame, ShopOpeningTest, ::testing::Range(0, 200, 1));

namespace {
// Borrows the pack helpers and the int parameter. As a suite with its own name it needs its own
// instantiation and does not run with the values of ShopOpeningTest.
class RerollWindowTest : public ShopOpeningTest {};
}  // namespace

TEST_P(RerollWindowTest, APackBoughtAtAnyFrameOfARerollOpensOnlyOnceTheNewOffersAreAllOut) {
    game.routines.Start(game.OpenCashOut());
    Settle();
    ASSERT_TRUE(game.OpenShop());
    Settle();
    game.ModifyPlayerMoney(50);
    shop.ReRoll();
    for (int i = 0; i < GetParam(); ++i) runtime.Tick(cardtest::DT);
    const bool served = shop.buttonsInteractable;
    const bool opened = BuyAPack();
    if (!served) {
        EXPECT_FALSE(opened);
    }
    // No offer may arrive under an open pack: it would stand on the table over the pack's panel.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        runtime.Tick(cardtest::DT);
        if (game.currentGameState != GameState::BoosterPicking) continue;
        // Old offers may remain in the zone while a pack is open, but only if they are already
        // marked isDiscard.
        for (CardId id : deck.table.InZone(CardZone::Offers)) ASSERT_TRUE(deck.table.Get(id)->isDiscard) << "frame " << frame;
    }
    if (!opened) {
        ASSERT_TRUE(BuyAPack());
        Settle();
    }
    PickUntilClosed();
    EXPECT_EQ(game.currentGameState, GameState::Shop);
    EXPECT_TRUE(game.StartNextRound());
}

// A reroll lays out two offers and waits half a second: about a second and a half in all.
INSTANTIATE_TEST_SUITE_P(EveryFrame, RerollWindowTest, ::testing::Range(0, 100, 1));
