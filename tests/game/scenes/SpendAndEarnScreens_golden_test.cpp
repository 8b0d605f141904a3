/*
 * Takes the shop, slot machine and free-pulls panels through one run of the main scene and
 * compares each with its golden image. The fixture replaces the local clock with a value the steps
 * can move, so that time-dependent panels look the same on every run. The steps run in order and
 * each starts from the panel the last one left open, so a new one must leave the screen where the
 * next expects it.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/StandInAdService.h"
#include "game/ads/AdmobManagerZippyTwirler.h"
#include "engine/os/LocalClock.h"
#include "game/arcade/slots/SlotMachineHandler.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/core/AssetsManager.h"
#include "game/core/MoneyManager.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "tests/game/scenes/MainRoadDriver.h"

using namespace std::chrono_literals;
using QuillFramework::GoogleAdmob::AdMobManager;

namespace {
class SpendAndEarnScreens : public MainSceneTest {
protected:
    void SetUp() override {
        // Installed before the base set-up so that the scene starts on the fixed time. The lambda
        // reads the member at each call, so a step moves the clock just by changing it.
        engine::LocalClock::nowOverride = [this] { return now; };
        MainSceneTest::SetUp();
    }
    // The lambda holds a pointer to this fixture, so it must not outlive the test.
    void TearDown() override { engine::LocalClock::nowOverride = nullptr; }
    engine::LocalClock::TimePoint now = engine::LocalClock::Parse("2026-12-27 18:00:00").value();
};

SlotMachineHandler* Slots() { return engine::SceneManager::FindObjectOfType<SlotMachineHandler>(true); }
}  // namespace

// The shop's tabs and a reward, the slot machine rolling and paying, the free-pulls panel due and
// cooling down and after an ad that could not be shown, one after another in one run of the real main scene.
TEST_F(SpendAndEarnScreens, MatchTheirGoldens) {
    ExpectGoldens({
        {"shop_costumes_tab",
         [](MainRoadDriver& a) {
             a.Tap("OpenShop");
             a.Wait(0.1f);
         }},
        {"shop_passes_tab",
         [](MainRoadDriver& a) {
             a.Tap("PassesTabButton");
             a.Wait(0.1f);
         }},
        {"shop_reward_panel",
         [](MainRoadDriver& a) {
             a.Tap("CostumesTabButton");
             MoneyManager::Instance->goldenTrash.amount = 5;
             a.Tap("GoldenTrashSkinPurchase");
             a.Wait(0.1f);
         }},
        {"shop_reward_pieces",
         [](MainRoadDriver& a) {
             // Small, dark, paired, long-named and large pieces side by side.
             std::vector<std::shared_ptr<CharacterClothing>> pieces;
             // The outer loop runs over the ids, so the pieces appear in this order and not in the
             // catalogue's. An id without a match adds nothing.
             for (const char* id : {"com.quillfen.loopline.costume.glasses.items_56", "com.quillfen.loopline.costume.head.items_52",
                                    "com.quillfen.loopline.costume.face.items_54", "com.quillfen.loopline.costume.body.items_44", "costume-body-trash",
                                    "costume-body-goldentrash", "costume-body-butler", "costume-leg-butler", "costume-head-toothless"})
                 for (const auto& c : AssetsManager::Instance->allClothes)
                     if (c && c->itemID == id) pieces.push_back(c);
             // Refills the panel that the step before left open; the next step closes it once.
             ShopProductPreviewPanel::Instance->SetupRewards("You've obtained these items!", pieces, 24, false);
             a.Wait(0.1f);
         }},
        {"slot_machine_light_up",
         [](MainRoadDriver& a) {
             a.Tap("ClosePreviewPanel");
             a.Tap("CloseShop");
             a.Tap("OpenPlayMode");
             a.Wait(0.5f);
             a.Tap("SlotMachineButton");
             a.Tap("PlayButton");
             a.Wait(0.5f);
             MoneyManager::Instance->stellarJade.amount = 5000;
             // Only the first tier has a number above zero, 100 against 0 and 0, so the roll has
             // one outcome and the prize image is stable.
             Slots()->slotMachineRewards = {{1, 100}, {2, 0}, {3, 0}};
             a.Tap("RollButton");
             a.Wait(1.5f);
         }},
        {"slot_machine_prize",
         [](MainRoadDriver& a) {
             a.WaitFor([] { return !Slots()->isRolling; }, 20);
             a.Wait(0.3f);
         }},
        {"free_pulls_due",
         [](MainRoadDriver& a) {
             a.Tap("ClosePreviewPanel");
             a.Tap("CloseSlotMachine");
             a.Wait(0.5f);
             a.Tap("BackToWarp");
             a.Wait(0.5f);
             a.Tap("OpenAdsButton");
             a.Wait(0.1f);
         }},
        {"free_pulls_cooldown",
         [this](MainRoadDriver& a) {
             a.Tap("ConfirmFreePulls");
             // The pulls are taken at 18:00:00 and the panel is reopened at 21:25:10, so the
             // remaining time it shows is fixed. Moving the clock before the confirm would leave
             // no time elapsed.
             now += 3h + 25min + 10s;
             a.Tap("OpenAdsButton");
             a.Wait(0.1f);
         }},
        {"free_pulls_ad_failed",
         [](MainRoadDriver& a) {
             // Once an ad is in, the confirm below fails at showing it and not for want of one.
             a.WaitFor([] { return AdMobManager::instance->AdAvailable(AdmobManagerZippyTwirler::ROLLS_UNIT); }, 3);
             engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
             a.Tap("ConfirmFreePulls");
             a.Wait(1);  // the next ad is in
         }},
    });
}
