/*
 * Drives the minigame panel through its buttons and public methods, then checks the ticket
 * balance, the active scene, the popup, the log and the analytics events. Two parameterised suites
 * cover entering a game with and without tickets and previewing a game; the other tests cover
 * special cases such as the slot machine, a catalogue still loading and maze levels that cannot be
 * read. A run builds the selector, sets the balance, picks a game, confirms, and then ticks the
 * runtime before looking at the scene. Balances are written straight into the money manager the
 * fixture made, so each test starts from a known amount.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "game/core/ui/PanelSwitcher.h"
#include "tests/game/arcade/selector/SelectorFixture.h"

namespace {
// One press-and-confirm run: the button, the balance before it and the scene expected afterwards.
struct EntryCase {
    const char* name;
    int tickets;
    // A pointer to member, because the rows are built before a selector exists; the test resolves
    // it with selector->*c.button.
    engine::Button* MinigameSelector::*button;
    const char* scene;  // loaded after play; empty: stays
};
class Entering : public SelectorFixture, public ::testing::WithParamInterface<EntryCase> {};
}  // namespace

TEST_P(Entering, PlayTakesOneTicketAndLoadsTheGameOrShowsThePopup) {
    const EntryCase& c = GetParam();
    MinigameSelector* selector = BuildSelector();
    // Set after the build and before the press, so the confirm step sees exactly this balance.
    money->MiniGameTicket.amount = c.tickets;
    (selector->*c.button)->Press();
    // Picking a game only opens the preview; the ticket is taken by the confirm press that
    // follows.
    ASSERT_TRUE(selector->previewPanel->activeSelf());
    selector->confirmButton->Press();
    Tick(2);
    const bool enters = c.tickets > 0;
    // Two tickets become 1, one becomes 0, and none stays at 0 rather than turning negative.
    EXPECT_EQ(money->MiniGameTicket.amount, enters ? c.tickets - 1 : 0);
    EXPECT_EQ(ActiveScene(), enters ? c.scene : "Gacha");
    EXPECT_EQ(popup->IsShown(), !enters);
    if (!enters) {
        EXPECT_EQ(popupText->text, "You don't have enough tickets to play game.");
        EXPECT_TRUE(selector->previewPanel->activeSelf()) << "the preview stays open";
        EXPECT_TRUE(log.Contains("Not enough MiniGameTicket"));
        // A refused entry must not be counted as an entry in analytics.
        EXPECT_EQ(events.Count("minigame_enter"), 0);
    } else {
        // Asserted rather than expected, because back() below needs at least one recorded event.
        ASSERT_EQ(events.Count("minigame_enter"), 1);
        EXPECT_EQ(events.Events().back().Parameter(engine::Analytics::DESCRIPTION), "Player entered a minigame in the minigame select screen");
    }
}

// The rows cover no ticket, the last ticket and one to spare. Each name becomes the test's suffix,
// so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tickets, Entering,
                         ::testing::Values(EntryCase{"NoneForTheFruitGame", 0, &MinigameSelector::suikaButton, ""},
                                           EntryCase{"OneForTheFruitGame", 1, &MinigameSelector::suikaButton, "Suika"},
                                           EntryCase{"OneForTheMaze", 1, &MinigameSelector::pacmanButton, "Pacman"},
                                           EntryCase{"TwoForTheCards", 2, &MinigameSelector::BalatronButton, "Balatro"}),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {
// Ties a game to the selector fields that hold its picture and text. The expected values are read
// from the selector under test, so the suite checks which field is shown, not its wording.
struct PreviewCase {
    Minigame game;
    engine::SpritePtr MinigameSelector::*sprite;
    std::string MinigameSelector::*description;
};
class Previewing : public SelectorFixture, public ::testing::WithParamInterface<PreviewCase> {};
}  // namespace

// Also the path of the minigame deep link, which selects a game directly.
TEST_P(Previewing, SelectingAGameShowsItsPictureTextAndThePlayLabel) {
    MinigameSelector* selector = BuildSelector();
    // Emptied first, so the label checked below can only come from SelectGameMode.
    selector->PlayMiniGameTmp->text.clear();
    selector->SelectGameMode(GetParam().game);
    EXPECT_TRUE(selector->previewPanel->activeSelf());
    EXPECT_EQ(selector->currentSelectedMinigame, GetParam().game);
    EXPECT_EQ(selector->minigamePreview->sprite, selector->*GetParam().sprite);
    EXPECT_EQ(selector->minigameDescription->text, selector->*GetParam().description);
    // Without this, an unset description would match an equally empty label and pass.
    EXPECT_FALSE(selector->minigameDescription->text.empty());
    EXPECT_EQ(selector->PlayMiniGameTmp->text, "Play   -1  <sprite name=minigame-ticket>");
    ASSERT_EQ(events.Count("minigame_selected"), 1);
    const auto& e = events.Events().back();
    EXPECT_EQ(e.value, 1);
    EXPECT_EQ(e.Parameter(engine::Analytics::CONTENT_ID), NameOf(GetParam().game));
    EXPECT_EQ(e.Parameter(engine::Analytics::DESCRIPTION), "Player clicked on a minigame in the minigame select screen");
}

// NameOf supplies both the test suffix here and the CONTENT_ID expected in the event.
INSTANTIATE_TEST_SUITE_P(Games, Previewing,
                         ::testing::Values(PreviewCase{Minigame::SlotMachine, &MinigameSelector::slotMachinePreviewSprite, &MinigameSelector::slotMachineDescription},
                                           PreviewCase{Minigame::Suika, &MinigameSelector::suikaPreviewSprite, &MinigameSelector::suikaDescription},
                                           PreviewCase{Minigame::Pacman, &MinigameSelector::pacmanPreviewSprite, &MinigameSelector::pacmanDescription},
                                           PreviewCase{Minigame::Balatro, &MinigameSelector::BalatroPreviewSprite, &MinigameSelector::BalatroDescription}),
                         [](const auto& p) { return std::string(NameOf(p.param.game)); });

TEST_F(SelectorFixture, AnUnknownGameKeepsThePreviewAsItWas) {
    MinigameSelector* selector = BuildSelector();
    // A valid choice first, so there is a known preview for the unknown value to leave alone.
    selector->SelectGameMode(Minigame::Pacman);
    selector->SelectGameMode(static_cast<Minigame>(7));
    EXPECT_EQ(selector->minigameDescription->text, selector->pacmanDescription);
    money->MiniGameTicket.amount = 1;
    selector->EnterMinigame();
    Tick(2);
    EXPECT_EQ(money->MiniGameTicket.amount, 0);
    EXPECT_EQ(ActiveScene(), "Gacha");
}

TEST_F(SelectorFixture, TheExitButtonClosesThePreviewAndTheBalanceShowsLive) {
    MinigameSelector* selector = BuildSelector();
    selector->SelectGameMode(Minigame::Suika);
    selector->previewExitButton->Press();
    EXPECT_FALSE(selector->previewPanel->activeSelf());
    // Nothing tells the selector about the change; its label has to pick the new amount up within
    // one frame.
    money->MiniGameTicket.amount = 42;
    Tick();
    EXPECT_EQ(selector->MinigameTicketAmountTMP->text, "42");
}

TEST_F(SelectorFixture, TheSlotMachineSpendsItsTicketInMemoryAndOpensItsPanel) {
    // The switcher and its panel have to exist before the selector is built; without them the slot
    // machine button stays disabled, as the next test shows.
    engine::GameObject* switcherObject = engine::CreateGameObject("PanelSwitcher");
    auto* switcher = switcherObject->AddComponent<PanelSwitcher>();
    switcher->slotMachinePanel = engine::CreateGameObject("SlotMachinePanel");
    MinigameSelector* selector = BuildSelector();
    ASSERT_TRUE(selector->slotMachineButton->interactable);
    money->MiniGameTicket.amount = 3;
    selector->slotMachineButton->Press();
    selector->confirmButton->Press();
    // Forty frames of 1/60 s give the panel about 0.67 s to open.
    for (int i = 0; i < 40; ++i) Tick();
    EXPECT_EQ(money->MiniGameTicket.amount, 2);
    EXPECT_TRUE(switcher->slotMachinePanel->activeSelf());
    EXPECT_EQ(events.Count("slot_machine_panel_open"), 1);
    // The slot machine is a panel within the main scene, so no scene is loaded.
    EXPECT_EQ(ActiveScene(), "Gacha");
}

TEST_F(SelectorFixture, WithoutASlotMachinePanelItsGameCannotBeChosen) {
    MinigameSelector* selector = BuildSelector();
    EXPECT_FALSE(selector->slotMachineButton->interactable);
    // Pressing a button that is not interactable must do nothing, so the preview remains closed.
    selector->slotMachineButton->Press();
    EXPECT_FALSE(selector->previewPanel->activeSelf());
}

TEST_F(SelectorFixture, TheButtonsWaitForTheCatalogue) {
    // Lowered before BuildSelector, which ticks once itself and would otherwise let the buttons
    // attach in that frame.
    catalogue.allAssetsLoaded = false;
    MinigameSelector* selector = BuildSelector();
    selector->suikaButton->Press();
    EXPECT_FALSE(selector->previewPanel->activeSelf());
    catalogue.allAssetsLoaded = true;
    Tick(2);
    selector->suikaButton->Press();
    EXPECT_TRUE(selector->previewPanel->activeSelf());
}

TEST_F(SelectorFixture, TheAdButtonOpensTheLongLivedTicketAdPanelWhenThereIsOne) {
    MinigameSelector* selector = BuildSelector();
    selector->OpenAdPanel();  // none yet: nothing happens
    TicketAdPanel* ads = PlayModeScreens::BuildTicketAdPanel(*engine::SceneManager::GetActiveScene());
    Tick();
    // Confirms that the panel just built is the one OpenAdPanel will reach through the shared
    // instance.
    ASSERT_EQ(TicketAdPanel::instance, ads);
    selector->OpenAdPanel();
    EXPECT_TRUE(ads->adPanel->activeSelf());
}

TEST_F(SelectorFixture, TheDataDrivenVariantShowsTheRecordAndChargesATicketToo) {
    MinigameSelector* selector = BuildSelector();
    auto record = std::make_shared<MinigameData>();
    record->minigameDescription = "Merge fruits.";
    record->MinigameReviewIcon = "minigame/suika-preview";
    record->SceneAssetReference = "Suika";
    // A marker text: choosing by record leaves the play label alone, whereas choosing by enum
    // value rewrites it.
    selector->PlayMiniGameTmp->text = "untouched";
    selector->SelectGameMode(record);
    EXPECT_EQ(selector->minigameDescription->text, "Merge fruits.");
    EXPECT_EQ(selector->PlayMiniGameTmp->text, "untouched");
    EXPECT_EQ(events.Count("minigame_selected"), 1);

    money->MiniGameTicket.amount = 0;
    // Tried first with no ticket: the popup appears and the preview stays open, so the second call
    // can use the same selection.
    selector->EnterMinigameV2();
    Tick(2);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(selector->previewPanel->activeSelf());
    money->MiniGameTicket.amount = 1;
    selector->EnterMinigameV2();
    // Checked without a tick, so the charge and the closing of the preview happen inside the call
    // itself.
    EXPECT_EQ(money->MiniGameTicket.amount, 0);
    EXPECT_FALSE(selector->previewPanel->activeSelf());
    // One event for two calls: the refused one added none.
    EXPECT_EQ(events.Count("minigame_enter"), 1);
}

// Every maze level refused: Play says so and keeps the ticket, instead of loading a maze with nothing to play.
TEST_F(SelectorFixture, AMazeWithNoLevelToPlayTakesNoTicket) {
    MinigameSelector* selector = BuildSelector();
    money->MiniGameTicket.amount = 3;
    // The content path is shared by the whole process, so it is kept here and put back below,
    // before the checks.
    const std::string shipped = engine::Files::ContentPath();
    const std::filesystem::path content = std::filesystem::path(dir.path()) / "content";
    std::filesystem::create_directories(content / "maze");
    // Lists a single level whose file holds only an opening brace and cannot be parsed. Both
    // streams are temporaries, so the files are flushed and closed before the selector reads them.
    std::ofstream(content / "maze/maze.json") << R"({"maps": ["broken.json"]})";
    std::ofstream(content / "maze/broken.json") << "{";
    engine::Files::SetContentPath(content.string());
    selector->pacmanButton->Press();
    selector->confirmButton->Press();
    Tick(2);
    engine::Files::SetContentPath(shipped);
    EXPECT_EQ(money->MiniGameTicket.amount, 3);
    EXPECT_EQ(ActiveScene(), "Gacha");
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popupText->text, MinigameSelector::CANNOT_LOAD_TEXT);
    EXPECT_EQ(events.Count("minigame_enter"), 0);

    // The refusal leaves the choice in place, so confirming again is enough: 3 tickets become 2
    // and the maze loads.
    selector->confirmButton->Press();  // the shipped levels load
    Tick(2);
    EXPECT_EQ(money->MiniGameTicket.amount, 2);
    EXPECT_EQ(ActiveScene(), "Pacman");
}
