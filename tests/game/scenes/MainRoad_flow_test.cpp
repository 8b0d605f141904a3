/*
 * Plays the real main scene from start to finish as a player would: terms, pulls, reveal, history,
 * minigame and restart. Each test makes a temporary data folder before it builds the driver, and
 * most then wait for the banner page before tapping buttons by name. State is checked through the
 * game's own service instances and the saved file. Objects from one driver must not be used after
 * it is gone, so the restart test carries its findings over as copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/Font.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/UIPopup.h"
#include "game/scenes/GameScenes.h"
#include "game/core/SceneLoader.h"
#include "game/warp/GachaManager.h"
#include "game/warp/collection/GiftButton.h"
#include "game/warp/collection/GiftsPanel.h"
#include "game/warp/ui/BannerListView.h"
#include "game/warp/ui/GachaAnimationHandler.h"
#include "game/warp/ui/GachaHistoryPanel.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Gives the row texts of the page now showing, or an empty list when no panel is found.
std::vector<std::string> HistoryLines() {
    std::vector<std::string> out;
    if (auto* panel = engine::SceneManager::FindObjectOfType<GachaHistoryPanel>())
        for (auto* t : panel->itemNames) out.push_back(t->text);
    return out;
}

// A snapshot held by value, so that the numbers of the first run can still be compared after its
// scene has been destroyed.
struct Pity {
    BannerProgress character, lightcone;
    int totalPulls, fiveStars, fourStars, threeStars, wins;
};
// The values are matched to the fields of Pity by position. The last five are plain ints, so a
// changed order would compile and mix up the counts.
Pity Read(const GachaManager& gm) {
    return {gm.bannerCharacterProgress, gm.bannerLightconeProgress, gm.totalPulls, gm.fiveStarsPulled, gm.fourStarsPulled, gm.threeStarsPulled, gm.numberOfWins};
}
void ExpectSame(const BannerProgress& a, const BannerProgress& b) {
    EXPECT_EQ(a.fiveStarPityCounter, b.fiveStarPityCounter);
    EXPECT_EQ(a.fourStarPityCounter, b.fourStarPityCounter);
    EXPECT_EQ(a.guaranteedLimitedFiveStar, b.guaranteedLimitedFiveStar);
    EXPECT_EQ(a.guaranteedLimitedFourStar, b.guaranteedLimitedFourStar);
}
}  // namespace

TEST(MainRoad, FromAFreshFolderThroughATenPullToTheHistoryAndBackAfterARestart) {
    testsupport::HeadlessScreen screen;
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    // These three live outside both blocks because they carry the first run's results into the
    // second. The data folder is shared in the same way and acts as the device's storage.
    Pity before{};
    std::vector<std::string> firstPage, secondPage;
    std::vector<GachaHistoryItem> savedHistory;
    {
        MainRoadDriver app;
        ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); })) << "the intro never opened the banner page";
        // A fresh device asks for the terms once the overlay is gone; with no website set, "Learn more"
        // opens the page shipped with the content.
        engine::UrlOpener::ClearOpened();
        ASSERT_TRUE(app.Tap("LearnMore"));
        ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
        EXPECT_EQ(engine::UrlOpener::Opened()[0], "file://" + engine::Files::Join(engine::Files::ContentPath(), "text/privacy-policy.html"));
        ASSERT_TRUE(app.Tap("AcceptToS"));
        GachaManager* gm = GachaManager::Instance;
        ASSERT_NE(gm->currentSelectedBanner, nullptr);
        EXPECT_EQ(gm->currentSelectedBanner->warpType, WarpType::CharacterWarp);
        const int passes = MoneyManager::Instance->starRailSpecialPass.amount;

        ASSERT_TRUE(app.Tap("PullTen"));
        EXPECT_EQ(MoneyManager::Instance->starRailSpecialPass.amount, passes - 10);
        EXPECT_EQ(gm->totalPulls, 10);
        // The file is read straight after the pull, long before the quit, so the result has to be
        // on disk before the reveal is watched.
        auto saved = engine::Files::ReadText(dir.File("gamedata.json"));
        ASSERT_TRUE(saved.has_value());
        EXPECT_NE(saved->find("\"totalPulls\": 10"), std::string::npos);

        GachaAnimationHandler* reveal = GachaAnimationHandler::Instance;
        // Index 0 means the first card is up, which is the starting point for the count of taps
        // below.
        ASSERT_TRUE(app.WaitFor([&] { return reveal->currentRewardIndex == 0; }, 3)) << "the cut-scene never ended";
        int advances = 0;
        // The limit of 20 ends the loop if the reveal never returns to Idle; the count check after
        // it then fails instead of the test hanging.
        while (reveal->phase() != GachaAnimationHandler::Phase::Idle && advances < 20) {
            // Gives each card time to finish appearing before the tap that should move on from it.
            app.Wait(0.7f);
            ASSERT_TRUE(app.Tap("ContinueButton"));
            ++advances;
            if (reveal->IsShowingRewardsSummary() && reveal->phase() == GachaAnimationHandler::Phase::Summary) {
                EXPECT_EQ(advances, 10);
            }
        }
        // Card 0 is already up, so taps 1 to 9 bring cards 1 to 9, tap 10 brings the summary and
        // tap 11 leaves it.
        EXPECT_EQ(advances, 11);  // nine more cards, the summary, the way back
        app.Wait(0.5f);

        ASSERT_TRUE(app.Tap("HistoryButton"));
        firstPage = HistoryLines();
        // Ten pulls at five rows a page fill exactly two pages.
        EXPECT_EQ(firstPage.size(), 5u);
        for (const auto& line : firstPage) EXPECT_FALSE(line.empty());
        ASSERT_TRUE(app.Tap("NextPage"));
        secondPage = HistoryLines();
        EXPECT_EQ(engine::SceneManager::FindObjectOfType<GachaHistoryPanel>()->currentPageNumber->text, "2");
        // Already on the last page, so this tap must leave the number at 2.
        ASSERT_TRUE(app.Tap("NextPage"));
        EXPECT_EQ(engine::SceneManager::FindObjectOfType<GachaHistoryPanel>()->currentPageNumber->text, "2");
        ASSERT_TRUE(app.Tap("CloseHistory"));
        before = Read(*gm);
        // Assigning to the vector copies the records, which is needed because the game data goes
        // away with the first app.
        savedHistory = DataPersistenceManager::instance->gameData->gachaHistory;
        app.runtime.RequestQuit();
        // The request takes effect in a frame, so one more tick is run before the driver is
        // destroyed.
        app.Tick();
    }
    {
        MainRoadDriver app;
        ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
        EXPECT_EQ(engine::SceneManager::Find("AcceptToS"), nullptr) << "the terms were accepted in the first run";
        const Pity after = Read(*GachaManager::Instance);
        ExpectSame(after.character, before.character);
        ExpectSame(after.lightcone, before.lightcone);
        EXPECT_EQ(after.totalPulls, 10);
        EXPECT_EQ(after.fiveStars, before.fiveStars);
        EXPECT_EQ(after.fourStars, before.fourStars);
        EXPECT_EQ(after.threeStars, before.threeStars);
        EXPECT_EQ(after.wins, before.wins);
        EXPECT_EQ(DataPersistenceManager::instance->gameData->gachaHistory, savedHistory);
        ASSERT_TRUE(app.Tap("HistoryButton"));
        // Comparing the texts of both pages also covers how the restored records are ordered and
        // shown, beyond the equality of the stored data.
        EXPECT_EQ(HistoryLines(), firstPage);
        ASSERT_TRUE(app.Tap("NextPage"));
        EXPECT_EQ(HistoryLines(), secondPage);
    }
}

TEST(MainRoad, BackFromAMinigameTheBannerListIsFilledAndTheMusicPlays) {
    testsupport::HeadlessScreen screen;
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    SceneLoader::Instance->LoadScene("Suika");
    app.Wait(1.5f);
    SceneLoader::Instance->LoadScene("Gacha");
    // The banner page counts as ready once the list has cells and the loading panel is inactive,
    // so this waits for the rebuilt scene and not merely for the fade.
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }, 5));
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<BannerListView>()->cellCount(), 4);
    const auto voices = app.backend->PlayingVoices();
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(), [](const auto& v) { return v.clip.find("backgroundTheme") != std::string::npos; }));
}

TEST(MainRoad, TheMainSceneInstallsTheFallbackFontForGlyphsTheMainFontLacks) {
    testsupport::TempDataDir dir;
    // The default font is shared by the whole process. Clearing the fallback first proves that the
    // scene installs it, and clearing it again at the end keeps it from reaching later tests.
    engine::Font::Default()->fallback.reset();
    {
        MainRoadDriver app;
        app.Wait(0.1f);
        engine::Font& main = *engine::Font::Default();
        // A code point from Unicode's block of Chinese characters.
        const uint32_t han = 0x4E2D;
        // The checks below mean something only if the main font lacks this glyph; otherwise
        // FaceFor could rightly return the main font.
        ASSERT_FALSE(main.HasGlyph(han));
        EXPECT_NE(main.FaceFor(han), &main);
        EXPECT_TRUE(main.FaceFor(han)->HasGlyph(han));
    }
    engine::Font::Default()->fallback.reset();
}

TEST(MainRoad, AColdStartBuildsTheJadeGiftOnceTheCatalogueIsThere) {
    testsupport::TempDataDir dir;
    // Created before the driver so that it also catches messages logged while the scene is being
    // built.
    testsupport::LogCapture log;
    MainRoadDriver app;
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    // This message would mean that a gift was looked up before the catalogue could supply its
    // item.
    EXPECT_FALSE(log.Contains("Couldn't find item with ID"));
    ASSERT_TRUE(app.Tap("AcceptToS"));
    ASSERT_TRUE(app.Tap("OpenCharacters"));
    app.Wait(1);
    auto* gifts = engine::SceneManager::FindObjectOfType<GiftsPanel>(true);
    ASSERT_NE(gifts, nullptr);
    ASSERT_FALSE(gifts->spawnedGifts.empty());
    EXPECT_EQ(gifts->spawnedGifts.front()->giftData->itemID, GiftButton::JADE_GIFT_ID);
}

// A ten-pull skipped to its summary, back to the banner page, then at once a single pull skipped: the
// second reveal still shows its card and returns.
TEST(MainRoad, ASkipRightAfterTheLastRevealReturnedStillEndsOnTheCard) {
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    ASSERT_TRUE(app.Tap("AcceptToS"));
    auto* reveal = GachaAnimationHandler::Instance;
    ASSERT_TRUE(app.Tap("PullTen"));
    // Five frames in, the cut-scene is still running, so the skip interrupts it.
    for (int i = 0; i < 5; ++i) app.Tick();
    ASSERT_TRUE(app.Tap("SkipButton"));
    for (int i = 0; i < 40; ++i) app.Tick();
    ASSERT_TRUE(app.Tap("ContinueButton"));
    ASSERT_EQ(reveal->phase(), GachaAnimationHandler::Phase::Idle);
    // Keeps the second pull close behind the first reveal: 20 frames here and 3 more before the
    // second skip, plus those the taps take.
    for (int i = 0; i < 20; ++i) app.Tick();
    ASSERT_TRUE(app.Tap("PullOne"));
    for (int i = 0; i < 3; ++i) app.Tick();
    ASSERT_TRUE(app.Tap("SkipButton"));
    // A skipped single pull stops on its one card, index 0, whereas the skipped ten-pull above
    // went to the summary. One Continue then has to end it.
    EXPECT_EQ(reveal->phase(), GachaAnimationHandler::Phase::Cards);
    EXPECT_EQ(reveal->currentRewardIndex, 0);
    app.Wait(0.7f);
    ASSERT_TRUE(app.Tap("ContinueButton"));
    EXPECT_EQ(reveal->phase(), GachaAnimationHandler::Phase::Idle);
}

// The save notices in the real popup: a kept copy with a long name, then a failed save; each text stays
// inside the popup's message box.
TEST(MainRoad, SaveNoticesFitThePopup) {
    testsupport::TempDataDir dir;
    const std::string save = engine::Files::Join(dir.path(), SAVE_FILE_NAME);
    // A lone brace is not valid JSON, so the save can't be read and the app has to set it aside
    // under a free name.
    ASSERT_TRUE(engine::Files::WriteAtomic(save, "{"));
    ASSERT_TRUE(engine::Files::WriteAtomic(save + ".corrupt", "{"));
    // Takes the names .corrupt.1 to .corrupt.11; with the plain .corrupt also taken, the next free
    // one is .corrupt.12. The two-digit number makes the notice longer, which is the harder case
    // for the fit.
    for (int n = 1; n < 12; ++n) ASSERT_TRUE(engine::Files::WriteAtomic(save + ".corrupt." + std::to_string(n), "{"));
    MainRoadDriver app;
    app.Wait(0.1f);
    UIPopup* popup = UIPopup::Instance;
    ASSERT_TRUE(popup && popup->IsShown());
    // Reads the popup's current text on each call, so the same check serves both notices.
    auto fits = [&] {
        return popup->confirmText->preferredHeight() <= engine::RectTransform::Of(popup->confirmText->gameObject)->rect().height;
    };
    EXPECT_NE(popup->confirmText->text.find("gamedata.json.corrupt.12"), std::string::npos) << popup->confirmText->text;
    EXPECT_TRUE(fits()) << popup->confirmText->text;
    // The first notice has to be closed, or the later IsShown check would pass without a new one.
    ASSERT_TRUE(app.Tap("Confirm"));
    EXPECT_FALSE(popup->IsShown());

    // Writes fail only around the pause, which is what triggers the save. The switch is turned
    // back before the next assertion because a failed ASSERT returns at once and would leave
    // writes failing for later tests.
    engine::Files::SimulateWriteFailure(true);
    app.runtime.NotifyPause(true);
    engine::Files::SimulateWriteFailure(false);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_NE(popup->confirmText->text.find("Progress not saved"), std::string::npos);
    EXPECT_TRUE(fits()) << popup->confirmText->text;
}
