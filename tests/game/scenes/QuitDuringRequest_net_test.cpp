#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/EventSystem.h"
#include "game/profile/MihomoManager.h"
#include "tests/fakes/FakeProfileService.h"
#include "tests/game/account/AccountTestBed.h"

using fakes::FakeReply;

namespace {

// The real main scene with every service on a loopback fake that takes the request and never answers.
class QuitDuringRequest : public AccountTestBed {
protected:
    void SetUp() override {
        AccountTestBed::SetUp();
        ASSERT_TRUE(profile.Start());
        engine::Settings::SetString(MihomoManager::PROFILE_ADDRESS_KEY, profile.BaseUrl());
    }
    // Ticks until `service` has seen `count` requests (the app is waiting on the last one).
    bool UntilAsked(const fakes::FakeService& service, std::size_t count) {
        return app->WaitFor([&] { return service.RequestCount() >= count; }, 10);
    }
    // The player quits: the quit reaches every component, then the app is taken down.
    void Quit() {
        app->runtime.RequestQuit();
        app->Tick();
        app.reset();
    }

    fakes::FakeProfileService profile;
};

TEST_F(QuitDuringRequest, AProfileLookUp) {
    profile.OnProfile("800123456", FakeReply::NoAnswer());
    StartApp();
    ASSERT_TRUE(app->Tap("OpenProfile"));
    ASSERT_TRUE(app->Tap("UIDInput"));
    engine::EventSystem::InjectText("800123456");
    app->Tick();
    ASSERT_TRUE(app->Tap("EnterUID"));
    ASSERT_TRUE(UntilAsked(profile, 1));
    ASSERT_TRUE(MihomoManager::Instance->IsFetching());
    Quit();
}

}  // namespace
