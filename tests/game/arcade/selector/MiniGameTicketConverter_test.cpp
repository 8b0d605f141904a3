/*
 * Tests the panel that turns jade into minigame tickets, where the slider, the ticket field and
 * the price have to agree. Open prepares the balance and the rate, then switches the panel on.
 * Typed text changes the price at once, while the field itself is corrected from the slider on the
 * next tick, so the tests look both before and after a tick.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/arcade/selector/MiniGameTicketConverter.h"
#include "tests/game/arcade/selector/SelectorFixture.h"

namespace {
class ConverterTest : public SelectorFixture {
protected:
    // The rate has to be set before the panel is switched on, because it is checked when the
    // converter starts. The tick gives it that start.
    MiniGameTicketConverter* Open(int rate, int jade) {
        money->stellarJade.amount = jade;
        converter = PlayModeScreens::BuildTicketConverter(*engine::SceneManager::GetActiveScene());
        converter->Rate = rate;
        converter->gameObject->SetActive(true);
        Tick();
        return converter;
    }
    std::string Field() const { return converter->MiniGameTicketField->text(); }
    std::string Price() const { return converter->PrimoGemInputField->text(); }
    MiniGameTicketConverter* converter = nullptr;
};

struct TypedCase {
    const char* name;
    int jade;
    const char* typed;
    int slider;  // where the slider ends
    const char* priceRightAfter;
};
class Typing : public ConverterTest, public ::testing::WithParamInterface<TypedCase> {};
}  // namespace

TEST_F(ConverterTest, At100AndWith450JadeFourTicketsCanBeBoughtLeaving50) {
    Open(100, 450);
    EXPECT_EQ(converter->slider->maxValue, 4);
    // Nine is more than 450 jade can pay for, so the slider holds it at 4. After the purchase the
    // 50 jade left buy nothing, and the maximum drops to 0.
    converter->slider->SetValue(9);
    EXPECT_EQ(converter->slider->value(), 4);
    EXPECT_EQ(Price(), "400");
    const int tickets = money->MiniGameTicket.amount;
    converter->confirmButton->Press();
    EXPECT_EQ(money->stellarJade.amount, 50);
    EXPECT_EQ(money->MiniGameTicket.amount, tickets + 4);
    Tick();
    EXPECT_EQ(converter->slider->maxValue, 0);
    EXPECT_EQ(converter->slider->value(), 0) << "the slider follows the lower balance";
    EXPECT_EQ(Field(), "0");
    EXPECT_TRUE(converter->gameObject->activeSelf()) << "the panel stays open";
}

// The field settles on the slider's value on the next frame, the price on that value times the rate.
TEST_P(Typing, TheFieldSettlesOnTheSlider) {
    const TypedCase& c = GetParam();
    Open(100, c.jade);
    // Starting from 2 rather than 0 shows the difference between text that is ignored, which
    // leaves 2, and text that is read as 0.
    converter->slider->SetValue(2);
    converter->MiniGameTicketField->SetText(c.typed);
    EXPECT_EQ(Price(), c.priceRightAfter);
    Tick();
    EXPECT_EQ(converter->slider->value(), c.slider);
    EXPECT_EQ(Field(), std::to_string(c.slider));
    EXPECT_EQ(Price(), std::to_string(static_cast<long long>(c.slider) * 100));
}

// The price right after typing follows the typed number, not the slider's limit: 50 shows 5000 and
// settles at 10 tickets for 1000. A negative number shows 0 at once. The last case needs a price
// wider than an int, as 2000000000 times 100 does not fit in one.
INSTANTIATE_TEST_SUITE_P(
    Texts, Typing,
    ::testing::Values(TypedCase{"AWholeNumber", 1000, "3", 3, "300"}, TypedCase{"Letters", 1000, "abc", 2, "200"},
                      TypedCase{"MoreThanAffordable", 1000, "50", 10, "5000"}, TypedCase{"Negative", 1000, "-5", 0, "0"},
                      TypedCase{"TooLargeForANumber", 1000, "99999999999", 2, "200"}, TypedCase{"Blanks", 1000, " 7 ", 7, "700"},
                      TypedCase{"PriceBeyondAnInt", INT_MAX, "2000000000", 21474836, "200000000000"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConverterTest, ConvertingNothingOnlyLogs) {
    Open(100, 1000);
    const int jade = money->stellarJade.amount, tickets = money->MiniGameTicket.amount;
    converter->Convert();
    EXPECT_TRUE(log.Contains("Can't convert 0 credit to jade"));
    EXPECT_EQ(money->stellarJade.amount, jade);
    EXPECT_EQ(money->MiniGameTicket.amount, tickets);
}

namespace {
class RefusedRate : public ConverterTest, public ::testing::WithParamInterface<int> {};
}  // namespace

TEST_P(RefusedRate, IsRefusedAtStartAndTheConverterStaysOff) {
    Open(GetParam(), 1000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MiniGameTicketConverter: Rate is " + std::to_string(GetParam())));
    EXPECT_FALSE(converter->IsUsable());
    EXPECT_FALSE(converter->confirmButton->interactable);
    // Forces an amount of 3, so that the balance stays at 1000 because of the refused rate and not
    // because there was nothing to convert.
    converter->slider->maxValue = 5;
    converter->slider->SetValue(3);
    converter->Convert();
    Tick();
    EXPECT_EQ(money->stellarJade.amount, 1000);
}

INSTANTIATE_TEST_SUITE_P(Rates, RefusedRate, ::testing::Values(0, -5));
