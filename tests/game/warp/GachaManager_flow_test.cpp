/*
 * Runs the warp manager inside small scenes, from loading through payment, rolling and saving to
 * the events raised at the end. Most tests use a scene over a hand-filled catalogue: they load it,
 * select a banner, set a balance, pull, and then compare the live record, the save file, the
 * events and the analytics. Parameterised fixtures built on that scene cover the analytics, the
 * kinds of result and the refused payments. The last fixture loads the shipped catalogue instead
 * and pulls on every banner in it.
 */
#include "game/warp/GachaManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/os/Analytics.h"
#include "engine/ui/Button.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/FileDataHandler.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/StarRailPassConverter.h"
#include "tests/game/core/SaveTestSupport.h"
#include "tests/game/warp/WarpTestSupport.h"

using engine::LogLevel;
using engine::SceneManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
using supabase::QuillFramework::Scripts::SaveLoadSystem::FileDataHandler;
using warptest::MakeBanner;
using warptest::MakeItem;

namespace {

constexpr float DT = 1.0f / 60.0f;
// The scene's save manager and the tests' own file reads share this name, so both work on the same
// file.
constexpr const char* SAVE_NAME = "gamedata.json";

// The main scene's warp screen: the save manager, the currencies, the engine and the two panels a
// refused payment may open, over a catalogue filled by hand.
class WarpScene : public ::testing::Test {
protected:
    // The catalogue is marked as loaded up front, so the manager can list banners on its first
    // frame. Clearing the registry before registering makes this scene index 0, the one LoadMain
    // asks for.
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(77);
        assets.MakeInstance();
        assets.allAssetsLoaded = true;
        engine::AudioEngine::Current().UseBackend(std::make_unique<engine::NullAudioBackend>());
        SceneManager::ClearRegistry();
        // The builder runs at each load, not here, so it sees the fixture's fields as they are at
        // that moment and gives a reload fresh objects.
        SceneManager::Register("Gacha", [this](engine::Scene& s) {
            auto* managers = s.CreateGameObject("Managers");
            managers->AddComponent<DataPersistenceManager>()->saveFileName = SAVE_NAME;
            managers->AddComponent<MoneyManager>();
            managers->AddComponent<SoundEvents>();
            managers->AddComponent<AudioManager>();
            auto* gacha = s.CreateGameObject("GachaManager")->AddComponent<GachaManager>();
            auto* converter = s.CreateGameObject("StarRailPassConverter");
            gacha->starRailPassConverter = converter->AddComponent<StarRailPassConverter>();
            // Both panels start inactive, so a test can tell from activeSelf whether a refused
            // pull opened one.
            converter->SetActive(false);
            gacha->swapWarpTypeButton = s.CreateGameObject("SwapWarpTypeButton")->AddComponent<engine::Button>();
            // Read when the scene loads, so a test that wants no ads panel must clear the flag
            // before LoadMain.
            if (withAdsPanel) {
                auto* ads = s.CreateGameObject("WatchAdsPanel");
                ads->SetActive(false);
                gacha->watchAdsPanel = ads;
            }
        });
    }
    void TearDown() override { SceneManager::ClearRegistry(); }

    // The load alone leaves the banner lists empty; the manager fills them on a frame that finds
    // the catalogue loaded, and this one tick is that frame.
    void LoadMain() {
        SceneManager::LoadSceneNow(0);
        runtime.Tick(DT);
    }
    // These accessors dereference the current instance at each call. They are valid only once a
    // scene is loaded, and a reference kept over a reload would point at the old scene's object.
    GachaManager& Gacha() { return *GachaManager::Instance; }
    GameData& Record() { return *DataPersistenceManager::instance->gameData; }
    MoneyManager& Money() { return *MoneyManager::Instance; }
    // Goes through a handler of its own, so the result is what is on disk and not the save
    // manager's copy in memory.
    std::optional<GameData> FileRecord() { return FileDataHandler(dir.path(), SAVE_NAME).Load(); }
    // Looks at root objects only, inactive ones included, and gives null when no name matches. The
    // panels are created as roots, so they are found even while closed.
    engine::GameObject* SceneObject(const std::string& name) {
        for (auto* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->name == name) return root;
        return nullptr;
    }
    static std::vector<std::string> Names(const GachaManager::BannerList& list) {
        std::vector<std::string> names;
        for (const auto& b : list) names.push_back(b->name);
        return names;
    }

    // Members are destroyed in reverse order: the runtime goes first and the temporary folder
    // last, after everything that may hold files in it.
    TempDataDir dir;
    AssetsManager assets;
    engine::Analytics::Recorder analytics;
    bool withAdsPanel = true;
    engine::Runtime runtime;
};

TEST_F(WarpScene, WakingSetsTheInstanceAndTheFrameRate) {
    LoadMain();
    ASSERT_NE(GachaManager::Instance, nullptr);
    EXPECT_EQ(GachaManager::Instance->gameObject->name, "GachaManager");
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
}

TEST_F(WarpScene, BannerListsRunNewestFirstWithRegularBannersInBothAndAnOddNameLast) {
    // The catalogue order is deliberately not the expected order. It holds two banners of version
    // 1.2, one regular banner and two names without a readable version.
    for (const auto& [name, type] : std::vector<std::pair<std::string, WarpType>>{
             {"1.0_stellar", WarpType::RegularWarp},   {"1.2_blade", WarpType::CharacterWarp},
             {"2.1_acheron", WarpType::CharacterWarp}, {"x.y_odd", WarpType::CharacterWarp},
             {"1.2_kafka", WarpType::CharacterWarp},   {"1.10_lc_moment", WarpType::LightconeWarp},
             {"Seele", WarpType::CharacterWarp},       {"2.1_lc_along", WarpType::LightconeWarp}})
        assets.banners.push_back(MakeBanner(name, type, type != WarpType::RegularWarp));
    assets.allAssetsLoaded = false;
    LogCapture log;
    // LoadMain is not used here because it also ticks. The handlers below have to be in place
    // before the frame that selects the first banner, or its event would be missed.
    SceneManager::LoadSceneNow(0);
    std::vector<std::string> shown;
    Gacha().OnBannerShown.Subscribe([&](const BannerData& b) { shown.push_back(b.name); });
    int reloads = 0;
    Gacha().OnBannerListReload.Subscribe([&] { ++reloads; });

    // Nothing happens until the catalogue reports everything loaded.
    for (int i = 0; i < 5; ++i) runtime.Tick(DT);
    EXPECT_TRUE(Gacha().characterBanners.empty());
    EXPECT_EQ(Gacha().currentSelectedBanner, nullptr);
    assets.allAssetsLoaded = true;
    runtime.Tick(DT);

    // Versions run from 2.1 down to 1.0, and the two names without a version follow. Within 1.2,
    // kafka comes before blade although blade was added first. The regular 1.0_stellar stands in
    // this list and in the light cone list.
    EXPECT_EQ(Names(Gacha().characterBanners),
              (std::vector<std::string>{"2.1_acheron", "1.2_kafka", "1.2_blade", "1.0_stellar", "x.y_odd", "Seele"}));
    EXPECT_EQ(Names(Gacha().lightconeBanners), (std::vector<std::string>{"2.1_lc_along", "1.10_lc_moment", "1.0_stellar"}));
    // The full list keeps the catalogue's order; only the two lists by type are sorted.
    EXPECT_EQ(Gacha().allBanners, assets.banners);
    // One warning is expected although two names have no version; the one checked for is x.y_odd.
    EXPECT_EQ(log.Count("does not begin with a version"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"x.y_odd\""));

    // The first character banner, which is the newest, is selected and announced exactly once.
    ASSERT_NE(Gacha().currentSelectedBanner, nullptr);
    EXPECT_EQ(Gacha().currentSelectedBanner->name, "2.1_acheron");
    EXPECT_EQ(shown, std::vector<std::string>{"2.1_acheron"});
    // The list mode rests at light cones, so the overlay's switch to characters fills the list.
    EXPECT_EQ(Gacha().currentWarpType, WarpType::LightconeWarp);
    EXPECT_EQ(reloads, 0);

    Gacha().SwapWarpType(static_cast<int>(WarpType::CharacterWarp));
    EXPECT_EQ(reloads, 1);
    // Six character banners give cells 0 to 5, so index 6 is one past the end and yields null
    // instead of reading outside the list.
    EXPECT_EQ(Gacha().GetNumberOfCells(), 6);
    EXPECT_FLOAT_EQ(Gacha().GetCellViewSize(0), 42.0f);
    EXPECT_EQ(Gacha().GetCellBanner(1)->name, "1.2_kafka");
    EXPECT_EQ(Gacha().GetCellBanner(6), nullptr);
    // Asking for the type already shown is a no-op, so the reload count stays at 1.
    Gacha().SwapWarpType(static_cast<int>(WarpType::CharacterWarp));
    EXPECT_EQ(reloads, 1);

    Gacha().OnSwapWarpTypeClicked();
    EXPECT_EQ(Gacha().currentWarpType, WarpType::LightconeWarp);
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(Gacha().GetNumberOfCells(), 3);
    // Switching the list changes only what is listed; the selected character banner stays selected
    // while light cones are shown.
    EXPECT_EQ(Gacha().currentSelectedBanner->name, "2.1_acheron");
    // A press on the scene's button must lead to the same toggle as the direct call above, with
    // one reload more.
    SceneObject("SwapWarpTypeButton")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Gacha().currentWarpType, WarpType::CharacterWarp);
    EXPECT_EQ(reloads, 3);
}

TEST_F(WarpScene, TenPullChargesRollsSortsRecordsSavesOnceThenRaisesTheEventAndTheAnalytics) {
    LoadMain();
    auto banner = MakeBanner("2.0_limited", WarpType::CharacterWarp, true);
    Gacha().SetCurrentBanner(banner);
    // Enough four-stars that the sorted order differs from the pull order.
    Gacha().fourStarRate = 0.4f;
    // A music instance must exist, and its volume is put at 1 so that the 0 expected after the
    // pull is a change made by the pull.
    AudioManager::Instance->InitializeBackgroundMusic(SoundEvents::Instance->backgroundTheme);
    AudioManager::Instance->SetBackgroundMusicParameter("background_music_volume", 1);
    // The handlers append to one list, so it shows the order across different events. The pulled
    // entry also notes how many analytics events exist by then: 0 proves that they are sent after
    // the reveal event.
    std::vector<std::string> order;
    Gacha().OnBannerHidden.Subscribe([&] { order.push_back("hidden"); });
    DataPersistenceManager::instance->onSavingFinish.Subscribe([&] { order.push_back("saved"); });
    GachaManager::Results pulled;
    std::optional<GameData> fileAtEvent;
    Gacha().OnGachaPulled.Subscribe([&](const GachaManager::Results& results) {
        order.push_back("pulled, analytics so far " + std::to_string(analytics.Events().size()));
        pulled = results;
        // The file is read inside the handler, so it shows what was already saved when the reveal
        // begins. Reading it after Rollx10 could not tell a save before the event from one after
        // it.
        fileAtEvent = FileRecord();
    });

    Gacha().Rollx10();

    // The single saved entry also shows that ten pulls cause one write, not ten.
    EXPECT_EQ(order, (std::vector<std::string>{"hidden", "saved", "pulled, analytics so far 0"}));
    ASSERT_EQ(pulled.size(), 10u);
    // Sorting a copy again must change nothing, which shows that the results were handed over
    // already sorted.
    auto sorted = pulled;
    GachaManager::SortResults(sorted);
    EXPECT_EQ(pulled, sorted);
    EXPECT_EQ(pulled.front()->itemType, ItemType::Character);
    EXPECT_EQ(pulled.back()->rarity, 3);
    // The fresh save starts with 100 special passes, and the ten-pull takes 10.
    EXPECT_EQ(Money().starRailSpecialPass.amount, 90);
    EXPECT_FLOAT_EQ(AudioManager::Instance->backgroundMusicEventInstance->GetParameter("background_music_volume"), 0);

    // History in the order handed to the reveal, the inventory and the counters, in the file before the reveal.
    ASSERT_EQ(Record().gachaHistory.size(), 10u);
    // The history must follow the sorted order of the reveal, not the order in which the items
    // were rolled, so the two are compared index by index.
    for (std::size_t i = 0; i < pulled.size(); ++i) {
        EXPECT_EQ(Record().gachaHistory[i], GachaHistoryItem(pulled[i]->itemName, pulled[i]->rarity, WarpType::CharacterWarp)) << i;
        EXPECT_TRUE(Record().HasObtainedItem(pulled[i]->itemID)) << i;
    }
    ASSERT_TRUE(fileAtEvent.has_value());
    EXPECT_EQ(fileAtEvent->gachaHistory, Record().gachaHistory);
    EXPECT_EQ(fileAtEvent->starRailSpecialPass, 90);
    EXPECT_EQ(fileAtEvent->totalPulls, 10);
    EXPECT_EQ(fileAtEvent->fiveStarPityCounter, Gacha().bannerCharacterProgress.fiveStarPityCounter);
    EXPECT_EQ(fileAtEvent->fourStarPityCounter, Gacha().bannerCharacterProgress.fourStarPityCounter);
    // Each result falls into exactly one of the three tallies, so on a fresh save they add up to
    // the ten pulls.
    EXPECT_EQ(fileAtEvent->threeStarsPulled + fileAtEvent->fourStarsPulled + fileAtEvent->fiveStarsPulled, 10);

    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"banner_pulled", "character_banner_pulled"}));
}

struct AnalyticsCase {
    std::string name;
    friend void PrintTo(const AnalyticsCase& c, std::ostream* os) { *os << c.name; }
    WarpType warpType;
    std::vector<std::string> events;
};

class PullAnalyticsTest : public WarpScene, public ::testing::WithParamInterface<AnalyticsCase> {};

// A banner with a rate-up sends the general event first, naming its five-star, and then the event
// of its own type without parameters. A regular banner sends only its own event. The value is the
// number of pulls, here 1.
TEST_P(PullAnalyticsTest, EventsCarryThePullCountAndOnlyRateUpBannersNameTheirItem) {
    const auto& c = GetParam();
    LoadMain();
    auto banner = MakeBanner("1.0_banner", c.warpType, c.warpType != WarpType::RegularWarp);
    // Set so that a banner charging the ordinary pass can also be paid for.
    Money().starRailPass.amount = 10;
    Gacha().SetCurrentBanner(banner);

    Gacha().Rollx1();

    ASSERT_EQ(analytics.Names(), c.events);
    for (const auto& e : analytics.Events()) {
        EXPECT_EQ(e.value, 1.0) << e.name;
        if (e.name == "banner_pulled") {
            EXPECT_EQ(e.parameters, (engine::Analytics::Parameters{{"fb_content_id", banner->rateUpFiveStar->itemID},
                                                                   {"fb_description", "Player pulled on a rate up banner"}}));
        } else {
            EXPECT_TRUE(e.parameters.empty()) << e.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Banners, PullAnalyticsTest,
                         ::testing::Values(AnalyticsCase{"Character", WarpType::CharacterWarp, {"banner_pulled", "character_banner_pulled"}},
                                           AnalyticsCase{"Lightcone", WarpType::LightconeWarp, {"banner_pulled", "lightcone_banner_pulled"}},
                                           AnalyticsCase{"Regular", WarpType::RegularWarp, {"regular_banner_pulled"}}),
                         CaseName());

struct ResultCase {
    std::string name;
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }
    ItemType type;
    int rarity;
    bool goldenTrash;
    bool owned;
};

class PullResultTest : public WarpScene, public ::testing::WithParamInterface<ResultCase> {};

// The banner holds a single item, so all ten results are known without depending on the random
// rolls.
TEST_P(PullResultTest, GoldenTrashPaysEachTimeOtherThreeStarsAndUpAreOwnedTheRestOnlyEnterTheHistory) {
    const auto& c = GetParam();
    LoadMain();
    auto item = MakeItem("the_item", c.type, c.rarity);
    Gacha().SetCurrentBanner(warptest::SingleItemBanner(item, WarpType::LightconeWarp));
    // The balance is compared with its starting value, so the test does not depend on what a fresh
    // save holds.
    const int trashBefore = Money().goldenTrash.amount;

    Gacha().Rollx10();

    // Ten pulls of golden trash pay 10 in all, one each, whether the item has one star or five.
    EXPECT_EQ(Money().goldenTrash.amount, trashBefore + (c.goldenTrash ? 10 : 0));
    EXPECT_EQ(Record().HasObtainedItem("the_item"), c.owned);
    // Repeated pulls raise the quantity of one inventory entry to 10 instead of adding ten
    // entries.
    if (c.owned) {
        EXPECT_EQ(Record().GetObtainedItem("the_item")->quantity, 10);
    }
    EXPECT_EQ(Record().gachaHistory, std::vector<GachaHistoryItem>(10, GachaHistoryItem("the_item name", c.rarity, WarpType::LightconeWarp)));
    EXPECT_EQ(FileRecord()->goldenTrash, trashBefore + (c.goldenTrash ? 10 : 0));
}

// The cases sit on both sides of the rule: three stars and up are owned whatever the type, two and
// one star are not, and golden trash is never owned, even at five stars.
INSTANTIATE_TEST_SUITE_P(Items, PullResultTest,
                         ::testing::Values(ResultCase{"GoldenTrashOneStar", ItemType::GoldenTrash, 1, true, false},
                                           ResultCase{"GoldenTrashFiveStar", ItemType::GoldenTrash, 5, true, false},
                                           ResultCase{"ThreeStarLightcone", ItemType::Lightcone, 3, false, true},
                                           ResultCase{"ThreeStarItem", ItemType::Item, 3, false, true},
                                           ResultCase{"FiveStarCharacter", ItemType::Character, 5, false, true},
                                           ResultCase{"TwoStarItem", ItemType::Item, 2, false, false},
                                           ResultCase{"OneStarCostume", ItemType::Costume, 1, false, false}),
                         CaseName());

struct RefusalCase {
    std::string name;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
    int jade;
    bool adsPanel;
    bool converterOpens;
    bool adsPanelOpens;
};

class RefusedPaymentTest : public WarpScene, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedPaymentTest, ChangesNothingButOpeningTheConverterOrTheAdsPanel) {
    const auto& c = GetParam();
    // This has to come before LoadMain, because the scene builder reads the flag while loading.
    withAdsPanel = c.adsPanel;
    LoadMain();
    Gacha().SetCurrentBanner(MakeBanner("1.0_limited", WarpType::CharacterWarp, true));
    // Nine passes leave a ten-pull one short, so the jade balance alone decides which panel opens.
    Money().starRailSpecialPass.amount = 9;
    Money().stellarJade.amount = c.jade;
    // A pity of 33 is easy to recognise, so a refused pull that counted or reset anything would
    // show.
    Gacha().bannerCharacterProgress.fiveStarPityCounter = 33;
    // The changed balances are saved first, so the file matches memory and any later write with
    // other values shows up in the byte comparison.
    ASSERT_TRUE(DataPersistenceManager::instance->SaveToLocal());
    const std::string fileBefore = ReadBytes(dir.File(SAVE_NAME));
    // Reveal and hiding share one counter because neither may happen: the banner has to stay on
    // screen after a refusal.
    int events = 0;
    Gacha().OnGachaPulled.Subscribe([&](const GachaManager::Results&) { ++events; });
    Gacha().OnBannerHidden.Subscribe([&] { ++events; });
    LogCapture log;

    Gacha().Rollx10();

    EXPECT_TRUE(HasLine(log, LogLevel::Log, "Not enough StarRailSpecialPass"));
    EXPECT_EQ(SceneObject("StarRailPassConverter")->activeSelf(), c.converterOpens);
    // Without the ads panel there is no object to look up, and SceneObject would return null.
    if (c.adsPanel) {
        EXPECT_EQ(SceneObject("WatchAdsPanel")->activeSelf(), c.adsPanelOpens);
    }
    EXPECT_EQ(Money().starRailSpecialPass.amount, 9);
    EXPECT_EQ(Money().stellarJade.amount, c.jade);
    EXPECT_EQ(Gacha().bannerCharacterProgress.fiveStarPityCounter, 33);
    EXPECT_EQ(Gacha().totalPulls, 0);
    EXPECT_TRUE(Record().gachaHistory.empty());
    EXPECT_EQ(ReadBytes(dir.File(SAVE_NAME)), fileBefore);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(analytics.Events().empty());
}

// With one pass missing, 160 jade is enough to offer the converter and 159 is not, so the first
// two cases mark the limit. The third checks that a scene without an ads panel survives the
// refusal.
INSTANTIATE_TEST_SUITE_P(Balances, RefusedPaymentTest,
                         ::testing::Values(RefusalCase{"JadeForAPassOpensTheConverter", 160, true, true, false},
                                           RefusalCase{"LessJadeOpensTheAdsPanel", 159, true, false, true},
                                           RefusalCase{"NoAdsPanelNothingOpens", 0, false, false, false}),
                         CaseName());

// The payment check includes equality: one pass pays for one pull, the balance ends at 0 and the
// converter stays closed.
TEST_F(WarpScene, SinglePullOfExactlyTheLastPassGoesThrough) {
    LoadMain();
    Gacha().SetCurrentBanner(MakeBanner("1.0_limited", WarpType::CharacterWarp, true));
    Money().starRailSpecialPass.amount = 1;
    Gacha().Rollx1();
    EXPECT_EQ(Money().starRailSpecialPass.amount, 0);
    EXPECT_EQ(Record().gachaHistory.size(), 1u);
    EXPECT_FALSE(SceneObject("StarRailPassConverter")->activeSelf());
}

TEST_F(WarpScene, ReloadedSceneReadsThePityStateAndHistoryBackFromTheFile) {
    LoadMain();
    auto characterBanner = MakeBanner("1.0_c", WarpType::CharacterWarp, true);
    auto lightconeBanner = MakeBanner("1.0_l", WarpType::LightconeWarp, true);
    Gacha().SetCurrentBanner(characterBanner);
    // Nothing here saves explicitly. The pulls write the file themselves, and that is all the
    // reloaded scene has to read from.
    Gacha().Rollx10();
    Gacha().SetCurrentBanner(lightconeBanner);
    Gacha().Rollx1();
    // Progress and history are taken as copies, because the reload replaces the manager and the
    // record they come from.
    const BannerProgress character = Gacha().bannerCharacterProgress;
    const BannerProgress lightcone = Gacha().bannerLightconeProgress;
    const auto history = Record().gachaHistory;
    const int fours = Gacha().fourStarsPulled;

    SceneManager::LoadSceneNow(0);
    runtime.Tick(DT);

    EXPECT_EQ(Gacha().bannerCharacterProgress.fiveStarPityCounter, character.fiveStarPityCounter);
    EXPECT_EQ(Gacha().bannerCharacterProgress.fourStarPityCounter, character.fourStarPityCounter);
    EXPECT_EQ(Gacha().bannerCharacterProgress.guaranteedLimitedFiveStar, character.guaranteedLimitedFiveStar);
    EXPECT_EQ(Gacha().bannerLightconeProgress.fiveStarPityCounter, lightcone.fiveStarPityCounter);
    EXPECT_EQ(Gacha().bannerLightconeProgress.fourStarPityCounter, lightcone.fourStarPityCounter);
    // Ten pulls on the character banner and one on the light cone banner count into the same
    // total.
    EXPECT_EQ(Gacha().totalPulls, 11);
    EXPECT_EQ(Gacha().fourStarsPulled, fours);
    EXPECT_EQ(Record().gachaHistory, history);
    // Both banners charge the special pass, so 100 less 11 leaves 89, and the reload restores the
    // balance too.
    EXPECT_EQ(Money().starRailSpecialPass.amount, 89);
}

}  // namespace

namespace {

// The shipped pack through the real catalogue service: every banner sorts without a warning, and a
// ten-pull works on each of them.
class WarpShippedPack : public ::testing::Test {
protected:
    // Here the catalogue is a component of the scene and does its own loading, so the banner lists
    // are not ready when SetUp ends; the test ticks until they are. Image decoding is switched off
    // because only the records are needed.
    void SetUp() override {
        engine::Random::InitState(5);
        SceneManager::ClearRegistry();
        SceneManager::Register("Gacha", [](engine::Scene& s) {
            auto* managers = s.CreateGameObject("Managers");
            managers->AddComponent<DataPersistenceManager>()->saveFileName = SAVE_NAME;
            managers->AddComponent<MoneyManager>();
            managers->AddComponent<AssetsManager>()->decodeImages = false;
            s.CreateGameObject("GachaManager")->AddComponent<GachaManager>();
        });
        SceneManager::LoadSceneNow(0);
    }
    void TearDown() override { SceneManager::ClearRegistry(); }

    TempDataDir dir;
    engine::Runtime runtime;
};

TEST_F(WarpShippedPack, EveryBannerIsListedAndPullsTenWithTheFeaturedItemExcludedOnALoss) {
    LogCapture log;
    // Loading is spread over frames, so this waits up to 600 of them, ten seconds of game time,
    // and stops as soon as the flag is set. If it never is, the next check reports the load
    // failure.
    for (int i = 0; i < 600 && !(AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded); ++i) runtime.Tick(DT);
    ASSERT_TRUE(AssetsManager::Instance->allAssetsLoaded) << AssetsManager::Instance->loadFailure;
    // One more frame, because the manager may have had its turn before the catalogue finished in
    // the last one.
    runtime.Tick(DT);
    GachaManager& gacha = *GachaManager::Instance;

    EXPECT_EQ(log.Count("does not begin with a version"), 0);
    ASSERT_FALSE(gacha.characterBanners.empty());
    ASSERT_FALSE(gacha.lightconeBanners.empty());
    EXPECT_EQ(gacha.currentSelectedBanner, gacha.characterBanners.front());
    EXPECT_EQ(gacha.allBanners.size(), AssetsManager::Instance->banners.size());

    for (const auto& banner : gacha.allBanners) {
        SCOPED_TRACE(banner->name);
        if (banner->limitedBanner) {
            // A loss must be able to leave out the featured item, so it has to be the pool's own record.
            for (int i = 0; i < 30; ++i) EXPECT_NE(banner->fiveStarPool.GetRandomFromPool(banner->rateUpFiveStar.get()), banner->rateUpFiveStar);
            // All rate-up four-stars are left out at once, so the pool must still hold something
            // else to draw. A null here would leave a lost four-star roll without an item.
            for (int i = 0; i < 30; ++i) {
                const auto other = banner->fourStarPool.GetRandomFromPool(banner->rateUpFourStar);
                ASSERT_TRUE(other);
                EXPECT_EQ(std::find(banner->rateUpFourStar.begin(), banner->rateUpFourStar.end(), other), banner->rateUpFourStar.end());
            }
        }
        // Ten of the banner's own currency cover the ten-pull whatever the save starts with or
        // earlier banners have used.
        MoneyManager::Instance->Add(banner->pullCurrency, 10);
        gacha.SetCurrentBanner(banner);
        GachaManager::Results pulled;
        // The subscription is declared after the vector it writes to, so it is destroyed first at
        // the end of each round.
        auto sub = engine::Subscription(gacha.OnGachaPulled, [&](const GachaManager::Results& r) { pulled = r; });
        gacha.Rollx10();
        EXPECT_EQ(pulled.size(), 10u);
    }
    // The log was opened before the first tick, so this covers the loading frames as well as every
    // pull.
    EXPECT_EQ(CountLevel(log, LogLevel::Error), 0);
}

}  // namespace
