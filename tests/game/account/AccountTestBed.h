/*
 * Gives account tests a running app whose auth and storage requests go to in-process fakes. SetUp
 * starts the fakes and publishes their addresses, but the app is built only by StartApp, so a test
 * can first add users or canned replies. The remaining helpers drive the interface by taps and
 * typed text, as a player would. An ASSERT that fails inside a helper leaves only that helper, and
 * the test body goes on.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "auth/SupabaseManager.h"
#include "engine/core/ServiceSettings.h"
#include "engine/core/Settings.h"
#include "engine/os/CredentialStore.h"
#include "engine/os/MemoryCredentialStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/fakes/FakeAuthService.h"
#include "tests/fakes/FakeStorageService.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

// The real main scene, headless, pointed at the auth and storage fakes, with the keyring in memory.
class AccountTestBed : public ::testing::Test {
protected:
    static constexpr const char* EMAIL = "player@example.com";
    static constexpr const char* PASSWORD = "hunter22";

    // The fakes must be started before their BaseUrl is published, and all of it must be in place
    // before StartApp.
    void SetUp() override {
        engine::CredentialStore::Use(keyring);
        ASSERT_TRUE(auth.Start());
        ASSERT_TRUE(storage.Start());
        engine::ServiceSettings::Set(engine::ServiceSettings::AUTH_URL, auth.BaseUrl());
        engine::ServiceSettings::Set(engine::ServiceSettings::AUTH_ANON_KEY, fakes::FakeAuthService::ANON_KEY);
        engine::ServiceSettings::Set(engine::ServiceSettings::STORAGE_URL, storage.BaseUrl());
        engine::Settings::Reload();
    }
    // The app goes first, while its keyring and addresses still stand; the global overrides are
    // then undone so they do not leak into the next test.
    void TearDown() override {
        app.reset();
        engine::ServiceSettings::Reset();
        engine::CredentialStore::Use(nullptr);
    }

    // Starts the app and waits for the intro and the auth set-up; the terms are accepted once.
    void StartApp() {
        // To restart, a test calls app.reset() beforehand: this assignment alone would build the
        // new driver before destroying the old one.
        app = std::make_unique<MainRoadDriver>();
        ASSERT_TRUE(app->WaitFor([&] { return app->BannerPageReady(); })) << "the intro never opened the banner page";
        // On a later start with the same data folder the terms may already be accepted, so the
        // button is optional.
        if (engine::SceneManager::Find("AcceptToS")) app->Tap("AcceptToS");
        ASSERT_TRUE(app->WaitFor([] { return Manager() && Manager()->Supabase(); })) << "the auth set-up never ended";
    }
    static QuillFramework::Auth::SupabaseManager* Manager() { return QuillFramework::Auth::SupabaseManager::Instance; }
    void Type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(app->Tap(field)) << field;
        // A field keeps what was typed last time; start it over as a player would.
        auto* input = engine::SceneManager::Find(field)->GetComponent<engine::InputField>();
        // One backspace per character, so a leftover "hunter22" takes eight. The tick after the
        // loop lets the deletions be handled before the new text arrives.
        for (int i = engine::InputField::CharacterCount(input->text()); i > 0; --i) engine::EventSystem::InjectKey(SDLK_BACKSPACE);
        app->Tick();
        engine::EventSystem::InjectText(text);
        app->Tick();
    }
    // Needs an account that already exists with EMAIL and PASSWORD, and the account panel closed.
    void SignInThroughThePanel() {
        ASSERT_TRUE(app->Tap("AccountButton"));
        ASSERT_TRUE(app->Tap("UserSignIn"));
        Type("EmailInput", EMAIL);
        Type("PasswordInput", PASSWORD);
        ASSERT_TRUE(app->Tap("SignInEmail"));
        ASSERT_TRUE(app->WaitFor([] { return Manager()->IsSingedIn(); }, 10));
        app->Wait(0.2f);
    }

    // Members are destroyed in reverse order: the app before the fakes it talks to, and storage
    // before auth, which its token check reads.
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    std::shared_ptr<engine::MemoryCredentialStore> keyring = std::make_shared<engine::MemoryCredentialStore>();
    fakes::FakeAuthService auth;
    fakes::FakeStorageService storage{[this](const std::string& token) { return auth.UserOfAccessToken(token); }};
    std::unique_ptr<MainRoadDriver> app;
};
