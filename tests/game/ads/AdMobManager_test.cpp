#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/core/AssetsManager.h"
#include "tests/game/ads/AdsFixture.h"

using QuillFramework::GoogleAdmob::AdMobManager;
using engine::LogLevel;

namespace {
// One name and the answers expected for it. With shows false, ShowAds must log that it cannot find
// the unit and leave the screen without an ad; with shows true, neither may happen.
struct RoutingCase {
    const char* name;
    const char* unitName;
    bool available;
    bool shows;  // ShowAds finds a unit
};

class AdRouting : public AdsFixture, public ::testing::WithParamInterface<RoutingCase> {};
}  // namespace

// Loaded: one rewarded unit, one interstitial, and an interstitial misnamed with both words.
TEST_P(AdRouting, ByTheWordsInTheName) {
    AdMobManager* ads = MakeReady({{"reward_a", "id-reward-a"}}, {{"inter_b", "id-inter-b"}, {"reward_inter_c", "id-both"}});
    // Rules out an empty unit as the reason for the refusal. "reward_inter_c" sits in the
    // interstitial list, but its name contains "reward", so it is looked up among the rewarded
    // units and not found there.
    ASSERT_NE(ads->interstitialAdUnits[1].interstitialAd, nullptr) << "the misnamed unit is loaded all the same";
    const RoutingCase& c = GetParam();
    EXPECT_EQ(ads->AdAvailable(c.unitName), c.available);
    // Emptied so that the search for the error sees only what ShowAds writes.
    log.Clear();
    ads->ShowAds(c.unitName);
    EXPECT_EQ(log.Contains(LogLevel::Error, std::string("AdMobManager: Can't find ad unit name: ") + c.unitName), !c.shows);
    EXPECT_EQ(AdOnScreen() != nullptr, c.shows);
}

INSTANTIATE_TEST_SUITE_P(Names, AdRouting,
                         ::testing::Values(RoutingCase{"Rewarded", "reward_a", true, true}, RoutingCase{"Interstitial", "inter_b", true, true},
                                           RoutingCase{"BothWordsIsRewardedOnly", "reward_inter_c", false, false},
                                           RoutingCase{"UnknownRewarded", "reward_missing", false, false},
                                           RoutingCase{"NeitherWord", "banner_top", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {
struct CheckCase {
    const char* name;
    std::vector<std::string> rewarded, interstitial;
    std::vector<std::string> errors;  // in order; empty: a clean list
};
class UnitNameCheck : public AdsFixture, public ::testing::WithParamInterface<CheckCase> {};
// The id is derived from the name, so two units with the same name also share an id; that does no
// harm here, as the test compares names and list sizes.
std::vector<AdsFixture::Unit> Units(const std::vector<std::string>& names) {
    std::vector<AdsFixture::Unit> out;
    for (const auto& n : names) out.emplace_back(n, "id-" + n);
    return out;
}
}  // namespace

// A faulty list gives two error lines, one naming the unit and one general, and the manager keeps
// both lists at full length. In StopsAtTheFirstFault "rolls" is reported while "banner", wrong as
// well, is not: rewarded units are checked first and the first fault ends the check.
TEST_P(UnitNameCheck, LogsTheFirstFaultAndKeepsEveryUnit) {
    const CheckCase& c = GetParam();
    AdMobManager* ads = Make(Units(c.rewarded), Units(c.interstitial));
    Tick(2);
    std::vector<std::string> errors;
    // Other errors may be in the log too; matching the prefix at position 0 picks the lines of the
    // name check, in the order they were written.
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.rfind("AdMobManager: Ad unit name", 0) == 0) errors.push_back(line.text);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(ads->rewardedAdUnits.size(), c.rewarded.size());
    EXPECT_EQ(ads->interstitialAdUnits.size(), c.interstitial.size());
    // The manager sorts the rewarded units by name, as Clean shows by passing reward_b before
    // reward_a. Equal neighbours count as sorted, so the list with reward_b twice passes as well.
    EXPECT_TRUE(std::is_sorted(ads->rewardedAdUnits.begin(), ads->rewardedAdUnits.end(),
                               [](const auto& a, const auto& b) { return a.adUnitName < b.adUnitName; }));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, UnitNameCheck,
    ::testing::Values(CheckCase{"Clean", {"reward_b", "reward_a"}, {"inter_a"}, {}},
                      CheckCase{"RewardedWithoutReward", {"reward_a", "watch_rolls"}, {}, {"AdMobManager: Ad unit name: watch_rolls should contain \"reward\" prefix", "AdMobManager: Ad unit name is not valid"}},
                      CheckCase{"InterstitialWithoutInter", {"reward_a"}, {"banner"}, {"AdMobManager: Ad unit name: banner should contain \"inter\"", "AdMobManager: Ad unit name is not valid"}},
                      CheckCase{"Duplicate", {"reward_b", "reward_a", "reward_b"}, {}, {"AdMobManager: Ad unit name: reward_b is duplicated", "AdMobManager: Ad unit name is not valid"}},
                      CheckCase{"StopsAtTheFirstFault", {"rolls"}, {"banner"}, {"AdMobManager: Ad unit name: rolls should contain \"reward\" prefix", "AdMobManager: Ad unit name is not valid"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsFixture, DuplicateNamesShowAndReloadTheFirstWhileEitherCountsAsAvailable) {
    AdMobManager* ads = MakeReady({{"reward_dup", "id-1"}, {"reward_dup", "id-2"}});
    ASSERT_TRUE(ads->AdAvailable("reward_dup"));
    ads->ShowAds("reward_dup");
    EXPECT_FALSE(ads->rewardedAdUnits[0].rewardedAd->CanShowAd()) << "the first unit is shown";
    EXPECT_TRUE(ads->AdAvailable("reward_dup")) << "the second can still show";
    // A reload by name also goes to the first match. Each unit was loaded once at the start, so
    // the counts become 2 for id-1 and 1 for id-2.
    ads->ReloadRewardedAd("reward_dup");
    EXPECT_EQ(service().LoadsAsked("id-1"), 2);
    EXPECT_EQ(service().LoadsAsked("id-2"), 1);
}

TEST_F(AdsFixture, AWatchedAdPaysOnTheMainThreadThenTheUnitReloadsItself) {
    RecordingAds* ads = MakeReady({{"reward_watch_for_minigame_ticket", "id-ticket"}});
    int opened = 0, earned = 0, closed = 0;
    ads->OnAdOpeningEvent.Subscribe([&] { ++opened; });
    ads->OnUserEarnedRewardEvent.Subscribe([&] { ++earned; });
    ads->OnAdClosedEvent.Subscribe([&] { ++closed; });
    ads->ShowAds("reward_watch_for_minigame_ticket");
    // The reward falls within these 0.7 seconds, whereas the 0.2 seconds of
    // ClosingEarlyPaysNothing are too short for it. The ad itself stays up until it is closed.
    Seconds(0.7f);
    EXPECT_EQ(ads->paid, std::vector<std::string>{"reward_watch_for_minigame_ticket"});
    ASSERT_EQ(ads->threads.size(), 1u);
    // The payout must run on the thread that runs the ticks, which here is the test's own.
    EXPECT_EQ(ads->threads[0], std::this_thread::get_id());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(earned, 1);
    AdOnScreen()->Close();
    Tick();
    EXPECT_EQ(closed, 1);
    // One tick after the close the used ad is gone and its replacement has not arrived, so the
    // unit is unavailable for a moment.
    EXPECT_FALSE(ads->rewardedAdUnits[0].adLoaded);
    EXPECT_FALSE(ads->AdAvailable("reward_watch_for_minigame_ticket"));
    Seconds(0.1f);
    EXPECT_TRUE(ads->AdAvailable("reward_watch_for_minigame_ticket")) << "loaded again after the close";
    EXPECT_EQ(service().LoadsAsked("id-ticket"), 2);
}

TEST_F(AdsFixture, ClosingEarlyPaysNothing) {
    RecordingAds* ads = MakeReady({{"reward_watch_for_rolls", "id-rolls"}});
    ads->ShowAds("reward_watch_for_rolls");
    Seconds(0.2f);
    AdOnScreen()->Close();
    // Longer than a whole watched ad takes to pay in the other tests, so a reward arriving after
    // the close would be noticed.
    Seconds(1);
    EXPECT_TRUE(ads->paid.empty());
}

TEST_F(AdsFixture, ShownTwiceQuicklyTheSecondFindsNoAdAndShowsTheLoadingOverlay) {
    RecordingAds* ads = MakeReady({{"reward_watch_for_rolls", "id-rolls"}});
    ads->ShowAds("reward_watch_for_rolls");
    ads->ShowAds("reward_watch_for_rolls");  // the first is still on screen: the service refuses, nothing is paid twice
    Seconds(0.7f);
    AdOnScreen()->Close();
    Tick();
    log.Clear();
    // The replacement is still loading one tick after the close, so this call meets an empty unit
    // and puts up the loading overlay instead of an ad.
    ads->ShowAds("reward_watch_for_rolls");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rewarded ad is not ready yet."));
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(AdOnScreen(), nullptr);
    Seconds(1.05f);
    EXPECT_FALSE(overlay->activeSelf());
    // Three calls to ShowAds, one payout: neither the refused call nor the one without an ad has
    // paid.
    EXPECT_EQ(ads->paid.size(), 1u);
}

TEST_F(AdsFixture, TheLoadingOverlayRunsInRealTimeWhileTheGameIsStopped) {
    RecordingAds* ads = MakeReady({{"reward_watch_for_rolls", "id-rolls"}});
    // Scaled time stands still at 0, so an overlay timed by it would stay up; it has to count real
    // seconds.
    engine::Time::timeScale = 0;
    // Taking the ad away by hand leads straight to the path where no ad is ready.
    ads->rewardedAdUnits[0].rewardedAd.reset();
    ads->ShowAds("reward_watch_for_rolls");
    EXPECT_TRUE(overlay->activeSelf());
    Seconds(1.05f);
    EXPECT_FALSE(overlay->activeSelf());
    // timeScale is shared by the whole process, so it goes back to 1 before another test runs.
    engine::Time::timeScale = 1;
}

TEST_F(AdsFixture, AnInterstitialReloadsOnCloseAndThenPays) {
    RecordingAds* ads = MakeReady({}, {{"inter_between", "id-inter"}});
    std::vector<std::string> order;
    ads->OnAdClosedEvent.Subscribe([&] { order.push_back("closed event"); });
    // Notes how many loads had been asked for at the moment of the payout, which places the reload
    // in the recorded order: the first load and the one after the close make 2.
    ads->onPaid = [&] { order.push_back("paid after " + std::to_string(service().LoadsAsked("id-inter")) + " loads"); };
    ads->ShowAds("inter_between");
    Tick();
    AdOnScreen()->Close();
    Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"closed event", "paid after 2 loads"}));
    log.Clear();
    // The payout does not wait for the new ad to arrive. It has been requested but not loaded, so
    // showing it at once is refused.
    ads->ShowAds("inter_between");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Interstitial ad is not ready yet."));
}

TEST_F(AdsFixture, AnEarlierConsentAndTheNewAnswerInitialiseOnceSoEveryUnitLoadsOnce) {
    // Consent kept from an earlier run allows requests at once, and this run's update allows them
    // again, so initialisation is asked for from two sides.
    engine::Settings::SetInt(engine::StandInConsentService::STATUS, static_cast<int>(engine::ConsentStatus::Obtained));
    AdMobManager* ads = Make({{"reward_a", "id-a"}, {"reward_b", "id-b"}}, {{"inter_c", "id-c"}});
    // Enough frames for both requests to come in while the first initialisation is still running.
    Tick(3);
    EXPECT_TRUE(AdMobManager::IsInitializing());
    EXPECT_TRUE(log.Contains("AdMobManager: initialisation already under way"));
    Seconds(0.3f);
    EXPECT_EQ(service().InitializationsAsked(), 1);
    // A second initialisation would load the units again, so a count of 1 shows that the repeated
    // request was turned away.
    for (const char* id : {"id-a", "id-b", "id-c"}) EXPECT_EQ(service().LoadsAsked(id), 1) << id;
    EXPECT_EQ(AdMobManager::isInitialized, std::optional<bool>(true));
    EXPECT_TRUE(ads->AdAvailable("reward_b"));
}

TEST_F(AdsFixture, AFirstRunWithoutNetworkNeverInitialises) {
    // With the update failing and no status stored, nothing permits requests, so the manager does
    // not even ask for initialisation and both units stay empty.
    engine::Settings::SetInt(engine::StandInConsentService::NETWORK, 0);
    AdMobManager* ads = Make({{"reward_a", "id-a"}}, {{"inter_c", "id-c"}});
    Seconds(0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "network"));
    EXPECT_FALSE(log.Contains("Failed to gather consent")) << "a failed update ends the gathering";
    EXPECT_EQ(service().InitializationsAsked(), 0);
    EXPECT_FALSE(AdMobManager::isInitialized.has_value());
    EXPECT_FALSE(ads->AdAvailable("reward_a"));
    EXPECT_FALSE(ads->AdAvailable("inter_c"));
}

// A panel asks for a reload whatever the consent; only consent that allows requests lets it load.
struct ReloadConsentCase {
    const char* name;
    int network;
    int storedStatus;  // a ConsentStatus from an earlier run, 0 for none
    int formRequired;
    bool loads;
};

class ReloadBeforeConsent : public AdsFixture, public ::testing::WithParamInterface<ReloadConsentCase> {};

TEST_P(ReloadBeforeConsent, LoadsOnlyOnceRequestsAreAllowed) {
    const ReloadConsentCase c = GetParam();
    engine::Settings::SetInt(engine::StandInConsentService::NETWORK, c.network);
    engine::Settings::SetInt(engine::StandInConsentService::REQUIRED, c.formRequired);
    // Written only when there is one, so that 0 leaves the setting absent, as on a first run.
    if (c.storedStatus) engine::Settings::SetInt(engine::StandInConsentService::STATUS, c.storedStatus);
    AdMobManager* ads = Make({{"reward_a", "id-a"}}, {{"inter_c", "id-c"}});
    // Lets the start-up get as far as the consent allows before the reload is asked for.
    Seconds(0.5f);
    ads->ReloadRewardedAd("reward_a");
    Seconds(0.3f);
    // Compared with 0 and not with an exact number, because in the permitted cases the start-up
    // has loaded the unit before the reload asks again.
    EXPECT_EQ(service().LoadsAsked("id-a") > 0, c.loads);
    EXPECT_EQ(ads->AdAvailable("reward_a"), c.loads);
    // Nobody reloads inter_c by hand, so its state shows whether the start-up itself went ahead
    // under this consent.
    EXPECT_EQ(ads->AdAvailable("inter_c"), c.loads);
    ads->ShowAds("reward_a");
    Tick(3);
    EXPECT_EQ(AdOnScreen() != nullptr, c.loads);
    EXPECT_EQ(log.Contains("AdMobManager: ads may not be requested yet, so reward_a is not loaded"), !c.loads);
}

// Without a network the stored status decides: a first run loads nothing, while an earlier
// Obtained is enough. With a network the form decides: one that is required and unanswered blocks
// the loads, and none required lets them through.
INSTANTIATE_TEST_SUITE_P(
    Consent, ReloadBeforeConsent,
    ::testing::Values(ReloadConsentCase{"FirstRunWithoutNetwork", 0, 0, 0, false},
                      ReloadConsentCase{"FirstRunWithAFormNotYetAnswered", 1, 0, 1, false},
                      ReloadConsentCase{"EarlierConsentWithoutNetwork", 0, static_cast<int>(engine::ConsentStatus::Obtained), 0, true},
                      ReloadConsentCase{"NoFormNeeded", 1, 0, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsFixture, AFailedInitialisationLeavesItUnsetAndLoadsNothing) {
    engine::Settings::SetInt(engine::StandInAdService::INIT_FAILS, 1);
    Make({{"reward_a", "id-a"}});
    Seconds(0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Admob initialization failed"));
    // After a failure isInitialized is empty rather than false, and the mark for a running
    // initialisation is cleared as well.
    EXPECT_FALSE(AdMobManager::isInitialized.has_value());
    EXPECT_FALSE(AdMobManager::IsInitializing());
    EXPECT_EQ(service().LoadsAsked("id-a"), 0);
}

TEST_F(AdsFixture, AFailedLoadIsLoggedAndTheUnitStaysEmptyUntilAReload) {
    // The value is a number of failures and not a switch: the reload further down succeeds
    // although the setting is not touched again.
    engine::Settings::SetInt(engine::StandInAdService::FAIL_LOADS, 1);
    AdMobManager* ads = MakeReady({{"reward_a", "id-a"}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rewarded ad failed to load an ad with error : Internal error"));
    EXPECT_FALSE(ads->AdAvailable("reward_a"));
    Seconds(1);
    EXPECT_EQ(service().LoadsAsked("id-a"), 1) << "no retry of its own";
    ads->ReloadRewardedAd("reward_a");
    Seconds(0.1f);
    EXPECT_TRUE(ads->AdAvailable("reward_a"));
}

TEST_F(AdsFixture, TheBasePayoutOnlyLogsThatItMustBeReplaced) {
    engine::GameObject* go = engine::CreateGameObject("Base");
    // The plain class and not RecordingAds, so that the base version of EarnAdReward runs.
    auto* base = go->AddComponent<AdMobManager>();
    base->EarnAdReward(QuillFramework::GoogleAdmob::AdMobUnit{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdMobManager: EarnAdReward should be implemented by the developer"));
}

TEST_F(AdsFixture, ASecondManagerRemovesItselfAndTheFirstStays) {
    AdMobManager* first = Make({{"reward_a", "id-a"}});
    // A handle and not a raw pointer, because the second manager destroys itself during the tick.
    // The handle then tests false, where a raw pointer would be left dangling.
    const engine::Handle<AdMobManager> second(Make({{"reward_b", "id-b"}}));
    Tick();
    EXPECT_EQ(AdMobManager::instance, first);
    EXPECT_FALSE(second);
}

namespace {
// The parameter is a scene name and whether the manager waits there for the catalogue.
class SceneWait : public AdsFixture, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};
}  // namespace

// In the main scene the manager waits for the catalogue; in a game scene it goes ahead.
TEST_P(SceneWait, OnlyTheMainSceneWaitsForTheCatalogue) {
    const auto [sceneName, waits] = GetParam();
    // Emptied first so that index 0 is the scene under test, which is built with nothing in it.
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(sceneName, [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(0);
    AssetsManager catalogue;
    // The catalogue lives on this function's stack while Instance is global, so the earlier value
    // is kept and put back at the end; otherwise Instance would point at a destroyed object.
    AssetsManager* before = AssetsManager::Instance;
    catalogue.MakeInstance();
    Make({{"reward_a", "id-a"}});
    Seconds(0.3f);
    // The catalogue is not complete yet, so Gacha expects no request and Pacman expects one.
    EXPECT_EQ(service().InitializationsAsked(), waits ? 0 : 1);
    // Completing the catalogue releases the waiting manager, so Gacha goes from 0 requests to 1.
    // For Pacman the count must stay at 1, which shows that the flag does not start a second
    // initialisation.
    catalogue.allAssetsLoaded = true;
    Seconds(0.3f);
    EXPECT_EQ(service().InitializationsAsked(), 1);
    AssetsManager::Instance = before;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneWait, ::testing::Values(std::make_pair("Gacha", true), std::make_pair("Pacman", false)),
                         [](const auto& p) { return std::string(p.param.first); });
