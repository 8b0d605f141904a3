/*
 * Exercises the shop from a selected card to its result: buying, selling, rerolling, and opening
 * and picking from booster packs. The fixture puts the game in the shop state, spawns an offer and
 * selects it, because the shop acts on the current selection and takes no card argument for most
 * actions. The tests then compare money, the owned lists and the card's table zone. Rerolls and
 * packs run as routines and need the clock settled before their outcome is read.
 */
#include <gtest/gtest.h>

#include "game/cards/BalatroShopManager.h"
#include "game/cards/TarotFactory.h"
#include "tests/game/cards/CardGameFixture.h"

using cardtest::CardGameTest;

namespace {
class ShopTest : public CardGameTest {
protected:
    BalatroShopManager shop{game};

    void SetUp() override { game.currentGameState = GameState::Shop; }

    // Spawning alone is not enough: the selection is what a following BuyItemV2 buys. A later
    // Offer moves the selection to the new card.
    CardId Offer(Card::Payload payload) {
        const CardId id = deck.table.Spawn(std::move(payload), CardZone::Offers);
        deck.AddSelectedCard(id);
        return id;
    }
    CardId OfferJoker(const std::string& name) { return Offer(*jokers.GetJoker(name)); }
    // Throws on an unknown name, so a misspelt tarot fails the test at once. The reference points
    // into the deck's own list.
    const TarotCard& Tarot(const std::string& name) {
        for (const auto& t : deck.tarotCardDeck)
            if (t.name == name) return t;
        throw std::runtime_error(name);
    }
    // Sets the balance and does not add to it: GiveMoney(-14) after GiveMoney(4) leaves -14.
    void GiveMoney(int money) { game.ModifyPlayerMoney(money); }
};

struct BuyCase {
    const char* what;
    bool credit;
    int money;
    int cost;
    bool bought;
};

class BuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};
}  // namespace

// A refused buy must leave the money, the joker list and the purchase count as they were. With
// Credit Card the balance may fall to -19 but not to -20: from -15 a price of 4 passes and a price
// of 5 is refused.
TEST_P(BuyTest, MoneyAndCreditDecideWhetherABuyGoesThrough) {
    const auto& c = GetParam();
    if (c.credit) AddJoker("Credit Card");
    // A copy, so the changed cost does not reach the factory's own joker.
    JokerCard joker = *jokers.GetJoker("PaiPai");
    joker.cost = c.cost;
    const CardId id = Offer(joker);
    GiveMoney(c.money);
    shop.BuyItemV2();
    const bool owned = std::count(deck.playerJokerCards.begin(), deck.playerJokerCards.end(), id) == 1;
    EXPECT_EQ(owned, c.bought) << c.what;
    EXPECT_EQ(game.currentMoney, c.bought ? c.money - c.cost : c.money) << c.what;
    EXPECT_EQ(shop.cardPurchased, c.bought ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Prices, BuyTest,
                         ::testing::Values(BuyCase{"exact money leaves 0", false, 4, 4, true},
                                           BuyCase{"short by one", false, 3, 4, false},
                                           BuyCase{"credit from 0 into debt", true, 0, 8, true},
                                           BuyCase{"credit down to -19", true, -15, 4, true},
                                           BuyCase{"credit never reaches -20", true, -15, 5, false}));

// The limit of five is enforced on the paid route only. The direct call with true stands for a
// pack pick, which adds a sixth joker and charges nothing.
TEST_F(ShopTest, ASixthJokerCannotBeBoughtButABuffoonPickStillAddsOne) {
    for (const char* name : {"PaiPai", "Jolly PaiPai", "Zany PaiPai", "Mad PaiPai", "Sly PaiPai"}) AddJoker(name);
    GiveMoney(50);
    const CardId sixth = OfferJoker("Banner");
    shop.BuyItemV2();
    EXPECT_EQ(deck.playerJokerCards.size(), 5u);
    EXPECT_EQ(game.currentMoney, 50);
    shop.ProcessJokerCardPurchase(sixth, true);
    EXPECT_EQ(deck.playerJokerCards.size(), 6u);
    EXPECT_EQ(game.currentMoney, 50);
}

TEST_F(ShopTest, TwoHeldTarotsBlockAThirdUntilOneIsUsed) {
    GiveMoney(50);
    for (int i = 0; i < 2; ++i) {
        Offer(Tarot("Temperance"));
        shop.BuyItemV2();
    }
    ASSERT_EQ(deck.playerConsumedCards.size(), 2u);
    // The third tarot is affordable, so only the two already held can stop it; it stays among the
    // offers and can be bought later.
    const CardId third = Offer(Tarot("The Sun"));
    shop.BuyItemV2();
    EXPECT_EQ(deck.table.Get(third)->zone, CardZone::Offers);
    // Used in play, one leaves the held list and the third can be bought.
    game.currentGameState = GameState::Playing;
    deck.AddSelectedCard(deck.playerConsumedCards[0]);
    game.routines.Start(shop.SelectTarotInGame());
    Settle();
    game.currentGameState = GameState::Shop;
    // Selecting the held tarot for use came in between, so the third has to be selected again
    // before buying.
    deck.AddSelectedCard(third);
    shop.BuyItemV2();
    EXPECT_EQ(deck.table.Get(third)->zone, CardZone::Consumables);
}

// Buying Mercury takes Pair from level 1 to 2 and its base from 10 to 25. The card costs 3 and
// goes straight to the discard zone, so it takes up no tarot slot.
TEST_F(ShopTest, ABoughtPlanetRaisesItsHandAtOnceAndIsNeverHeld) {
    GiveMoney(10);
    const CardId id = Offer(deck.planetDeck[1]);  // Mercury: Pair
    shop.BuyItemV2();
    EXPECT_EQ(deck.FindRun(RunType::Pair)->level, 2);
    EXPECT_EQ(deck.FindRun(RunType::Pair)->baseScore, 25);
    EXPECT_EQ(deck.table.Get(id)->zone, CardZone::Discard);
    EXPECT_EQ(deck.table.CountInZone(CardZone::Consumables), 0);
    EXPECT_EQ(game.currentMoney, 7);
}

TEST_F(ShopTest, SellingPaysHalfAndLeavesNothingSelected) {
    const CardId joker = AddJoker("Banner");  // cost 5
    deck.AddSelectedCard(joker);
    ASSERT_TRUE(shop.sellShown);
    // Half of 5 is rounded down to 2, and the label shows the same amount that the sale pays.
    EXPECT_EQ(shop.sellPriceText, "$2");
    shop.SellItem();
    EXPECT_EQ(game.currentMoney, 2);
    EXPECT_TRUE(deck.playerJokerCards.empty());
    // The selection has to be cleared with the sale; otherwise the second press would still point
    // at the sold joker.
    EXPECT_EQ(deck.currentSelectedJokerCard, NO_CARD);
    EXPECT_FALSE(shop.sellShown);
    // A second press sells nothing more.
    shop.SellItem();
    EXPECT_EQ(game.currentMoney, 2);
}

TEST_F(ShopTest, AHeldTarotOrAnOfferHasNoSell) {
    const CardId tarot = deck.table.Spawn(Tarot("The Sun"), CardZone::Consumables);
    deck.table.Get(tarot)->isBought = true;
    deck.playerConsumedCards.push_back(tarot);
    deck.AddSelectedCard(tarot);
    EXPECT_FALSE(shop.sellShown);
    OfferJoker("PaiPai");
    EXPECT_FALSE(shop.sellShown);
    EXPECT_TRUE(shop.buyShown);
    // The offered joker is selected but not owned, so a direct sell call is refused as well, not
    // just the button hidden.
    EXPECT_FALSE(shop.SellCard(deck.currentSelectedJokerCard));
}

TEST_F(ShopTest, SelectInTheShopOnAHeldTarotOnlySaysItIsForPlay) {
    std::vector<std::string> popups;
    game.OnPopup.Subscribe([&](std::string m) { popups.push_back(m); });
    const CardId tarot = deck.table.Spawn(Tarot("Temperance"), CardZone::Consumables);
    deck.table.Get(tarot)->isBought = true;
    deck.playerConsumedCards.push_back(tarot);
    deck.AddSelectedCard(tarot);
    shop.OnSelectBoosterItem();
    Settle();
    EXPECT_EQ(popups, std::vector<std::string>{"Only Use In Game"});
    // The refused use must not consume the tarot.
    EXPECT_TRUE(deck.table.Exists(tarot));
}

TEST_F(ShopTest, ARerollReplacesTheOffersOnceForADoublePressAndKeepsThePacks) {
    GiveMoney(20);
    const CardId pack = deck.table.Spawn(shop.packs[0].Clone(), CardZone::Packs);
    const CardId old = OfferJoker("PaiPai");
    shop.ReRoll();
    // The second press comes before any clock tick, so the lock has to be set by the first one.
    // The money confirms a single charge: 20 - 5 = 15.
    shop.ReRoll();
    EXPECT_FALSE(shop.buttonsInteractable);
    EXPECT_FALSE(shop.buyShown);
    TickSeconds(0.3);
    EXPECT_FALSE(shop.buttonsInteractable);  // still rolling
    Settle();
    EXPECT_TRUE(shop.buttonsInteractable);
    EXPECT_EQ(game.currentMoney, 15);
    EXPECT_EQ(game.rerollCount, 1);
    EXPECT_FALSE(deck.table.Exists(old));
    // Packs lie in a zone of their own, which a reroll does not clear.
    EXPECT_TRUE(deck.table.Exists(pack));
    EXPECT_GE(deck.table.CountInZone(CardZone::Offers), 1);
}

TEST_F(ShopTest, ARerollIsRefusedWithoutTheMoneyOrPastTheDebtLimit) {
    // One short of the price of 5. The refusal must also leave the buttons enabled.
    GiveMoney(4);
    shop.ReRoll();
    Settle();
    EXPECT_EQ(game.currentMoney, 4);
    EXPECT_TRUE(shop.buttonsInteractable);
    AddJoker("Credit Card");
    // From -14 a reroll lands on -19, the lowest balance credit allows. The next one is refused
    // because paying anything more would reach -20.
    GiveMoney(-14);
    shop.ReRoll();
    Settle();
    EXPECT_EQ(game.currentMoney, -19);
    shop.ReRoll();
    Settle();
    EXPECT_EQ(game.currentMoney, -19);
}

// Any offer without a joker payload counts as special. The test does not empty the zone between
// seeds, so each draw has to replace the earlier offers for the count to stay at 1 or below.
TEST_F(ShopTest, TheTwoOffersAreNeverTwoSpecialCards) {
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        game.routines.Start(shop.DrawJokerCard(CardZone::Offers));
        Settle();
        int specials = 0;
        for (CardId id : deck.table.InZone(CardZone::Offers)) specials += deck.table.Get(id)->jokerCard() ? 0 : 1;
        EXPECT_LE(specials, 1) << seed;
    }
}

TEST(PackTable, PacksCountTheirCardsAndHeadersNameTheirKind) {
    const auto packs = BalatroShopManager::CreatePackTable();
    // An ASSERT, because the rows below are indexed up to 8.
    ASSERT_EQ(packs.size(), 9u);
    float sum = 0;
    for (const auto& p : packs) sum += p.weight;
    // Summing floats leaves a small rounding error, hence the tolerance.
    EXPECT_NEAR(sum, 14.85f, 1e-4);
    // Rows 0 to 2 are Tarot packs, 3 to 5 Planet and 6 to 8 Joker. Other tests take packs by these
    // indexes, so reordering the table would change what they open. The header uses the plural
    // once two cards may be chosen.
    struct Case {
        std::size_t row;
        int spawn, choose;
        const char* header;
    } cases[] = {{0, 3, 1, "Choose 1 Tarot card"},  {2, 5, 2, "Choose 2 Tarot cards"}, {4, 5, 1, "Choose 1 Planet card"},
                 {5, 5, 2, "Choose 2 Planet cards"}, {6, 2, 1, "Choose 1 Joker card"},  {8, 4, 2, "Choose 2 Joker cards"}};
    for (const auto& c : cases) {
        EXPECT_EQ(packs[c.row].cardToSpawn, c.spawn) << c.header;
        EXPECT_EQ(packs[c.row].cardToChoose, c.choose) << c.header;
        EXPECT_EQ(BalatroShopManager::ChooseText(packs[c.row]), c.header);
    }
}

TEST_F(ShopTest, ABoughtPackOpensAndItsLastPickClosesIt) {
    GiveMoney(10);
    const CardId pack = Offer(shop.packs[6].Clone());  // Buffoon, 2 shown, 1 pick
    // Offer spawns into the offers zone; moving the card to Packs keeps it selected and places it
    // where the shop keeps its packs.
    deck.table.Move(pack, CardZone::Packs);
    shop.BuyItemV2();
    Settle();
    ASSERT_EQ(game.currentGameState, GameState::BoosterPicking);
    EXPECT_EQ(game.currentMoney, 6);
    EXPECT_EQ(shop.chooseBoosterPackText, "Choose 1 Joker card");
    const auto shown = deck.table.InZone(CardZone::PackItems);
    // The number shown is not checked here, only that there is a first card to pick.
    ASSERT_FALSE(shown.empty());
    deck.AddSelectedCard(shown[0]);
    EXPECT_TRUE(deck.selectButtonShown);
    shop.OnSelectBoosterItem();
    Settle();
    EXPECT_EQ(game.currentGameState, GameState::Shop);
    // The picked card keeps its id when it becomes an owned joker, while the unpicked ones are
    // removed from the pack zone.
    EXPECT_EQ(deck.playerJokerCards, std::vector<CardId>{shown[0]});
    EXPECT_EQ(deck.table.CountInZone(CardZone::PackItems), 0);
    EXPECT_FALSE(shop.packPanelActive);
    EXPECT_EQ(game.currentMoney, 6);  // a pick is free
}

TEST_F(ShopTest, APackWithNothingToShowClosesItself) {
    // Planets are offered only for hands below level 5, so this leaves the pack without a card to
    // show. It has to close by itself, as no pick will ever come to close it.
    for (auto& r : deck.runs) r.level = 5;
    GiveMoney(10);
    const CardId pack = Offer(shop.packs[3].Clone());  // Celestial: no hand below level 5
    deck.table.Move(pack, CardZone::Packs);
    shop.BuyItemV2();
    Settle();
    EXPECT_EQ(game.currentGameState, GameState::Shop);
    EXPECT_FALSE(shop.currentBoosterPack.has_value());
    EXPECT_FALSE(shop.packPanelActive);
}

TEST_F(ShopTest, AMegaCelestialPackWithOneHandLeftClosesWhenNothingRemainsToPick) {
    // Pair is the only hand still below the level limit, so a single planet is shown.
    for (auto& r : deck.runs) r.level = r.type == RunType::Pair ? 1 : 5;
    GiveMoney(10);
    const CardId pack = Offer(shop.packs[5].Clone());  // Mega Celestial: 2 picks, but one planet to show
    deck.table.Move(pack, CardZone::Packs);
    shop.BuyItemV2();
    Settle();
    const auto shown = deck.table.InZone(CardZone::PackItems);
    ASSERT_EQ(shown.size(), 1u);
    deck.AddSelectedCard(shown[0]);
    shop.OnSelectBoosterItem();
    Settle();
    EXPECT_EQ(deck.FindRun(RunType::Pair)->level, 2);
    // One of the two picks is still unused, so closing cannot depend on the pick count alone; an
    // empty pack has to end it too.
    EXPECT_EQ(game.currentGameState, GameState::Shop);
}
