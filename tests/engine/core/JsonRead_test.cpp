/*
 * Checks how JSON values become C++ types: which ones a type accepts, what exact value comes out,
 * and what is said about a refusal. A table of JSON texts is parsed and tried against six target
 * types, looking at acceptance alone. The plain tests below it then check exact values and the
 * ways to read a named field, which differ in how they refuse: As gives an empty optional, Field
 * throws, Read returns false with a text, and ReadOrKeep returns false and logs.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/JsonRead.h"
#include "tests/support/LogCapture.h"

using engine::JsonRead;
using nlohmann::json;

namespace {

// The flags are filled by position, so their order must stay the same as the columns of the table
// below and the expectations in the test body.
struct Case {
    const char* text;
    bool asInt, asInt64, asUint32, asFloat, asBool, asString;
};

class JsonReadTypes : public ::testing::TestWithParam<Case> {};

// Which types take which values: nothing wraps, truncates or overflows on the way in.
TEST_P(JsonReadTypes, TakesOnlyWhatTheTypeCanHold) {
    const Case& c = GetParam();
    const json value = json::parse(c.text);
    EXPECT_EQ(JsonRead::As<int>(value).has_value(), c.asInt);
    EXPECT_EQ(JsonRead::As<std::int64_t>(value).has_value(), c.asInt64);
    EXPECT_EQ(JsonRead::As<std::uint32_t>(value).has_value(), c.asUint32);
    EXPECT_EQ(JsonRead::As<float>(value).has_value(), c.asFloat);
    EXPECT_EQ(JsonRead::As<bool>(value).has_value(), c.asBool);
    EXPECT_EQ(JsonRead::As<std::string>(value).has_value(), c.asString);
}

INSTANTIATE_TEST_SUITE_P(Values, JsonReadTypes,
                         ::testing::Values(
                             //             int    int64  uint32 float  bool   string
                             Case{"7", true, true, true, true, false, false},
                             Case{"-7", true, true, false, true, false, false},
                             Case{"7.0", true, true, true, true, false, false},
                             Case{"7.5", false, false, false, true, false, false},
                             Case{"2147483647", true, true, true, true, false, false},
                             Case{"2147483648", false, true, true, true, false, false},
                             Case{"-2147483648", true, true, false, true, false, false},
                             Case{"-2147483649", false, true, false, true, false, false},
                             Case{"4294967296", false, true, false, true, false, false},
                             Case{"4294967297", false, true, false, true, false, false},
                             Case{"18446744073709551615", false, false, false, true, false, false},
                             Case{"9223372036854775808.0", false, false, false, true, false, false},
                             Case{"1e30", false, false, false, true, false, false},
                             Case{"5.1e40", false, false, false, false, false, false},
                             Case{"1e77", false, false, false, false, false, false},
                             Case{"\"ten\"", false, false, false, false, false, true},
                             Case{"\"7\"", false, false, false, false, false, true},
                             Case{"true", false, false, false, false, true, false},
                             Case{"[\"Normal\"]", false, false, false, false, false, false},
                             Case{"{}", false, false, false, false, false, false}));

TEST(JsonRead, KeepsTheExactValueItTakes) {
    // The LL is there because 2147483648, before the minus is applied, does not fit a 32-bit int.
    EXPECT_EQ(JsonRead::As<int>(json::parse("-2147483648")), -2147483648LL);
    EXPECT_EQ(JsonRead::As<std::int64_t>(json::parse("9007199254740992.0")), 9007199254740992LL);
    EXPECT_EQ(JsonRead::As<std::string>(json("Kafka")), "Kafka");
    EXPECT_FLOAT_EQ(JsonRead::As<float>(json::parse("0.25")).value(), 0.25f);
    EXPECT_EQ(JsonRead::As<std::vector<int>>(json::parse("[1, 2, 3]")), (std::vector<int>{1, 2, 3}));
    // One element of the wrong type refuses the whole list, and a lone number is not taken as a
    // list of one.
    EXPECT_FALSE(JsonRead::As<std::vector<int>>(json::parse("[1, \"2\"]")));
    EXPECT_FALSE(JsonRead::As<std::vector<int>>(json::parse("1")));
}

TEST(JsonRead, FieldsNameTheFieldAndTheValueTheyRefuse) {
    const json object = json::parse(R"({"rarity": 1e77, "name": 5, "gone": null, "ok": 4})");
    EXPECT_EQ(JsonRead::Field(object, "ok", 0), 4);
    // A missing key and an explicit null both give the fallback.
    EXPECT_EQ(JsonRead::Field(object, "absent", 9), 9);
    EXPECT_EQ(JsonRead::Field(object, "gone", 9), 9);
    try {
        // The type of the fallback picks the target type: 0 is an int, which is why the expected
        // message quotes the int range.
        JsonRead::Field(object, "rarity", 0);
        FAIL() << "an out-of-range rarity was taken";
    } catch (const JsonRead::Error& e) {
        EXPECT_STREQ(e.what(), "field \"rarity\": expected a whole number from -2147483648 to 2147483647, not 1e+77");
    }
    std::string name = "before", problem;
    EXPECT_FALSE(JsonRead::Read(object, "name", name, problem));
    EXPECT_EQ(name, "before");
    EXPECT_EQ(problem, "field \"name\": expected text, not 5");
    // An absent key counts as success here, unlike a value of the wrong type.
    EXPECT_TRUE(JsonRead::Read(object, "absent", name, problem));
}

TEST(JsonRead, WorksOnOrderedDocumentsToo) {
    const auto object = nlohmann::ordered_json::parse(R"({"AcceptedToS": 4294967297})");
    EXPECT_FALSE(JsonRead::As<int>(object["AcceptedToS"]));
    // The fallback must be an int64 for this value to fit; with a plain 0 the field would be read
    // as an int and refused.
    EXPECT_EQ(JsonRead::Field(object, "AcceptedToS", std::int64_t{0}), 4294967297LL);
}

TEST(JsonRead, SceneValuesTellARefusalAndKeepTheBuiltInValue) {
    testsupport::LogCapture log;
    const json values = json::parse(R"({"speed": "fast", "count": 3})");
    float speed = 1.5f;
    int count = 0;
    EXPECT_FALSE(JsonRead::ReadOrKeep(values, "speed", speed, "values/x.json"));
    // Read after the refused field, to show that one bad value does not stop the next from being
    // taken.
    EXPECT_TRUE(JsonRead::ReadOrKeep(values, "count", count, "values/x.json"));
    EXPECT_FLOAT_EQ(speed, 1.5f);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "values/x.json: field \"speed\": expected a number within 3.40282e+38, not \"fast\"; the built-in value stays"));
}

}  // namespace
