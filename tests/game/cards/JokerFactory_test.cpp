/*
 * Checks what the jokers pay, mostly by giving one joker its turn on a prepared game and reading
 * chips, mult and money afterwards. The table tests fill the hand, jokers, deck and counters,
 * select the played cards, and set chips and mult to 10 last, because selecting writes its own
 * values there. Separate tests cover the catalogue and random offers, jokers that change from hand
 * to hand, one that destroys itself while a hand is scored, and the waits between cards.
 */
#include "game/cards/JokerFactory.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

namespace {
// One joker's turn from chips 10 and mult 10; held cards are in hand but not played.
struct JokerCase {
    const char* joker;
    // Cards in selection order, in the same text form that AddToHand reads.
    const char* played;
    const char* held = "";
    // Extra copies of Mime, which pays nothing itself and so only fills places. Four of them bring
    // the joker count to five, where PaiPai Stencil has no free place left to pay for.
    int otherJokers = 0;
    // May be negative: Bull pays 2 chips for each unit, so -3 takes the chips from 10 to 4.
    int money = 0;
    // Discards left when the joker has its turn; Banner pays 30 mult for each, so 2 of them take
    // 10 to 70.
    int discards = 4;
    int handsLeft = 3;
    int handsPlayed = 1;
    int timesPlayed = 0;
    int rerolls = 0;
    // The deck is cut to this many cards. At 40, Erosion counts 12 missing cards at 4 mult each
    // and takes 10 to 58.
    int undrawn = 52;
    // How many of the undrawn cards become stone, so it must not exceed undrawn. Three of them
    // bring Stone PaiPai 3 x 25 chips, from 10 to 85.
    int stones = 0;
    // The totals expected after the turn, not the amounts added; 10 means that the value did not
    // change.
    std::int64_t chips = 10, mult = 10;
    int moneyOut = 0;
};

JokerCase J(const char* joker, const char* played, std::int64_t chips, std::int64_t mult) {
    JokerCase c;
    c.joker = joker;
    c.played = played;
    c.chips = chips;
    c.mult = mult;
    return c;
}
// Takes the row by value and lets the function edit that copy, so that a row can set its rarer
// fields inside the table's initialiser.
template <typename F>
JokerCase With(JokerCase c, F f) {
    f(c);
    return c;
}

const char* PAIR = "KH KS";
const char* TWO_PAIR = "KH KS QH QS";
const char* THREE = "KH KS KD";
const char* FULL = "KH KS KD QH QS";
const char* STRAIGHT = "9H TS JD QC KH";
const char* FLUSH = "2H 4H 6H 8H TH";
const char* STRAIGHT_FLUSH = "9H TH JH QH KH";

// Rows for one joker show where its rule ends. PaiPai Stencil pays 1 mult for each free place out
// of five and stops at zero: alone it adds 4, and with seven jokers nothing. Raised Fist doubles
// the lowest rank in the hand, played cards included: a 3 adds 6, and a lone Ace counts 14 and
// adds 28. The Ace is even for Even Steven and Odd Todd. A straight flush pays the straight jokers
// but not the flush jokers. Baron pays for held Kings, not played ones.
const std::vector<JokerCase> JOKER_CASES = {
    J("PaiPai", "KH", 10, 13),
    J("Greedy PaiPai", "KD KS 3D", 10, 16),
    J("Lusty PaiPai", "AH 2H", 10, 16),
    J("Wrathful PaiPai", "AS", 10, 13),
    J("Gluttonous PaiPai", "2C 3C 4D", 10, 16),
    J("Jolly PaiPai", PAIR, 10, 18),
    J("Jolly PaiPai", TWO_PAIR, 10, 26),
    J("Jolly PaiPai", FULL, 10, 18),
    J("Jolly PaiPai", THREE, 10, 10),
    J("Zany PaiPai", THREE, 10, 22),
    J("Mad PaiPai", TWO_PAIR, 10, 20),
    J("Crazy PaiPai", STRAIGHT, 10, 22),
    J("Crazy PaiPai", STRAIGHT_FLUSH, 10, 22),
    J("Droll PaiPai", FLUSH, 10, 20),
    J("Droll PaiPai", STRAIGHT_FLUSH, 10, 10),
    J("Sly PaiPai", PAIR, 60, 10),
    J("Wily PaiPai", THREE, 110, 10),
    J("Clever PaiPai", TWO_PAIR, 90, 10),
    J("Devious PaiPai", STRAIGHT, 110, 10),
    J("Devious PaiPai", STRAIGHT_FLUSH, 110, 10),
    J("Crafty PaiPai", FLUSH, 90, 10),
    J("Crafty PaiPai", STRAIGHT_FLUSH, 10, 10),
    J("Half PaiPai", "2H 5S 9D", 10, 30),
    J("Half PaiPai", "2H 5S 9D JC", 10, 10),
    J("PaiPai Stencil", "KH", 10, 14),
    With(J("PaiPai Stencil", "KH", 10, 10), [](auto& c) { c.otherJokers = 4; }),
    With(J("PaiPai Stencil", "KH", 10, 10), [](auto& c) { c.otherJokers = 6; }),
    J("Four Fingers", "KH", 10, 10),
    J("Mime", "KH", 10, 10),
    J("Credit Card", "KH", 10, 10),
    With(J("Banner", "KH", 10, 70), [](auto& c) { c.discards = 2; }),
    With(J("Mystic Summit", "KH", 10, 25), [](auto& c) { c.discards = 0; }),
    With(J("Mystic Summit", "KH", 10, 10), [](auto& c) { c.discards = 1; }),
    With(J("Loyalty Card", "KH", 10, 40), [](auto& c) { c.handsPlayed = 6; }),
    With(J("Loyalty Card", "KH", 10, 40), [](auto& c) { c.handsPlayed = 12; }),
    With(J("Loyalty Card", "KH", 10, 10), [](auto& c) { c.handsPlayed = 5; }),
    With(J("Raised Fist", "KH", 10, 16), [](auto& c) { c.held = "5S 3D 3C"; }),
    J("Raised Fist", "AH", 10, 38),
    J("Scary Face", "KH QS 2D", 70, 10),
    J("Abstract PaiPai", "KH", 10, 13),
    With(J("Abstract PaiPai", "KH", 10, 25), [](auto& c) { c.otherJokers = 4; }),
    J("Fibonacci", "AH 2S 3D 5C 8H", 10, 50),
    J("Fibonacci", "4H", 10, 10),
    J("Delayed Gratification", "KH", 10, 10),
    J("Hack", "2H 3S 4D 5C 6H", 10, 26),
    J("Even Steven", "AH QS 3D", 10, 18),
    J("Odd Todd", "JH KS AD", 72, 10),
    J("Scholar", "AH AS", 50, 18),
    With(J("Supernova", PAIR, 10, 13), [](auto& c) { c.timesPlayed = 3; }),
    With(J("Blackboard", "KS", 10, 13), [](auto& c) { c.held = "2C 3S"; }),
    With(J("Blackboard", "KS", 10, 10), [](auto& c) { c.held = "2C 3H"; }),
    J("Runner", STRAIGHT, 25, 10),
    J("Runner", STRAIGHT_FLUSH, 25, 10),
    J("Ice Cream", "KH", 110, 10),
    J("Blue PaiPai", "KH", 114, 10),
    With(J("Blue PaiPai", "KH", 30, 10), [](auto& c) { c.undrawn = 10; }),
    J("Hiker", "2H 5S 9D", 25, 10),
    J("Green PaiPai", "KH", 10, 12),
    With(J("Green PaiPai", "KH", 10, 11), [](auto& c) {
        c.handsLeft = 0;
        c.handsPlayed = 4;
    }),
    J("Square PaiPai", "2H 5S 9D JC", 14, 10),
    J("Square PaiPai", "2H 5S 9D", 10, 10),
    With(J("Baron", "KH QS", 10, 14), [](auto& c) { c.held = "KS KD 2C"; }),
    J("Baron", "KH KS", 10, 10),
    J("Hologram", "KH", 10, 10),
    With(J("Hologram", "KH", 10, 15), [](auto& c) { c.undrawn = 31; }),
    With(J("Erosion", "KH", 10, 58), [](auto& c) { c.undrawn = 40; }),
    With(J("Stone PaiPai", "KH", 85, 10), [](auto& c) { c.stones = 3; }),
    With(J("Bull", "KH", 4, 10), [](auto& c) { c.money = -3; }),
    With(J("Bull", "KH", 20, 10), [](auto& c) { c.money = 5; }),
    With(J("Flash Card", "KH", 10, 16), [](auto& c) { c.rerolls = 3; }),
};

class JokerTable : public CardGameTest, public ::testing::WithParamInterface<JokerCase> {};

// The index keeps names unique, since a joker can have several rows, and characters that gtest
// does not accept become underscores. The cast matters because isalnum is undefined for negative
// char values.
std::string CaseName(const ::testing::TestParamInfo<JokerCase>& p) {
    std::string name = std::to_string(p.index) + "_" + p.param.joker;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}
}  // namespace

TEST_P(JokerTable, PaysByItsRule) {
    const auto& c = GetParam();
    const auto played = AddToHand(c.played);
    AddToHand(c.held);
    const CardId joker = AddJoker(c.joker);
    for (int i = 0; i < c.otherJokers; ++i) AddJoker("Mime");
    // Set before the turn, since jokers such as Blue PaiPai read the number of undrawn cards when
    // they pay.
    deck.deck.resize(c.undrawn);
    for (int i = 0; i < c.stones; ++i) deck.deck[i].enhancement = CardEnhancement::Stone_Card;
    game.ModifyPlayerMoney(c.money);
    game.playerDiscard = c.discards;
    game.playerHands = c.handsLeft;
    game.handsPlayed = c.handsPlayed;
    game.rerollCount = c.rerolls;
    Select(played);
    // There is a current hand only once cards are selected, so the count is set after Select;
    // Supernova reads it.
    if (deck.CurrentRun()) deck.CurrentRun()->timesPlayed = c.timesPlayed;
    // Must come after Select, which writes the poker hand's own chips and mult over whatever was
    // there.
    game.chip = 10;
    game.currentMultiplier = 10;

    game.routines.Start(jokers.ApplyJokerEffect(&game, joker, played));
    Settle();
    EXPECT_EQ(game.chip, c.chips);
    EXPECT_EQ(game.currentMultiplier, c.mult);
    EXPECT_EQ(game.currentMoney, c.money + c.moneyOut);
    // Several jokers rightly leave 10 and 10 unchanged, and a joker with no effect behind it would
    // look the same; the log tells them apart.
    EXPECT_FALSE(log.Contains("Effect not implemented"));
}

INSTANTIATE_TEST_SUITE_P(Jokers, JokerTable, ::testing::ValuesIn(JOKER_CASES), CaseName);

TEST(JokerCatalogue, FiftyRowsByRarity) {
    JokerFactory factory;
    const auto& all = factory.AvailableJokers();
    ASSERT_EQ(all.size(), 50u);
    std::map<CardRarity, int> counts;
    std::set<std::string> names;
    for (const auto& j : all) {
        counts[j.rarity]++;
        names.insert(j.name);
        EXPECT_TRUE(j.isActive);
        EXPECT_FALSE(j.isDestroyed);
    }
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(counts[CardRarity::Common], 37);
    EXPECT_EQ(counts[CardRarity::Uncommon], 12);
    EXPECT_EQ(counts[CardRarity::Rare], 1);
    EXPECT_EQ(factory.GetJoker("Ice Cream")->remaining, 100);
    // The tab at the end belongs to the expected text.
    EXPECT_EQ(factory.GetJoker("Ice Cream")->description, "+100 Chips -5 Chips for every hand played\t");
    // An unknown name gives null, so callers have to check before they use the result.
    EXPECT_EQ(factory.GetJoker("Nobody"), nullptr);
}

// Baron is the only rare joker, so asking for two yields one and a warning, not a joker of another
// rarity. Once Baron counts as already offered, the result is empty. Of the 37 common jokers one
// is owned, and asking for 36 must return every other one exactly once.
TEST(JokerCatalogue, RandomJokersSkipOwnedAndOfferedAndNeverFallBack) {
    JokerFactory factory;
    testsupport::LogCapture log;
    const auto rare = factory.GetRandomJokers({}, 2, CardRarity::Rare, {});
    ASSERT_EQ(rare.size(), 1u);
    EXPECT_EQ(rare[0].name, "Baron");
    EXPECT_TRUE(log.Contains("Only 1 unique jokers available when 2 were requested"));
    EXPECT_TRUE(factory.GetRandomJokers({}, 1, CardRarity::Rare, rare).empty());
    EXPECT_TRUE(log.Contains("No new jokers available to offer"));
    const auto common = factory.GetRandomJokers({*factory.GetJoker("PaiPai")}, 36, CardRarity::Common, {});
    EXPECT_EQ(common.size(), 36u);
    std::set<std::string> names;
    for (const auto& j : common) names.insert(j.name);
    EXPECT_EQ(names.size(), 36u);
    EXPECT_EQ(names.count("PaiPai"), 0u);
}

// The joker starts with 100 remaining and uses 5 a hand, which lasts for 20 hands. Only hands that
// bring exactly 100 chips are counted, so the payment must stay whole until it stops.
TEST_F(CardGameTest, IceCreamPaysTwentyHandsThenStops) {
    const auto played = AddToHand("KH");
    const CardId joker = AddJoker("Ice Cream");
    Select(played);
    int paid = 0;
    for (int hand = 0; hand < 25; ++hand) {
        game.chip = 0;
        game.routines.Start(jokers.ApplyJokerEffect(&game, joker, played));
        paid += game.chip == 100 ? 1 : 0;
    }
    EXPECT_EQ(paid, 20);
}

TEST_F(CardGameTest, HikerAndSquareGrowOnTheOwnedCopyOnly) {
    const auto played = AddToHand("2H 5S 9D JC");
    const CardId hiker = AddJoker("Hiker");
    const CardId square = AddJoker("Square PaiPai");
    Select(played);
    for (int hand = 0; hand < 3; ++hand) {
        game.routines.Start(jokers.ApplyJokerEffect(&game, hiker, played));
        game.routines.Start(jokers.ApplyJokerEffect(&game, square, played));
    }
    // Four cards at 5 chips make 20 a hand for Hiker, 60 after three hands; Square PaiPai gains 4
    // a hand, 12 in all.
    EXPECT_EQ(deck.table.Get(hiker)->jokerCard()->currentChipBonus, 60);
    EXPECT_EQ(deck.table.Get(square)->jokerCard()->currentChipBonus, 12);
    // The growth belongs to the joker on the table; if it reached the catalogue, a new Hiker would
    // start with it.
    EXPECT_EQ(jokers.GetJoker("Hiker")->currentChipBonus, 0);
}

TEST_F(CardGameTest, JokerThatDestroysItselfLeavesLaterJokersTheirTurn) {
    // Seed chosen so that the first Gros Michel roll is a 6.
    int seed = 0;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(1, 7) == 6) break;
    }
    const auto played = AddToHand("KH KS");
    const CardId michel = AddJoker("Gros Michel");
    AddJoker("PaiPai");
    Select(played);
    // The search used up the roll, so the seed is set again after all the setup, and the first
    // roll inside PlayHand is the 6.
    engine::Random::InitState(seed);
    game.PlayHand();
    Settle();
    EXPECT_FALSE(deck.table.Exists(michel));
    EXPECT_EQ(deck.playerJokerCards.size(), 1u);
    // The pair gives 10 chips and each King 10 more, which makes 30; mult is 2 plus PaiPai's 3.
    // PaiPai stands behind the destroyed joker, so the 5 shows that removing a list entry during
    // scoring did not skip it.
    EXPECT_EQ(game.currentScore, 30 * 5);
}

TEST_F(CardGameTest, PerCardJokerWaitsForEachCardsPopUp) {
    // Each popup takes a quarter of a second, so the time at which a card is paid becomes visible.
    struct SlowView : CardGameView {
        engine::Routine ScorePopUp(CardId, std::int64_t, std::string) override {
            co_await engine::WaitForSeconds(0.25f);
        }
    } view;
    deck.view = &view;
    const auto played = AddToHand("2D 3D 4D");
    const CardId joker = AddJoker("Greedy PaiPai");
    Select(played);
    // Selecting had set a mult, so it is cleared to leave just the joker's payments.
    game.currentMultiplier = 0;
    auto handle = game.routines.Start(jokers.ApplyJokerEffect(&game, joker, played));
    // The first Diamond pays within Start, before its popup is waited for. The others follow at
    // 0.25 and 0.5 seconds, so after half a second the mult is 9 while the last popup still runs
    // until 0.75.
    EXPECT_EQ(game.currentMultiplier, 3);
    TickSeconds(0.5);
    EXPECT_TRUE(handle.Running());
    EXPECT_EQ(game.currentMultiplier, 9);
    TickSeconds(0.3);
    EXPECT_FALSE(handle.Running());
    // The view is local to this test, so the deck must not keep pointing at it.
    deck.view = &CardGameView::Null();
}
