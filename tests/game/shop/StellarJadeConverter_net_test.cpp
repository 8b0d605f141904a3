/*
 * Runs the coin-to-jade converter panel against a scripted credit service and watches both
 * balances. A test scripts the service first, then opens the panel, types an amount and converts;
 * the coins are charged by the service, while the jade is added in the game. The service's scripts
 * for start-up fetches must be set before the scene starts, since the rate and the balance are
 * asked for then. The later tests cover the moments where the two sides can part: a refused
 * purchase, a panel closed early and a lost reply.
 */
#include "game/shop/StellarJadeConverter.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Files.h"
#include "game/scenes/CoinScreens.h"
#include "tests/game/shop/CreditTestBed.h"

using fakes::FakeReply;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

// The converter panel as the main scene builds it, over the credit manager and the credit fake.
class StellarJadeConverterTest : public CreditTestBed {
protected:
    // At a price of 1 the coins charged equal the amount typed, which the balance checks rely on:
    // 500 - 3 = 497.
    void SetUp() override {
        CreditTestBed::SetUp();
        credit.SetPrice(StellarJadeConverter::conversionProductID, 1);
    }
    // The converter is null until the scene has been built, so a test may touch it only after
    // Start() or Open().
    void BuildMore(engine::Scene& scene) override { converter = CoinScreens::BuildConverter(scene); }
    // Starts the scene, lets the start-up fetches answer and opens the panel.
    void Open() {
        Start();
        StartUpDone();
        converter->gameObject->SetActive(true);
        Frames(1);
    }
    // The extra frame lets the panel react to the new text before a test reads the slider or the
    // jade.
    void Type(const std::string& text) {
        converter->creditAmountText->SetText(text);
        Frames(1);
    }
    // ASSERT_TRUE leaves only this helper when the wait fails; the calling test carries on with
    // its own checks.
    void ConvertAndWait() {
        // Counted before Convert(), because an idle client and a hidden overlay are also what the
        // wait would find before the request has gone out.
        const std::size_t before = credit.RequestCount();
        converter->Convert();
        ASSERT_TRUE(TickUntil([&] { return credit.RequestCount() > before && http.ActiveCount() == 0 && IAPLoadingOverlay::Instance->showCount() == 0; }));
        Frames(2);
    }
    float SliderValue() const { return converter->slider->value(); }
    std::string Coins() const { return converter->creditAmountText->text(); }
    std::string Jade() const { return converter->stellarJadeAmountText->text(); }
    static int JadeBalance() { return MoneyManager::Instance->stellarJade.amount; }
    // Counts what reached the service, so a purchase stopped inside the panel gives 0.
    int BuyRequests() const {
        int n = 0;
        for (const auto& r : credit.Requests()) n += r.path == CreditAPIHandler::BUY_PATH;
        return n;
    }

    StellarJadeConverter* converter = nullptr;
};

// The slider and shown fields are the values expected after typing, not the starting ones.
struct TypedCase {
    const char* name;
    const char* typed;
    float slider;
    const char* shown;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedCoins : public StellarJadeConverterTest, public ::testing::WithParamInterface<TypedCase> {};

// With 120 coins and the slider at 40.
TEST_P(TypedCoins, AreClampedToTheBalanceOrReplacedByTheSlidersValue) {
    const TypedCase& c = GetParam();
    credit.SetBalance("user-1", 120);
    Open();
    // Starting at 40 tells the outcomes apart: text that can't be read brings 40 back, while a
    // negative number is clamped to 0.
    converter->slider->SetValue(40);
    Frames(1);
    ASSERT_EQ(Coins(), "40");
    Type(c.typed);
    EXPECT_EQ(SliderValue(), c.slider);
    EXPECT_EQ(Coins(), c.shown);
}
// 999999 fits an int and is clamped to the 120 coins. 99999999999 doesn't fit, so it counts as
// unreadable, just like letters, and the slider's 40 returns.
INSTANTIATE_TEST_SUITE_P(Typed, TypedCoins,
                         ::testing::Values(TypedCase{"AboveTheBalance", "999999", 120, "120"}, TypedCase{"Cleared", "", 40, "40"},
                                           TypedCase{"Letters", "abc", 40, "40"}, TypedCase{"TooLargeFor32Bits", "99999999999", 40, "40"},
                                           TypedCase{"Negative", "-5", 0, "0"}, TypedCase{"WithBlanksAndASign", " +7 ", 7, "7"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The text keeps seven significant digits, so 12345678 reads 1.234568E+07, and ten million already
// takes the exponent form. For the jade, 5,000,000 x 500 = 2,500,000,000 is over the int limit of
// 2,147,483,647 and stops there.
TEST(StellarJadeConverterText, IsTheFloatsGeneralFormAndTheJadeIsClampedTo32Bits) {
    EXPECT_EQ(StellarJadeConverter::FloatText(1500), "1500");
    EXPECT_EQ(StellarJadeConverter::FloatText(0), "0");
    EXPECT_EQ(StellarJadeConverter::FloatText(1e7f), "1E+07");
    EXPECT_EQ(StellarJadeConverter::FloatText(12345678), "1.234568E+07");
    EXPECT_EQ(StellarJadeConverter::StellarJadeFor(3, 500), 1500);
    EXPECT_EQ(StellarJadeConverter::StellarJadeFor(5'000'000, 500), INT_MAX);
    EXPECT_EQ(StellarJadeConverter::StellarJadeFor(INT_MAX, INT_MAX), INT_MAX);
}

// 20000 x 500 is exactly 10,000,000, the first size shown with an exponent; 3 x 500 stays plain.
TEST_F(StellarJadeConverterTest, TwentyThousandCoinsAt500ShowInExponentForm) {
    credit.SetBalance("user-1", 20000);
    credit.SetRate(500);
    Open();
    Type("20000");
    EXPECT_EQ(Jade(), "1E+07");
    Type("3");
    EXPECT_EQ(Jade(), "1500");
}

// Convert() is called directly, so the check for zero has to be in the method and not just in the
// button's state.
TEST_F(StellarJadeConverterTest, ASliderAtZeroLogsTheNoticeAndSendsNothing) {
    Open();
    ASSERT_EQ(SliderValue(), 0);
    converter->Convert();
    Frames(4);
    EXPECT_TRUE(log.Contains("Can't convert 0 credit to jade"));
    EXPECT_EQ(BuyRequests(), 0);
}

TEST_F(StellarJadeConverterTest, ThreeCoinsAtTheFallbackRateAdd1500JadeAndSave) {
    // Scripted before Open(), because the rate is fetched during start-up. After the 503 the
    // manager uses its default rate, and 3 coins then give 1500 jade.
    credit.OnceOn("GET", CreditAPIHandler::RATE_PATH, FakeReply::Json(503, "{}"));
    Open();
    ASSERT_EQ(manager->CreditToJadeRatio(), CreditManager::DEFAULT_CREDIT_TO_JADE_RATIO);
    const int jade = JadeBalance();
    Type("3");
    ConvertAndWait();
    EXPECT_EQ(JadeBalance(), jade + 1500);
    EXPECT_EQ(credit.BalanceOf("user-1"), fakes::FakeCreditService::NEW_USER_COINS - 3);
    EXPECT_EQ(manager->CurrentBalance, fakes::FakeCreditService::NEW_USER_COINS - 3) << "the balance comes back from the service";
    // When the file gives no text, "{}" takes its place and the saved jade reads as 0, which fails
    // the check below.
    const auto saved = nlohmann::json::parse(engine::Files::ReadText(dir.File("gamedata.json")).value_or("{}"), nullptr, false);
    EXPECT_EQ(saved.value("stellarJade", 0), jade + 1500);
    EXPECT_EQ(DataPersistenceManager::instance->gameData->stellarJade, jade + 1500);
}

// The slider holds a float, which still stores 5,000,000 exactly, as whole numbers are exact up to
// 16,777,216. The product is what passes the int limit.
TEST_F(StellarJadeConverterTest, ALargeConversionStopsAtTheLargestBalanceInsteadOfWrapping) {
    credit.SetBalance("user-1", 5'000'000);
    credit.SetRate(500);
    Open();
    Type("5000000");
    ASSERT_EQ(SliderValue(), 5'000'000);
    ConvertAndWait();
    EXPECT_EQ(JadeBalance(), INT_MAX);
}

TEST_F(StellarJadeConverterTest, AFailedPurchaseGrantsNothingAndSaysSo) {
    credit.SetPrice(StellarJadeConverter::conversionProductID, 1000);  // more than the balance
    Open();
    // The jade is read after start-up and compared later, so the test doesn't depend on what a new
    // player begins with.
    const int jade = JadeBalance();
    Type("3");
    ConvertAndWait();
    EXPECT_EQ(JadeBalance(), jade);
    EXPECT_TRUE(PopupShown(StellarJadeConverter::PURCHASE_FAILED));
    EXPECT_EQ(credit.BalanceOf("user-1"), fakes::FakeCreditService::NEW_USER_COINS);
}

// Signing in while the panel is open must be noticed within one frame, without closing and
// reopening it.
TEST_F(StellarJadeConverterTest, SignedOutTheConfirmIsHiddenAndTheNoticeShown) {
    signedIn = false;
    Open();
    EXPECT_FALSE(converter->confirmButton->gameObject->activeSelf());
    EXPECT_TRUE(converter->userNotLoggedInText->activeSelf());
    signedIn = true;
    Frames(1);
    EXPECT_TRUE(converter->confirmButton->gameObject->activeSelf());
    EXPECT_FALSE(converter->userNotLoggedInText->activeSelf());
}

// Until the rate fetch ends the rate is 0: a conversion then would give nothing for the coins.
TEST_F(StellarJadeConverterTest, TheConfirmStaysDisabledUntilTheRateIsKnown) {
    credit.OnceOn("GET", CreditAPIHandler::RATE_PATH, FakeReply::NoAnswer());
    // Start() is used in place of Open(), which would wait for the start-up fetches, and here the
    // rate fetch is the one left hanging.
    Start();
    converter->gameObject->SetActive(true);
    ASSERT_TRUE(TickUntil([this] { return manager->CurrentBalance > 0; }));
    Type("3");
    ASSERT_EQ(manager->CreditToJadeRatio(), 0);
    EXPECT_FALSE(converter->confirmButton->interactable);
    EXPECT_EQ(Jade(), "0");
    // Called past the disabled button: Convert() itself must refuse while the rate is 0.
    converter->Convert();
    Frames(2);
    EXPECT_EQ(BuyRequests(), 0);
    // The unanswered fetch ends in the end and the rate becomes positive. The amount typed earlier
    // is then priced again without new input: 3 x 500 = 1500.
    ASSERT_TRUE(TickUntil([this] { return manager->CreditToJadeRatio() > 0; }));
    Frames(1);
    EXPECT_TRUE(converter->confirmButton->interactable);
    EXPECT_EQ(Jade(), "1500");
}

// The service has charged the coins by the time it answers: the jade must come even if the panel is gone.
TEST_F(StellarJadeConverterTest, ThePanelClosingWhileThePurchaseRunsStillPaysTheJade) {
    // The delay keeps the purchase pending while the panel is switched off below.
    credit.OnceOn("POST", CreditAPIHandler::BUY_PATH, FakeReply::Json(200, R"({"message":"Purchased"})").Delay(200));
    Open();
    const int jade = JadeBalance();
    Type("2");
    converter->Convert();
    converter->gameObject->SetActive(false);
    // Waits on the loading overlay rather than on the panel, which is inactive by now.
    ASSERT_TRUE(TickUntil([] { return IAPLoadingOverlay::Instance->showCount() == 0; }));
    EXPECT_EQ(JadeBalance(), jade + 2 * fakes::FakeCreditService::DEFAULT_RATE);
}

// The service took the coins and its answer was lost: no jade can be paid on a guess, but the player
// reads the balance the service now holds instead of "Failed to purchase item".
TEST_F(StellarJadeConverterTest, ALostReplyShowsTheNewBalanceAndSaysThePurchaseMayHaveGoneThrough) {
    Open();
    const int jade = JadeBalance();
    // Here the coins are taken before the reply is lost, so the service's balance falls although
    // the panel gets no answer.
    credit.OnceOn("POST", CreditAPIHandler::BUY_PATH, FakeReply::LostReply());
    Type("3");
    ConvertAndWait();
    EXPECT_EQ(credit.BalanceOf("user-1"), fakes::FakeCreditService::NEW_USER_COINS - 3);
    EXPECT_EQ(manager->CurrentBalance, fakes::FakeCreditService::NEW_USER_COINS - 3);
    EXPECT_TRUE(PopupShown("The purchase may have gone through.\nYour balance is now 497<sprite name=quill-coin>"));
    EXPECT_EQ(JadeBalance(), jade);
    // One request only: sending the purchase again after a lost reply could charge the coins
    // twice.
    EXPECT_EQ(BuyRequests(), 1);
}
