#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/PlatformCallbacks.h"
#include "engine/os/RewardedAd.h"
#include "engine/os/InterstitialAd.h"
#include "engine/os/StandInAdService.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60;

class StandInAdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops what an earlier test may have left queued for the main thread, before this test's
        // first tick.
        MainThread::Clear();
        // Short, known times: a load takes 100 ms and an ad runs for 1000 ms. The waits in the
        // tests are chosen around these two values.
        Settings::SetInt(StandInAdService::LOAD_LATENCY_MS, 100);
        Settings::SetInt(StandInAdService::AD_DURATION_MS, 1000);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(DT);
    }
    // Adding a half rounds to the nearest whole frame instead of cutting off: 0.05 s gives 3
    // frames and 1.1 s gives 66.
    void Seconds(float s) { Tick(static_cast<int>(s / DT + 0.5f)); }
    // Loads a rewarded ad and ticks until it is in.
    std::shared_ptr<RewardedAd> Loaded(const std::string& unit = "unit-a") {
        // The callback writes into this local by reference, so the load has to finish within the
        // 0.2 s ticked here, twice its latency. The result is null if the load failed.
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load(unit, AdRequest{}, [&](std::shared_ptr<RewardedAd> loaded, const AdError*) { ad = loaded; });
        Seconds(0.2f);
        return ad;
    }
    // Declared first, so the data directory exists before the runtime and the UI scene are built
    // and outlives them both.
    testsupport::TempDataDir dir;
    Runtime runtime;
    testsupport::UiScene ui;
};
}  // namespace

TEST_F(StandInAdServiceTest, ALoadArrivesAfterItsLatencyOnTheWorkerThreadAndCallbacksKeepTheirOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    // Makes a callback that notes its thread and outcome under a name. The name is copied because
    // the parameter is gone once record returns; the two vectors are shared by reference.
    const auto record = [&](std::string name) {
        return [&, name](std::shared_ptr<RewardedAd> ad, const AdError* error) {
            threads.push_back(std::this_thread::get_id());
            order.push_back(name + (ad && !error ? " loaded" : " failed"));
        };
    };
    RewardedAd::Load("unit-a", AdRequest{}, record("a"));
    RewardedAd::Load("unit-b", AdRequest{}, record("b"));
    // 50 ms of the 100 ms latency have passed here; the next wait brings the total to 150 ms.
    Seconds(0.05f);
    EXPECT_TRUE(order.empty()) << "arrived before its latency";
    Seconds(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a loaded", "b loaded"}));
    ASSERT_EQ(threads.size(), 2u);
    for (const auto& id : threads) {
        // Both callbacks came on the same worker thread and not on the one that asked for the
        // load, so a caller cannot count on being on the main thread there.
        EXPECT_NE(id, mainThread);
        EXPECT_EQ(id, PlatformCallbacks::Current()->WorkerId());
    }
}

// One row of settings with its expected result. failLoads uses up that many loads first, then fill
// decides: fill 1 with failLoads 2 gives false, false, true, while fill 0 gives no ad at all.
struct LoadCase {
    const char* name;
    int fill;
    int failLoads;
    std::vector<bool> loaded;  // outcome of three loads in a row
};

class StandInAdLoadOutcome : public StandInAdServiceTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(StandInAdLoadOutcome, FollowsTheSettings) {
    Settings::SetInt(StandInAdService::FILL, GetParam().fill);
    Settings::SetInt(StandInAdService::FAIL_LOADS, GetParam().failLoads);
    std::vector<bool> loaded;
    for (int i = 0; i < 3; ++i)
        InterstitialAd::Load("inter-unit", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
            loaded.push_back(ad != nullptr);
            // A callback gets either an ad or an error, never both and never neither.
            EXPECT_EQ(ad == nullptr, error != nullptr);
        });
    Seconds(0.2f);
    EXPECT_EQ(loaded, GetParam().loaded);
    // Failed loads count as asked for too, so the count is 3 in each row.
    EXPECT_EQ(StandInAdService::Current()->LoadsAsked("inter-unit"), 3);
}

// The lambda turns each row's name into the end of the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, StandInAdLoadOutcome,
                         ::testing::Values(LoadCase{"Filled", 1, 0, {true, true, true}}, LoadCase{"NoFill", 0, 0, {false, false, false}},
                                           LoadCase{"NextTwoFail", 1, 2, {false, false, true}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StandInAdServiceTest, AWatchedRewardedAdOpensPaysThenClosesInThatOrder) {
    auto ad = Loaded();
    ASSERT_TRUE(ad && ad->CanShowAd());
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.Subscribe([&] { events.push_back("opened"); });
    ad->OnAdFullScreenContentClosed.Subscribe([&] { events.push_back("closed"); });
    ad->Show([&](const Reward&) { events.push_back("reward"); });
    // Showing uses the ad up at once, before a tick has run.
    EXPECT_FALSE(ad->CanShowAd());
    StandInAdOverlay* overlay = StandInAdService::Current()->Overlay();
    ASSERT_NE(overlay, nullptr);
    Tick();
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    EXPECT_EQ(overlay->countdownText->text, "Reward in 1 s");
    // 1.1 s carries the countdown past its 1 s. The reward is paid when the time is up, while the
    // overlay is still open, and does not wait for the close button.
    Seconds(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward"}));
    EXPECT_EQ(overlay->countdownText->text, "Reward earned. You can close the ad.");
    // The overlay pointer must not be used after the close: the checks below expect both the
    // service and the scene to have let it go.
    overlay->closeButton->Press();
    Tick();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "reward", "closed"}));
    EXPECT_EQ(StandInAdService::Current()->Overlay(), nullptr);
    EXPECT_EQ(SceneManager::Find(StandInAdOverlay::OBJECT_NAME), nullptr);
}

TEST_F(StandInAdServiceTest, ClosingBeforeTheCountdownEndsPaysNothing) {
    auto ad = Loaded();
    int rewards = 0, closed = 0;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    ad->Show([&](const Reward&) { ++rewards; });
    // Half of the 1 s countdown. The further second after the close would take it to 1.5 s, so a
    // countdown that went on running would show up as a reward.
    Seconds(0.5f);
    StandInAdService::Current()->Overlay()->Close();
    Seconds(1.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(StandInAdServiceTest, ThePlayerTapsCloseOnTheOverlay) {
    auto ad = Loaded();
    int closed = 0;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    // A null reward callback is accepted; the ad still opens and closes.
    ad->Show(nullptr);
    Tick();
    ui.Tap(runtime, {456, 912});  // the close button, top right
    Tick();
    EXPECT_EQ(closed, 1);
}

TEST_F(StandInAdServiceTest, AShowFailsWhenToldToAndASecondShowOfOneAdFails) {
    // One failing show is ordered, and the first ad uses it up. The second ad's first show then
    // succeeds, and its repeat fails for a different reason, which the messages tell apart.
    Settings::SetInt(StandInAdService::FAIL_SHOWS, 1);
    auto first = Loaded("unit-a");
    auto second = Loaded("unit-b");
    std::vector<std::string> failures;
    first->OnAdFullScreenContentFailed.Subscribe([&](const AdError& e) { failures.push_back("first: " + e.message); });
    second->OnAdFullScreenContentFailed.Subscribe([&](const AdError& e) { failures.push_back("second: " + e.message); });
    first->Show(nullptr);
    Tick();
    EXPECT_EQ(StandInAdService::Current()->Overlay(), nullptr);
    second->Show(nullptr);
    second->Show(nullptr);
    Tick();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("first: Internal error"), std::string::npos);
    EXPECT_NE(failures[1].find("second: The ad has already been shown"), std::string::npos);
    EXPECT_NE(StandInAdService::Current()->Overlay(), nullptr) << "the second ad's first show is on screen";
}

TEST_F(StandInAdServiceTest, ADestroyedAdRaisesNothing) {
    auto ad = Loaded();
    int closed = 0;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
    ad->Show(nullptr);
    // Destroying the ad silences its events but leaves the overlay on screen, so the next line can
    // still close it through the service.
    ad->Destroy();
    StandInAdService::Current()->Overlay()->Close();
    Tick(2);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(StandInAdServiceTest, InitialisationReportsItsAdapterOrFailsWhenToldTo) {
    // -1 means the callback has not run, 0 that it ran without a ready adapter, 1 that the adapter
    // is ready.
    int ready = -1;
    MobileAds::Initialize([&](const InitializationStatus* status) {
        ready = status && status->at(StandInAdService::ADAPTER_NAME).InitializationState == AdapterState::Ready ? 1 : 0;
    });
    Seconds(0.3f);
    EXPECT_EQ(ready, 1);
    Settings::SetInt(StandInAdService::INIT_FAILS, 1);
    bool failed = false;
    // A null status is how a failed initialisation is reported.
    MobileAds::Initialize([&](const InitializationStatus* status) { failed = status == nullptr; });
    Seconds(0.3f);
    EXPECT_TRUE(failed);
}
