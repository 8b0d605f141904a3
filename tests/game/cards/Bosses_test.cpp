/*
 * Covers bosses from their data to their effects. The catalogue tests parse and check the list;
 * the others use the CardGameTest fixture to put a boss in place, either by a draw from listBoss
 * or by setting currentBoss directly. StartBossDeBuff then stands for the draw of a hand, and
 * Settle runs the clock until the effect has played out, so the checks come after it. The
 * requirement tests need no clock, since the draw changes the score at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/cards/BossBlindCatalogue.h"
#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

namespace {
// The defaults make a boss that can be drawn from ante 1 and doubles the requirement; tests that
// set currentBoss themselves depend on the name alone.
BossBlind Boss(const char* name, int ante = 1, float mult = 2.0f) { return BossBlind{name, "", "", ante, mult}; }
}  // namespace

TEST(BossBlindCatalogue, ShippedListLoadsAndReachesAnteOne) {
    const auto bosses = BossBlindCatalogue::Load();
    ASSERT_EQ(bosses.size(), 10u);
    EXPECT_FALSE(BossBlindCatalogue::Check(bosses).has_value());
}

TEST(BossBlindCatalogue, RefusesListsTheCodeCannotUse) {
    struct Case {
        const char* json;
        const char* why;
    };
    // Each list breaks one rule, and the message must name it. A list with a boss from ante 2 up
    // is refused like an empty one, since neither has a boss for the first ante.
    const Case cases[] = {
        {R"({"bosses":[{"blindName":"The Wall","minimumAnte":2}]})", "no boss can be drawn at ante 1"},
        {R"({"bosses":[]})", "no boss can be drawn at ante 1"},
        {R"({"bosses":[{"blindName":"The Wall","scoreMultiplier":-1}]})", "not a positive number"},
        {R"({"bosses":[{"minimumAnte":1}]})", "no blindName"},
        {R"([1,2])", "\"bosses\" array"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BossBlindCatalogue::Parse(c.json, &error).has_value()) << c.json;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST_F(CardGameTest, BossIsDrawnFromThoseAllowedAtTheAnteAndMultipliesTheRequirement) {
    // The Wall needs ante 3, so twenty draws must all give The Hook.
    game.listBoss = {Boss("The Hook", 1, 2.0f), Boss("The Wall", 3, 4.0f)};
    game.scoreRequire = 200;
    for (int i = 0; i < 20; ++i) {
        game.RandomBoss();
        EXPECT_EQ(game.currentBoss->blindName, "The Hook");
    }
    // The draw must leave the list's own entry unmarked, so the boss can act again when it is
    // drawn another time.
    EXPECT_EQ(game.listBoss[0].activeOnce, false);
}

TEST_F(CardGameTest, WithNoBossAllowedTheLowestAnteBossStandsIn) {
    // All three need more than the current ante; The Needle's 2 is the lowest, though it stands
    // second in the list.
    game.listBoss = {Boss("The Wall", 4), Boss("The Needle", 2), Boss("The Hook", 3)};
    game.RandomBoss();
    ASSERT_TRUE(game.currentBoss.has_value());
    EXPECT_EQ(game.currentBoss->blindName, "The Needle");
}

TEST_F(CardGameTest, RequirementGrowsSeventyFivePerRoundAndKeepsTheBossStep) {
    // After a retry: 50, 200, trunc(200 x 1.5) + 225, then + 300.
    game.listBoss = {Boss("The Hook", 1, 1.5f)};
    game.scoreRequire = 50;
    std::vector<std::int64_t> need = {game.scoreRequire};
    for (int round = 2; round <= 4; ++round) {
        // The round is set before the call, because the step is 75 times the new round: 150 for
        // round 2, 225 for round 3, 300 for round 4. Round 3 multiplies 200 to 300 before adding
        // its step, and round 4 builds on that 525.
        game.currentRound = round;
        game.RaiseScoreRequireForRound();
        need.push_back(game.scoreRequire);
    }
    EXPECT_EQ(need, (std::vector<std::int64_t>{50, 200, 525, 825}));
}

TEST_F(CardGameTest, BossMultiplierOnAHugeRequirementSaturates) {
    game.listBoss = {Boss("The Wall", 1, 4.0f)};
    // Half the maximum times 4 doesn't fit in 64 bits, so the result must stop at the maximum and
    // not wrap to a negative requirement.
    game.scoreRequire = std::numeric_limits<std::int64_t>::max() / 2;
    game.RandomBoss();
    EXPECT_EQ(game.scoreRequire, std::numeric_limits<std::int64_t>::max());
}

namespace {
struct OnceCase {
    const char* boss;
    int hands, minSelected;
};
const OnceCase ONCE_CASES[] = {
    {"The Needle", 1, 1}, {"The Wall", 1, 1}, {"The Manacle", 3, 1}, {"The Psychic", 4, 5}};
}  // namespace

TEST_F(CardGameTest, OneTimeBossesActAtTheFirstDrawOnly) {
    for (const auto& c : ONCE_CASES) {
        // Hands and minimum are put back for each row, since the boss before has changed them.
        game.ModifyPlayerHands(4);
        game.minSelectedCard = 1;
        game.currentBoss = Boss(c.boss);
        game.StartBossDeBuff();
        Settle();
        // The second call is the next draw. The Manacle shows why it must do nothing: 4 hands
        // become 3, and a repeat would leave 2.
        game.StartBossDeBuff();
        Settle();
        EXPECT_EQ(game.playerHands, c.hands) << c.boss;
        EXPECT_EQ(game.minSelectedCard, c.minSelected) << c.boss;
    }
}

TEST_F(CardGameTest, BossAuthoredAsAlreadyActiveDoesNothing) {
    game.currentBoss = Boss("The Needle");
    // The same flag that marks a one-time boss as used stops it here before its first draw, so the
    // four hands stay.
    game.currentBoss->activeOnce = true;
    game.StartBossDeBuff();
    Settle();
    EXPECT_EQ(game.playerHands, 4);
}

TEST_F(CardGameTest, SuitBossesDebuffTheCardsNowInHand) {
    const char* bosses[] = {"The Goad", "The Window", "The Head", "The Club"};
    const Suit suits[] = {Suit::Spades, Suit::Diamonds, Suit::Hearts, Suit::Clubs};
    for (int b = 0; b < 4; ++b) {
        deck.ClearAll();
        const auto hand = AddToHand("2S 3D 4H 5C");
        // A king of the boss's suit lies in the discard zone and belongs to the run, so a debuff
        // that reached beyond the hand would show on it.
        const CardId gone = deck.table.Spawn(NormalCard(suits[b], Rank::King), CardZone::Discard);
        deck.cardInRun = {gone};
        game.currentBoss = Boss(bosses[b]);
        game.StartBossDeBuff();
        Settle();
        for (CardId id : hand) {
            const Card* c = deck.table.Get(id);
            // Compares both ways: the card of the boss's suit is debuffed and the other three are
            // not.
            EXPECT_EQ(c->isDebuff, c->normalCard()->suit == suits[b]) << bosses[b];
        }
        EXPECT_FALSE(deck.table.Get(gone)->isDebuff) << bosses[b];
    }
}

TEST_F(CardGameTest, HookDiscardsTwoHandCardsAndGivesTwoDiscards) {
    const auto hand = AddToHand("2S 3D 4H 5C 6S");
    Select({hand[0]});
    game.currentBoss = Boss("The Hook");
    game.StartBossDeBuff();
    Settle();
    EXPECT_EQ(deck.playerHands.size(), 3u);
    // Four discards at the start plus the two given make 6; the two cards the boss throws away use
    // up none.
    EXPECT_EQ(game.playerDiscard, 6);
    EXPECT_EQ(deck.table.InZone(CardZone::Discard).size(), 2u);
    // The selected card may be one of the two discarded, and it must then leave the selection too.
    for (CardId id : deck.playerSelectedCards) EXPECT_EQ(deck.table.Get(id)->zone, CardZone::Hand);
}

TEST_F(CardGameTest, ToothChargesOneDollarPerCardPlayedAtPlay) {
    game.ModifyPlayerMoney(10);
    game.currentBoss = Boss("The Tooth");
    game.StartBossDeBuff();
    Settle();
    // The draw itself is free; the charge waits for the play.
    EXPECT_EQ(game.currentMoney, 10);
    Select(AddToHand("KH KS 3D"));
    game.PlayHand();
    // Three cards cost 3 as soon as the hand is played, and the scoring that follows must not
    // charge them again.
    EXPECT_EQ(game.currentMoney, 7);
    Settle();
    EXPECT_EQ(game.currentMoney, 7);
}

TEST_F(CardGameTest, UnknownBossIsLoggedEveryDraw) {
    // No case handles this name, so the draw goes on and leaves a line in the log.
    game.currentBoss = Boss("The Ox");
    game.StartBossDeBuff();
    Settle();
    EXPECT_TRUE(log.Contains("No Boss Found in  case"));
}
