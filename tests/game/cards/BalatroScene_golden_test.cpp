#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/cards/BalatroDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

namespace {
// Two cards of one rank from the hand, or the first two.
std::vector<CardId> APair(DeckManager& deck) {
    for (std::size_t i = 0; i + 1 < deck.playerHands.size(); ++i) {
        const NormalCard* a = deck.table.Get(deck.playerHands[i])->normalCard();
        const NormalCard* b = deck.table.Get(deck.playerHands[i + 1])->normalCard();
        if (a->rank == b->rank) return {deck.playerHands[i], deck.playerHands[i + 1]};
    }
    return {deck.playerHands[0], deck.playerHands[1]};
}

bool PopUpShown(BalatroDriver& app) {
    for (CardId id : app.Deck().table.InZone(CardZone::PlayArea))
        if (CardVisual* v = app.Table().VisualOf(id); v && !v->ScoreToAdd->text.empty()) return true;
    return false;
}
}  // namespace

// The card table through a round, the shop, a pack and the lose panel, in one seeded run.
TEST(BalatroScreens, MatchTheirGoldens) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    BalatroDriver app(false, 77);
    // The first deal came from the whole deck: put the dealt cards back before the seeded deal.
    app.Deck().CreateNewDeck(true);
    app.DealSeededHand(77);

    for (CardId id : APair(app.Deck())) app.TapCard(id);
    app.Wait(1);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cards_table_selected_hand", 3, 300));

    app.Game().scoreRequire = 1;
    app.Tap("PlayButton");
    ASSERT_TRUE(app.WaitFor([&] { return PopUpShown(app); }, 5));
    app.Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cards_score_popup", 3, 300));

    ASSERT_TRUE(app.WaitFor([&] { return app.Game().cashOut.ready; }));
    app.Tap("CashOutButton");
    ASSERT_TRUE(app.WaitFor([&] { return app.Interactable("NextRunBtn"); }));
    app.Wait(1);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cards_shop_offers", 3, 300));

    app.Game().ModifyPlayerMoney(20);
    app.TapCard(app.Deck().table.InZone(CardZone::Packs)[0]);
    app.Tap("BuyButton");
    ASSERT_TRUE(app.WaitFor([&] { return app.Shop().packPanelActive; }));
    app.Wait(4);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cards_open_pack", 3, 300));

    app.Game().loseStats = {"1200", "Pair  (3)", "9", "4", "2", "1", "1", "2", "Big Blind", "blind_big"};
    app.Game().loseShown = true;
    app.Wait(0.5f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cards_lose_panel", 3, 300));
}
