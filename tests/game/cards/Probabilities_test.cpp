/*
 * Estimates the random card effects by running each one thousands of times and checking the hit
 * count against its stated chance. Each test builds a card or joker through the fixture, starts
 * its effect routine, reads the change from the game or the deck and passes the tally to one
 * shared tolerance check. Results are read straight after Start, with no clock ticks, so a roll
 * has to act before its routine first waits.
 */
#include <gtest/gtest.h>

#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

// Seeded counts of the stated chances; the bounds are wide (about five standard deviations).
namespace {
// Treats the count as binomial, with variance n x p x (1 - p). Gros Michel at 6000 trials and 1/6
// has mean 1000 and deviation about 28.9, so counts within about 144 of 1000 pass.
void ExpectNear(int count, int trials, double chance, const char* what) {
    const double mean = trials * chance;
    const double sd = std::sqrt(trials * chance * (1 - chance));
    EXPECT_NEAR(count, mean, 5 * sd) << what;
}
}  // namespace

TEST_F(CardGameTest, MisprintPaysZeroToTwentyThreeUniformly) {
    const auto played = AddToHand("KH");
    const CardId joker = AddJoker("Misprint");
    Select(played);
    std::map<std::int64_t, int> seen;
    constexpr int TRIALS = 24000;
    for (int i = 0; i < TRIALS; ++i) {
        // Without this reset the payouts would add up and each trial would be recorded as a
        // running sum.
        game.currentMultiplier = 0;
        game.routines.Start(jokers.ApplyJokerEffect(&game, joker, played));
        seen[game.currentMultiplier]++;
    }
    // All 24 values must occur before the ends and the single counts mean anything; each is
    // expected about 1000 times.
    ASSERT_EQ(seen.size(), 24u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 23);
    for (const auto& [value, count] : seen) ExpectNear(count, TRIALS, 1.0 / 24, "Misprint");
}

TEST_F(CardGameTest, GrosMichelAndCavendishDestroyThemselvesAtTheirRates) {
    const auto played = AddToHand("KH");
    Select(played);
    struct Case {
        const char* joker;
        int trials;
        double chance;
    };
    // The rarer chance needs more trials: 50000 at 1/1000 still gives only about 50 hits, with
    // roughly 35 allowed either way.
    for (const Case c : {Case{"Gros Michel", 6000, 1.0 / 6}, Case{"Cavendish", 50000, 1.0 / 1000}}) {
        int destroyed = 0;
        for (int i = 0; i < c.trials; ++i) {
            const CardId joker = AddJoker(c.joker);
            game.currentMultiplier = 0;
            game.routines.Start(jokers.ApplyJokerEffect(&game, joker, played));
            if (!deck.table.Exists(joker)) {
                ++destroyed;
                EXPECT_EQ(game.currentMultiplier, 0);
            } else {
                // The std::string makes this a comparison of text, not of pointers.
                EXPECT_EQ(game.currentMultiplier, c.joker == std::string("Gros Michel") ? 15 : 0);
                // Only a survivor needs clearing; a destroyed joker has already left the table.
                deck.ClearPlayerJokerCard();
            }
        }
        ExpectNear(destroyed, c.trials, c.chance, c.joker);
    }
}

TEST_F(CardGameTest, BusinessCardPaysHalfTheFaceCards) {
    const auto played = AddToHand("KH QS 2D");
    const CardId joker = AddJoker("Business Card");
    Select(played);
    constexpr int TRIALS = 5000;
    for (int i = 0; i < TRIALS; ++i) game.routines.Start(jokers.ApplyJokerEffect(&game, joker, played));
    EXPECT_EQ(game.currentMoney % 2, 0);
    // Each payout is 2, so half the money is the number of hits. The King and the Queen roll in
    // every trial, giving 10000 rolls; the 2 never pays.
    ExpectNear(game.currentMoney / 2, 2 * TRIALS, 0.5, "Business Card");
}

TEST_F(CardGameTest, LuckyAndGlassCardsRollTheirChances) {
    NormalCard lucky(Suit::Hearts, Rank::Two);
    lucky.enhancement = CardEnhancement::Lucky_Card;
    const CardId luckyId = AddToHand(lucky);
    constexpr int TRIALS = 15000;
    int multHits = 0;
    for (int i = 0; i < TRIALS; ++i) {
        game.currentMultiplier = 0;
        game.routines.Start(game.ApplyModifierForCard(luckyId, TriggerType::Selected));
        // The multiplier is reset per trial and compared with 20, while the money is left to build
        // up and divided by 20 after the loop.
        multHits += game.currentMultiplier == 20 ? 1 : 0;
    }
    game.routines.StopAll();
    ExpectNear(multHits, TRIALS, 1.0 / 5, "Lucky mult");
    EXPECT_EQ(game.currentMoney % 20, 0);
    ExpectNear(game.currentMoney / 20, TRIALS, 1.0 / 15, "Lucky money");

    int broken = 0;
    for (int i = 0; i < 4000; ++i) {
        NormalCard glass(Suit::Spades, Rank::Nine);
        glass.enhancement = CardEnhancement::Glass_Card;
        // A distinct id per card lets FindOrigin tell whether this very card was removed from
        // initDeck when it broke.
        glass.originId = 100000 + i;
        deck.initDeck.push_back(glass);
        const CardId id = AddToHand(glass);
        game.routines.Start(game.ApplyModifierForCard(id, TriggerType::Selected));
        broken += deck.FindOrigin(glass.originId) ? 0 : 1;
    }
    game.routines.StopAll();
    ExpectNear(broken, 4000, 0.25, "Glass");
}
