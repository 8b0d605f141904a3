#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/StandInAdOverlay.h"
#include "engine/os/StandInAdService.h"
#include "engine/os/StandInConsentService.h"
#include "game/ads/AdMobManager.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/game/scenes/MainSceneQueries.h"

// Every way a rewarded ad offered to the player can end on the stand-in services.
enum class AdEnd {
    FailsToShow,  // loaded, but the service reports that it could not be shown
    NoFill,       // no ad ever loads
    NoConsent,    // the consent update fails on a first run: no ad may be requested
    ClosedLate,   // pays when its countdown ends; the player closes it `lateSeconds` after
};

struct AdEndCase {
    const char* name;
    AdEnd end;
    float lateSeconds;
};

inline const AdEndCase AD_ENDS[] = {
    {"FailsToShow", AdEnd::FailsToShow, 0}, {"NoFill", AdEnd::NoFill, 0},          {"NoConsent", AdEnd::NoConsent, 0},
    {"ClosedHalfASecondLate", AdEnd::ClosedLate, 0.5f}, {"Closed5sLate", AdEnd::ClosedLate, 5}, {"Closed30sLate", AdEnd::ClosedLate, 30},
};

inline void PrintTo(const AdEndCase& c, std::ostream* os) { *os << c.name; }

inline bool LoadsAnAd(AdEnd end) { return end == AdEnd::FailsToShow || end == AdEnd::ClosedLate; }

// The real main scene on a fresh device, past the intro and the terms, with the stand-in services told
// before the start how the ads will end.
class MainSceneWithAdEnd {
public:
    static constexpr float COUNTDOWN_SECONDS = 1;

    void Start(const AdEndCase& c) {
        ASSERT_TRUE(screen.ok());
        engine::Settings::SetInt(engine::StandInAdService::AD_DURATION_MS, static_cast<int>(COUNTDOWN_SECONDS * 1000));
        if (c.end == AdEnd::NoFill) engine::Settings::SetInt(engine::StandInAdService::FILL, 0);
        if (c.end == AdEnd::NoConsent) engine::Settings::SetInt(engine::StandInConsentService::NETWORK, 0);
        app.emplace();
        ASSERT_TRUE(app->WaitFor([&] { return app->BannerPageReady(); })) << "the intro never opened the banner page";
        ASSERT_TRUE(app->Tap("AcceptToS"));
    }
    // Waits until the unit holds an ad; with `FailsToShow` its next show is then told to fail.
    void ReadyTheAd(const AdEndCase& c, const std::string& unit) {
        if (!LoadsAnAd(c.end)) return;
        ASSERT_TRUE(app->WaitFor([&] { return Available(unit); }, 5)) << "no ad of " << unit << " loaded";
        if (c.end == AdEnd::FailsToShow) engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
    }
    static bool Available(const std::string& unit) {
        return QuillFramework::GoogleAdmob::AdMobManager::instance && QuillFramework::GoogleAdmob::AdMobManager::instance->AdAvailable(unit);
    }
    static engine::StandInAdOverlay* AdOnScreen() { return engine::StandInAdService::Current()->Overlay(); }
    // Through the countdown to the reward; false when the ad is gone or never paid.
    bool WaitForTheReward(const std::function<bool()>& paid) {
        return app->WaitFor([&] { return paid() || !AdOnScreen(); }, COUNTDOWN_SECONDS + 2) && paid() && AdOnScreen();
    }
    // The ad stays up `seconds` after its reward; `eachFrame` runs after every tick meanwhile.
    void KeepTheAdUp(float seconds, const std::function<void()>& eachFrame) {
        for (int i = 0, n = static_cast<int>(seconds / testsupport::SceneDriver::DT + 0.5f); i < n; ++i) {
            app->Tick();
            eachFrame();
        }
    }

    testsupport::HeadlessScreen screen{270, 480};
    testsupport::TempDataDir dir;
    std::optional<MainRoadDriver> app;
};

inline std::string AdEndName(const ::testing::TestParamInfo<AdEndCase>& info) { return info.param.name; }
