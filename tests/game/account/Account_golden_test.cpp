/*
 * Compares three states of the account panels with stored pictures, in one run of the app. Each
 * state is reached by taps, given a short wait to settle, and only then read from the screen. Text
 * that depends on a reply is awaited first.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/support/GoldenImage.h"

class AccountGolden : public AccountTestBed {};

// The login panel signed out, then with an error, then the account panel signed in with its code.
TEST_F(AccountGolden, PanelsMatchTheirGoldens) {
    // Created before the app starts, so the size is fixed for everything it draws.
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();

    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("UserSignIn"));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "account_login_signed_out", 3, 40));

    Type("EmailInput", EMAIL);
    // The user exists, so it is the password that gets refused.
    Type("PasswordInput", "not-the-password");
    ASSERT_TRUE(app->Tap("SignInEmail"));
    ASSERT_TRUE(app->WaitFor([] { return !Manager()->statusMessage.empty(); }, 10));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "account_login_error", 3, 40));

    // The sign-in helper starts at the account button, so the login panel has to be out of the
    // way.
    ASSERT_TRUE(app->Tap("CloseLogin"));
    SignInThroughThePanel();
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->WaitFor([] {
        auto* code = engine::SceneManager::Find("ReferralCode");
        return code && code->GetComponent<engine::Text>()->text.find("Share") != std::string::npos;
    }, 10));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "account_user_signed_in", 3, 40));
}
