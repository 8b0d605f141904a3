/*
 * Gives the profile screen's tests a running app and helpers to search, tap and read what is
 * shown. SetUp prepares the settings, the fake service and the shared client's clock before it
 * builds the app. A test then calls OpenProfile, which checks that the MihomoManager instance
 * exists; Manager and the helpers built on it dereference that instance. Search ends in
 * WaitForFetch, which alternates network waits and frames until the manager is idle.
 */
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/UIPopup.h"
#include "game/profile/MihomoInputHandler.h"
#include "game/profile/MihomoManager.h"
#include "game/profile/ui/CharacterCard.h"
#include "tests/fakes/FakeProfileService.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

// The real main scene with the profile service's address on a loopback fake, its time-outs on the frame
// clock, opened at the profile screen as a player gets there: past the intro and the terms.
class ProfileScreenTest : public ::testing::Test {
public:
    static std::string Fixture(const std::string& name) {
        return engine::Files::ReadText(std::string(GACHA_SOURCE_DIR "/tests/game/profile/fixtures/") + name).value();
    }

protected:
    static constexpr const char* UID = "800123456";

    void SetUp() override {
        ASSERT_TRUE(screen.ok());
        engine::Settings::Reload();
        ASSERT_TRUE(service.Start());
        // Stored before the app is built, so the scene finds the fake's address when it starts.
        engine::Settings::SetString(MihomoManager::PROFILE_ADDRESS_KEY, service.BaseUrl());
        engine::HttpClient::Shared().SetClock([] { return engine::Time::unscaledTime; });
        app.emplace();
        ASSERT_TRUE(app->WaitFor([&] { return app->BannerPageReady(); })) << "the intro never opened the banner page";
        ASSERT_TRUE(app->Tap("AcceptToS"));
    }
    void TearDown() override {
        app.reset();
        // The shared client outlasts the test and would otherwise keep this clock.
        engine::HttpClient::Shared().SetClock(nullptr);
    }

    void OpenProfile() {
        ASSERT_TRUE(app->Tap("OpenProfile"));
        ASSERT_NE(MihomoManager::Instance, nullptr);
    }
    MihomoManager& Manager() { return *MihomoManager::Instance; }
    CharacterCard& Card() { return *Manager().characterCard; }
    // Types the UID into the emptied field and presses Search, then lets the fetch finish.
    void Search(const std::string& uid) {
        Manager().inputHandler->uidInputField->SetText("");
        ASSERT_TRUE(app->Tap("UIDInput"));
        engine::EventSystem::InjectText(uid);
        app->Tick();
        ASSERT_TRUE(app->Tap("EnterUID"));
        WaitForFetch();
    }
    void WaitForFetch(float limitSeconds = 30) {
        // limitSeconds is simulated time: divided by the frame length it gives a number of frames,
        // however long the network waits take.
        for (int i = 0; i < static_cast<int>(limitSeconds / MainRoadDriver::DT) && Manager().IsFetching(); ++i) {
            engine::HttpClient::Shared().WaitForActivity(2);
            app->Tick();
        }
        ASSERT_FALSE(Manager().IsFetching()) << "the fetch never ended";
        app->Tick();
    }
    int ActiveButtons() {
        int count = 0;
        engine::GameObject* holder = Manager().characterButtonsHolder;
        // A child that is being destroyed can still hang under the holder, so inactive and dying
        // buttons are left out of the count.
        for (int i = 0; i < holder->childCount(); ++i)
            if (holder->GetChild(i)->activeSelf() && !holder->GetChild(i)->IsDestroying()) ++count;
        return count;
    }
    void TapOn(engine::GameObject* go) { app->TapOn(go); }
    // index counts the holder's children as they are, including those that ActiveButtons leaves
    // out.
    engine::GameObject* Button(int index) { return Manager().characterButtonsHolder->GetChild(index); }
    // The text has to match in full, and a popup that does not exist counts as not shown.
    bool PopupShows(const std::string& text) {
        return UIPopup::Instance && UIPopup::Instance->IsShown() && UIPopup::Instance->confirmText->text == text;
    }
    void ClosePopup() {
        if (UIPopup::Instance) UIPopup::Instance->Confirm();
        app->Tick();
    }
    GameData& Record() { return *supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager::instance->gameData; }

    testsupport::HeadlessScreen screen{540, 960};
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    fakes::FakeProfileService service;
    // Built in SetUp and not with the other members, because the scene needs the screen, the
    // settings and the fake service first; TearDown ends it before they go.
    std::optional<MainRoadDriver> app;
};
