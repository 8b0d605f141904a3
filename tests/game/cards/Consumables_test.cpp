/*
 * Puts tarot and planet cards on the card table, uses them through the shop's routines and checks
 * the traces they leave in the dealt copies, the permanent deck, money, jokers, popups and
 * selection limits. A consumable goes into the selection before its targets, because selecting it
 * sets how many playing cards may be picked; the routine is then started and settled before
 * results are read. The last test plays a scoring hand instead, where a broken glass card must
 * also leave the permanent deck.
 */
#include <gtest/gtest.h>

#include "game/cards/BalatroShopManager.h"
#include "game/cards/PlanetCardFactory.h"
#include "game/cards/TarotFactory.h"
#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

namespace {
// The result refers into the deck's own catalogue, so it holds only while tarotCardDeck is
// unchanged. An unknown name throws, so a misspelling fails here and not at some later check.
const TarotCard& Tarot(const DeckManager& deck, const std::string& name) {
    for (const auto& t : deck.tarotCardDeck)
        if (t.name == name) return t;
    throw std::runtime_error("no tarot " + name);
}
}  // namespace

class TarotTest : public CardGameTest {
protected:
    // Selecting the tarot is the last step and changes the selection limit, so a test that needs a
    // target selects it after this call. The card is entered both on the table and in
    // playerConsumedCards, and a used tarot must vanish from both.
    CardId HoldTarot(const std::string& name) {
        const CardId id = deck.table.Spawn(Tarot(deck, name), CardZone::Consumables);
        deck.table.Get(id)->isBought = true;
        deck.playerConsumedCards.push_back(id);
        deck.AddSelectedCard(id);
        return id;
    }
    // A hand card cloned from its permanent record, as a dealt card is.
    CardId HandCardFromDeck(std::size_t index) { return AddToHand(deck.initDeck[index].Clone()); }
    // The effect runs as a routine, so its results are read only after Settle.
    void Use() {
        game.routines.Start(shop.SelectTarotInGame());
        Settle();
    }
    std::vector<std::string> popups;
    BalatroShopManager shop{game};
    void SetUp() override {
        game.OnPopup.Subscribe([this](std::string m) { popups.push_back(std::move(m)); });
    }
};

// The planets' hand types are gathered in a set: nine entries from nine planets prove that no two
// raise the same hand.
TEST(TarotCatalogue, SixteenTarotsAndNinePlanetsAsListed) {
    const auto tarots = TarotFactory::CreateTarotCard();
    ASSERT_EQ(tarots.size(), 16u);
    EXPECT_EQ(tarots.front().name, "Temperance");
    EXPECT_EQ(tarots[9].name, "Strength");
    EXPECT_EQ(tarots[9].maxSelectCards, 1);
    // The two spaces before the suit belong to the expected text.
    EXPECT_EQ(tarots[13].description, "Converts up to 3 selected cards to  Clubs");
    for (const auto& t : tarots) EXPECT_EQ(t.cost, 3);
    const auto planets = PlanetCardFactory::CreatePlanetCards();
    ASSERT_EQ(planets.size(), 9u);
    std::set<RunType> hands;
    for (const auto& p : planets) hands.insert(p.runType);
    EXPECT_EQ(hands.size(), 9u);
}

// Each target is a clone that shares its originId with a record in initDeck, and the change must
// show on both. The two Strength rows pin the ends of the rank order: a King becomes an Ace, and
// an Ace goes on to a Two.
TEST_F(TarotTest, CardChangingTarotsChangeTheCopyAndItsPermanentRecord) {
    struct Case {
        const char* tarot;
        Rank rank;  // of the target
        std::function<bool(const NormalCard&)> changed;
    };
    const Case cases[] = {
        {"The Magician", Rank::Two, [](const NormalCard& c) { return c.enhancement == CardEnhancement::Lucky_Card; }},
        {"Justice", Rank::Two, [](const NormalCard& c) { return c.enhancement == CardEnhancement::Glass_Card; }},
        {"The Tower", Rank::Two, [](const NormalCard& c) { return c.enhancement == CardEnhancement::Stone_Card; }},
        {"Strength", Rank::King, [](const NormalCard& c) { return c.rank == Rank::Ace; }},
        {"Strength", Rank::Ace, [](const NormalCard& c) { return c.rank == Rank::Two; }},
        {"The Star", Rank::Two, [](const NormalCard& c) { return c.suit == Suit::Diamonds; }},
        {"The World", Rank::Two, [](const NormalCard& c) { return c.suit == Suit::Spades; }},
    };
    for (const auto& c : cases) {
        // The deck is rebuilt for each row, so the index below finds the intended Heart and not a
        // card an earlier row converted.
        deck.CreateNewDeck(true);
        // Hearts come first in the deck and the ranks count from Ace as 1, so a Two is at index 1
        // and a King at index 12.
        const std::size_t index = static_cast<std::size_t>(c.rank) - 1;  // a Heart of that rank
        const CardId card = HandCardFromDeck(index);
        const CardId tarot = HoldTarot(c.tarot);
        Select({card});
        Use();
        EXPECT_TRUE(c.changed(*deck.table.Get(card)->normalCard())) << c.tarot;
        EXPECT_TRUE(c.changed(deck.initDeck[index])) << c.tarot;
        EXPECT_FALSE(deck.table.Exists(tarot));
        EXPECT_TRUE(deck.playerConsumedCards.empty());
        // The used tarot had lowered the limit; it must be back at 5 for the next pick.
        EXPECT_EQ(deck.maxSelectedCards, 5);
        deck.ClearAll();
    }
    // The next round's copies keep the change.
    deck.CreateNewDeck(false);
    EXPECT_EQ(deck.deck.size(), 52u);
}

// With no target the tarot refuses: one popup appears, and the card stays on the table and in the
// list so that it can be used later.
TEST_F(TarotTest, CardChangingTarotWithNoCardSelectedIsKept) {
    const CardId tarot = HoldTarot("The Empress");
    Use();
    EXPECT_TRUE(deck.table.Exists(tarot));
    EXPECT_EQ(deck.playerConsumedCards.size(), 1u);
    EXPECT_EQ(popups.size(), 1u);
}

// The player's 1 plus the joker costs 6 and 4 gives 11.
TEST_F(TarotTest, TemperancePaysTheJokersFullCost) {
    AddJoker("Bull");        // 6
    AddJoker("Scary Face");  // 4
    game.ModifyPlayerMoney(1);
    HoldTarot("Temperance");
    Use();
    EXPECT_EQ(game.currentMoney, 11);
}

TEST_F(TarotTest, EmperorMakesAsManyTarotsAsThereArePlaces) {
    struct Case {
        int alreadyHeld;
        int made;
        bool refused;
    };
    for (const Case c : {Case{0, 2, false}, Case{1, 1, false}, Case{2, 0, true}}) {
        // All rows share one fixture, so cards and popups of the row before are cleared first.
        deck.table.DestroyZone(CardZone::Consumables);
        deck.playerConsumedCards.clear();
        popups.clear();
        // These cards are on the table but not in playerConsumedCards, so the free places have to
        // be counted from the table's zone.
        for (int i = 0; i < c.alreadyHeld; ++i)
            deck.table.Spawn(Tarot(deck, "The Sun"), CardZone::Consumables);
        const CardId emperor = HoldTarot("The Emperor");
        Use();
        // A used Emperor frees its own place: 0 held gives 0 + 2 and 1 held gives 1 + 1. With 2
        // held nothing is made and the Emperor stays, so 3 cards remain.
        EXPECT_EQ(deck.table.CountInZone(CardZone::Consumables), c.alreadyHeld + c.made + (c.refused ? 1 : 0));
        EXPECT_EQ(deck.table.Exists(emperor), c.refused);
        if (c.refused) {
            EXPECT_EQ(popups, (std::vector<std::string>{"You have no room for more Tarot cards."}));
        }
    }
}

TEST_F(TarotTest, HighPriestessMakesFreePlanetsOnlyForHandsBelowLevelFive) {
    // Pair is the one hand below level 5, so both planets must be Mercury; the same planet may be
    // made twice.
    for (auto& r : deck.runs) r.level = r.type == RunType::Pair ? 4 : 5;
    HoldTarot("The High Priestess");
    Use();
    const auto made = deck.table.InZone(CardZone::Consumables);
    ASSERT_EQ(made.size(), 2u);
    for (CardId id : made) {
        EXPECT_EQ(deck.table.Get(id)->planetCard()->name, "Mercury");
        EXPECT_TRUE(deck.table.Get(id)->isFree);
    }
    // Each copy used raises Pair one level, past 5 if need be.
    for (CardId id : made) {
        // The limit of 5 applies to making planets, not to using them: the two copies take Pair
        // from 4 to 5 and then to 6. The level was set directly above, so the base values start at
        // 10 and 2, and each use adds 15 chips and 1 mult.
        deck.AddSelectedCard(id);
        game.routines.Start(shop.SelectBoosterItemInGame());
        Settle();
    }
    EXPECT_EQ(deck.FindRun(RunType::Pair)->level, 6);
    EXPECT_EQ(deck.FindRun(RunType::Pair)->baseScore, 10 + 30);
    EXPECT_EQ(deck.FindRun(RunType::Pair)->multiplier, 2 + 2);
    EXPECT_EQ(deck.table.CountInZone(CardZone::Consumables), 0);
}

TEST_F(TarotTest, HighPriestessWithEveryHandAtFiveMakesNothingAndSaysSo) {
    for (auto& r : deck.runs) r.level = 5;
    const CardId priestess = HoldTarot("The High Priestess");
    Use();
    EXPECT_TRUE(deck.table.Exists(priestess));
    // The one card left is the unused High Priestess herself.
    EXPECT_EQ(deck.table.CountInZone(CardZone::Consumables), 1);
    EXPECT_EQ(popups, (std::vector<std::string>{"Every poker hand is already at level 5 or more."}));
}

// The new joker is appended to playerJokerCards, the list that gives the scoring order, and must
// not repeat the one already owned.
TEST_F(TarotTest, JudgementMakesAnOwnedJokerThatScoresAfterTheOthers) {
    AddJoker("PaiPai");
    HoldTarot("Judgement");
    Use();
    ASSERT_EQ(deck.playerJokerCards.size(), 2u);
    const Card* made = deck.table.Get(deck.playerJokerCards[1]);
    EXPECT_TRUE(made->isBought);
    EXPECT_EQ(made->zone, CardZone::Jokers);
    EXPECT_NE(made->jokerCard()->name, "PaiPai");
}

// This tarot takes no target, so selecting it sets the limit to 0 and shuts the card gate. Using
// it must undo both, or no playing card could be picked afterwards.
TEST_F(TarotTest, FreeTarotThatChangesNoCardClosesAndReopensTheSelection) {
    const CardId id = deck.table.Spawn(Tarot(deck, "Temperance"), CardZone::Consumables, true);
    deck.AddSelectedCard(id);
    EXPECT_FALSE(deck.allowToSelectCard);
    EXPECT_EQ(deck.maxSelectedCards, 0);
    Use();
    EXPECT_TRUE(deck.allowToSelectCard);
    EXPECT_EQ(deck.maxSelectedCards, 5);
}

// Putting a tarot back unused must restore the limit just as using it does.
TEST_F(TarotTest, DeselectingATarotGivesTheSelectionLimitBack) {
    const CardId id = HoldTarot("The Chariot");
    EXPECT_EQ(deck.maxSelectedCards, 1);
    deck.RemoveSelectedCard(id, "test");
    EXPECT_EQ(deck.maxSelectedCards, 5);
    EXPECT_EQ(deck.currentSelectedJokerCard, NO_CARD);
}

TEST_F(TarotTest, ArcanaDealtCardsCarryTheirChangeIntoEveryLaterRound) {
    deck.routines.Start(deck.DrawCardToBoosterPackChildItem(CardZone::PackDeckCards));
    Settle();
    const CardId dealt = deck.table.InZone(CardZone::PackDeckCards)[0];
    // The origin is read before the effect runs, so the search at the end does not depend on the
    // dealt copy still being there.
    const int origin = deck.table.Get(dealt)->normalCard()->originId;
    const CardId tarot = deck.table.Spawn(Tarot(deck, "The Devil"), CardZone::PackItems, true);
    deck.AddSelectedCard(tarot);
    deck.AddSelectedCard(dealt);
    bool applied = false;
    // The shop and the result are passed as arguments, not captured: a coroutine keeps its
    // parameters in its own frame, while captures live in the lambda object.
    auto run = [](BalatroShopManager* s, bool* out) -> engine::Routine {
        *out = co_await s->HandleTarotCardEffect();
    };
    game.routines.Start(run(&shop, &applied));
    Settle();
    EXPECT_TRUE(applied);
    deck.CreateNewDeck(false);
    for (const auto& c : deck.deck)
        if (c.originId == origin) {
            EXPECT_EQ(c.enhancement, CardEnhancement::Gold_Card);
        }
}

TEST_F(CardGameTest, BrokenGlassCardLeavesThePermanentDeck) {
    int seed = 0;
    // Looks for a seed whose first roll is the 1 that breaks the glass. The search uses that roll
    // up, so the same seed is set again right before PlayHand, with nothing in between that could
    // roll.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(1, 5) == 1) break;
    }
    // Only the clone is made glass. Its record in initDeck stays plain, and it is the originId
    // that leads the break back to it.
    NormalCard glass = deck.initDeck[12].Clone();  // King of Hearts
    glass.enhancement = CardEnhancement::Glass_Card;
    const CardId id = AddToHand(glass);
    AddToHand(deck.initDeck[25].Clone());  // King of Diamonds
    Select(deck.playerHands);
    engine::Random::InitState(seed);
    game.PlayHand();
    Settle();
    // 52 less the glass King; the King of Diamonds played with it stays in the deck.
    EXPECT_EQ(deck.initDeck.size(), 51u);
    EXPECT_EQ(deck.FindOrigin(glass.originId), nullptr);
    EXPECT_FALSE(deck.table.Exists(id));
    deck.CreateNewDeck(false);
    EXPECT_EQ(deck.deck.size(), 51u);
}
