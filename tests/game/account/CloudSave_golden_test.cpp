/*
 * Compares a rendered cloud save panel with a stored image once the device and the cloud hold
 * different amounts. The one test drives the whole app by taps: it signs in, uploads one jade
 * amount, changes the local amounts, opens the panel again and reads the screen.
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
    // Gives an empty string both while the object is absent and while its text is empty, so
    // WaitFor can poll it before the panel has been filled.
    const auto jadeCloud = [] {
        auto* text = engine::SceneManager::Find("JadeCloud");
        return text ? text->GetComponent<engine::Text>()->text : std::string();
    };
    MoneyManager::Instance->stellarJade.amount = 12840;
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("CloudSave"));
    ASSERT_TRUE(app->WaitFor([&] { return !jadeCloud().empty(); }, 10));
    ASSERT_TRUE(app->Tap("SaveToCloud"));
    ASSERT_TRUE(app->Tap("CloudConfirmButton"));
    ASSERT_TRUE(app->WaitFor([&] { return jadeCloud() == "12840"; }, 10));
    ASSERT_TRUE(app->Tap("CloseCloudSave"));

    // Changed only after the upload was seen to arrive, so the cloud keeps 12840 while this device
    // holds 960.
    MoneyManager::Instance->stellarJade.amount = 960;
    MoneyManager::Instance->goldenTrash.amount = 45;
    ASSERT_TRUE(app->Tap("AccountButton"));
    ASSERT_TRUE(app->Tap("CloudSave"));
    ASSERT_TRUE(app->WaitFor([] { return engine::SceneManager::Find("JadeLocal")->GetComponent<engine::Text>()->text == "960"; }, 10));
    app->Wait(0.2f);
    EXPECT_TRUE(testsupport::MatchesGolden(screen.Read(), "cloud_save_two_copies", 3, 40));
}
