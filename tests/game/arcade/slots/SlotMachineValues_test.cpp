/*
 * Feeds the slot machine's JSON values through ApplyValues with one entry spoiled per case, then
 * checks the log, the prize table and four plain fields. Each case edits a parsed copy of the same
 * valid text, so any difference comes from that edit. The expected message also tells the test
 * which field should have kept its built-in value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "game/arcade/slots/PomPomSlotMachine.h"
#include "game/arcade/slots/QingqueSlotMachine.h"
#include "game/arcade/slots/SlotMachineHandler.h"
#include "game/scenes/SlotMachineScreens.h"
#include "tests/support/LogCapture.h"

// The slot machine's scene values with one value spoiled: a wrong type or range is logged with the file
// and the field and the built-in value stays; a spoiled prize tier leaves the table refused whole.
namespace {

using nlohmann::json;

// The valid starting point; its three rates add up to 100 (5 + 25 + 70).
const char* const VALUES = R"({"slotMachineRewards": [{"tier": 1, "rate": 5}, {"tier": 2, "rate": 25}, {"tier": 3, "rate": 70}],
  "stellarJadeRequired": 1200, "lightUpCount": 20, "initialSpeed": 0.2, "lookUpZ": 10, "normalDialogues": ["Hi"]})";

struct Spoil {
    const char* title;
    std::function<void(json&)> spoil;
    const char* logged;  // empty: nothing is refused
    // Whether the prize table left in the handler passes CheckRewards after the values are
    // applied.
    bool tableOk;
};

class SlotMachineValues : public ::testing::TestWithParam<Spoil> {};

TEST_P(SlotMachineValues, KeepTheBuiltInValueForWhatTheyCannotHold) {
    json values = json::parse(VALUES);
    GetParam().spoil(values);
    SlotMachineHandler handler;
    PomPomSlotMachine pompom;
    QingqueSlotMachine qingque;
    // Starts just before the values are applied, so only their messages are captured.
    testsupport::LogCapture log;
    SlotMachineScreens::ApplyValues(values.dump(), &handler, &pompom, &qingque);
    // Tests the first character: an empty string means the file must not be mentioned in the log
    // at all.
    if (*GetParam().logged) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().logged)) << GetParam().logged;
    } else {
        EXPECT_EQ(log.Count("values/slotmachine.json"), 0);
    }
    // CheckRewards returns a value when it objects, hence the negation.
    EXPECT_EQ(!SlotMachineHandler::CheckRewards(handler.slotMachineRewards).has_value(), GetParam().tableOk);
    const SlotMachineHandler builtIn;
    auto expect = [&](const char* key, auto got, auto fallback, auto authored) {
        // Looks for the quoted key in the expected message. In PriceText only
        // "stellarJadeRequired" is found, so that field must equal the built-in price while
        // lightUpCount must still be 20. Tier messages name none of these keys, so all four fields
        // keep the authored values.
        const bool refused = std::string(GetParam().logged).find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_EQ(got, refused ? fallback : authored) << key;
    };
    expect("stellarJadeRequired", handler.stellarJadeRequired, builtIn.stellarJadeRequired, 1200);
    expect("lightUpCount", handler.lightUpCount, builtIn.lightUpCount, 20);
    expect("initialSpeed", handler.initialSpeed, builtIn.initialSpeed, 0.2f);
    expect("lookUpZ", pompom.lookUpZ, PomPomSlotMachine().lookUpZ, 10.0f);
}

// The wrapping rows catch silent narrowing to 32 bits: 4294968496 is 2^32 + 1200 and would come
// out as 1200, and 4294967297 would come out as tier 1. The value 5.1e40 fits a double but exceeds
// the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotMachineValues,
    ::testing::Values(
        Spoil{"Unspoiled", [](json&) {}, "", true},
        Spoil{"PriceText", [](json& v) { v["stellarJadeRequired"] = "1200"; },
              "values/slotmachine.json: field \"stellarJadeRequired\": expected a whole number from -2147483648 to 2147483647, not \"1200\"", true},
        Spoil{"PriceOutOfRange", [](json& v) { v["stellarJadeRequired"] = 1e30; }, "field \"stellarJadeRequired\": expected a whole number", true},
        Spoil{"PriceWraps", [](json& v) { v["stellarJadeRequired"] = 4294968496ULL; }, "field \"stellarJadeRequired\": expected a whole number", true},
        Spoil{"CountFraction", [](json& v) { v["lightUpCount"] = 20.5; }, "field \"lightUpCount\": expected a whole number", true},
        Spoil{"SpeedOutOfRange", [](json& v) { v["initialSpeed"] = 5.1e40; }, "field \"initialSpeed\": expected a number", true},
        Spoil{"AngleList", [](json& v) { v["lookUpZ"] = {10}; }, "field \"lookUpZ\": expected a number", true},
        Spoil{"TierText", [](json& v) { v["slotMachineRewards"][0]["tier"] = "1"; }, "a prize tier needs an integer \"tier\"", false},
        Spoil{"TierWraps", [](json& v) { v["slotMachineRewards"][0]["tier"] = 4294967297ULL; }, "a prize tier needs an integer \"tier\"", false},
        Spoil{"RateOutOfRange", [](json& v) { v["slotMachineRewards"][2]["rate"] = 5.1e40; }, "a prize tier needs an integer \"tier\" and a number \"rate\"", false},
        Spoil{"TierNotObject", [](json& v) { v["slotMachineRewards"][1] = 2; }, "a prize tier needs", false}),
    [](const auto& param) { return std::string(param.param.title); });

}  // namespace
