/*
 * Writes three value files into a temporary content folder, builds the shop, the ticket converter
 * and the ad manager from them in a small scene, and compares the resulting price and rate with
 * the expected ones. The content path and the scene registry are shared by the whole process, so
 * the fixture sets them up for each case and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdMobManager.h"
#include "game/arcade/selector/MiniGameTicketConverter.h"
#include "game/scenes/PlayModeScreens.h"
#include "game/scenes/ShopScreens.h"
#include "game/shop/ShopHandler.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

// Scene values of the shop, the ticket converter and the ad units that their fields cannot hold: the built-in value
// stays and the file and field are logged (a price that wrapped to 0 would give costumes away).
namespace {

// One run of the test: the text of the three files, the price and rate the scene must end up with,
// and a part of the error to find in the log. An empty log text leaves the log unchecked. The
// title becomes part of the test's name, so it has to be unique and made of letters and digits.
struct ValueCase {
    const char* title;
    const char* shop;  // values/shop.json
    const char* minigames;  // values/minigames.json
    const char* ads;  // values/ads.json
    int jadeRequired, ticketRate;
    const char* logged;
};

class SceneValueTypes : public ::testing::TestWithParam<ValueCase> {
protected:
    // The files have to be complete before the scene is built; each stream is a temporary that
    // closes, and so flushes, at the end of its own statement.
    void SetUp() override {
        std::filesystem::create_directories(dir.File("content/values"));
        std::ofstream(dir.File("content/values/shop.json")) << GetParam().shop;
        std::ofstream(dir.File("content/values/minigames.json")) << GetParam().minigames;
        std::ofstream(dir.File("content/values/ads.json")) << GetParam().ads;
        engine::Files::SetContentPath(dir.File("content"));
    }
    void TearDown() override {
        // Later tests in the same process would otherwise look for their content in this case's
        // temporary folder.
        engine::Files::SetContentPath(shipped);
        // The registered builder refers to local variables of the test body, which are gone by
        // now, so it must not stay behind to be run again.
        engine::SceneManager::ClearRegistry();
    }
    testsupport::TempDataDir dir;
    // Read while the fixture is constructed, before SetUp points the content path elsewhere; read
    // any later it would hold the temporary folder.
    const std::string shipped = engine::Files::ContentPath();
    engine::Runtime runtime;
};

TEST_P(SceneValueTypes, KeepTheBuiltInValue) {
    ShopHandler* shop = nullptr;
    MiniGameTicketConverter* converter = nullptr;
    // Has to exist before the scene loads, because the errors are logged while the screens are
    // built.
    testsupport::LogCapture log;
    // Leaves the scene registered next as the first one, which is what loading index 0 below
    // relies on.
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("Gacha", [&](engine::Scene& s) {
        shop = ShopScreens::BuildShop(s);
        converter = PlayModeScreens::BuildTicketConverter(s);
        PlayModeScreens::BuildAdManager(s);
    });
    engine::SceneManager::LoadSceneNow(0);
    // The ad manager must come up even when its own file holds a unit it cannot read; the pointers
    // are also needed by the checks that follow.
    ASSERT_TRUE(shop && converter && QuillFramework::GoogleAdmob::AdMobManager::instance);
    EXPECT_EQ(shop->stellarJadeRequired, GetParam().jadeRequired);
    EXPECT_EQ(converter->Rate, GetParam().ticketRate);
    // Only one message is looked for, even in cases where two files hold a bad value; the other
    // file is covered by the price or rate above.
    if (*GetParam().logged) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().logged)) << GetParam().logged;
    }
}

// The large numbers are chosen for what 32 bits would make of them: 4294967296 is 2^32 and would
// wrap to a price of 0, and 4294967297 to a rate of 1, while the test expects 10000 and 100. 1e30
// is a number but far beyond the range, and -5 would fit the field yet must still leave the price
// at 10000.
INSTANTIATE_TEST_SUITE_P(
    Values, SceneValueTypes,
    ::testing::Values(ValueCase{"Authored", R"({"stellarJadeRequired": 8000})", R"({"ticketRate": 160})", R"({"rewardedAdUnits": [{"adUnitName": "a", "androidAdUnitId": "x"}]})", 8000, 160, ""},
                      ValueCase{"PriceWrapsToZero", R"({"stellarJadeRequired": 4294967296})", R"({"ticketRate": 4294967297})", "{}", 10000, 100,
                                "values/shop.json: field \"stellarJadeRequired\": expected a whole number"},
                      ValueCase{"RateText", R"({"stellarJadeRequired": "free"})", R"({"ticketRate": "160"})", "{}", 10000, 100,
                                "values/minigames.json: field \"ticketRate\": expected a whole number"},
                      ValueCase{"PriceOutOfRange", R"({"stellarJadeRequired": 1e30})", R"({"ticketRate": 1e30})", "{}", 10000, 100,
                                "values/shop.json: field \"stellarJadeRequired\": expected a whole number"},
                      ValueCase{"NegativePriceKeepsTheBuiltIn", R"({"stellarJadeRequired": -5})", R"({})", "{}", 10000, 100, ""},
                      ValueCase{"AdUnitNameNumber", "{}", "{}", R"({"rewardedAdUnits": [{"adUnitName": 5, "androidAdUnitId": "x"}]})", 10000, 100,
                                "values/ads.json, \"rewardedAdUnits\": field \"adUnitName\": expected text, not 5"}),
    [](const auto& param) { return std::string(param.param.title); });

}  // namespace
