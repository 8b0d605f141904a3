/*
 * Checks the text rules of the tailor panel without starting the app: how a service date is read
 * and compared, how order lines and costume previews are put together, and when a message is long
 * enough. The date cases run as one table, each row going through both the parser and the day
 * shortener, while the other tests call static functions directly.
 */
#include <gtest/gtest.h>

#include "game/tailor/ServiceDate.h"
#include "game/tailor/ShopOrderCostume.h"
#include "game/tailor/TailorFormHandler.h"
#include "game/tailor/TailorShopHandler.h"

// seconds is the expected Unix time, or nullopt where the text must not parse; day is then the
// whole text unchanged.
struct DateCase {
    const char* text;
    std::optional<std::int64_t> seconds;
    const char* day;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ServiceDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ServiceDateTest, ParsesTheServicesFormsAndKeepsAnythingElseAsItCame) {
    const auto& c = GetParam();
    EXPECT_EQ(ServiceDate::Parse(c.text), c.seconds);
    EXPECT_EQ(ServiceDate::Day(c.text), c.day);
}

// An offset is taken off to reach UTC: 10:20:30+02:00 is 08:20:30Z, 7200 less than 1796120430, and
// -0130 adds 5400. A fraction of a second is dropped, and the seconds or the offset's colon may be
// absent.
INSTANTIATE_TEST_SUITE_P(Texts, ServiceDateTest,
                         ::testing::Values(DateCase{"1970-01-01", 0, "1970-01-01"},
                                           DateCase{"2026-12-01T10:20:30Z", 1796120430, "2026-12-01"},
                                           DateCase{"2026-12-01 10:20:30", 1796120430, "2026-12-01"},
                                           DateCase{"2026-12-01T10:20:30.123456+02:00", 1796113230, "2026-12-01"},
                                           DateCase{"2026-12-01T10:20-0130", 1796120400 + 5400, "2026-12-01"},
                                           DateCase{"2024-02-29", 1709164800, "2024-02-29"},
                                           DateCase{"2026-02-29", std::nullopt, "2026-02-29"},
                                           DateCase{"12/01/2026", std::nullopt, "12/01/2026"},
                                           DateCase{"2026-12-01T25:00:00Z", std::nullopt, "2026-12-01T25:00:00Z"},
                                           DateCase{"2026-12-01Tnoon", std::nullopt, "2026-12-01Tnoon"},
                                           DateCase{"", std::nullopt, ""}));

TEST(ServiceDateOrder, AnUnreadableDateComesBeforeEveryDate) {
    EXPECT_TRUE(ServiceDate::Earlier("soon", "1970-01-01"));
    EXPECT_FALSE(ServiceDate::Earlier("1970-01-01", "soon"));
    // Two unreadable dates rank as equal, so the order stays strict, as a sort needs.
    EXPECT_FALSE(ServiceDate::Earlier("soon", "later"));
    // Compared as instants this is 08:00Z against 09:00Z; comparing the characters would give the
    // opposite answer.
    EXPECT_TRUE(ServiceDate::Earlier("2026-12-01T10:00:00+02:00", "2026-12-01T09:00:00Z"));
}

TEST(TailorTexts, OutsideTextIsEscapedBeforeItReachesRichText) {
    EXPECT_EQ(TailorShopHandler::OrderLine({"o<1>", "rejected <color=red>", "2026-12-01T10:00:00Z"}),
              "- Order o&lt;1&gt;. Created at 2026-12-01. Status: rejected &lt;color=red&gt;\n");
    EXPECT_EQ(TailorShopHandler::OrderLine({"o2", "pending", "next <b>week"}), "- Order o2. Created at next &lt;b&gt;week. Status: pending\n");
    // Only the requester's name is escaped; the line's own coin sprite and size tag stay live.
    EXPECT_EQ(ShopOrderCostume::PreviewText(120, "<sprite name=stellar-jade>Mia"),
              "Purchase this custom skin for 120<sprite name=quill-coin>?\n<size=15>This custom costume was requested by "
              "&lt;sprite name=stellar-jade&gt;Mia</font>");
}

TEST(TailorTexts, AMessageCountsInUtf16UnitsAndNeedsSixOfThem) {
    EXPECT_FALSE(TailorFormHandler::ValidMessage(""));
    EXPECT_FALSE(TailorFormHandler::ValidMessage("cape!"));
    EXPECT_TRUE(TailorFormHandler::ValidMessage("capes!"));
    // Five letters of two bytes each are still five units; two emoji are four.
    EXPECT_FALSE(TailorFormHandler::ValidMessage("\u00e9\u00e9\u00e9\u00e9\u00e9"));
    // Two surrogate pairs and two single units make exactly six, from four characters.
    EXPECT_TRUE(TailorFormHandler::ValidMessage("\U0001F457\U0001F451\u00e9\u00e9"));
}
