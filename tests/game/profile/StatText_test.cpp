#include <gtest/gtest.h>

#include <string>

#include "game/profile/ui/StatText.h"

namespace {
struct NamedCase {
    const char* propertyId;
    float value;
    const char* written;
};

class NamedStats : public ::testing::TestWithParam<NamedCase> {};
}  // namespace

// The stat icons are shapes without letters, so rows without a title write the short name themselves.
TEST_P(NamedStats, AreWrittenWithTheirShortNameBeforeTheValue) {
    const NamedCase& c = GetParam();
    EXPECT_EQ(StatText::Named(c.value, c.propertyId), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, NamedStats,
    ::testing::Values(NamedCase{"FIGHT_PROP_HP", 209.13f, "HP 209.13"}, NamedCase{"FIGHT_PROP_HP_PERCENT", 4.1f, "HP 4.1%"},
                      NamedCase{"FIGHT_PROP_BASE_ATTACK", 582.12f, "ATK 582.12"}, NamedCase{"FIGHT_PROP_ATTACK_PERCENT", 5.8f, "ATK 5.8%"},
                      NamedCase{"FIGHT_PROP_DEFENSE", 42, "DEF 42"}, NamedCase{"FIGHT_PROP_CRITICAL", 18, "CR 18%"},
                      NamedCase{"FIGHT_PROP_CRITICAL_HURT", 12.4f, "CD 12.4%"}, NamedCase{"FIGHT_PROP_CHARGE_EFFICIENCY", 19.4f, "ER 19.4%"},
                      NamedCase{"FIGHT_PROP_SPEED", 6, "SPD 6"}, NamedCase{"FIGHT_PROP_ELEMENT_MASTERY", 80, "EM 80"},
                      NamedCase{"FIGHT_PROP_FIRE_ADD_HURT", 46.6f, "Pyro 46.6%"},
                      // An id the table lacks keeps the bare value rather than a wrong name.
                      NamedCase{"FIGHT_PROP_SOMETHING_NEW", 3, "3"}));
