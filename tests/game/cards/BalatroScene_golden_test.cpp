#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Image.h"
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
// Pixels of a description panel's margin, down its whole height, that differ from its own colour:
// what lies under a panel that is not opaque shows there.
int PanelShowsThrough(const engine::ReadableTexture& shot, CardVisual* view) {
    if (!view || !view->DescriptionPanel->activeInHierarchy()) return -1;
    const engine::Rect r = engine::RectTransform::Of(view->DescriptionPanel)->CanvasBounds();
    const float toPixels = static_cast<float>(shot.width()) / 540.0f;
    const engine::Color ink = view->DescriptionPanel->GetComponent<engine::Image>()->color;
    int differing = 0;
    for (const float margin : {r.x + 3, r.x + r.width - 3}) {
        const int x = static_cast<int>(margin * toPixels);
        for (int y = static_cast<int>((960 - r.y - r.height) * toPixels) + 2; y < static_cast<int>((960 - r.y) * toPixels) - 2; ++y) {
            const SDL_Color c = shot.GetPixel(x, y);
            const auto off = [](Uint8 got, float want) { return std::abs(static_cast<int>(got) - static_cast<int>(want * 255 + 0.5f)) > 2; };
            if (off(c.r, ink.r) || off(c.g, ink.g) || off(c.b, ink.b)) ++differing;
        }
    }
    return differing;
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

    // A tapped offer describes itself beside its price and clear of Buy; bought, it rests in its row,
    // and its description, tapped there, hides the figures and the shop's title under it.
    app.Game().ModifyPlayerMoney(20);
    const CardId offer = app.Deck().table.InZone(CardZone::Offers)[0];
    app.TapCard(offer);
    app.Wait(0.6f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cards_shop_description", 3, 300));
    app.Tap("BuyButton");
    app.Wait(1);
    app.TapCard(offer);
    app.Wait(0.6f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cards_owned_description", 3, 300));
    EXPECT_EQ(PanelShowsThrough(screen.Read(), app.Table().VisualOf(offer)), 0);
    app.TapCard(offer);
    app.Wait(1);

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
