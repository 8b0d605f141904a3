/*
 * Drives the main scene against fake credit, auth and storage services and follows the coins: from
 * the balance the service reports, through the credit manager, to the texts in the shop and on the
 * banner page, and on into jade, costumes and the saved record. The usual order is to start the
 * app, let the start-up requests finish, sign in through the panel and then tap buttons by name.
 * The tests look at the screen, at the managers' values and at the requests the fake received, so
 * a needless call fails as surely as a wrong number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/shop/CreditAPIHandler.h"
#include "game/shop/CreditManager.h"
#include "game/shop/ShopHandler.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "game/shop/StellarJadeConverter.h"
#include "game/warp/ui/BannerHandler.h"
#include "tests/fakes/FakeCreditService.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/game/scenes/MainSceneQueries.h"

using fakes::FakeReply;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

using mainscene::Shown;
using mainscene::TextOf;

namespace {
// The comparison adds 1 for a match and 0 otherwise; the path must match as a whole.
int Count(const std::vector<fakes::RecordedRequest>& requests, const std::string& path) {
    int n = 0;
    for (const auto& r : requests) n += r.path == path;
    return n;
}
nlohmann::json SavedRecord(const testsupport::TempDataDir& dir) {
    // A missing file reads as an empty object, so a lookup with a default gives that default, and
    // the test fails on a plain comparison of numbers. The last argument keeps the parser from
    // throwing on malformed text.
    return nlohmann::json::parse(engine::Files::ReadText(dir.File("gamedata.json")).value_or("{}"), nullptr, false);
}
}  // namespace

// The real main scene with the credit fake beside the auth and storage fakes.
class CoinsFlow : public AccountTestBed {
protected:
    // The app is not started here: the fake's address must be in the settings before a test calls
    // StartApp, and a test may first want to change balances or add users.
    void SetUp() override {
        AccountTestBed::SetUp();
        ASSERT_TRUE(credit.Start());
        // At a price of 1, three converted coins cost exactly three: 500 becomes 497.
        credit.SetPrice(StellarJadeConverter::conversionProductID, 1);
        engine::ServiceSettings::Set(engine::ServiceSettings::CREDIT_URL, credit.BaseUrl());
        // The first user added is known to the fakes as user-1 and the next as user-2; the tests
        // use those ids directly.
        auth.AddUser(EMAIL, PASSWORD);
    }
    static CreditManager& Credit() { return *CreditManager::Instance; }
    // A failed ASSERT in here leaves this helper but not the test that called it, which carries on
    // with the failure recorded.
    void OpenShop() {
        ASSERT_TRUE(app->Tap("OpenShop"));
        ASSERT_TRUE(app->WaitFor([] { return Shown("ShopPanel"); }, 2));
        // Opening reads the balance behind the busy overlay, which takes every tap until the reply.
        ASSERT_TRUE(app->WaitFor([] { return !IAPLoadingOverlay::Instance || IAPLoadingOverlay::Instance->showCount() == 0; }, 12));
    }
    // Until the start-up sync, the balance and the rate have been asked and answered.
    void PastStartUp() {
        // A rate above 0 shows that the reply has arrived. The start delay is then waited out in
        // full from this moment, plus half a second, so a slow rate reply cannot shorten the wait.
        ASSERT_TRUE(app->WaitFor([] { return Credit().CreditToJadeRatio() > 0; }, 10));
        app->Wait(CreditManager::START_DELAY_SECONDS + 0.5f);
    }

    // Ties the two fakes together: the credit fake asks the auth fake whose token it was given, so
    // coins are charged to the account that signed in. The lookup happens on use, so users added
    // later are found as well.
    fakes::FakeCreditService credit{[this](const std::string& token) { return auth.UserOfAccessToken(token); }};
};

TEST_F(CoinsFlow, SignedOutAtStartUpOnlyTheRateIsAskedAndTheShopShowsNoCoins) {
    StartApp();
    PastStartUp();
    EXPECT_EQ(Count(credit.Requests(), CreditAPIHandler::RATE_PATH), 1);
    // Read with the line above: one request in total, and that one for the rate, which rules out a
    // balance or costume request made without a user.
    EXPECT_EQ(credit.RequestCount(), 1u);
    EXPECT_EQ(Credit().currentBalanceString, "0");
    EXPECT_EQ(TextOf("Credit"), "0") << "the banner page's coin text";
    OpenShop();
    app->Tick();
    EXPECT_FALSE(Shown("CreditAmount"));
    // The converter can be opened while signed out, but it shows the notice in place of the
    // convert button.
    ASSERT_TRUE(app->Tap("OpenJadeConverter"));
    app->Tick();
    EXPECT_FALSE(Shown("ConvertCoins"));
    EXPECT_TRUE(Shown("UserNotLoggedIn"));
    // Still the single request from start-up, so neither the shop nor the converter asked the
    // service for anything.
    EXPECT_EQ(credit.RequestCount(), 1u);
}

// Sign in, open the shop, convert three coins: the service charges them, the jade is saved, and the
// shop and the banner page show the balance the service gives back.
TEST_F(CoinsFlow, ConvertingCoinsInTheShopPaysJadeAndShowsTheServicesBalance) {
    StartApp();
    PastStartUp();
    SignInThroughThePanel();
    OpenShop();
    // No balance was set for this user, so 500 is what the fake gives a new account.
    ASSERT_TRUE(app->WaitFor([] { return TextOf("CreditAmount") == "500"; }, 5)) << "opening the shop reads the balance";
    EXPECT_TRUE(Shown("CreditAmount"));
    // Taken after the sign-in and just before the conversion, so the difference measures the
    // conversion alone.
    const int jade = MoneyManager::Instance->stellarJade.amount;

    ASSERT_TRUE(app->Tap("OpenJadeConverter"));
    Type("ConverterCoins", "3");
    app->Tick();
    const int rate = Credit().CreditToJadeRatio();
    // The manager must have taken the rate from the service; the jade expected below is worked out
    // from it.
    EXPECT_EQ(rate, fakes::FakeCreditService::DEFAULT_RATE);
    ASSERT_TRUE(app->Tap("ConvertCoins"));
    // Jade changing is the sign that the service has answered. The extra half second after it
    // leaves room for the save, and for a second payment to show itself if one were made.
    ASSERT_TRUE(app->WaitFor([&] { return MoneyManager::Instance->stellarJade.amount != jade; }, 10));
    app->Wait(0.5f);
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + 3 * rate);
    // Reads the file on disk, so jade that was paid in memory but not saved fails here.
    EXPECT_EQ(SavedRecord(dir).value("stellarJade", 0), jade + 3 * rate);
    EXPECT_EQ(credit.BalanceOf("user-1"), 497);
    // The last request received must carry the signed-in player's own token, since the fake picks
    // the account to charge by it.
    EXPECT_EQ(credit.Requests().back().Header("Authorization"), "Bearer " + *Manager()->GetAccessToken());

    ASSERT_TRUE(app->Tap("CloseJadeConverter"));
    EXPECT_EQ(TextOf("CreditAmount"), "497");
    ASSERT_TRUE(app->Tap("CloseShop"));
    app->Tick();
    EXPECT_EQ(TextOf("Credit"), "497");
}

// A sign-in during the run: the banner page shows the balance as soon as it is read, without the shop.
TEST_F(CoinsFlow, ASignInDuringTheRunShowsTheBalanceOnTheBannerPageAtOnce) {
    // Set before the start and different from the usual 500, so the number on the page can have
    // come from nowhere but the service's reply.
    credit.SetBalance("user-1", 730);
    StartApp();
    PastStartUp();
    SignInThroughThePanel();
    ASSERT_TRUE(app->WaitFor([] { return Credit().CurrentBalance == 730; }, 10)) << "the sign-in reads the balance";
    app->Tick();
    EXPECT_EQ(BannerHandler::Instance->creditText->text, "730");
    // Exactly one request: the sign-in reads the balance, and the banner page shows that result
    // without asking again.
    EXPECT_EQ(Count(credit.Requests(), CreditAPIHandler::BALANCE_PATH), 1);
}

// The coin slider carries a knob at the end of its fill, empty, half and full alike.
TEST_F(CoinsFlow, TheCoinSlidersKnobRidesOnTheEndOfItsFill) {
    StartApp();
    PastStartUp();
    SignInThroughThePanel();
    OpenShop();
    // The amounts typed below are none, half and the whole of 500, so the balance has to be in
    // before the converter opens.
    ASSERT_TRUE(app->WaitFor([] { return Credit().CurrentBalance == 500; }, 5));
    ASSERT_TRUE(app->Tap("OpenJadeConverter"));
    for (const char* coins : {"0", "250", "500"}) {
        Type("ConverterCoins", coins);
        app->Tick();
        engine::GameObject* knob = engine::SceneManager::Find("CoinSliderHandle");
        ASSERT_TRUE(knob && knob->activeInHierarchy()) << "no knob on the coin slider";
        const engine::Rect track = engine::RectTransform::Of(engine::SceneManager::Find("CoinSlider"))->CanvasBounds();
        const engine::Rect fill = engine::RectTransform::Of(engine::SceneManager::Find("CoinSlider")->FindChild("Fill"))->CanvasBounds();
        const engine::Rect handle = engine::RectTransform::Of(knob)->CanvasBounds();
        // The knob's middle must meet the fill's right edge within one unit: a fill that starts at
        // 40 and is 100 wide wants the middle at 140.
        EXPECT_NEAR(handle.x + handle.width / 2, fill.x + fill.width, 1) << coins << " coins";
        EXPECT_NEAR(handle.y + handle.height / 2, track.y + track.height / 2, 1) << coins << " coins";
        EXPECT_GE(handle.height, track.height) << "the knob stands out of the bar";
    }
}

TEST_F(CoinsFlow, SigningOutZeroesTheCoinsAndTheNextShopOpeningAsksNothing) {
    StartApp();
    PastStartUp();
    SignInThroughThePanel();
    OpenShop();
    ASSERT_TRUE(app->WaitFor([] { return Credit().CurrentBalance == 500; }, 5));
    ASSERT_TRUE(app->Tap("CloseShop"));
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("UserSignOut"));
    ASSERT_TRUE(app->Tap("ConfirmSignOut"));
    ASSERT_TRUE(app->WaitFor([] { return !Manager()->IsSingedIn(); }, 10));
    app->Tick();
    EXPECT_EQ(Credit().CurrentBalance, 0);
    EXPECT_TRUE(log.Contains("User signed out, reseting credit to 0, current balance = 0"));
    // Counted once the sign-out is complete, so requests that belong to it are not blamed on the
    // shop opening that follows.
    const std::size_t asked = credit.RequestCount();
    ASSERT_TRUE(app->WaitFor([this] { return app->BannerPageReady(); }, 30)) << "the intro plays again after a sign-out";
    OpenShop();
    // With no overlay showing, OpenShop can return at once; the half second gives an unwanted
    // request time to reach the fake before the counts are compared.
    app->Wait(0.5f);
    EXPECT_EQ(credit.RequestCount(), asked);
    EXPECT_EQ(BannerHandler::Instance->creditText->text, "0");
}

TEST_F(CoinsFlow, ACloudLoadCopiesTheServerOwnedCostumesIntoTheLoadedRecord) {
    const std::string piece = "com.quillfen.loopline.costume.custom.body.order_1";
    StartApp();
    PastStartUp();
    SignInThroughThePanel();
    // The sign-in's own sync has found nothing; the costume is bought elsewhere after it.
    ASSERT_TRUE(app->WaitFor([this] { return Count(credit.Requests(), CreditAPIHandler::USER_ITEMS_PATH) == 1 && Credit().CurrentBalance > 0; }, 10));
    app->Wait(0.2f);
    // Changes the answer after the sign-in's sync has been served, so the piece can arrive through
    // a later sync alone.
    credit.On("GET", CreditAPIHandler::USER_ITEMS_PATH, FakeReply::Json(200, R"([{"id":")" + piece + R"(","amount":1}])"));
    // The starting point the test depends on: were the piece owned already, the wait for it
    // further down would pass at once.
    ASSERT_FALSE(DataPersistenceManager::instance->gameData->HasObtainedItem(piece));
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("CloudSave"));
    ASSERT_TRUE(app->WaitFor([] { return TextOf("JadeLocal") != ""; }, 10));
    // The save goes first, so there is a cloud record to load. That record was made without the
    // costume, so after the load the piece must have come from the credit service.
    for (const char* button : {"SaveToCloud", "LoadFromCloud"}) {
        ASSERT_TRUE(app->Tap(button));
        ASSERT_TRUE(app->Tap("CloudConfirmButton"));
        // Gives the loading screen a frame to appear; otherwise the wait below could find it
        // missing before the work had begun.
        app->Tick();
        ASSERT_TRUE(app->WaitFor([] { return engine::SceneManager::Find("CloudLoading") == nullptr; }, 10));
    }
    ASSERT_TRUE(app->WaitFor([&] { return DataPersistenceManager::instance->gameData->HasObtainedItem(piece); }, 10));
    EXPECT_EQ(Count(credit.Requests(), CreditAPIHandler::USER_ITEMS_PATH), 2) << "once more, after the load";
    EXPECT_TRUE(Shown("PreviewPanel"));
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text, "You've obtained these items!");
}

TEST_F(CoinsFlow, ARedeemedCodePaysPassesJadeAndTheButlerCostumeAndSaves) {
    auth.AddUser("friend@example.com", PASSWORD);
    StartApp();
    // The code belongs to user-2, while the player who redeems it signs in as user-1, so this is
    // another account's code.
    const std::string friendCode = storage.CodeOf("user-2", engine::Application::IDENTIFIER);
    SignInThroughThePanel();
    // Both balances are read after the sign-in, so the 100 passes and 10000 jade are measured
    // against what the player had just before redeeming.
    const int passes = MoneyManager::Instance->starRailSpecialPass.amount;
    const int jade = MoneyManager::Instance->stellarJade.amount;
    ASSERT_TRUE(app->Tap("AccountButton"));
    Type("ReferralCodeInput", friendCode);
    ASSERT_TRUE(app->Tap("RedeemButton"));
    ASSERT_TRUE(app->WaitFor([] { return TextOf("RedeemMessage") == "Code redeemed successfully"; }, 10));
    EXPECT_EQ(MoneyManager::Instance->starRailSpecialPass.amount, passes + 100);
    EXPECT_EQ(MoneyManager::Instance->stellarJade.amount, jade + 10000);
    const auto butler = AssetsManager::Instance->GetClothingGroupByID(ShopHandler::REDEEM_CODE_REWARD_PACK);
    ASSERT_TRUE(butler);
    // The reward is a group of clothes, but ownership is kept per item id, so each piece is
    // checked and named on failure.
    for (const auto& piece : butler->clothes) EXPECT_TRUE(DataPersistenceManager::instance->gameData->HasObtainedItem(piece->itemID)) << piece->itemID;
    EXPECT_EQ(SavedRecord(dir).value("stellarJade", 0), jade + 10000);
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->text,
              "You've obtained 100 <sprite name=ticket> pulls and 10000 <sprite name=stellar-jade> and a costume! ");
    EXPECT_EQ(ShopProductPreviewPanel::Instance->previewText->fontSize, 18);
    EXPECT_TRUE(Shown("PreviewPanel"));
}
