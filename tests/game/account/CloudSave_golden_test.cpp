/*
 * Renders the cloud save panel on a 270 by 480 headless screen and compares the picture with a
 * stored golden image. Both tests reach the panel by signing in and tapping through the app, wait
 * until the texts they depend on are in place, and read the screen last.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/MoneyManager.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/support/GoldenImage.h"

class CloudSaveGolden : public AccountTestBed {};

// The cloud save panel with a cloud copy that differs from this device's record.
TEST_F(CloudSaveGolden, ThePanelComparesTheTwoCopies) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    SignInThroughThePanel();
    // Gives an empty string while JadeCloud is absent, so a wait can poll it from the first frame.
    const auto jadeCloud = [] {
        auto* text = engine::SceneManager::Find("JadeCloud");
        return text ? text->GetComponent<engine::Text>()->text : std::string();
    };
    MoneyManager::Instance->stellarJade.amount = 12840;
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("CloudSave"));
    // No copy yet: the cloud column waits for the save.
    ASSERT_TRUE(app->WaitFor([] { return !engine::SceneManager::Find("JadeLocal")->GetComponent<engine::Text>()->text.empty(); }, 10));
    ASSERT_TRUE(app->Tap("SaveToCloud"));
    ASSERT_TRUE(app->Tap("CloudConfirmButton"));
    // Seeing 12840 in the cloud column pins the stored copy before the local amounts change below.
    ASSERT_TRUE(app->WaitFor([&] { return jadeCloud() == "12840"; }, 10));
    ASSERT_TRUE(app->Tap("CloseCloudSave"));

    // These amounts change after the save, so the reopened panel has 960 on the local side against
    // 12840 in the cloud.
    MoneyManager::Instance->stellarJade.amount = 960;
    MoneyManager::Instance->goldenTrash.amount = 45;
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("CloudSave"));
    ASSERT_TRUE(app->WaitFor([] { return engine::SceneManager::Find("JadeLocal")->GetComponent<engine::Text>()->text == "960"; }, 10));
    // The wait above covers the local text only; the further 0.2 seconds give the cloud column
    // time to follow before the picture is taken.
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cloud_save_two_copies", 3, 40));
}

// The cloud save panel of a player with no copy in the cloud yet.
TEST_F(CloudSaveGolden, ThePanelSaysThereIsNoCloudCopyYet) {
    testsupport::HeadlessScreen screen(270, 480);
    ASSERT_TRUE(screen.ok());
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    SignInThroughThePanel();
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("CloudSave"));
    // A notice that is absent and one that is inactive both count as not there yet.
    ASSERT_TRUE(app->WaitFor([] { auto* n = engine::SceneManager::Find("NoCloudCopy"); return n && n->activeInHierarchy(); }, 10));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cloud_save_no_copy", 3, 40));
}
