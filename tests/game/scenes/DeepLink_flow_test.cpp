/*
 * Delivers links to the app, at launch or while it runs, and checks where each one leads: a
 * finished sign-in, the minigame play panel or the tailor shop. Sign-in callbacks are obtained by
 * following the Google sign-in against the test bed, so a pending sign-in exists before its link
 * arrives; other tests send a link with none pending, or start the app with one. One test runs a
 * second App that passes its link to the first. The parameterised test at the end checks the
 * choice of game from the link's text alone, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/os/DeepLinkSource.h"
#include "engine/os/InAppBrowser.h"
#include "game/arcade/selector/MinigameSelector.h"
#include "game/scenes/App.h"
#include "game/account/ZippyTwirlerDeepLinkManager.h"
#include "game/tailor/TailorShopHandler.h"
#include "engine/ui/Text.h"
#include "tests/game/account/AccountTestBed.h"

namespace {
const std::string SCHEME = std::string(engine::Application::IDENTIFIER) + "://";

MinigameSelector* Selector() { return engine::SceneManager::FindObjectOfType<MinigameSelector>(true); }
bool PlayPanelShows(Minigame game) {
    // The chain stops at the first missing piece, so this can be polled while the scene is still
    // being built and simply gives false.
    return engine::SceneManager::Find("PlayModeSelectPanel") && Selector() && Selector()->currentSelectedMinigame == game &&
           Selector()->previewPanel->activeSelf();
}
}  // namespace

class DeepLinkFlow : public AccountTestBed {
protected:
    void TearDown() override {
        // The launch link is static engine state; left in place, it would also start the next
        // test's app.
        engine::DeepLinkSource::SetLaunchUrl("");
        AccountTestBed::TearDown();
    }
    // Searches the captured log for a fragment that must not appear, such as the sign-in code.
    bool NoLogLineHas(const std::string& fragment) const {
        for (const auto& line : log.Lines())
            if (line.text.find(fragment) != std::string::npos) return false;
        return true;
    }
};

TEST_F(DeepLinkFlow, ASignInCallbackClosesTheBrowserAndFinishesTheSignInWithoutLoggingTheCode) {
    StartApp();
    const std::string callback = FollowGoogleSignIn();
    ASSERT_NE(callback.find("login-callback"), std::string::npos) << callback;
    // The browser must be open at this point, or finding it closed after the link would prove
    // nothing.
    ASSERT_TRUE(engine::InAppBrowser::IsOpen());

    engine::DeepLinkSource::Deliver(callback);
    ASSERT_TRUE(app->WaitFor([] { return Manager()->IsSingedIn(); }, 10));
    EXPECT_FALSE(engine::InAppBrowser::IsOpen());
    EXPECT_EQ(QuillFramework::Auth::DeepLinkManager::Instance->deeplinkURL, callback);
    EXPECT_EQ(Manager()->loggedInEmailAddress, "google-player@example.com");
    // The link is logged, but cut before its query: scheme and path remain, and the next line
    // makes sure the code appears nowhere.
    EXPECT_TRUE(log.Contains("url: " + SCHEME + "login-callback/"));
    EXPECT_TRUE(NoLogLineHas("code="));
}

TEST_F(DeepLinkFlow, ACallbackWithNoPendingSignInIsLoggedAndTakenOnlyAsASignIn) {
    StartApp();
    // Both key words: the sign-in wins, and no minigame opens.
    engine::DeepLinkSource::Deliver(SCHEME + "login-callback/?code=forged&next=mini-game");
    // Nothing visible is meant to happen, so there is no event to wait for; a full second gives a
    // wrong sign-in or a wrongly opened panel time to show.
    app->Wait(1);
    EXPECT_FALSE(Manager()->IsSingedIn());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The sign-in link could not be finished"));
    EXPECT_FALSE(engine::SceneManager::Find("PlayModeSelectPanel"));
}

TEST_F(DeepLinkFlow, ASignInLinkThatStartsTheAppWaitsForTheAuthSetUp) {
    StartApp();
    const std::string callback = FollowGoogleSignIn();
    ASSERT_FALSE(callback.empty());
    // The browser hands the callback to a fresh start of the app; the pending sign-in was kept.
    app.reset();
    // Set while no app exists, so the coming start finds it as its launch link.
    engine::DeepLinkSource::SetLaunchUrl(callback);
    StartApp();
    ASSERT_TRUE(app->WaitFor([] { return Manager()->IsSingedIn(); }, 10));
    // The link arrives before the auth set-up is done; this line shows it was held until then, and
    // the wait above shows it was still used.
    EXPECT_TRUE(log.Contains("The sign-in link waits for the auth set-up"));
}

TEST_F(DeepLinkFlow, AMinigameLinkAtLaunchOpensThePlayPanelOnceTheCatalogueHasLoaded) {
    engine::DeepLinkSource::SetLaunchUrl(SCHEME + "mini-game?game=slot");
    StartApp();
    ASSERT_TRUE(app->WaitFor([] { return PlayPanelShows(Minigame::SlotMachine); }, 5));
}

TEST_F(DeepLinkFlow, ATailorLinkToAnItemThatIsNoCustomCostumeOpensTheTailorShopAtTheTop) {
    StartApp();
    // A start without a link leaves the manager holding its NO_LINK marker, so the shop opened
    // below is the work of the link delivered next.
    EXPECT_EQ(QuillFramework::Auth::DeepLinkManager::Instance->deeplinkURL, QuillFramework::Auth::DeepLinkManager::NO_LINK);
    engine::DeepLinkSource::Deliver(SCHEME + "shop_tailor?item=maid-dress");
    ASSERT_TRUE(app->WaitFor([] {
        auto* face = engine::SceneManager::Find("TailorShopFace");
        return face && face->activeInHierarchy();
    }, 5));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The link's item 'maid-dress' is no custom costume; the tailor shop opens at the top"));
    // No credit service here: the shop says it is offline.
    app->Wait(0.2f);
    EXPECT_EQ(engine::SceneManager::Find("TailorShopNotice")->GetComponent<engine::Text>()->text, TailorShopHandler::OFFLINE_NOTICE);
}

TEST_F(DeepLinkFlow, ASecondStartHandsItsLinkToTheRunningAppAndQuits) {
    StartApp();
    // The test opens the listening end itself, on the socket file in the test's data directory.
    // The second App is given the same directory, which is how it finds the first.
    auto listener = engine::DeepLinkSource::Listener::Start(dir.File(App::LINK_SOCKET));
    ASSERT_NE(listener, nullptr);
    std::string error;
    const auto options = App::ParseArguments({"--headless", "--data-dir", dir.path(), "--url", SCHEME + "mini-game/suika"}, error);
    ASSERT_TRUE(options) << error;
    App second(*options);
    // The second start returns 0 after handing its link over; the panel must then open in the
    // first app, which is the one still being run below.
    EXPECT_EQ(second.Run(), 0);
    ASSERT_TRUE(app->WaitFor([] { return PlayPanelShows(Minigame::Suika); }, 5));
}

struct GameCase {
    const char* link;
    Minigame game;
};
// GoogleTest finds this overload by the argument's namespace and uses it to print the parameter,
// so a failing case shows its link and not raw bytes.
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.link; }

class MinigameLinkTest : public ::testing::TestWithParam<GameCase> {};

TEST_P(MinigameLinkTest, ChoosesTheGame) { EXPECT_EQ(ZippyTwirlerDeepLinkManager::GameOf(GetParam().link), GetParam().game); }

// Suika is the choice when the link names no game, and it also wins when both are named:
// "slot&suika" gives Suika although slot comes first.
INSTANTIATE_TEST_SUITE_P(Links, MinigameLinkTest,
                         ::testing::Values(GameCase{"app://mini-game", Minigame::Suika}, GameCase{"app://mini-game?slot", Minigame::SlotMachine},
                                           GameCase{"app://mini-game?suika", Minigame::Suika},
                                           GameCase{"app://mini-game?slot&suika", Minigame::Suika}));
