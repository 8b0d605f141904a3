/*
 * Walks a player through the account features on the running app: signing up, in and out,
 * restarting, signing in through a browser, redeeming a friend's code and opening the chat. Tests
 * act through taps and typed text, while fake auth and storage services answer over real HTTP.
 * Results arrive some frames later, so each step waits for a condition before reading the panels,
 * and the requests the fakes recorded show what was really sent.
 */
#include <gtest/gtest.h>

#include "auth/EmailPasswordProvider.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/os/InAppBrowser.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "game/account/LoginPanel.h"
#include "game/account/UserPanel.h"
#include "game/core/Utils.h"
#include "game/core/MoneyManager.h"
#include "game/warp/ui/LoadingScene.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/game/scenes/MainSceneQueries.h"

using fakes::FakeReply;

using mainscene::TextOf;

namespace {
// True when Find returns an object of that name; the tests take null to mean that a panel or
// button is not showing.
bool Active(const std::string& name) { return engine::SceneManager::Find(name) != nullptr; }
}  // namespace

class AccountFlow : public AccountTestBed {};

TEST_F(AccountFlow, SignUpSignInShowsTheAccountAndTheReferralCodeAndSignOutReplaysTheIntro) {
    StartApp();
    // Taken before the sign-up, so the gift is checked as a difference and not against a fixed
    // balance.
    const int trash = MoneyManager::Instance->goldenTrash.amount;

    ASSERT_TRUE(app->Tap("AccountButton"));
    EXPECT_TRUE(log.Contains("User is not signed in"));
    EXPECT_EQ(TextOf("ReferralCode"), "");
    ASSERT_TRUE(app->Tap("UserSignIn"));
    EXPECT_TRUE(Active("LoginPanel"));
    EXPECT_FALSE(Active("AppleButton"));
    Type("EmailInput", EMAIL);
    Type("PasswordInput", PASSWORD);
    ASSERT_TRUE(app->Tap("SignUpEmail"));
    ASSERT_TRUE(app->WaitFor([] { return Manager()->IsSingedIn(); }, 10));
    // The wait above ends as soon as the session exists; the message and the closing of the panel
    // get a few more frames.
    app->Wait(0.2f);
    EXPECT_EQ(Manager()->message, std::string("Success! Signed Up as ") + EMAIL);
    // The panel closed on the sign-in, and the password is not kept in the field.
    EXPECT_FALSE(Active("LoginPanel"));
    auto* provider = engine::SceneManager::FindObjectOfType<QuillFramework::Auth::EmailPasswordProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->PasswordInput->text(), "");
    EXPECT_EQ(MoneyManager::Instance->goldenTrash.amount, trash + MoneyManager::FIRST_TIME_LOGIN_GOLDEN_TRASH);

    ASSERT_TRUE(app->Tap("AccountButton"));
    // The code comes from the storage service in a request of its own, so the text fills in some
    // time after the panel opens.
    ASSERT_TRUE(app->WaitFor([] { return TextOf("ReferralCode").find("Share this code") != std::string::npos; }, 10));
    EXPECT_EQ(TextOf("UserEmail"), EMAIL);
    EXPECT_FALSE(Active("UserSignIn"));
    EXPECT_TRUE(Active("CloudSave"));

    // Sign out from the account panel: the overlay plays the intro again.
    ASSERT_TRUE(app->Tap("UserSignOut"));
    ASSERT_TRUE(app->Tap("ConfirmSignOut"));
    ASSERT_TRUE(app->WaitFor([] { return !Manager()->IsSingedIn(); }, 10));
    EXPECT_TRUE(log.Contains("singout from game loading scene"));
    // The loading panel has to be seen first. Waiting for the banner page alone could succeed on
    // the page as it stood before the replay began.
    ASSERT_TRUE(app->WaitFor([] { return LoadingScene::instance && LoadingScene::instance->loadingPanel->activeSelf(); }, 5));
    ASSERT_TRUE(app->WaitFor([&] { return app->BannerPageReady(); })) << "the intro did not play again";
    // Compares the last request the auth fake received, so any auth call after the logout would
    // fail here.
    EXPECT_EQ(auth.Requests().back().target, "/auth/v1/logout");
    // The saved session must go too, or the next start could bring the signed-out player back.
    EXPECT_FALSE(engine::Files::Exists(dir.File("gotrue.cache")));
    // A second sign-in on the same record brings no second gift.
    SignInThroughThePanel();
    // The expected sum is the same as after the sign-up: the starting amount plus one gift, not
    // two.
    EXPECT_EQ(MoneyManager::Instance->goldenTrash.amount, trash + MoneyManager::FIRST_TIME_LOGIN_GOLDEN_TRASH);
}

TEST_F(AccountFlow, AWrongPasswordIsShownOnThePanelAndTheNextPressTriesAgain) {
    auth.AddUser(EMAIL, "another-password");
    StartApp();
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("UserSignIn"));
    Type("EmailInput", EMAIL);
    Type("PasswordInput", PASSWORD);
    // The server takes its time, so the second press comes while the first sign-in runs, and is ignored.
    auth.OnceOn("POST", "/auth/v1/token",
                FakeReply::Json(400, R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})").Delay(1500));
    // Both presses fall within the reply's delay of 1500 milliseconds, so the second comes while
    // the first request is still open.
    ASSERT_TRUE(app->Tap("SignInEmail"));
    ASSERT_TRUE(app->Tap("SignInEmail"));
    ASSERT_TRUE(app->WaitFor([] { return !Manager()->statusMessage.empty(); }, 120));
    app->Wait(0.3f);
    // The manager's message keeps the name of the failure, while the panel shows a sentence
    // written for the player.
    EXPECT_EQ(Manager()->message, "InvalidCredentials");
    EXPECT_EQ(TextOf("LoginStatus"), "Wrong e-mail or password.");
    EXPECT_TRUE(Active("LoginPanel"));
    EXPECT_FALSE(Manager()->IsSingedIn());
    std::size_t grants = 0;
    // Each comparison adds 1 or 0. The full target is compared, so a token request with another
    // grant type is not counted; a second press that got through would make the sum 2.
    for (const auto& r : auth.Requests()) grants += r.target == "/auth/v1/token?grant_type=password";
    EXPECT_EQ(grants, 1u);
}

TEST_F(AccountFlow, ARestartStaysSignedIn) {
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    SignInThroughThePanel();
    // The first app is destroyed before the second starts, so the session can only come from what
    // was saved. No panel sign-in follows, and the wait below has to succeed without one.
    app.reset();
    StartApp();
    ASSERT_TRUE(app->WaitFor([] { return Manager()->IsSingedIn(); }, 5));
    ASSERT_TRUE(app->Tap("AccountButton"));
    app->Wait(0.2f);
    EXPECT_EQ(TextOf("UserEmail"), EMAIL);
}

TEST_F(AccountFlow, AnOAuthButtonOpensTheAuthorizePageAndTheCallbackFinishesTheSignIn) {
    engine::UrlOpener::ClearOpened();
    StartApp();
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("UserSignIn"));
    ASSERT_TRUE(app->Tap("GoogleButton"));
    app->Wait(0.1f);
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    const std::string page = engine::UrlOpener::Opened()[0];
    // A find from the end limited to position 0 is a prefix test. The value of redirect_to is left
    // open.
    EXPECT_EQ(page.rfind(auth.BaseUrl() + "/auth/v1/authorize?provider=google&redirect_to=", 0), 0u) << page;
    EXPECT_EQ(engine::InAppBrowser::NavigationBarColor(), "#4B96E6");

    // The browser follows the page; the fake signs the player in and sends them back with a code.
    engine::HttpClient browser;
    engine::HttpRequest get;
    get.url = page;
    std::optional<engine::HttpResponse> reply;
    browser.Send(get, [&](const engine::HttpResponse& r) { reply = r; });
    ASSERT_TRUE(app->WaitFor([&] { browser.Pump(); return reply.has_value(); }, 10));
    // The answer is the redirect itself; its Location header holds the link that a browser would
    // hand back to the app.
    const std::string callback = reply->Header("Location").value_or("");
    ASSERT_FALSE(callback.empty());
    auto finish = Manager()->Supabase()->GetSessionFromUrl(callback);
    // The task is passed as a parameter, so it lives in the coroutine's own frame. A capture would
    // belong to the temporary lambda, which is gone once this statement ends. The result is not
    // looked at here; the wait below shows whether the sign-in worked.
    engine::StartTask([](engine::Task<Supabase::Gotrue::AuthResult<Supabase::Gotrue::Session>> t) -> engine::Routine { co_await t; }(std::move(finish)));
    ASSERT_TRUE(app->WaitFor([] { return Manager()->IsSingedIn(); }, 10));
    EXPECT_EQ(Manager()->loggedInEmailAddress, "google-player@example.com");
    EXPECT_FALSE(Active("LoginPanel"));
}

TEST_F(AccountFlow, RedeemingAFriendsCodeShowsTheServicesAnswer) {
    auth.AddUser("friend@example.com", PASSWORD);
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    // Asked of the storage fake directly, so the friend never has to sign in. Codes are kept per
    // user and application, hence the app's own identifier.
    const std::string friendCode = storage.CodeOf("user-1", engine::Application::IDENTIFIER);
    SignInThroughThePanel();
    ASSERT_TRUE(app->Tap("AccountButton"));
    Type("ReferralCodeInput", friendCode);
    ASSERT_TRUE(app->Tap("RedeemButton"));
    ASSERT_TRUE(app->WaitFor([] { return TextOf("RedeemMessage") != ""; }, 10));
    EXPECT_EQ(TextOf("RedeemMessage"), "Code redeemed successfully");
    const auto sent = storage.Requests().back();
    // The whole body is compared as text, so the order of the keys and the lack of spaces count as
    // well.
    EXPECT_EQ(sent.body, R"({"referral_code":")" + friendCode + R"(","app_id":"com.quill.zippytwirler"})");
    EXPECT_EQ(sent.Header("Authorization"), "Bearer " + *Manager()->GetAccessToken());
    // The reward shows over the account panel, where the player is looking, and closes from there.
    ASSERT_TRUE(app->WaitFor([] { return Active("PreviewPanel"); }, 2));
    ASSERT_TRUE(app->Tap("ClosePreviewPanel"));
    EXPECT_FALSE(Active("PreviewPanel"));
    // Closing the reward must uncover the account panel, not close it along with the preview.
    EXPECT_TRUE(Active("UserPanel"));

    // Twice is the service's to refuse; its words are shown as they are.
    ASSERT_TRUE(app->Tap("RedeemButton"));
    // The success text of the first attempt may still be showing, so the wait is for the exact
    // refusal and not for any text.
    ASSERT_TRUE(app->WaitFor([] { return TextOf("RedeemMessage") == "You have already redeemed a code"; }, 10));
}

TEST_F(AccountFlow, TheChatOpensFromTheAccountPanelOnlyWhileSignedIn) {
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    ASSERT_TRUE(app->Tap("AccountButton"));
    // The pointer is kept through the sign-in, so the checks before and after it look at the same
    // button.
    auto* opener = Utils::FindDeepChild(engine::SceneManager::FindObjectOfType<UserPanel>(true)->userPanel->transform(), "OpenChat");
    ASSERT_NE(opener, nullptr);
    EXPECT_FALSE(opener->gameObject->GetComponent<engine::Button>()->interactable);
    // Closed first because SignInThroughThePanel begins with the panels shut.
    app->Tap("CloseUser");

    SignInThroughThePanel();
    ASSERT_TRUE(app->Tap("AccountButton"));
    // The button was there but not interactable while signed out; signing in has to enable it
    // without a restart.
    EXPECT_TRUE(opener->gameObject->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(app->Tap("OpenChat"));
    EXPECT_TRUE(Active("NpcChatPanel"));
    ASSERT_TRUE(app->Tap("CloseChatButton"));
    EXPECT_FALSE(Active("NpcChatPanel"));
}
