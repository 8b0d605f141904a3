/*
 * Checks the banner page, the history panel and the banner list against the state behind them. The
 * fixture builds the save record, the currencies, the warp engine and the screens in one scene;
 * tests change the record or the engine, then press buttons or tick and read the texts, colours
 * and active flags. The history is filled before its canvas opens, and most display changes are
 * read after a tick. The list test supplies its own banners and sends pointer events, so it also
 * covers scrolling and tapping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/os/Analytics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/MoneyManager.h"
#include "game/scenes/WarpScreens.h"
#include "game/catalogue/Character.h"
#include "game/warp/GachaManager.h"
#include "game/catalogue/Lightcone.h"
#include "game/warp/ui/BannerButton.h"
#include "game/warp/ui/BannerHandler.h"
#include "game/warp/ui/BannerListView.h"
#include "game/warp/ui/GachaHistoryPanel.h"
#include "game/warp/ui/GachaRewardUI.h"
#include "tests/game/warp/WarpTestSupport.h"
#include "tests/support/TempDataDir.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
constexpr float DT = 1.0f / 60.0f;

// The banner page and the history panel over a live save record, the currencies and the warp engine
// (whose banner lists never build: there is no catalogue).
class WarpScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ClearRegistry();
        // The builder runs inside LoadSceneNow and fills gm, page and historyCanvas, so these are
        // null or empty before that call. The data and money managers are created ahead of the
        // engine and the screens.
        engine::SceneManager::Register("Gacha", [this](engine::Scene& s) {
            s.CreateGameObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>();
            s.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
            gm = s.CreateGameObject("GachaManager")->AddComponent<GachaManager>();
            page = WarpScreens::BuildBannerPage(s, gm);
            page.canvas->SetActive(true);
            WarpScreens::BuildReveal(s, gm);
            historyCanvas = WarpScreens::BuildHistory(s);
        });
        engine::SceneManager::LoadSceneNow(0);
        runtime.Tick(DT);
        // Points into the manager's own data, so writes through it are what the panel shows. It
        // must not be used after the scene is unloaded.
        record = &*DataPersistenceManager::instance->gameData;
    }
    void TearDown() override { engine::SceneManager::UnloadAll(); }

    // Activates the canvas and ticks once, so the panel is filled when it is returned. A test that
    // wants a fresh opening must first deactivate the canvas.
    GachaHistoryPanel* OpenHistory() {
        historyCanvas->SetActive(true);
        runtime.Tick(DT);
        return historyCanvas->GetComponentInChildren<GachaHistoryPanel>();
    }
    // Adds prefix0, prefix1 and so on in that order, which makes the highest number the newest
    // entry.
    void AddHistory(int count, WarpType type, int rarity = 3, const std::string& prefix = "item") {
        for (int i = 0; i < count; ++i) record->AddItemToGachaHistory(GachaHistoryItem(prefix + std::to_string(i), rarity, type));
    }
    // Keeps blank rows as empty strings, so a comparison covers the unused rows of a page too.
    static std::vector<std::string> Lines(const GachaHistoryPanel* panel) {
        std::vector<std::string> out;
        for (const auto* t : panel->itemNames) out.push_back(t->text);
        return out;
    }

    testsupport::TempDataDir dir;
    engine::Runtime runtime;
    GachaManager* gm = nullptr;
    WarpScreens::Page page{};
    engine::GameObject* historyCanvas = nullptr;
    GameData* record = nullptr;
};

// Makes a banner without a catalogue. The featured five-star is a light cone for LightconeWarp and
// the character Acheron for every other type, the regular one included; the three featured
// four-stars are the same for all.
std::shared_ptr<BannerData> Banner(WarpType type, CurrencyType currency, bool limited) {
    auto b = std::make_shared<BannerData>();
    b->name = "2.1_test";
    b->bannerName = "Test Banner";
    b->warpType = type;
    b->pullCurrency = currency;
    b->limitedBanner = limited;
    b->bannerColorTheme = {0.5f, 0.2f, 0.1f, 1};
    if (type == WarpType::LightconeWarp) {
        auto lc = std::make_shared<Lightcone>();
        lc->itemID = "lc_sword";
        lc->itemName = "Sword";
        lc->rarity = 5;
        b->rateUpFiveStar = lc;
    } else {
        auto c = std::make_shared<Character>();
        c->itemID = "Acheron";
        c->itemName = "Acheron";
        c->rarity = 5;
        b->rateUpFiveStar = c;
    }
    for (const char* name : {"Pela", "Asta", "Herta"}) {
        auto four = std::make_shared<Character>();
        four->itemID = four->itemName = name;
        four->rarity = 4;
        b->rateUpFourStar.push_back(four);
    }
    return b;
}
}  // namespace

TEST_F(WarpScreensTest, TwelveEntriesMakeThreePagesAndTheLastPageIsPartlyEmpty) {
    AddHistory(12, WarpType::CharacterWarp);
    auto* panel = OpenHistory();
    // Five rows to a page split 12 entries into 5, 5 and 2. The newest comes first, so page one
    // runs from item11 to item7 and page three holds item1, item0 and three blank rows.
    EXPECT_EQ(panel->PageCount(), 3);
    EXPECT_EQ(Lines(panel), (std::vector<std::string>{"item11", "item10", "item9", "item8", "item7"}));
    panel->NextPage();
    panel->NextPage();
    EXPECT_EQ(panel->currentPageNumber->text, "3");
    EXPECT_EQ(Lines(panel), (std::vector<std::string>{"item1", "item0", "", "", ""}));
    // Going on from the last page must stay there and not wrap round or show an empty fourth page.
    panel->NextPage();
    EXPECT_EQ(panel->currentPageNumber->text, "3");
}

TEST_F(WarpScreensTest, AnEmptyHistoryShowsPageOneWithEmptyLines) {
    auto* panel = OpenHistory();
    // Going back from the first page must leave the number at 1, even with no entries at all.
    panel->PreviousPage();
    EXPECT_EQ(panel->currentPageNumber->text, "1");
    EXPECT_EQ(Lines(panel), (std::vector<std::string>(5, "")));
}

TEST_F(WarpScreensTest, RegularPullsBelongToTheCharacterViewOnly) {
    AddHistory(2, WarpType::RegularWarp, 3, "regular");
    AddHistory(1, WarpType::LightconeWarp, 4, "cone");
    AddHistory(1, WarpType::CharacterWarp, 5, "char");
    auto* panel = OpenHistory();
    // The character view mixes character and regular pulls in one newest-first order: char0 was
    // added last, regular1 before regular0, and the light cone is left out.
    EXPECT_EQ(Lines(panel), (std::vector<std::string>{"char0", "regular1", "regular0", "", ""}));
    EXPECT_EQ(panel->itemNames[0]->color, panel->fiveStarColor);
    EXPECT_EQ(panel->itemNames[1]->color, panel->threeStarColor);
    panel->toggleBannerTypeButton->Press();
    // The toggle leaves just the light cone entry, and the rows that held the other names must be
    // blanked.
    EXPECT_EQ(Lines(panel), (std::vector<std::string>{"cone0", "", "", "", ""}));
    EXPECT_EQ(panel->itemNames[0]->color, panel->fourStarColor);
}

TEST_F(WarpScreensTest, NamesFromTheSaveFileAreShownAsPlainText) {
    record->AddItemToGachaHistory(GachaHistoryItem("<color=red>Kafka</color> <sprite name=star>", 5, WarpType::CharacterWarp));
    auto* panel = OpenHistory();
    // The row holds the escaped form, and stripping its tags gives back the whole original name.
    // Unescaped, the colour and sprite parts would be taken as markup and vanish from the text.
    EXPECT_EQ(panel->itemNames[0]->text, engine::RichText::Escape("<color=red>Kafka</color> <sprite name=star>"));
    EXPECT_EQ(engine::RichText::StripTags(panel->itemNames[0]->text), "<color=red>Kafka</color> <sprite name=star>");
}

struct AverageCase {
    int pulls, fiveStars;
    const char* shown;
};

TEST_F(WarpScreensTest, StatisticsShowTheEngineCountersAndTheWholeNumberAverage) {
    // The average is cut to a whole number: 10 over 3 shows 3, and 95 over 2 is 47.5 but shows 47.
    // With no five-stars it shows 0 instead of dividing by zero.
    for (const AverageCase& c : {AverageCase{10, 3, "3"}, AverageCase{10, 0, "0"}, AverageCase{95, 2, "47"}}) {
        gm->totalPulls = c.pulls;
        gm->fiveStarsPulled = c.fiveStars;
        gm->numberOfWins = 1;
        // Closed between cases so that each OpenHistory is a real opening, which picks up the new
        // counters.
        historyCanvas->SetActive(false);
        auto* panel = OpenHistory();
        EXPECT_EQ(panel->averagePullsForFiveStar->text, c.shown) << c.pulls << "/" << c.fiveStars;
        EXPECT_EQ(panel->totalPulls->text, std::to_string(c.pulls));
        EXPECT_EQ(panel->numberOfWins->text, "1");
    }
}

TEST_F(WarpScreensTest, OpeningTheHistoryLogsItsEvent) {
    // The recorder has to exist before the panel opens, or the event would not be caught.
    engine::Analytics::Recorder events;
    OpenHistory();
    EXPECT_EQ(events.Count("gacha_history_open"), 1);
}

TEST_F(WarpScreensTest, ResetInTheLightConeViewZeroesTheCharacterRecordOnly) {
    // The two records get different pity values, 40 and 12, so the checks can tell which of them
    // was cleared and which one the panel shows.
    gm->bannerCharacterProgress.fiveStarPityCounter = 40;
    gm->bannerCharacterProgress.guaranteedLimitedFiveStar = true;
    gm->bannerLightconeProgress.fiveStarPityCounter = 12;
    gm->bannerLightconeProgress.fourStarPityCounter = 3;
    auto* panel = OpenHistory();
    panel->toggleBannerTypeButton->Press();
    panel->resetPityButton->Press();
    runtime.Tick(DT);
    EXPECT_EQ(gm->bannerCharacterProgress.fiveStarPityCounter, 0);
    EXPECT_FALSE(gm->bannerCharacterProgress.guaranteedLimitedFiveStar);
    EXPECT_EQ(panel->fiveStarPityCounter->text, "12");
    EXPECT_EQ(panel->fourStarPityCounter->text, "3");
}

// One row for each warp type. The currency is given separately because the price tag is checked
// against it and not against the type.
struct PageCase {
    const char* name;
    WarpType type;
    CurrencyType currency;
    const char* warpTypeText;
    const char* bannerName;
    const char* fiveStarName;
};

class BannerPage : public WarpScreensTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(BannerPage, DrawsTheLayoutTitleAndPriceTagOfItsKind) {
    const PageCase& c = GetParam();
    BannerHandler* h = page.handler;
    // Goes straight to the handler, without the engine's selection. No tick follows, so the page
    // must be redrawn within this call, with exactly one of the three layouts active.
    h->SetBanner(*Banner(c.type, c.currency, true));
    EXPECT_EQ(h->characterUI->activeSelf(), c.type == WarpType::CharacterWarp);
    EXPECT_EQ(h->lightconeUI->activeSelf(), c.type == WarpType::LightconeWarp);
    EXPECT_EQ(h->regularUI->activeSelf(), c.type == WarpType::RegularWarp);
    EXPECT_EQ(h->fiveStarName->gameObject->activeSelf(), c.type != WarpType::RegularWarp);
    EXPECT_EQ(h->warpType->text, c.warpTypeText);
    EXPECT_EQ(h->bannerName->text, c.bannerName);
    // The regular page hides this name, so its text is not checked there. A character's name is
    // shown in capitals, Acheron as ACHERON, while the light cone keeps its spelling.
    if (c.type != WarpType::RegularWarp) {
        EXPECT_EQ(h->fiveStarName->text, c.fiveStarName);
    }
    EXPECT_EQ(h->starRailPassTag->activeSelf(), c.currency == CurrencyType::StarRailPass);
    EXPECT_EQ(h->starRailSpecialPassTag->activeSelf(), c.currency == CurrencyType::StarRailSpecialPass);
    EXPECT_EQ(h->warpTypeCard->color, (engine::Color{0.5f, 0.2f, 0.1f, 1}));
    if (c.type == WarpType::LightconeWarp) {
        // Of the three four-stars only the first is named; the space at the end belongs to the
        // expected text.
        EXPECT_EQ(h->FourStarWeaponName->text, "Pela,etc ");
    }
}

// The light cone page has a fixed title that replaces the banner's own name, Test Banner, which
// the other two kinds show.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BannerPage,
    ::testing::Values(PageCase{"Character", WarpType::CharacterWarp, CurrencyType::StarRailSpecialPass, "Character Wish", "Test Banner", "ACHERON"},
                      PageCase{"Lightcone", WarpType::LightconeWarp, CurrencyType::StarRailSpecialPass, "Weapon Wish", "The Great RNG Scam", "Sword"},
                      PageCase{"Regular", WarpType::RegularWarp, CurrencyType::StarRailPass, "Regular Wish", "Test Banner", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WarpScreensTest, BalancesAndTheCoinTextAreShownAsKept) {
    MoneyManager::Instance->starRailSpecialPass.amount = 90;
    MoneyManager::Instance->stellarJade.amount = 12345;
    BannerHandler::currentBalanceString = [] { return "1500"; };
    runtime.Tick(DT);
    // The hook is static and would outlive this test, so it is cleared as soon as the tick has
    // drawn its text.
    BannerHandler::currentBalanceString = nullptr;
    EXPECT_EQ(page.handler->starRailSpecialPassText->text, "90");
    EXPECT_EQ(page.handler->stellarJadeText->text, "12345");
    EXPECT_EQ(page.handler->creditText->text, "1500");
}

TEST_F(WarpScreensTest, APullHidesThePageAndTheEngineSelectionRedrawsIt) {
    // Raises the engine's event directly, so no currency or pull is needed. Input must be off at
    // once, while the fade has 15 ticks, a quarter of a second, to reach zero.
    gm->OnBannerHidden.Invoke();
    EXPECT_FALSE(page.handler->bannerCanvasGroup->interactable);
    EXPECT_FALSE(page.handler->bannerCanvasGroup->blocksRaycasts);
    for (int i = 0; i < 15; ++i) runtime.Tick(DT);
    EXPECT_FLOAT_EQ(page.handler->bannerCanvasGroup->alpha, 0);
    gm->SetCurrentBanner(Banner(WarpType::LightconeWarp, CurrencyType::StarRailSpecialPass, true));
    // Read without a tick in between, so the selection itself has to redraw the page.
    EXPECT_EQ(page.handler->bannerName->text, "The Great RNG Scam");
}

TEST_F(WarpScreensTest, SelectingABannerLogsWhichKindWasChosen) {
    engine::Analytics::Recorder events;
    auto* holder = engine::SceneManager::GetActiveScene()->CreateGameObject("Cell");
    auto* cell = holder->AddComponent<BannerButton>();
    // The cell stands alone, outside the list. Setup replaces its banner, which lets one cell
    // serve both kinds.
    cell->Setup(Banner(WarpType::CharacterWarp, CurrencyType::StarRailSpecialPass, true));
    cell->SetCurrentBanner();
    cell->Setup(Banner(WarpType::RegularWarp, CurrencyType::StarRailPass, false));
    cell->SetCurrentBanner();
    // Stops the test on a mismatch, because the checks below index both events.
    ASSERT_EQ(events.Names(), (std::vector<std::string>{"banner_selected", "banner_regular_selected"}));
    // The content id is the item id of the featured five-star; the regular event carries no
    // parameters.
    EXPECT_EQ(events.Events()[0].Parameter("fb_content_id"), "Acheron");
    EXPECT_EQ(events.Events()[0].Parameter("fb_description"), "Player clicked on a gacha banner");
    EXPECT_TRUE(events.Events()[1].parameters.empty());
    EXPECT_EQ(gm->currentSelectedBanner->warpType, WarpType::RegularWarp);
}

namespace {
// Twelve banners do not fit the list: a drag brings the later ones in on the same few cells, each
// showing the banner of its place, and the highlight follows the banner rather than the cell.
TEST_F(WarpScreensTest, ALongBannerListScrollsThroughRecycledCellsShowingTheirOwnBanners) {
    GachaManager::BannerList banners;
    for (int i = 0; i < 12; ++i) banners.push_back(warptest::MakeBanner("2." + std::to_string(i) + "_banner", WarpType::CharacterWarp, true));
    // The third list stays empty, which is why the switch to light cones at the end expects no
    // cells.
    gm->InitializeBanners(banners, banners, {});
    // Tells the view that the lists have changed. The selection and the tick come after it, so the
    // first check sees cells that are laid out and highlighted.
    gm->OnBannerListReload.Invoke();
    gm->SetCurrentBanner(banners[0]);
    runtime.Tick(DT);

    auto* view = engine::SceneManager::FindObjectOfType<BannerListView>();
    engine::RecycledList* list = view->list;
    ASSERT_NE(list, nullptr);
    // Valid only for a place in view, since CellFor gives null for one that has scrolled out.
    const auto shows = [&](int index) { return list->CellFor(index)->GetComponent<BannerButton>()->bannerData; };
    const auto scaleOf = [](engine::GameObject* cell) { return cell->transform()->localScale.x; };
    // Run again after every change. It compares banners by pointer and reads the current selection
    // each time, so it holds whichever banner is selected: that cell has the larger scale and the
    // others exactly 1.
    const auto checkCells = [&] {
        for (int index : list->VisibleIndexes()) {
            EXPECT_EQ(shows(index), banners[static_cast<std::size_t>(index)]) << index;
            const bool selected = banners[static_cast<std::size_t>(index)] == gm->currentSelectedBanner;
            EXPECT_FLOAT_EQ(scaleOf(list->CellFor(index)), selected ? GachaManager::SELECTED_BANNER_SCALE : 1.0f) << index;
        }
    };
    EXPECT_EQ(view->cellCount(), 12);
    ASSERT_EQ(list->VisibleIndexes().front(), 0);
    // Proves that the twelve banners do not all fit; otherwise the drag would have nothing to
    // show.
    EXPECT_LT(list->VisibleIndexes().back(), 11);
    checkCells();
    // Keeps the cell object and not its place, to see later what the same object shows after being
    // reused.
    engine::GameObject* firstCell = list->CellFor(0);

    // Drag the list upwards by far more than it can move, then let any glide settle.
    engine::Vector2 corners[4];
    engine::RectTransform::Of(view->gameObject)->GetWorldCorners(corners);
    // Halfway between opposite corners is the centre of the view, so the press lands on the list.
    engine::Vector2 at = engine::Vector2::Lerp(corners[0], corners[2], 0.5f);
    engine::EventSystem::InjectPointerDown(at);
    runtime.Tick(DT);
    // Forty moves of 60 add up to 2400 units, one move per frame, so the list sees a steady drag
    // instead of a single jump.
    for (int i = 0; i < 40; ++i) {
        at.y += 60;
        engine::EventSystem::InjectPointerMove(at);
        runtime.Tick(DT);
    }
    engine::EventSystem::InjectPointerUp(at);
    // Two seconds of frames, so that the positions checked next are at rest.
    for (int i = 0; i < 120; ++i) runtime.Tick(DT);

    ASSERT_EQ(list->VisibleIndexes().back(), 11);
    EXPECT_EQ(list->CellFor(0), nullptr);
    // Fewer cells than banners shows that cells are reused and not created one for each place.
    EXPECT_LT(list->poolSize(), 12);
    checkCells();
    // The cell that showed the selected first banner now shows another one, unhighlighted.
    EXPECT_NE(firstCell->GetComponent<BannerButton>()->bannerData, banners[0]);
    EXPECT_FLOAT_EQ(scaleOf(firstCell), 1.0f);
    // A tap on a recycled cell selects the banner it shows now.
    engine::RectTransform::Of(list->CellFor(11))->GetWorldCorners(corners);
    at = engine::Vector2::Lerp(corners[0], corners[2], 0.5f);
    engine::EventSystem::InjectPointerDown(at);
    runtime.Tick(DT);
    // Released where it was pressed, so the gesture counts as a tap and not as another drag.
    engine::EventSystem::InjectPointerUp(at);
    runtime.Tick(DT);
    EXPECT_EQ(gm->currentSelectedBanner, banners[11]);
    checkCells();

    // Another list starts from its top.
    gm->SwapWarpType(static_cast<int>(WarpType::LightconeWarp));
    // The empty light cone list must drop the count to 0 and leave no rows from the list before
    // it.
    EXPECT_EQ(view->cellCount(), 0);
    gm->SwapWarpType(static_cast<int>(WarpType::CharacterWarp));
    runtime.Tick(DT);
    // The list was at its end before the switch, so seeing place 0 shows that the old scroll
    // position was not kept.
    EXPECT_EQ(list->VisibleIndexes().front(), 0);
    checkCells();
}
}  // namespace
