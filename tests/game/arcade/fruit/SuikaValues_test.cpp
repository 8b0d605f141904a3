/*
 * Reads one JSON field as a whole number, a float, a bool and text in turn, and checks which reads
 * take it and which fall back. A taken value is recognised by differing from the fallback, and the
 * log is counted to match the refusals.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "game/scenes/SuikaScene.h"
#include "tests/support/LogCapture.h"

// The fruit-merge and flappy scene values: a value of the wrong type or range keeps the built-in one
// and is logged with the file, the section and the field.
namespace {

struct ValueCase {
    const char* title;
    const char* value;  // JSON text of "v"
    bool takenAsInt, takenAsFloat, takenAsBool, takenAsText;
};

class SuikaValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SuikaValues, TakeOnlyWhatTheFieldCanHold) {
    const auto& c = GetParam();
    const auto values = nlohmann::json::parse(std::string(R"({"v": )") + c.value + "}");
    testsupport::LogCapture log;
    // None of the cases holds a fallback (-1, false or empty text), so a result unlike the
    // fallback means the value was taken.
    EXPECT_EQ(SuikaScene::Value(values, "v", -1) != -1, c.takenAsInt);
    EXPECT_EQ(SuikaScene::Value(values, "v", -1.0f) != -1.0f, c.takenAsFloat);
    // Names its own section for the log; the reads without that argument are logged under "suika".
    EXPECT_EQ(SuikaScene::Value(values, "v", false, "values/minigames.json, \"flappy\""), c.takenAsBool);
    EXPECT_EQ(SuikaScene::Value<std::string>(values, "v", "") != "", c.takenAsText);
    // One log line per refused read: "Whole" is taken as int and float, so 4 - 1 - 1 leaves 2.
    const int refusals = 4 - c.takenAsInt - c.takenAsFloat - c.takenAsBool - c.takenAsText;
    EXPECT_EQ(log.Count("field \"v\": expected"), refusals);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "values/minigames.json, \"suika\": field \"v\": expected a whole number"), !c.takenAsInt);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "values/minigames.json, \"flappy\": field \"v\": expected true or false"), !c.takenAsBool);
}

// 4294968096 is 2^32 + 800, which would pass for 800 if cut to 32 bits. 1e30 fits a float but no
// int, and 5.1e40 is beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Fruit, SuikaValues,
                         ::testing::Values(ValueCase{"Whole", "800", true, true, false, false},
                                           ValueCase{"Fraction", "2.5", false, true, false, false},
                                           ValueCase{"OutOfIntRange", "1e30", false, true, false, false},
                                           ValueCase{"WrapsTo32Bits", "4294968096", false, true, false, false},
                                           ValueCase{"OutOfFloatRange", "5.1e40", false, false, false, false},
                                           ValueCase{"Text", "\"800\"", false, false, false, true},
                                           ValueCase{"Bool", "true", false, false, true, false},
                                           ValueCase{"List", "[800]", false, false, false, false}),
                         [](const auto& param) { return std::string(param.param.title); });

TEST(SuikaValues, AbsentOrNullIsTheBuiltInValueWithoutALogLine) {
    testsupport::LogCapture log;
    EXPECT_EQ(SuikaScene::Value(nlohmann::json::parse(R"({"v": null})"), "v", 3), 3);
    EXPECT_EQ(SuikaScene::Value(nlohmann::json::object(), "v", 3), 3);
    // A document that is not an object counts as lacking the field.
    EXPECT_EQ(SuikaScene::Value(nlohmann::json(5), "v", 3), 3);
    EXPECT_EQ(log.Count("expected"), 0);
}

}  // namespace
