#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/ServiceSettings.h"
#include "engine/core/Settings.h"
#include "game/profile/MihomoManager.h"
#include "tests/support/TempDataDir.h"

namespace {

struct AddressCase {
    const char* name;
    std::optional<std::string> playerSetting;  // nullopt: never set
    std::string deployed;
    std::string expected;
};

class ProfileAddressTest : public ::testing::TestWithParam<AddressCase> {};

// The local services hand their address over as a deployment setting; the player's own setting must still
// win, and an empty one must still mean offline. With neither, no host is made up: offline.
TEST_P(ProfileAddressTest, PlayerSettingThenDeploymentThenOffline) {
    testsupport::TempDataDir data;
    engine::Settings::DeleteAll();
    const auto& c = GetParam();
    engine::ServiceSettings::Set(engine::ServiceSettings::PROFILE_URL, c.deployed);
    if (c.playerSetting) engine::Settings::SetString(MihomoManager::PROFILE_ADDRESS_KEY, *c.playerSetting);
    EXPECT_EQ(MihomoManager::ProfileAddress(), c.expected);
    engine::ServiceSettings::Reset();
    engine::Settings::DeleteAll();
}

INSTANTIATE_TEST_SUITE_P(Sources, ProfileAddressTest,
                         ::testing::Values(AddressCase{"Nothing", std::nullopt, "", ""},
                                           AddressCase{"Deployed", std::nullopt, "http://127.0.0.1:9", "http://127.0.0.1:9"},
                                           AddressCase{"PlayerWins", "http://127.0.0.1:8", "http://127.0.0.1:9", "http://127.0.0.1:8"},
                                           AddressCase{"PlayerOffline", "", "http://127.0.0.1:9", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
