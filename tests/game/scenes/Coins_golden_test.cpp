/*
 * Compares three screens that show coins with stored pictures, after a sign-in against the fake
 * servers. The steps form one path through the shop, the converter and back to the banner page, so
 * each picture depends on the taps before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/shop/CreditManager.h"
#include "game/shop/StellarJadeConverter.h"
#include "tests/fakes/FakeCreditService.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/support/GoldenImage.h"

class CoinsGolden : public AccountTestBed {};

// Signed in with 1250 coins: the shop's coin line, the converter with 20 coins typed, and the banner
// page's coin text.
TEST_F(CoinsGolden, ScreensMatchTheirGoldens) {
    // Created before the app starts, so that the scene is drawn into the surface that Read() later
    // returns.
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    fakes::FakeCreditService credit([this](const std::string& token) { return auth.UserOfAccessToken(token); });
    ASSERT_TRUE(credit.Start());
    engine::ServiceSettings::Set(engine::ServiceSettings::CREDIT_URL, credit.BaseUrl());
    credit.SetBalance("user-1", 1250);
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    // The rate must be in before the first picture, or the result would depend on how fast the
    // fake answers.
    ASSERT_TRUE(app->WaitFor([] { return CreditManager::Instance->CreditToJadeRatio() > 0; }, 10));
    SignInThroughThePanel();

    ASSERT_TRUE(app->Tap("OpenShop"));
    ASSERT_TRUE(app->WaitFor([] { return CreditManager::Instance->CurrentBalance == 1250; }, 5));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "shop_coin_line", 3, 40));

    ASSERT_TRUE(app->Tap("OpenJadeConverter"));
    Type("ConverterCoins", "20");
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "coin_converter", 3, 40));

    ASSERT_TRUE(app->Tap("CloseJadeConverter"));
    ASSERT_TRUE(app->Tap("CloseShop"));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "banner_page_coins", 3, 40));
}
