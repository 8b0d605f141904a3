/*
 * Schedules local notifications and checks both their traces: the JSON lines appended for each
 * action, and the banner shown when one falls due while the app runs. Wall time is replaced by the
 * fixture's now field, which decides when a notification is due, while runtime ticks let the
 * center act on it and age the banner.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/os/LocalNotifications.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {
class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalClock::nowOverride = [this] { return now; };
    }
    // The override captures the fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { LocalClock::nowOverride = nullptr; }
    // A missing file yields no lines, and a line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir.File(LocalNotifications::FILE_NAME));
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Finding the object is not enough: a banner that is hidden or already being destroyed counts
    // as gone.
    bool BannerShown() const {
        GameObject* banner = SceneManager::Find(LocalNotifications::BANNER_NAME);
        return banner && banner->activeInHierarchy() && !banner->IsDestroying();
    }
    static LocalNotification Reminder(LocalClock::TimePoint at) {
        LocalNotification n;
        n.title = "Daily free pulls";
        n.text = "You can claim your daily free pulls now!";
        n.smallIcon = "small";
        n.largeIcon = "large";
        n.color = Color(0.737f, 0.835f, 0.882f, 1);
        n.fireTime = at;
        return n;
    }

    testsupport::TempDataDir dir;
    Runtime runtime;
    testsupport::UiScene ui;
    // Read once and cut to whole seconds; from then on time moves just when a test adds to it.
    LocalClock::TimePoint now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
};
}  // namespace

TEST_F(LocalNotificationsTest, EveryChannelSendAndCancelIsOneJsonLine) {
    LocalNotifications* center = LocalNotifications::Current();
    center->RegisterNotificationChannel({"default_channel", "Default Channel", 3, "Generic notifications"});
    center->SendNotificationWithExplicitID(Reminder(now + 12h), "default_channel", 10000);
    center->CancelNotification(10000);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["action"], "register_channel");
    EXPECT_EQ(lines[0]["importance"], 3);
    EXPECT_EQ(lines[1]["action"], "send");
    EXPECT_EQ(lines[1]["id"], 10000);
    EXPECT_EQ(lines[1]["channel"], "default_channel");
    EXPECT_EQ(lines[1]["fireTime"], LocalClock::Format(now + 12h));
    EXPECT_EQ(lines[1]["largeIcon"], "large");
    // Compared with a tolerance because the colour starts as a float, whose nearest value to 0.737
    // differs from the double.
    EXPECT_NEAR(lines[1]["color"][0].get<double>(), 0.737, 1e-6);
    EXPECT_EQ(lines[2]["action"], "cancel");
    EXPECT_TRUE(center->Pending().empty());
}

TEST_F(LocalNotificationsTest, ASecondSendWithTheSameIdReplacesTheFirst) {
    LocalNotifications* center = LocalNotifications::Current();
    center->RegisterNotificationChannel({"default_channel", "Default Channel", 3, "Generic notifications"});
    center->SendNotificationWithExplicitID(Reminder(now + 1h), "default_channel", 10000);
    center->SendNotificationWithExplicitID(Reminder(now + 2h), "default_channel", 10000);
    ASSERT_EQ(center->Pending().size(), 1u);
    // One entry left, carrying the later time, shows that the second send replaced the first
    // instead of being ignored.
    EXPECT_EQ(center->Pending()[0].notification.fireTime, now + 2h);
}

TEST_F(LocalNotificationsTest, ADueNotificationShowsAsABannerWhileTheAppRunsThenGoes) {
    LocalNotifications* center = LocalNotifications::Current();
    center->RegisterNotificationChannel({"default_channel", "Default Channel", 3, "Generic notifications"});
    center->SendNotificationWithExplicitID(Reminder(now + 10s), "default_channel", 10000);
    runtime.Tick(1.0f / 60);
    EXPECT_FALSE(BannerShown());
    // Exactly the fire time: a notification is due when the clock reaches it, not only once it has
    // passed.
    now += 10s;
    runtime.Tick(1.0f / 60);
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(center->Pending().empty());
    // The banner's life is counted in frame time, since now stays put here. At 60 frames a second
    // this runs its full length plus two spare frames for rounding and removal.
    for (int i = 0; i < static_cast<int>(LocalNotifications::BANNER_SECONDS * 60) + 2; ++i) runtime.Tick(1.0f / 60);
    EXPECT_FALSE(BannerShown());
}
