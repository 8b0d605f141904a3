/*
 * Drives the game headlessly through its screens and checks that the texts on them can be read.
 * Each test builds an ordered list of steps and hands it to Walk, which shows a screen, runs four
 * text audits and reports each distinct fault once. The steps share one running app: each starts
 * from the panels, balances and settings that the earlier ones left, and many close the previous
 * panel first, so moving or removing one can break those after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/os/StandInAdService.h"
#include "engine/ui/RecycledList.h"
#include "game/ads/AdmobManagerZippyTwirler.h"
#include "game/arcade/fruit/SuikaGameManager.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/arcade/maze/PacmanLevelSelector.h"
#include "game/arcade/maze/PacmanVictoryPanel.h"
#include "game/arcade/slots/SlotMachineHandler.h"
#include "game/core/AssetsManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/SceneLoader.h"
#include "game/core/ui/PanelSwitcher.h"
#include "game/core/ui/UIPopup.h"
#include "game/npc/ChatTranscript.h"
#include "game/npc/NpcManager.h"
#include "game/tailor/TailorShopHandler.h"
#include "game/warp/GachaManager.h"
#include "game/warp/collection/CharacterLightconeHandler.h"
#include "game/warp/collection/CharacterPanel.h"
#include "game/warp/collection/CharacterSlotRow.h"
#include "game/warp/collection/GiftButton.h"
#include "game/warp/collection/GiftsPanel.h"
#include "game/warp/ui/GachaAnimationHandler.h"
#include "tests/game/profile/ProfileScreenDriver.h"
#include "tests/game/scenes/MainRoadDriver.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TextAudit.h"

using QuillFramework::GoogleAdmob::AdMobManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// Returns the first banner of that name, or null if there is none. TenOf and the reward card step
// dereference the result at once, so the names they pass must exist among the loaded banners.
std::shared_ptr<BannerData> Banner(const std::string& name) {
    for (const auto& b : AssetsManager::Instance->banners)
        if (b->name == name) return b;
    return nullptr;
}

// Takes items from the rarest pool down and adds nothing beyond ten across all three pools. With 7
// five-star and 9 four-star items it returns the 7 and then the first 3 four-stars; with fewer
// than ten items in all, the list is simply shorter.
std::vector<std::shared_ptr<Item>> TenOf(const std::string& bannerName) {
    auto banner = Banner(bannerName);
    std::vector<std::shared_ptr<Item>> ten;
    for (const auto* pool : {&banner->fiveStarPool, &banner->fourStarPool, &banner->threeStarPool})
        for (const auto& item : pool->pool)
            if (item && ten.size() < 10) ten.push_back(item);
    return ten;
}

// Shows a panel that no button opens in this run (signed out, offline), with every parent above it.
void ShowPath(const std::string& name) {
    engine::GameObject* found = nullptr;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            root->VisitTree([&](engine::GameObject& g) {
                // The visit goes on after a hit, so the check on found keeps the first match.
                // Objects already being destroyed are passed over, or a panel on its way out could
                // be shown in place of the live one.
                if (!found && g.name == name && !g.IsDestroying()) found = &g;
            });
    // A failed assertion leaves only this helper, and the step that called it carries on. Walk
    // looks for the fatal failure once the step returns.
    ASSERT_TRUE(found) << "no object named " << name;
    // An object is visible only while its parents are active too, so the climb switches on the
    // whole chain up to the root. Hiding the object later leaves those parents on.
    for (engine::GameObject* go = found; go; go = go->parent()) go->SetActive(true);
}
// The play-mode panel's preview of one game.
void Preview(MainRoadDriver& a, const char* gameButton) {
    // The first preview has none before it to close, so a missing close button is no error here.
    if (engine::GameObject* close = engine::SceneManager::Find("ClosePreview")) a.TapOn(close);
    a.Wait(0.3f);
    ASSERT_TRUE(a.Tap(gameButton)) << gameButton;
    a.Wait(0.3f);
}
// Switches off this one object and quietly does nothing if the name is not found, unlike ShowPath,
// which fails the test.
void Hide(const std::string& name) {
    if (engine::GameObject* go = engine::SceneManager::Find(name)) go->SetActive(false);
}
// A step that shows `name` by its path and lets it settle.
std::function<void(MainRoadDriver&)> Shown(const char* name) {
    // Captures the pointer, not the text, so the name must outlive the step. The callers pass
    // string literals, which do; the same holds for Tapped.
    return [name](MainRoadDriver& a) {
        ShowPath(name);
        a.Wait(0.1f);
    };
}
// A step that taps `button` and waits `settle` seconds.
std::function<void(MainRoadDriver&)> Tapped(const char* button, float settle) {
    return [button, settle](MainRoadDriver& a) {
        ASSERT_TRUE(a.Tap(button)) << button;
        a.Wait(settle);
    };
}

struct Step {
    // Appears in the messages and is also the key by which Walk tells which marked screens had
    // faults, so it should be unique within a list.
    const char* screen;
    // Starts from the state the previous step left and does its own waiting, because the audits
    // run as soon as it returns.
    std::function<void(MainRoadDriver&)> show;
    // Where the screen's own objects hang ("LoginCanvas/"): with `knownFailing`, faults under it are
    // listed and the walk is skipped instead of failed, until the screen's rework lands.
    std::vector<std::string> roots = {};
    // The roots are consulted only when this is true; otherwise a fault under them fails the test
    // like any other.
    bool knownFailing = false;
};

// Shows each screen in turn and reads every text built so far, as a player would. Each fault is told
// once, on the first screen that shows it; faults on a screen marked known-failing are gathered, and
// the walk ends skipped with them listed (a failure elsewhere still fails it).
void Walk(MainRoadDriver& app, const std::vector<Step>& steps) {
    // Shared by all steps and all four audits, and keyed by the fault's text alone. A text that
    // stays built is read again at later steps, and without this set its fault would be told each
    // time.
    std::set<std::string> seen;
    std::vector<std::string> known;
    std::set<std::string> knownScreensAtFault;
    // Finds the marked step that owns a fault by path prefix, in list order. If the steps rooted
    // at "LoginCanvas/" and "LoginCanvas/LoginTerms/" were both marked, a fault starting with
    // "LoginCanvas/LoginTerms/" would go to the first of them. The closing slash keeps a root from
    // matching a sibling with a longer name.
    auto knownStep = [&](const std::string& fault) -> const Step* {
        for (const Step& s : steps)
            if (s.knownFailing)
                for (const std::string& root : s.roots)
                    if (fault.rfind(root, 0) == 0) return &s;
        return nullptr;
    };
    for (const Step& step : steps) {
        step.show(app);
        // An ASSERT in a show function returns from that function only. Going on would audit the
        // wrong screen and run steps whose starting state was never reached, so the walk ends
        // here. EXPECT failures do not stop it.
        if (::testing::Test::HasFatalFailure()) return;
        const std::pair<std::vector<std::string>, const char*> audits[] = {
            {testsupport::TextAudit::TooSmall(14), "under 14 units"},
            {testsupport::TextAudit::OutOfTheirBox(), "out of its box"},
            {testsupport::TextAudit::LowContrastOnButtons(4.5f), "hard to read"},
            {testsupport::TextAudit::TooSmallInPictures(14), "drawn under 14 units"},
        };
        for (const auto& [faults, what] : audits)
            for (const auto& f : faults) {
                if (!seen.insert(f).second) continue;
                // The owner comes from the fault's path, not from the step being shown, so a fault
                // can surface on one screen and be booked to another.
                if (const Step* owner = knownStep(f)) {
                    known.push_back(std::string(owner->screen) + ": " + f + " (" + what + ")");
                    knownScreensAtFault.insert(owner->screen);
                } else {
                    // ADD_FAILURE is not fatal: the walk goes on, and one run collects the faults
                    // of all its screens.
                    ADD_FAILURE() << step.screen << ": " << f << " (" << what << ")";
                }
            }
    }
    // Can be worked out only after the last step, since a fault under a marked root may turn up on
    // any screen of the walk.
    std::string cleared;
    for (const Step& s : steps)
        if (s.knownFailing && !knownScreensAtFault.count(s.screen)) cleared += std::string(" ") + s.screen + ";";
    if (!cleared.empty()) std::cout << "Marked known-failing but clean now, switch them on:" << cleared << "\n";
    if (!known.empty()) {
        std::string list;
        for (const auto& k : known) list += "\n  " + k;
        // The skip returns from Walk, not from the test that called it, which is why Walk is the
        // last statement of each test.
        GTEST_SKIP() << known.size() << " faults on screens marked known-failing:" << list;
    }
}
}  // namespace

// Every screen of the warp and the collection, shown with data, one after the other in one run of
// the main scene; at each, every text built so far is read as a player would.
TEST(ScreenText, EveryTextIsLegibleInItsBoxAndOnItsButton) {
    // Declared before the data directory and the driver. Destruction runs in reverse, so the app
    // goes first and the screen last.
    testsupport::HeadlessScreen screen(540, 960);
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    MainRoadDriver app;
    // Kept short because the first step does nothing itself and relies on the loading overlay
    // still being up.
    app.Wait(0.1f);

    const std::vector<Step> steps = {
        {"loading overlay", [](MainRoadDriver&) {}},
        {"terms gate",
         [](MainRoadDriver& a) {
             // Loading has no fixed length, so this waits on a condition. A timeout is fatal
             // because the later steps need the banner page.
             ASSERT_TRUE(a.WaitFor([&] { return a.BannerPageReady(); }));
             a.Wait(0.5f);
         }},
        {"character banner",
         [](MainRoadDriver& a) {
             // The terms are accepted here and not in the step before, so that the gate is still
             // up when that step is audited.
             a.Tap("AcceptToS");
             GachaManager::Instance->SetCurrentBanner(Banner("2.1_acheron"));
             a.Wait(0.5f);
         }},
        {"light cone banner",
         [](MainRoadDriver& a) {
             // This banner belongs to another warp type, so the type is switched before the banner
             // is set.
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
             // A list of one item leads to a single reward card; the next step passes ten to reach
             // the summary.
             GachaAnimationHandler::Instance->PlayGachaAnimation({Banner("2.1_acheron")->rateUpFiveStar});
             a.Wait(5.5f);  // the cut-scene, the five-star announcement and the card's entrance
         }},
        {"ten-card summary",
         [](MainRoadDriver& a) {
             // With the 5.5 seconds of the step before, the card has had 6.2 seconds since its
             // animation began when the button is tapped.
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
             // A reference into the live save data, filled before the history is opened so that
             // the panel has six entries to show.
             auto& history = DataPersistenceManager::instance->gameData->gachaHistory;
             for (int i = 0; i < 6; ++i) history.emplace_back("Along the Passing Shore", 5, WarpType::CharacterWarp);
             a.Tap("HistoryButton");
             a.Wait(0.2f);
         }},
        {"pass converter",
         [](MainRoadDriver& a) {
             a.Tap("CloseHistory");
             // With no passes left the ten-pull cannot be paid for directly, which brings up the
             // converter; the jade gives it something to convert.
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
             // Two ids with three copies each make six character records, and one item follows.
             // They are added before the tap, so the screen opens on data.
             for (const char* id : {"Acheron", "Herta"})
                 for (int i = 0; i < 3; ++i) data.AddItemObtained(ObtainedItem(id, ItemType::Character));
             data.AddItemObtained(ObtainedItem("Banana", ItemType::Item));
             a.Tap("OpenCharacters");
             a.Wait(1.5f);
         }},
        {"gift reaction",
         [](MainRoadDriver& a) {
             // Needs the character screen still open from the step before. The audit comes 0.4
             // seconds later, while the reaction is showing, and the next step lets it pass before
             // moving on.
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
             // This call is a toggle: the step before used it to bring up the splash art, and the
             // second call goes back.
             CharacterPanel::Instance->SwitchCharacterDisplay();
             a.Tap("SwitchScrollViewModeButton");
             a.Wait(0.6f);
             auto* list = CharacterPanel::Instance->gridListView;
             int listed = 0;
             // An index may have no cell at the moment, so the pointer is tested before use. A
             // cell adds 1 only while it and its parents are active.
             for (int i = 0; i < list->count(); ++i) listed += list->CellFor(i) && list->CellFor(i)->activeInHierarchy();
             int shown = 0;
             // Counts the active rows whether or not the list still knows them. With 4 listed
             // cells and a fifth row left over from the characters, 5 is compared with 4 and the
             // check fails.
             for (auto* row : engine::SceneManager::FindObjectsOfType<CharacterSlotRow>()) shown += row->gameObject->activeInHierarchy();
             EXPECT_EQ(shown, listed) << "a row beyond the light cones is still shown";
         }},
        {"costume picker",
         [](MainRoadDriver& a) {
             // The grid was left on light cones, so the view goes back to characters before the
             // costume panel opens.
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
             // Leaves the character screen through the switcher, with the light cone selection
             // still open on it.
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
             // One face goes off as the other comes on, so that the two are not drawn over each
             // other.
             tailor->shop->SetActive(false);
             tailor->form->SetActive(true);
             a.Wait(0.5f);
         }},
        {"shop reward",
         [](MainRoadDriver& a) {
             a.Tap("CloseTailor");
             // Balances are set right before the purchase that needs them, so what earlier steps
             // earned or spent does not decide whether it goes through.
             MoneyManager::Instance->goldenTrash.amount = 1;
             a.Tap("ExchangeTicketPurchase");
             a.Wait(0.2f);
         }},
        {"costume gacha reward",
         [](MainRoadDriver& a) {
             // These taps are asserted because a missed one would leave an earlier panel open, and
             // the count below would be taken from the wrong contents.
             ASSERT_TRUE(a.Tap("ClosePreviewPanel"));
             ASSERT_TRUE(a.Tap("CostumesTabButton"));
             MoneyManager::Instance->stellarJade.amount = 10000;
             ASSERT_TRUE(a.Tap("GachaCostumePurchase"));
             a.Wait(0.2f);
             int named = 0;
             // Empty texts are not counted, so the sum is 10 only with ten filled texts under the
             // holder.
             for (auto* t : engine::SceneManager::Find("ProductsPreviewHolder")->GetComponentsInChildren<engine::Text>()) named += !t->text.empty();
             EXPECT_EQ(named, 10) << "ten pieces, each named";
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
             // Short enough to audit the machine while it rolls; the next step waits for the roll
             // to end.
             a.Wait(1);
         }},
        {"free pulls",
         [](MainRoadDriver& a) {
             // Gives the roll up to 20 seconds, looking the handler up again at each poll. The
             // prize panel has to be closed before the main panels are switched.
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
             // Waiting until an ad is available makes the failure below one of showing the ad, not
             // of having none to show.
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
             // Set again, so this step does not depend on what the earlier failed show left in the
             // setting.
             engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 1);
             a.Tap("WatchAd");
             a.Wait(0.3f);
         }},
        {"play modes",
         [](MainRoadDriver& a) {
             ASSERT_TRUE(a.Tap("CloseTicketAds")) << "CloseTicketAds";
             // Ends the staged failures, which would otherwise carry over into the later steps.
             engine::Settings::SetInt(engine::StandInAdService::FAIL_SHOWS, 0);
             PanelSwitcher::Instance->OpenPlayModeSelectPanel();
             a.Wait(0.5f);
         }},
        {"slot machine preview", [](MainRoadDriver& a) { Preview(a, "SlotMachineButton"); }},
        {"fruit merge preview", [](MainRoadDriver& a) { Preview(a, "SuikaButton"); }},
        {"maze preview", [](MainRoadDriver& a) { Preview(a, "PacmanButton"); }},
        {"card run preview", [](MainRoadDriver& a) { Preview(a, "BalatroButton"); }},
        {"ticket converter",
         [](MainRoadDriver& a) {
             // Preview closes only the one before its own, so the card run preview is still open
             // here.
             ASSERT_TRUE(a.Tap("ClosePreview")) << "ClosePreview";
             a.Wait(0.3f);
             ASSERT_TRUE(a.Tap("BuyTickets")) << "BuyTickets";
             a.Wait(0.2f);
         }},
        {"ticket ads",
         [](MainRoadDriver& a) {
             ASSERT_TRUE(a.Tap("CloseConverter")) << "CloseConverter";
             ASSERT_TRUE(a.Tap("OpenTicketAds")) << "OpenTicketAds";
             a.Wait(0.2f);
         }},
        {"ad loading overlay",
         [](MainRoadDriver& a) {
             ASSERT_TRUE(a.Tap("CloseTicketAds")) << "CloseTicketAds";
             ShowPath("AdLoadingOverlay");
             a.Wait(0.1f);
         }},
        {"sign-in panel",
         [](MainRoadDriver& a) {
             // An overlay put up by ShowPath stays until it is hidden by name, and would lie over
             // the buttons tapped next.
             Hide("AdLoadingOverlay");
             PanelSwitcher::Instance->OpenGachaPanel();
             a.Wait(0.5f);
             ASSERT_TRUE(a.Tap("AccountButton")) << "AccountButton";
             a.Wait(0.3f);
             ShowPath("LoginPanel");
         },
         {"LoginCanvas/"}},
        {"sign-in terms",
         Shown("LoginTerms"),
         {"LoginCanvas/LoginTerms/"}},
        {"sign-out question",
         [](MainRoadDriver& a) {
             // Only the terms go; the sign-in panel stays on behind the question until the next
             // step hides it.
             Hide("LoginTerms");
             ShowPath("LogoutPanel");
             a.Wait(0.1f);
         },
         {"LoginCanvas/LogoutPanel/"}},
        {"account panel",
         [](MainRoadDriver& a) {
             Hide("LogoutPanel");
             Hide("LoginPanel");
             Hide("LoginDim");
             ShowPath("UserPanel");
             // Filled as a signed-in player with a long address and a code sees it.
             engine::SceneManager::Find("UserEmail")->GetComponent<engine::Text>()->SetText("firstname.lastname.player@mail.example.com");
             // The second line takes extra height, as the long address above takes extra width, so
             // both put the box check under strain.
             engine::SceneManager::Find("ReferralCode")->GetComponent<engine::Text>()->SetText("ZT4201\nShare this code with your friend.");
             a.Wait(0.1f);
         },
         {"UserCanvas/"}},
        {"cloud save",
         Shown("CloudSavePanel"),
         {"CloudSaveCanvas/CloudSavePanel/"}},
        {"cloud save question",
         Shown("CloudConfirm"),
         {"CloudSaveCanvas/CloudConfirm/"}},
        {"cloud save wait",
         Shown("CloudLoading"),
         {"CloudSaveCanvas/CloudLoading/"}},
        {"chat",
         [](MainRoadDriver& a) {
             // Shown hides nothing, so the three cloud save panels have piled up over the account
             // panel. They go together, before the chat is shown.
             for (const char* name : {"CloudLoading", "CloudConfirm", "CloudSavePanel", "UserPanel", "UserDim"}) Hide(name);
             ShowPath("NpcChat");
             a.Wait(0.3f);
             // A conversation as the proxy would leave it: a question, a long reply, a failure notice.
             using QuillFramework::NPC::ChatTranscript;
             // The entries are added straight to the transcript, so no reply has to be fetched.
             ChatTranscript* chat = engine::SceneManager::FindObjectOfType<QuillFramework::NPC::NpcManager>()->transcript;
             ASSERT_TRUE(chat);
             chat->Add(ChatTranscript::Speaker::Player, "You", "What do you do all day on the express?");
             chat->Add(ChatTranscript::Speaker::Character, "March 7th",
                       "Take photos, mostly! Then I sort them, then I take more of them, and somewhere in between Pom-Pom asks me to "
                       "sweep the carriages. It never ends, but I would not trade it for anything.");
             chat->Add(ChatTranscript::Speaker::Notice, "", "The reply could not be fetched. Try again in a moment.");
             a.Wait(0.3f);
         },
         {"NpcChatCanvas/"}},
        {"profile",
         [](MainRoadDriver& a) {
             Hide("NpcChat");
             ASSERT_TRUE(a.Tap("OpenProfile")) << "OpenProfile";
             a.Wait(0.3f);
         },
         {"ProfileScreen/"}},
        {"screenshot preview",
         [](MainRoadDriver& a) {
             // The profile screen is hidden first and given a moment to go, so that it does not
             // cover the button tapped next.
             Hide("ProfileScreen");
             a.Wait(0.1f);
             ASSERT_TRUE(a.Tap("TakeScreenshot")) << "TakeScreenshot";
             a.Wait(0.5f);
         }},
    };
    Walk(app, steps);
}

// The three minigames that are scenes of their own, entered from the main scene as a player enters
// them, each with its panels.
TEST(ScreenText, EveryMinigameTextIsLegibleInItsBoxAndOnItsButton) {
    testsupport::HeadlessScreen screen(540, 960);
    ASSERT_TRUE(screen.ok());
    testsupport::TempDataDir dir;
    // Set before the driver starts the app, so that it holds from the first frame.
    engine::Settings::SetInt(engine::StandInAdService::FILL, 0);  // no ad offers to wait for
    MainRoadDriver app;
    // Done outside the step list because the first minigame is loaded straight from the banner
    // page, with the terms out of the way.
    ASSERT_TRUE(app.WaitFor([&] { return app.BannerPageReady(); }));
    ASSERT_TRUE(app.Tap("AcceptToS"));

    // Leaves the minigame on screen by its own button (which sets time going again), then loads the next.
    auto enter = [](MainRoadDriver& a, const char* exitButton, const char* scene, std::function<bool()> ready) {
        // Null for the first minigame, which has none before it to leave. Otherwise the walk goes
        // back through the banner page before the next load.
        if (exitButton) {
            ASSERT_TRUE(a.Tap(exitButton)) << exitButton;
            ASSERT_TRUE(a.WaitFor([&] { return a.BannerPageReady(); }, 30)) << "never back on the banner page";
        }
        SceneLoader::Instance->LoadScene(scene);
        // The scene counts as up once an object of its own is found. A failure here returns from
        // this lambda only, and Walk then stops.
        ASSERT_TRUE(a.WaitFor(ready, 10)) << scene << " never came up";
        a.Wait(1);  // the cover fades out
    };
    const std::vector<Step> steps = {
        {"fruit merge",
         [&](MainRoadDriver& a) { enter(a, nullptr, "Suika", [] { return engine::SceneManager::FindObjectOfType<SuikaGameManager>() != nullptr; }); },
         {"SuikaHud/", "SuikaPause/", "SuikaShop/", "SuikaGameOver/"}},
        {"fruit merge pause",
         Tapped("PauseButton", 0.5f)},
        {"fruit skins",
         [](MainRoadDriver& a) {
             // The pause of the step before must be lifted before the shop is opened.
             ASSERT_TRUE(a.Tap("ResumeButton"));
             a.Wait(0.5f);
             ASSERT_TRUE(a.Tap("ShopButton"));
             a.Wait(0.5f);
         }},
        {"fruit daily reward",
         [](MainRoadDriver& a) {
             ASSERT_TRUE(a.Tap("CloseShopButton"));
             a.Wait(0.5f);
             ASSERT_TRUE(a.Tap("DailyRewardButton"));
             a.Wait(0.3f);
         }},
        {"fruit merge results",
         [](MainRoadDriver& a) {
             // Called directly, so the results do not depend on how a game plays out. The next
             // step leaves by a button, so the wait must outlast the fade.
             engine::SceneManager::FindObjectOfType<SuikaGameManager>()->GameOver();
             a.Wait(3.2f);  // the results fade in before they take a tap
         }},
        {"maze levels",
         [&](MainRoadDriver& a) { enter(a, "BackButton", "Pacman", [] { return engine::SceneManager::FindObjectOfType<PacmanLevelSelector>() != nullptr; }); },
         {"PacmanCanvas/", "PacmanDeathScreen/", "PacmanVictoryPanel/"}},
        {"maze",
         Tapped("PlayButton", 0.5f)},
        {"maze game over",
         [](MainRoadDriver& a) {
             // Loss and victory are the same panel, told apart by the first argument. Its
             // readiness is polled, not guessed with a fixed wait.
             PacmanGameManager::Instance->victoryPanel->Show(false, 0);
             ASSERT_TRUE(a.WaitFor([] { return PacmanGameManager::Instance->victoryPanel->Interactive(); }, 5));
         }},
        {"maze victory",
         [](MainRoadDriver& a) {
             PacmanGameManager::Instance->victoryPanel->Show(true, 0);
             ASSERT_TRUE(a.WaitFor([] { return PacmanGameManager::Instance->victoryPanel->Interactive(); }, 5));
         }},
        {"card table",
         [&](MainRoadDriver& a) {
             enter(a, "ExitButton", "Balatro", [] { return engine::SceneManager::Find("BalatroTable") != nullptr; });
             // The lambda has already waited one second after the table was found, so the audit
             // comes at least two seconds after that.
             a.Wait(1);
         },
         {"BalatroTable/", "CardViews/", "BoosterPackCanvas/"}},
        {"card run info",
         [](MainRoadDriver& a) {
             ShowPath("RuninfoPanel");
             a.Wait(0.3f);
         },
         {"RunInfoCanvas/"}},
        {"card run lost",
         [](MainRoadDriver& a) {
             Hide("RuninfoPanel");
             ShowPath("LoosePanel");
             a.Wait(0.3f);
         },
         {"LoseCanvas/"}},
    };
    Walk(app, steps);
}

// Adds nothing to the fixture but a name, which gives this test a suite of its own.
class ScreenTextProfile : public ProfileScreenTest {};

// The profile viewer with a profile found: the character row, a card with its light cone and relics,
// and the outfit showcase.
TEST_F(ScreenTextProfile, EveryProfileTextIsLegibleInItsBoxAndOnItsButton) {
    // The canned reply is tied to this id, so the search below must use the same digits. The reply
    // and the owned character are both in place before the profile opens.
    service.OnProfile("800333444", fakes::FakeReply::Json(200, Fixture("profile_card.json")));
    Record().AddItemObtained(ObtainedItem("Seele", ItemType::Character));
    const std::vector<Step> steps = {
        {"profile found",
         [this](MainRoadDriver&) {
             OpenProfile();
             Search("800333444");
         },
         {"ProfileScreen/"}},
        {"profile card",
         [this](MainRoadDriver& a) {
             // Relies on the search of the step before having filled the character row.
             TapOn(Button(0));
             a.Wait(0.5f);
         },
         {"ProfileScreen/"}},
        {"profile showcase",
         Tapped("SwitchView", 0.5f),
         {"ProfileScreen/"}},
    };
    Walk(*app, steps);
}
