/*
 * Checks how MoneyManager pays, trades jade for passes and tickets, caps payouts, gives the first
 * login gift and exchanges balances with a GameData. The fixture registers its own manager as
 * Instance, which is how the converter panel, built without arguments, reaches the same balances.
 * Amounts start at zero here, and the starting values of a new record arrive only through
 * LoadData.
 */
#include "game/core/MoneyManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/core/GameData.h"
#include "game/core/StarRailPassConverter.h"
#include "tests/support/LogCapture.h"

namespace {

class MoneyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        money.MakeInstanceForTest();
    }
    // Declared before `money`, so it is already capturing when the manager is constructed and is
    // destroyed after it.
    testsupport::LogCapture log;
    struct Money : MoneyManager {
        void MakeInstanceForTest() { Instance = this; }
        // Keeps Instance from pointing at a destroyed object, but leaves it alone if another
        // manager has taken the place since.
        ~Money() override { if (Instance == this) Instance = nullptr; }
    } money;
};

struct ConsumeCase {
    const char* title;
    CurrencyType type;
    int balance;
    int price;
    bool paid;
    int left;
    const char* line;  // expected log fragment, or empty
};

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class Consume : public MoneyManagerTest, public ::testing::WithParamInterface<ConsumeCase> {};

TEST_P(Consume, ChargesOnlyWhatIsThere) {
    const auto& c = GetParam();
    // Balance returns a pointer to the manager's own currency, so writing through it sets what
    // Consume will see.
    money.Balance(c.type)->amount = c.balance;
    EXPECT_EQ(money.Consume(Currency(c.type, c.price)), c.paid);
    EXPECT_EQ(money.Balance(c.type)->amount, c.left);
    if (*c.line) EXPECT_TRUE(log.Contains(c.line)) << c.line;
    else EXPECT_TRUE(log.Lines().empty());
}

// 160 pays a price of 160 and leaves 0, while 159 is refused and stays whole. A price of zero
// succeeds on an empty balance. A price of -10 is refused, since subtracting it would raise 5 to
// 15.
INSTANTIATE_TEST_SUITE_P(
    Table, Consume,
    ::testing::Values(ConsumeCase{"ExactBalance", CurrencyType::StellarJade, 160, 160, true, 0, ""},
                      ConsumeCase{"OneShort", CurrencyType::StellarJade, 159, 160, false, 159, "Not enough StellarJade"},
                      ConsumeCase{"TicketShort", CurrencyType::MiniGameTicket, 0, 1, false, 0, "Not enough MiniGameTicket"},
                      ConsumeCase{"Zero", CurrencyType::GoldenTrash, 0, 0, true, 0, ""},
                      ConsumeCase{"NegativeRefused", CurrencyType::StarRailPass, 5, -10, false, 5, "negative amount of StarRailPass"}),
    [](const ::testing::TestParamInfo<ConsumeCase>& param) { return std::string(param.param.title); });

// Unlike a shortage, a type without a balance returns false and logs nothing.
TEST_F(MoneyManagerTest, UnknownCurrencyIsRefusedSilently) {
    EXPECT_FALSE(money.Consume(Currency(static_cast<CurrencyType>(9), 1)));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MoneyManagerTest, PassConverterBoundaryAndTrade) {
    money.stellarJade.amount = 159;
    EXPECT_FALSE(money.CanConvertStellarJadeToSpecialPass());
    money.stellarJade.amount = 160;
    EXPECT_TRUE(money.CanConvertStellarJadeToSpecialPass());
    money.stellarJade.amount = 500;
    // Three passes at 160 jade cost 480, which leaves 20 of the 500. Below, a count of 0 succeeds
    // without any change and -1 is refused.
    EXPECT_TRUE(money.ConvertStellarJadeToSpecialPass(3));
    EXPECT_EQ(money.stellarJade.amount, 20);
    EXPECT_EQ(money.starRailSpecialPass.amount, 3);
    EXPECT_TRUE(money.ConvertStellarJadeToSpecialPass(0));
    EXPECT_EQ(money.stellarJade.amount, 20);
    EXPECT_FALSE(money.ConvertStellarJadeToSpecialPass(-1));
    EXPECT_EQ(money.starRailSpecialPass.amount, 3);
}

TEST_F(MoneyManagerTest, TicketConverter) {
    money.stellarJade.amount = 450;
    // Four tickets at 100 cost 400, leaving 50. With 399 the trade fails as a whole, and neither
    // balance moves.
    EXPECT_TRUE(money.ConvertPrimogemToMiniGameTicket(4, 100));
    EXPECT_EQ(money.stellarJade.amount, 50);
    EXPECT_EQ(money.MiniGameTicket.amount, 4);
    money.stellarJade.amount = 399;
    EXPECT_FALSE(money.ConvertPrimogemToMiniGameTicket(4, 100));
    EXPECT_EQ(money.stellarJade.amount, 399);
    EXPECT_EQ(money.MiniGameTicket.amount, 4);
}

TEST_F(MoneyManagerTest, PriceThatOverflowsIsNeverPaid) {
    money.stellarJade.amount = INT_MAX;
    // INT_MAX / 100 is 21474836, and 160 times that is 3435973760, beyond INT_MAX. Wrapped to 32
    // bits the price would be negative and look affordable.
    EXPECT_FALSE(money.ConvertStellarJadeToSpecialPass(INT_MAX / 100));
    EXPECT_EQ(money.stellarJade.amount, INT_MAX);
    EXPECT_EQ(money.starRailSpecialPass.amount, 0);
}

TEST_F(MoneyManagerTest, PayoutsSaturate) {
    money.stellarJade.amount = INT_MAX - 5;
    money.Add(CurrencyType::StellarJade, 100);
    EXPECT_EQ(money.stellarJade.amount, INT_MAX);
    money.starRailSpecialPass.amount = INT_MAX;
    money.stellarJade.amount = 160;
    // A full pass balance does not block the trade; the added pass is cut off at INT_MAX.
    EXPECT_TRUE(money.ConvertStellarJadeToSpecialPass(1));
    EXPECT_EQ(money.starRailSpecialPass.amount, INT_MAX);
}

TEST_F(MoneyManagerTest, FirstLoginGiftOncePerRecord) {
    GameData record;
    money.GiftFirstTimeLogin(record);
    // The flag is kept in the record, so a second call with the same record adds nothing: 3, not
    // 6.
    money.GiftFirstTimeLogin(record);
    EXPECT_EQ(money.goldenTrash.amount, 3);
    EXPECT_TRUE(record.hasReceivedFirstTimeLoginReward);
}

TEST_F(MoneyManagerTest, BalancesRoundTripThroughTheRecord) {
    GameData record;
    money.LoadData(record);
    EXPECT_EQ(money.starRailSpecialPass.amount, 100);
    EXPECT_EQ(money.stellarJade.amount, 10000);
    EXPECT_EQ(money.MiniGameTicket.amount, 5);
    money.goldenTrash.amount = 7;
    money.starRailPass.amount = 2;
    GameData out;
    money.SaveData(out);
    EXPECT_EQ(out.goldenTrash, 7);
    EXPECT_EQ(out.starRailPass, 2);
    EXPECT_EQ(out.stellarJade, 10000);
}

TEST_F(MoneyManagerTest, PassPanelSliderFollowsTheJade) {
    StarRailPassConverter panel;
    money.stellarJade.amount = 500;
    panel.sliderValue = 10;
    panel.Update();
    // 500 jade buys three passes, so the slider is pulled back from 10 to 3. The jade text shows
    // their cost, 480, and not the 20 left over.
    EXPECT_FLOAT_EQ(panel.sliderMaxValue, 3);
    EXPECT_EQ(panel.specialPassAmountText, "3");
    EXPECT_EQ(panel.stellarJadeAmountText, "480");
    // The fraction is dropped, not rounded: 2.7 buys 2 passes for 320 and leaves 180.
    panel.sliderValue = 2.7f;
    panel.Convert();
    EXPECT_EQ(money.starRailSpecialPass.amount, 2);
    EXPECT_EQ(money.stellarJade.amount, 180);
}

}  // namespace
