#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/os/StandInAdService.h"
#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/UIPopup.h"
#include "game/arcade/slots/SlotMachineHandler.h"
#include "game/warp/GachaManager.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CharacterSlotRow.h"
#include "engine/ui/RecycledList.h"
#include "game/warp/collection/GiftButton.h"
#include "game/warp/collection/GiftsPanel.h"
#include "game/warp/ui/GachaAnimationHandler.h"
#include "game/tailor/TailorShopHandler.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TextAudit.h"

using QuillFramework::GoogleAdmob::AdMobManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
std::shared_ptr<BannerData> Banner(const std::string& name) {
    for (const auto& b : AssetsManager::Instance->banners)
        if (b->name == name) return b;
    return nullptr;
}

std::vector<std::shared_ptr<Item>> TenOf(const std::string& bannerName) {
    auto banner = Banner(bannerName);
    std::vector<std::shared_ptr<Item>> ten;
    for (const auto* pool : {&banner->fiveStarPool, &banner->fourStarPool, &banner->threeStarPool})
        for (const auto& item : pool->pool)
            if (item && ten.size() < 10) ten.push_back(item);
    return ten;
}

// Each fault once, on the first screen that shows it.
void Report(std::set<std::string>& seen, const std::string& screen, const std::vector<std::string>& faults, const char* what) {
    for (const auto& f : faults)
        if (seen.insert(f).second) ADD_FAILURE() << screen << ": " << f << " (" << what << ")";
}

struct Step {
    const char* screen;
    std::function<void(MainRoadDriver&)> show;
};
}  // namespace

// Every screen of the warp and the collection, shown with data, one after the other in one run of
// the main scene; at each, every text built so far is read as a player would.
TEST(ScreenText, EveryTextIsLegibleInItsBoxAndOnItsButton) {
    testsupport::HeadlessScreen screen(540, 960);
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    app.Wait(0.1f);

    const Step steps[] = {
        {"loading overlay", [](MainRoadDriver&) {}},
        {"terms gate",
         [](MainRoadDriver& a) {
             ASSERT_TRUE(a.WaitFor([&] { return a.BannerPageReady(); }));
             a.Wait(0.5f);
         }},
        {"character banner",
         [](MainRoadDriver& a) {
             a.Tap("AcceptToS");
             GachaManager::Instance->SetCurrentBanner(Banner("2.1_acheron"));
             a.Wait(0.5f);
         }},
        {"light cone banner",
         [](MainRoadDriver& a) {
             GachaManager::Instance->SwapWarpType(static_cast<int>(WarpType::LightconeWarp));
             GachaManager::Instance->SetCurrentBanner(Banner("2.1_along_the_passing_shore"));
             a.Wait(0.5f);
         }},
        {"regular banner",
         [](MainRoadDriver& a) {
             GachaManager::Instance->SetCurrentBanner(Banner("1.0_stellar_warp"));
             a.Wait(0.5f);
         }},
        {"reward card",
         [](MainRoadDriver& a) {
             GachaAnimationHandler::Instance->PlayGachaAnimation({Banner("2.1_acheron")->rateUpFiveStar});
             a.Wait(5.5f);  // the cut-scene, the five-star announcement and the card's entrance
         }},
        {"ten-card summary",
         [](MainRoadDriver& a) {
             a.Wait(0.7f);
             a.Tap("ContinueButton");
             a.Wait(0.5f);
             GachaAnimationHandler::Instance->PlayGachaAnimation(TenOf("1.0_stellar_warp"));
             a.Wait(0.3f);
             GachaAnimationHandler::Instance->SkipButtonPressed();
             a.Wait(2);
         }},
        {"warp history",
         [](MainRoadDriver& a) {
             a.Wait(0.7f);
             a.Tap("ContinueButton");
             a.Wait(0.5f);
             auto& history = DataPersistenceManager::instance->gameData->gachaHistory;
             for (int i = 0; i < 6; ++i) history.emplace_back("Along the Passing Shore", 5, WarpType::CharacterWarp);
             a.Tap("HistoryButton");
             a.Wait(0.2f);
         }},
        {"pass converter",
         [](MainRoadDriver& a) {
             a.Tap("CloseHistory");
             MoneyManager::Instance->starRailSpecialPass.amount = 0;
             MoneyManager::Instance->stellarJade.amount = 16000;
             a.Tap("PullTen");
             a.Wait(0.3f);
         }},
        {"popup",
         [](MainRoadDriver& a) {
             a.Tap("CloseConverter");
             UIPopup::Instance->OpenPopup("You don't have enough ticket to play", nullptr, nullptr, true, true);
             a.Wait(0.2f);
         }},
        {"character screen",
         [](MainRoadDriver& a) {
             a.Tap("Cancel");
             auto& data = *DataPersistenceManager::instance->gameData;
             for (const char* id : {"Acheron", "Herta"})
                 for (int i = 0; i < 3; ++i) data.AddItemObtained(ObtainedItem(id, ItemType::Character));
             data.AddItemObtained(ObtainedItem("Banana", ItemType::Item));
             a.Tap("OpenCharacters");
             a.Wait(1.5f);
         }},
        {"gift reaction",
         [](MainRoadDriver& a) {
             for (GiftButton* b : engine::SceneManager::FindObjectOfType<GiftsPanel>()->spawnedGifts) b->GiftCharacter();
             a.Wait(0.4f);
         }},
        {"splash art",
         [](MainRoadDriver& a) {
             a.Wait(3);
             CharacterPanel::Instance->SwitchCharacterDisplay();
             a.Wait(0.6f);
         }},
        {"light cone grid",
         [](MainRoadDriver& a) {
             CharacterPanel::Instance->SwitchCharacterDisplay();
             a.Tap("SwitchScrollViewModeButton");
             a.Wait(0.6f);
             auto* list = CharacterPanel::Instance->gridListView;
             int listed = 0;
             for (int i = 0; i < list->count(); ++i) listed += list->CellFor(i) && list->CellFor(i)->activeInHierarchy();
             int shown = 0;
             for (auto* row : engine::SceneManager::FindObjectsOfType<CharacterSlotRow>()) shown += row->gameObject->activeInHierarchy();
             EXPECT_EQ(shown, listed) << "a row beyond the light cones is still shown";
         }},
        {"costume picker",
         [](MainRoadDriver& a) {
             CharacterPanel::Instance->SwitchViewMode(ScrollViewMode::Character, false);
             CharacterPanel::Instance->OpenCostumePanel();
             a.Wait(1);
         }},
        {"light cone selection",
         [](MainRoadDriver& a) {
             CharacterPanel::Instance->CloseCostumePanel();
             a.Wait(1);
             CharacterLightconeHandler::Instance->OpenLightconeSelect();
             a.Wait(1);
         }},
        {"shop",
         [](MainRoadDriver& a) {
             PanelSwitcher::Instance->OpenGachaPanel();
             a.Wait(0.5f);
             a.Tap("OpenShop");
             a.Wait(0.2f);
         }},
        {"shop passes and heroes",
         [](MainRoadDriver& a) {
             a.Tap("PassesTabButton");
             a.Wait(0.2f);
         }},
        {"tailor shop",
         [](MainRoadDriver& a) {
             a.Tap("OpenTailor");
             a.Wait(0.5f);
         }},
        {"tailor form",
         [](MainRoadDriver& a) {
             // Signed out the form does not open; its face is shown directly.
             auto* tailor = engine::SceneManager::FindObjectOfType<TailorShopHandler>(true);
             tailor->shop->SetActive(false);
             tailor->form->SetActive(true);
             a.Wait(0.5f);
         }},
        {"shop reward",
         [](MainRoadDriver& a) {
             a.Tap("CloseTailor");
             MoneyManager::Instance->goldenTrash.amount = 1;
             a.Tap("ExchangeTicketPurchase");
             a.Wait(0.2f);
         }},
        {"coin converter",
         [](MainRoadDriver& a) {
             a.Tap("ClosePreviewPanel");
             a.Tap("OpenJadeConverter");
             a.Wait(0.2f);
         }},
        {"slot machine",
         [](MainRoadDriver& a) {
             a.Tap("CloseJadeConverter");
             a.Tap("CloseShop");
             PanelSwitcher::Instance->OpenSlotMachinePanel();
             a.Wait(0.5f);
             MoneyManager::Instance->stellarJade.amount = 5000;
             // The first tier's prize shows in the preview panel, which the next step closes.
             engine::SceneManager::FindObjectOfType<SlotMachineHandler>()->slotMachineRewards = {{1, 100}, {2, 0}, {3, 0}};
             a.Tap("RollButton");
             a.Wait(1);
         }},
        {"free pulls",
         [](MainRoadDriver& a) {
             a.WaitFor([] { return !engine::SceneManager::FindObjectOfType<SlotMachineHandler>()->isRolling; }, 20);
             a.Tap("ClosePreviewPanel");
             PanelSwitcher::Instance->OpenGachaPanel();
             a.Wait(0.5f);
             a.Tap("OpenAdsButton");
             a.Wait(0.2f);
         }},
        {"free pulls after an ad that could not be shown",
         [](MainRoadDriver& a) {
             a.Tap("ConfirmFreePulls");
             a.Tap("OpenAdsButton");
             a.WaitFor([] { return AdMobManager::instance->AdAvailable(AdmobManagerZippyTwirler::ROLLS_UNIT); }, 3);
             engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
             a.Tap("ConfirmFreePulls");
             a.Wait(1);
         }},
        {"ticket ad panel after an ad that could not be shown",
         [](MainRoadDriver& a) {
             a.Tap("CloseFreePulls");
             PanelSwitcher::Instance->OpenPlayModeSelectPanel();
             a.Wait(0.5f);
             a.WaitFor([] { return AdMobManager::instance->AdAvailable(AdmobManagerZippyTwirler::TICKET_UNIT); }, 3);
             a.Tap("OpenTicketAds");
             a.Tick();
             engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
             a.Tap("WatchAd");
             a.Wait(0.3f);
         }},
    };
    std::set<std::string> seen;
    for (const Step& step : steps) {
        step.show(app);
        if (::testing::Test::HasFatalFailure()) return;
        Report(seen, step.screen, testsupport::TextAudit::TooSmall(14), "under 14 units");
        Report(seen, step.screen, testsupport::TextAudit::OutOfTheirBox(), "out of its box");
        Report(seen, step.screen, testsupport::TextAudit::LowContrastOnButtons(4.5f), "hard to read");
    }
}
