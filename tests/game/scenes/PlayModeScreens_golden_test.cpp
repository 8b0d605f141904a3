/*
 * Walks the real main scene through the play-mode panel, the ticket converter and the ticket ad
 * panel, and compares a picture of each stop with its golden. Every stop starts from the screen
 * the one before it left, so its first taps close what is still open, and an entry moved or
 * removed breaks those after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/StandInAdOverlay.h"
#include "engine/os/StandInAdService.h"
#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/arcade/selector/MiniGameTicketConverter.h"
#include "game/core/MoneyManager.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"

using QuillFramework::GoogleAdmob::AdMobManager;

namespace {
class PlayModeScreens : public MainSceneTest {};
}  // namespace

// The play-mode panel and what opens from it, the ticket ad panel also after an ad that could not be
// shown, one after another in one run of the real main scene.
TEST_F(PlayModeScreens, MatchTheirGoldens) {
    ExpectGoldens({
        {"playmode_preview_suika",
         [](MainRoadDriver& a) {
             a.Tap("OpenPlayMode");
             a.Wait(0.5f);
             a.Tap("SuikaButton");
             a.Wait(0.1f);
         }},
        {"ticket_converter",
         [](MainRoadDriver& a) {
             a.Tap("ClosePreview");
             // Set before the converter opens, so that the amounts in the picture don't depend on
             // the balance a new save starts with.
             MoneyManager::Instance->stellarJade.amount = 450;
             a.Tap("BuyTickets");
             a.Tick();
             engine::SceneManager::FindObjectOfType<MiniGameTicketConverter>()->slider->SetValue(3);
             a.Wait(0.1f);
         }},
        {"ticket_ad_panel",
         [](MainRoadDriver& a) {
             a.Tap("CloseConverter");
             a.Tap("OpenTicketAds");
             a.Wait(0.1f);
         }},
        {"standin_ad_overlay",
         [](MainRoadDriver& a) {
             a.Tap("WatchAd");
             a.Wait(1);
         }},
        {"ticket_ad_panel_ad_failed",
         [](MainRoadDriver& a) {
             a.Tap(engine::StandInAdOverlay::CLOSE_BUTTON_NAME);
             // Showing an ad uses it up, and the next one loads only after the close. Without this
             // wait the second tap on WatchAd could find no ad at all, which is a different
             // failure from the one pictured here.
             a.WaitFor([] { return AdMobManager::instance->AdAvailable(AdmobManagerZippyTwirler::TICKET_UNIT); }, 3);
             // Switched on only now, so the ad in the overlay picture above still plays; from here
             // an ad can be loaded but its showing fails.
             engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
             a.Tap("OpenTicketAds");
             a.Tick();
             a.Tap("WatchAd");
             a.Wait(0.3f);
         }},
    });
}
