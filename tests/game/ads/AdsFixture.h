#pragma once
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/StandInAdService.h"
#include "engine/os/StandInConsentService.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ConsentFormManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

// An ad manager whose payout records what it was given and on which thread.
class RecordingAds : public QuillFramework::GoogleAdmob::AdMobManager {
public:
    // Replaces the payout without calling the base method. The name and thread are recorded before
    // onPaid runs, so a callback already finds its own payout in the lists. The two vectors grow
    // together: paid[i] was delivered on threads[i].
    void EarnAdReward(const QuillFramework::GoogleAdmob::AdMobUnit& unit) override {
        paid.push_back(unit.adUnitName);
        threads.push_back(std::this_thread::get_id());
        // Calling an empty std::function throws, so tests that set no callback need this check.
        if (onPaid) onPaid();
    }
    std::vector<std::string> paid;
    std::vector<std::thread::id> threads;
    std::function<void()> onPaid;
};

// An ad manager beside its consent manager on a UI test scene, with the stand-in services answering
// quickly: consent at once, the ad service within a few frames.
class AdsFixture : public ::testing::Test {
public:
    using Unit = std::pair<std::string, std::string>;  // name, unit id

protected:
    static constexpr float DT = 1.0f / 60;

    void SetUp() override {
        engine::MainThread::Clear();
        // These statics outlive a test; without the reset the next one would start with the
        // previous manager still registered.
        QuillFramework::GoogleAdmob::AdMobManager::instance = nullptr;
        QuillFramework::GoogleAdmob::AdMobManager::isInitialized.reset();
        engine::Settings::SetInt(engine::StandInConsentService::LATENCY_MS, 0);
        engine::Settings::SetInt(engine::StandInAdService::INIT_LATENCY_MS, 50);
        engine::Settings::SetInt(engine::StandInAdService::LOAD_LATENCY_MS, 50);
        engine::Settings::SetInt(engine::StandInAdService::AD_DURATION_MS, 500);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Tick(DT);
    }
    // Adding 0.5 rounds to the nearest frame, so float error cannot drop one: 0.3 s at 60 frames a
    // second gives 18 ticks, not 17.
    void Seconds(float s) { Tick(static_cast<int>(s / DT + 0.5f)); }

    // Authored as a scene builder does: fields set before the object wakes.
    RecordingAds* Make(const std::vector<Unit>& rewarded, const std::vector<Unit>& interstitial = {}) {
        engine::GameObject* go = engine::CreateGameObject("AdMobManager");
        go->SetActive(false);
        go->AddComponent<QuillFramework::GoogleAdmob::ConsentFormManager>();
        auto* ads = go->AddComponent<RecordingAds>();
        for (const auto& [name, id] : rewarded) {
            QuillFramework::GoogleAdmob::RewardedAdUnit unit;
            unit.adUnitName = name;
            unit.androidAdUnitId = id;
            ads->rewardedAdUnits.push_back(unit);
        }
        for (const auto& [name, id] : interstitial) {
            QuillFramework::GoogleAdmob::InterstitialAdUnit unit;
            unit.adUnitName = name;
            unit.androidAdUnitId = id;
            ads->interstitialAdUnits.push_back(unit);
        }
        overlay = engine::CreateGameObject("AdLoadingOverlay");
        overlay->SetActive(false);
        ads->AdLoadingOverlay = overlay;
        go->SetActive(true);
        return ads;
    }
    // Started, consented, initialised and every unit loaded.
    RecordingAds* MakeReady(const std::vector<Unit>& rewarded, const std::vector<Unit>& interstitial = {}) {
        RecordingAds* ads = Make(rewarded, interstitial);
        // 18 frames are 300 ms, enough for the 50 ms initialisation followed by the 50 ms load. A
        // test that makes a consent form required does not get a ready manager here.
        Seconds(0.3f);
        return ads;
    }
    engine::StandInAdService& service() { return *engine::StandInAdService::Current(); }
    engine::StandInAdOverlay* AdOnScreen() { return service().Overlay(); }

    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    engine::Runtime runtime;
    testsupport::UiScene ui;
    engine::GameObject* overlay = nullptr;
};
