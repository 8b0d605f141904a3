/*
 * Finishes one Suika run for each ending in AD_ENDS and checks what the double-jade offer does to
 * the results panel, the clock and the money. SetUp brings the cases to the same point, a finished
 * run with a known score; the test body then branches on the ending and rejoins for shared closing
 * checks. Payments are judged by the jade gained since GameOver, and at last by the save file
 * after the return to the main scene.
 */
#include <gtest/gtest.h>

#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/fruit/SuikaGameOverPanel.h"
#include "game/core/FileDataHandler.h"
#include "game/core/SceneLoader.h"
#include "tests/game/ads/AdEndings.h"

using namespace mainscene;

namespace {

constexpr const char* UNIT = AdmobManagerZippyTwirler::DOUBLE_JADES_UNIT;
constexpr int SCORE = 120;

class SuikaDoubleJadeAd : public ::testing::TestWithParam<AdEndCase>, protected MainSceneWithAdEnd {
protected:
    // Entered from the main scene, the run ends and its results panel has faded in.
    void SetUp() override {
        // A fatal assertion inside a helper only leaves that helper; this wrapper makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
        SceneLoader::Instance->LoadScene("Suika");
        ASSERT_TRUE(app->WaitFor([] { return SuikaGameManager::Instance && !SceneLoader::Instance->IsChangingScene(); }, 5));
        ASSERT_NO_FATAL_FAILURE(ReadyTheAd(GetParam(), UNIT));
        Game().currentScore = SCORE;
        Game().GameOver();
        // Read after the run's own payout, so Extra() counts only the double: 500 jade before the
        // run becomes 620 here, and 740 after the double gives Extra() 120.
        paidAtGameOver = Money().stellarJade.amount;
        app->Wait(3.2f);
    }
    static SuikaGameManager& Game() { return *SuikaGameManager::Instance; }
    int Extra() const { return Money().stellarJade.amount - paidAtGameOver; }

    int paidAtGameOver = 0;
};

}  // namespace

// However the double-jade ad ends, the results panel is left with its choices, the game stays stopped
// under the ad, and the double is paid at most once.
TEST_P(SuikaDoubleJadeAd, EndsWithTheResultsPanelUsableAndTheDoublePaidAtMostOnce) {
    const AdEndCase& c = GetParam();
    switch (c.end) {
        case AdEnd::FailsToShow: {
            ASSERT_TRUE(Shown("AdsButton"));
            ASSERT_TRUE(app->Tap("AdsButton"));
            app->Wait(0.2f);
            EXPECT_FALSE(AdOnScreen());
            // Must stay false after a failed show, or the offer could not return below.
            EXPECT_FALSE(Game().watchedAds) << "nothing was watched";
            EXPECT_TRUE(Shown("AdFailedNotice"));
            EXPECT_EQ(TextOf("AdFailedNotice"), "The video could not be shown.");
            EXPECT_EQ(Extra(), 0);
            // The offer comes back with the next ad, and that one pays.
            ASSERT_TRUE(app->WaitFor([] { return Shown("AdsButton"); }, 3)) << "the offer never came back";
            EXPECT_FALSE(Shown("AdFailedNotice"));
            ASSERT_TRUE(app->Tap("AdsButton"));
            ASSERT_TRUE(AdOnScreen());
            ASSERT_TRUE(WaitForTheReward([&] { return Extra() > 0; }));
            ASSERT_TRUE(app->Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
            break;
        }
        case AdEnd::NoFill:
        case AdEnd::NoConsent: {
            app->Wait(1);
            EXPECT_FALSE(Shown("AdsButton"));
            EXPECT_FALSE(Shown("AdFailedNotice"));
            // A press in the frame the button hides.
            Game().WatchAdsForDoubleJade();
            app->Wait(0.2f);
            EXPECT_FALSE(AdOnScreen());
            EXPECT_FALSE(Game().watchedAds) << "the offer is kept for an ad that loads";
            EXPECT_TRUE(Shown("AdFailedNotice"));
            break;
        }
        case AdEnd::ClosedLate: {
            ASSERT_TRUE(app->Tap("AdsButton"));
            ASSERT_TRUE(AdOnScreen());
            // A second payment from this press would make Extra() 240 in the closing check.
            Game().WatchAdsForDoubleJade();  // again while it is up
            ASSERT_TRUE(WaitForTheReward([&] { return Extra() > 0; }));
            // Latches, so a single sighting of a running clock fails the case even if time is
            // stopped again by the end.
            bool ranUnderTheAd = false;
            KeepTheAdUp(c.lateSeconds, [&] { ranUnderTheAd = ranUnderTheAd || engine::Time::timeScale != 0; });
            EXPECT_FALSE(ranUnderTheAd) << "the game went on under the ad";
            EXPECT_TRUE(Game().watchedAds);
            ASSERT_TRUE(app->Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME));
            break;
        }
    }
    app->Wait(0.5f);
    EXPECT_FALSE(AdOnScreen());
    // FailsToShow also expects 120 here, because its branch goes on to watch a second ad; NoFill
    // and NoConsent expect 0.
    EXPECT_EQ(Extra(), LoadsAnAd(c.end) ? SCORE : 0) << "the double, once";
    EXPECT_EQ(engine::Time::timeScale, 0);
    if (LoadsAnAd(c.end)) {
        EXPECT_FALSE(Shown("AdsButton")) << "one double a run";
        EXPECT_FALSE(Shown("AdFailedNotice"));
    }
    const int jade = Money().stellarJade.amount;
    ASSERT_TRUE(app->Tap("BackButton"));
    ASSERT_TRUE(app->WaitFor([&] { return app->BannerPageReady(); }, 10));
    // Read only once the main scene is back, as the scene change does the saving. value() throws
    // on an empty result, so a save that cannot be loaded fails the test.
    const GameData saved = supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler(dir.path(), SAVE_FILE_NAME).Load().value();
    EXPECT_EQ(saved.stellarJade, jade);
}

INSTANTIATE_TEST_SUITE_P(AdEnds, SuikaDoubleJadeAd, ::testing::ValuesIn(AD_ENDS), AdEndName);
