#include <gtest/gtest.h>

#include <string>

#include "game/arcade/fruit/SuikaSkinShop.h"
#include "tests/game/arcade/fruit/SuikaFixture.h"

namespace {

// A box part filled by drops at fixed places, each after the last one landed.
void FillBox(ArcadeDriver& app, int drops) {
    const float places[] = {-1.3f, 1.2f, -0.3f, 0.7f, -1.7f, 1.6f, 0.2f};
    for (int i = 0; i < drops; ++i) {
        ThrowFruitController* hand = ThrowFruitController::Instance;
        // Placing the hand directly avoids any timing of input. The seven places repeat, so the
        // eighth drop falls at -1.3 again.
        hand->playerController->transform()->localPosition.x = places[i % 7];
        hand->DropFruit();
        app.WaitFor([&] { return hand->canThrow; }, 4);
        app.Wait(0.4f);
    }
    // Gives the pile time to settle before pictures are taken.
    app.Wait(1.5f);
}

// The fruit box mid-game in each shipped pack, the skin shop, then the results panel, also after an ad
// that could not be shown.
TEST_F(SuikaFixture, ScreensMatchTheirGoldens) {
    ASSERT_TRUE(screen.ok());
    FillBox(app, 14);
    for (const char* id : {"suika_skinpack_default", "suika_skinpack_trash", "suika_skinpack_stars"}) {
        Game().ChangeSkin(app.Pack(id));
        app.Tick();
        const std::string golden = std::string("suika_box_") + (std::string(id).substr(std::string("suika_skinpack_").size()));
        EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), golden, 3, 40)) << golden;
    }
    Game().ChangeSkin(app.Pack("suika_skinpack_default"));
    app.Record().AddItemObtained(ObtainedItem("suika_skinpack_stars", ItemType::SuikaSkinPack));
    ASSERT_TRUE(app.Tap("ShopButton"));
    Game().shopPanel->RefreshSkins();
    app.Tick();
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "suika_skin_shop", 3, 40));
    ASSERT_TRUE(app.Tap("CloseShopButton"));

    Game().GameOver();
    app.Wait(3.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "suika_game_over", 3, 40));

    // No ad to show at the press: the word takes the ad button's place.
    Game().WatchAdsForDoubleJade();
    app.Tick();
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "suika_game_over_ad_failed", 3, 40));
}

}  // namespace
