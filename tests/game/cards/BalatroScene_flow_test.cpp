#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "game/arcade/selector/TicketAdPanel.h"
#include "game/cards/JokerFactory.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/UIPopup.h"
#include "tests/game/cards/BalatroDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TextAudit.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Taps the first offer that is a joker, rerolling until one shows.
CardId BuyAJoker(BalatroDriver& app) {
    // Ten tries bound the search, so an unlucky run of offers ends in NO_CARD, which the caller
    // asserts against.
    for (int tries = 0; tries < 10; ++tries) {
        for (CardId id : app.Deck().table.InZone(CardZone::Offers))
            if (app.Deck().table.Get(id)->jokerCard()) {
                // The id is returned right after the purchase, so the loop doesn't go on over
                // offers that the purchase has changed.
                app.TapCard(id);
                app.Tap("BuyButton");
                return id;
            }
        app.Tap("RerollButton");
        // The next pass reads the offers, so it waits until the reroll has finished and the shop
        // takes input again.
        app.WaitFor([&] { return app.Shop().buttonsInteractable; });
    }
    return NO_CARD;
}

// Loses the round: the requirement out of reach and every hand played.
void LoseRound(BalatroDriver& app) {
    app.Game().scoreRequire = 1'000'000'000;
    // The bound of 16 keeps a round that never ends from hanging the test; the assertion after the
    // loop then reports the state it stuck in.
    for (int i = 0; i < 16 && !app.Game().loseShown; ++i) {
        // Ends on either outcome: another hand can be played, or the last one has lost the round.
        app.WaitFor([&] { return app.Interactable("PlayButton") || app.Game().loseShown; }, 10);
        app.Wait(1.5f);  // the draw has ended
        if (app.Game().loseShown) break;
        // The minimum is read anew for each hand, since a boss can raise it from one card to five
        // and a smaller hand would not be played.
        app.PlayFirst(app.Game().minSelectedCard);  // The Psychic wants five
        app.Wait(0.5f);
    }
    ASSERT_TRUE(app.WaitFor([&] { return app.Game().loseShown; })) << "hands " << app.Game().playerHands << " selected "
        << app.Deck().playerSelectedCards.size() << " in hand " << app.Deck().playerHands.size() << " over " << app.Game().roundOver
        << " buttons " << app.Game().buttonsInteractable << " select " << app.Deck().allowToSelectDuringGame;
    app.Tick();  // the panel shows on the next frame
}
}  // namespace

TEST(BalatroScene, ASeededRunGoesThroughTheBlindsTheShopAndAPackToTheBossAndALoss) {
    // Made before the driver and destroyed after it, so the directory is there for the app's whole
    // life.
    testsupport::TempDataDir dir;
    BalatroDriver app;
    // These references are used to the end of the test, also after the retry, so a retry has to
    // reset the same managers in place.
    BalatroGameManager& game = app.Game();
    DeckManager& deck = app.Deck();
    ASSERT_EQ(deck.playerHands.size(), 8u);
    EXPECT_EQ(game.blindName, "Small Blind");

    // Small blind: a hand and a discard by taps, then the win and the cash-out.
    app.TapCard(deck.playerHands[0]);
    ASSERT_TRUE(app.Tap("DiscardButton"));
    app.Wait(2);
    EXPECT_EQ(game.playerDiscard, 3);
    EXPECT_EQ(game.cardDiscarded, 1);
    app.WinRound();
    // Money and round are checked before the cash-out button is tapped: both have already moved on
    // with the win.
    EXPECT_EQ(game.currentMoney, 3 + 3);
    EXPECT_EQ(game.currentRound, 2);
    ASSERT_TRUE(app.Tap("CashOutButton"));
    ASSERT_TRUE(app.WaitFor([&] { return game.currentGameState == GameState::Shop && app.Interactable("NextRunBtn"); }));
    EXPECT_EQ(deck.table.CountInZone(CardZone::Packs), 2);

    // The shop: buy a joker, sell it, reroll twice in one frame, open a pack and pick.
    game.ModifyPlayerMoney(60);
    const CardId joker = BuyAJoker(app);
    ASSERT_NE(joker, NO_CARD);
    ASSERT_EQ(deck.playerJokerCards, std::vector<CardId>{joker});
    app.Wait(0.5f);
    ASSERT_TRUE(app.TapCard(joker));
    ASSERT_TRUE(app.Interactable("SellButton"));
    const int beforeSale = game.currentMoney;
    app.Tap("SellButton");
    // The sale pays half the joker's cost. The card is looked up by id after the sale, so its data
    // must still be on the table then.
    EXPECT_EQ(game.currentMoney, beforeSale + deck.table.Get(joker)->jokerCard()->cost / 2);
    EXPECT_TRUE(deck.playerJokerCards.empty());
    EXPECT_FALSE(app.Interactable("SellButton"));
    EXPECT_EQ(deck.currentSelectedJokerCard, NO_CARD);

    const int beforeReroll = game.currentMoney, rerolls = game.rerollCount;
    app.DoublePress("RerollButton");
    // Next Run is locked while the reroll is under way, so the shop can't be left halfway through
    // it.
    EXPECT_FALSE(app.Interactable("NextRunBtn"));
    ASSERT_TRUE(app.WaitFor([&] { return app.Shop().buttonsInteractable; }));
    // The second press falls in the same frame and must be ignored: 5 is paid once and the count
    // rises by one.
    EXPECT_EQ(game.currentMoney, beforeReroll - 5);
    EXPECT_EQ(game.rerollCount, rerolls + 1);

    const CardId pack = deck.table.InZone(CardZone::Packs)[0];
    app.TapCard(pack);
    app.Tap("BuyButton");
    ASSERT_TRUE(app.WaitFor([&] { return game.currentGameState == GameState::Shop || app.Shop().packPanelActive; }));
    if (game.currentGameState == GameState::BoosterPicking) {
        ASSERT_TRUE(app.WaitFor([&] { return deck.table.CountInZone(CardZone::PackItems) > 0; }));
        app.Wait(3);  // the pack's cards are all shown
        const CardId item = deck.table.InZone(CardZone::PackItems)[0];
        app.TapCard(item);
        // A tarot card acts on cards of the deck, so these are picked after it and before Select.
        // With a maximum of 2, the deck cards at 0 and 1 are tapped.
        if (const TarotCard* t = deck.table.Get(item)->tarotCard())
            for (int i = 0; i < t->maxSelectCards; ++i) app.TapCard(deck.table.InZone(CardZone::PackDeckCards)[static_cast<std::size_t>(i)]);
        // Read before the press, because choosing an item counts it down. A pack with one pick
        // closes and returns to the shop; a pack with two stays open with one left.
        const int picks = app.Shop().currentBoosterPack->cardToChoose;
        ASSERT_TRUE(app.Tap("SelectButton"));
        app.Wait(2);
        if (picks == 1) EXPECT_EQ(game.currentGameState, GameState::Shop);
        else EXPECT_EQ(app.Shop().currentBoosterPack->cardToChoose, 1);
    }

    // Next Run pressed twice starts one round.
    while (game.currentGameState != GameState::Shop) {
        // Uses up the picks still left so that the shop comes back; an empty pack fails here
        // instead of looping forever.
        const auto items = deck.table.InZone(CardZone::PackItems);
        ASSERT_FALSE(items.empty());
        app.TapCard(items[0]);
        app.Tap("SelectButton");
        app.Wait(2);
    }
    app.Wait(0.5f);
    app.DoublePress("NextRunBtn");
    app.Wait(3);
    EXPECT_EQ(game.currentGameState, GameState::Playing);
    // Still 2, because the round number rose with the win and Next Run doesn't raise it again.
    EXPECT_EQ(game.currentRound, 2);
    EXPECT_EQ(game.blindName, "Big Blind");
    EXPECT_EQ(deck.table.CountInZone(CardZone::Offers), 0);
    EXPECT_EQ(deck.playerHands.size(), 8u);

    // Big blind won, then the boss.
    app.WinRound();
    app.Tap("CashOutButton");
    ASSERT_TRUE(app.WaitFor([&] { return app.Interactable("NextRunBtn"); }));
    app.Tap("NextRunBtn");
    app.Wait(3);
    // The third round is the boss round, so a boss has been drawn by now and gives the blind its
    // name.
    ASSERT_TRUE(game.currentBoss.has_value());
    EXPECT_EQ(game.blindName, game.currentBoss->blindName);

    // Lost to the boss: the lose panel names it, nothing plays behind it, a retry starts over.
    LoseRound(app);
    EXPECT_TRUE(BalatroSceneController::Instance->LoosePanel->activeSelf());
    EXPECT_FALSE(app.Interactable("PlayButton"));
    EXPECT_FALSE(app.Interactable("DiscardButton"));
    EXPECT_EQ(engine::SceneManager::Find("BlindNameLose")->GetComponent<engine::Text>()->text, game.currentBoss->blindName);
    ASSERT_TRUE(app.Tap("RetryButton"));
    app.Wait(3);
    EXPECT_FALSE(BalatroSceneController::Instance->LoosePanel->activeSelf());
    EXPECT_EQ(game.currentRound, 1);
    // A new run starts from 50, which also clears the billion set by LoseRound.
    EXPECT_EQ(game.scoreRequire, 50);
    EXPECT_EQ(deck.playerHands.size(), 8u);
    EXPECT_TRUE(app.Interactable("PlayButton"));
}

TEST(BalatroScene, ARetryFromTheMainSceneCostsOneTicketSavedAtOnceAndExitGoesBack) {
    testsupport::TempDataDir dir;
    BalatroDriver app(true);
    ASSERT_TRUE(app.mainReady);
    ASSERT_NE(MoneyManager::Instance, nullptr);
    // Exactly one ticket, so the first retry can be paid and the second can't.
    MoneyManager::Instance->MiniGameTicket.amount = 1;

    LoseRound(app);
    ASSERT_TRUE(app.Tap("RetryButton"));
    app.Wait(2);
    EXPECT_EQ(MoneyManager::Instance->MiniGameTicket.amount, 0);
    const auto saved = engine::Files::ReadText(dir.File(SAVE_FILE_NAME));
    ASSERT_TRUE(saved.has_value());
    // Loading replaces the balance in memory with the saved one, so a 0 after it shows that the
    // payment reached the file and not just the manager.
    DataPersistenceManager::instance->LoadFromLocal();
    EXPECT_EQ(MoneyManager::Instance->MiniGameTicket.amount, 0) << "the saved file still holds the ticket";

    // With no ticket left a retry only says so.
    LoseRound(app);
    ASSERT_TRUE(app.Tap("RetryButton"));
    EXPECT_TRUE(UIPopup::Instance->IsShown());
    EXPECT_EQ(UIPopup::Instance->confirmText->text, "You don't have enough ticket to play");
    // The refused retry leaves the lost round as it was, with no new run behind the popup.
    EXPECT_TRUE(app.Game().loseShown);
    app.Tap("Confirm");

    // The Ad button opens the app's ticket ad panel over the lose panel.
    ASSERT_NE(TicketAdPanel::instance, nullptr);
    ASSERT_TRUE(app.Tap("AdButton"));
    EXPECT_TRUE(TicketAdPanel::instance->adPanel->activeSelf());
    // Switched off directly, without watching an ad, so the test can go on to the Exit button with
    // the ticket count unchanged.
    TicketAdPanel::instance->adPanel->SetActive(false);

    ASSERT_TRUE(app.Tap("ExitButton"));
    // The main scene plays its intro again: the loading overlay is up before the banner page.
    app.Tick();
    EXPECT_EQ(BalatroSceneController::Instance, nullptr);
    ASSERT_NE(LoadingScene::instance.Get(), nullptr);
    EXPECT_TRUE(LoadingScene::instance->loadingPanel->activeSelf());
    EXPECT_TRUE(app.WaitFor([] { return engine::SceneManager::FindObjectOfType<BannerListView>() != nullptr; }));
    // Going back neither costs nor returns a ticket.
    EXPECT_EQ(MoneyManager::Instance->MiniGameTicket.amount, 0);
}

namespace {
std::string Lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
}
}  // namespace

// Every card face, badge and icon the card game shows, as the player sees it: the words drawn into
// the pictures read at 14 units or more, and so does every text of the table.
TEST(BalatroScene, EveryWordOnTheCardPicturesAndTheTableReadsAtFourteenUnitsOrMore) {
    testsupport::HeadlessScreen screen;  // pictures are made only for a renderer
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    BalatroDriver app;
    DeckManager& deck = app.Deck();
    for (const JokerCard& j : app.Table().jokers().AvailableJokers()) deck.table.Spawn(j, CardZone::Offers);
    for (const TarotCard& t : deck.tarotCardDeck) deck.table.Spawn(t, CardZone::Offers);
    for (const PlanetCard& p : deck.planetDeck) deck.table.Spawn(p, CardZone::Offers);
    for (const BoosterPack& p : app.Shop().packs) deck.table.Spawn(p.Clone(), CardZone::Packs);
    for (int e = 1; e <= static_cast<int>(CardEnhancement::Lucky_Card); ++e) {
        NormalCard card(Suit::Spades, Rank::Ten);
        card.SetEnhancement(static_cast<CardEnhancement>(e));
        deck.table.Spawn(card, CardZone::PackDeckCards);
    }
    app.Wait(1);
    EXPECT_EQ(Lines(testsupport::TextAudit::TooSmallInPictures(14, "cards/")), "");
    EXPECT_EQ(Lines(testsupport::TextAudit::TooSmall(14)), "");
    EXPECT_EQ(Lines(testsupport::TextAudit::OutOfTheirBox()), "");

    // Every card's description, as a tap opens it, keeps to its panel.
    std::string overflowing;
    for (CardZone zone : {CardZone::Offers, CardZone::Packs})
        for (CardId id : deck.table.InZone(zone)) {
            deck.AddSelectedCard(id);
            app.Tick();
            overflowing += Lines(testsupport::TextAudit::OutOfTheirBox());
            overflowing += Lines(testsupport::TextAudit::TooSmall(14));
        }
    EXPECT_EQ(overflowing, "");

    // Each blind's badge where the blind tab, the cash-out and the lose panel show it.
    std::vector<std::string> badges{"blind_small", "blind_big"};
    for (const BossBlind& boss : app.Game().listBoss) badges.push_back(boss.bossSprite);
    for (const std::string& badge : badges) {
        app.Game().blindSprite = app.Game().cashOut.blindSprite = app.Game().loseStats.blindSprite = badge;
        app.Game().loseShown = true;
        app.Tick();
        EXPECT_EQ(Lines(testsupport::TextAudit::TooSmallInPictures(14, "cards/")), "") << badge;
    }
}
