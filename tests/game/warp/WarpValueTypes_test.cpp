/*
 * Feeds GachaManager one JSON document per case and compares its rates before and after
 * ApplyValues. Each RateCase supplies the document and the warning it must cause, and every case
 * gets its own manager and log capture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "game/warp/GachaManager.h"
#include "tests/support/LogCapture.h"

// Warp values the rates cannot hold (a number past a float's range, a number written as text) keep the
// built-in rates, as a missing key would, and say which value.
namespace {

struct RateCase {
    const char* title;
    const char* values;
    const char* warned;
};

class WarpValueTypes : public ::testing::TestWithParam<RateCase> {};

TEST_P(WarpValueTypes, KeepTheBuiltInRates) {
    GachaManager gacha;
    // Copied before ApplyValues, so the later comparisons use this manager's own starting rates
    // and no expected number is repeated here.
    const auto curve = gacha.fiveStarCharacterRateCurve;
    const float rate = gacha.fourStarRate;
    testsupport::LogCapture log;
    gacha.ApplyValues(nlohmann::json::parse(GetParam().values));
    EXPECT_EQ(gacha.fiveStarCharacterRateCurve.size(), curve.size());
    // An equal key count would not show a changed value, so the curve is sampled too.
    EXPECT_FLOAT_EQ(GachaManager::Evaluate(gacha.fiveStarCharacterRateCurve, 89), GachaManager::Evaluate(curve, 89));
    EXPECT_FLOAT_EQ(gacha.fourStarRate, rate);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().warned)) << GetParam().warned;
}

// 5.1e40 is past a float's limit of about 3.4e38 but fits a double, so parsing succeeds and the
// refusal falls to ApplyValues.
INSTANTIATE_TEST_SUITE_P(
    Rates, WarpValueTypes,
    ::testing::Values(RateCase{"FourStarOutOfRange", R"({"fourStarRate": 5.1e40})", "Warp value \"fourStarRate\" is not a number"},
                      RateCase{"CurveValueOutOfRange", R"({"fiveStarCharacterRateCurve": {"keys": [{"time": 1, "value": 5.1e40}]}})",
                               "Warp value \"fiveStarCharacterRateCurve\" needs keys of time and value"},
                      RateCase{"CurveTimeText", R"({"fiveStarCharacterRateCurve": {"keys": [{"time": "1", "value": 0.5}]}})",
                               "Warp value \"fiveStarCharacterRateCurve\" needs keys of time and value"}),
    [](const auto& param) { return std::string(param.param.title); });

}  // namespace
