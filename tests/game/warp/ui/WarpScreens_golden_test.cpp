/*
 * Compares the warp screens with stored pictures. The first test hands a list of named steps to
 * the main scene's fixture, and each step brings the running scene to the state to be pictured.
 * The second starts the app itself on a smaller screen and takes pictures at chosen moments on the
 * way from loading to the five-star announcement. Both reach the screens through the live
 * singletons, so banners and items come from the loaded catalogue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/warp/GachaManager.h"
#include "game/warp/ui/GachaAnimationHandler.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Matches the whole name and gives null when there is none. The steps use the result directly, so
// the names they pass must exist in the catalogue.
std::shared_ptr<BannerData> FindBanner(const std::string& name) {
    for (const auto& b : AssetsManager::Instance->banners)
        if (b->name == name) return b;
    return nullptr;
}

// Looks through the five-, four- and three-star pools in that order, skipping empty entries, and
// returns the first match or null.
std::shared_ptr<Item> FindItem(const BannerData& banner, const std::string& id) {
    for (const auto* pool : {&banner.fiveStarPool, &banner.fourStarPool, &banner.threeStarPool})
        for (const auto& item : pool->pool)
            if (item && item->itemID == id) return item;
    return nullptr;
}
class WarpScreens : public MainSceneTest {};
}  // namespace

// The main scene's screens, one after another in one run of the real scene.
TEST_F(WarpScreens, MatchTheirGoldens) {
    // The order matters: the steps share one scene, and some begin by closing what the step before
    // left open.
    ExpectGoldens({
        {"warp_banner_character", [](MainRoadDriver& a) { GachaManager::Instance->SetCurrentBanner(FindBanner("2.1_acheron")); a.Wait(0.5f); }},
        {"warp_banner_lightcone",
         [](MainRoadDriver& a) {
             GachaManager::Instance->SwapWarpType(static_cast<int>(WarpType::LightconeWarp));
             GachaManager::Instance->SetCurrentBanner(FindBanner("2.1_along_the_passing_shore"));
             a.Wait(0.5f);
         }},
        {"warp_banner_regular", [](MainRoadDriver& a) { GachaManager::Instance->SetCurrentBanner(FindBanner("1.0_stellar_warp")); a.Wait(0.5f); }},
        {"warp_reveal_five_star",
         [](MainRoadDriver& a) {
             auto banner = FindBanner("2.1_acheron");
             GachaAnimationHandler::Instance->PlayGachaAnimation({banner->rateUpFiveStar});
             a.Wait(5.5f);  // the cut-scene, the five-star announcement and the card's entrance
         }},
        {"warp_ten_summary",
         [](MainRoadDriver& a) {
             a.Wait(0.7f);
             // The single card from the previous step is still up and has to be dismissed before
             // another reveal is played.
             a.Tap("ContinueButton");
             a.Wait(0.5f);
             auto banner = FindBanner("1.0_stellar_warp");
             // These four and the six from the loop make ten. One id, lc_arrows, is there twice,
             // so the summary is also drawn with a duplicate.
             std::vector<std::shared_ptr<Item>> ten{FindItem(*banner, "Seele"), FindItem(*banner, "lc_in_the_night"), FindItem(*banner, "Asta"),
                                                     FindItem(*banner, "lc_dance_dance_dance")};
             for (const char* id : {"lc_arrows", "lc_void", "lc_chorus", "lc_defense", "lc_collapsing_sky", "lc_arrows"})
                 ten.push_back(FindItem(*banner, id));
             GachaAnimationHandler::Instance->PlayGachaAnimation(ten);
             a.Wait(0.3f);
             GachaAnimationHandler::Instance->SkipButtonPressed();
             a.Wait(2);
         }},
        {"warp_history",
         [](MainRoadDriver& a) {
             a.Wait(0.7f);
             a.Tap("ContinueButton");
             a.Wait(0.5f);
             auto& history = DataPersistenceManager::instance->gameData->gachaHistory;
             // Starts from an empty history, so the picture holds just the eight entries below.
             // The last name contains a bare angle bracket, which has to be drawn as text.
             history.clear();
             const char* names[] = {"Arrows", "Asta", "Void", "Chorus", "Seele", "Defense", "Herta", "Kafka <3"};
             const int rarities[] = {3, 4, 3, 3, 5, 3, 4, 5};
             // Names and rarities are paired by index, so both arrays must keep eight entries, as
             // the loop bound does.
             for (int i = 0; i < 8; ++i) history.emplace_back(names[i], rarities[i], WarpType::CharacterWarp);
             // The figures are set before the button opens the panel. With 80 pulls and 2
             // five-stars the average is 40.
             GachaManager::Instance->totalPulls = 80;
             GachaManager::Instance->fiveStarsPulled = 2;
             GachaManager::Instance->numberOfWins = 1;
             GachaManager::Instance->bannerCharacterProgress.fiveStarPityCounter = 12;
             GachaManager::Instance->bannerCharacterProgress.fourStarPityCounter = 3;
             a.Tap("HistoryButton");
             a.Wait(0.2f);
         }},
    });
}

// The drawn loading scene, a warp cut-scene in flight and the five-star announcement's light.
TEST(WarpSceneArt, LoadingCutSceneAndAnnouncementMatchTheirGoldens) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    // Declared before the driver, so the directory is in place when the app starts and is removed
    // only after the app is gone.
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    // Three frames in, the bar is part-way: the shipped pack loads in six.
    for (int frame = 0; frame < 3; ++frame) app.Tick();
    // Allows a difference of 3 per colour channel, and up to 40 of the 129600 pixels beyond that.
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "loading_scene", 3, 40));
    // The loading scene has to give way to the banner page first; without it the tap and the
    // reveal below would have nothing to act on, hence the assertion.
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    ASSERT_TRUE(app.Tap("AcceptToS"));
    GachaAnimationHandler::Instance->PlayGachaAnimation({FindBanner("2.1_acheron")->rateUpFiveStar});
    app.Wait(1.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "warp_cutscene_five_star", 3, 40));
    app.Wait(1.4f + 0.2f);  // the clip's end, then the stars and beams mid-flight
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "warp_five_star_announcement", 3, 40));
}
