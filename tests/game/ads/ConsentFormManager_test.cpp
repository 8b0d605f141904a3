#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/ads/PrivacyButtonText.h"
#include "tests/game/ads/AdsFixture.h"

using QuillFramework::GoogleAdmob::AdMobManager;
using QuillFramework::GoogleAdmob::ConsentFormManager;
using QuillFramework::GoogleAdmob::PrivacyButtonText;
using engine::LogLevel;

namespace {
// A privacy entry as a scene holds it: the tagged button under the object that shows and hides it.
struct PrivacyEntry {
    engine::GameObject* holder;
    engine::Button* button;
};
// Only the button's object is hidden, not the holder. The holder carries PrivacyButtonText, so
// that component stays on an active object whichever way the entry starts.
PrivacyEntry MakeEntry(testsupport::UiScene& ui, bool hiddenAtStart) {
    engine::GameObject* holder = ui.Rect("PrivacyEntry", {400, 880, 120, 60});
    engine::Button* button = ui.Panel("PrivacyButton", {0, 0, 120, 60}, engine::Color::White(), holder)->gameObject->AddComponent<engine::Button>();
    button->gameObject->tag = ConsentFormManager::PRIVACY_BUTTON_TAG;
    holder->AddComponent<PrivacyButtonText>()->button = button;
    if (hiddenAtStart) button->gameObject->SetActive(false);
    return {holder, button};
}
}  // namespace

TEST_F(AdsFixture, ThePrivacyEntryAppearsWhenTheUpdateSaysTheOptionsAreRequired) {
    // Raises the latency from SetUp's 0 to 300 ms to open a window before the answer. Two ticks
    // are about 33 ms, well inside it; the 0.4 s that follow go past it.
    engine::Settings::SetInt(engine::StandInConsentService::LATENCY_MS, 300);
    engine::Settings::SetInt(engine::StandInConsentService::PRIVACY_OPTIONS_REQUIRED, 1);
    const PrivacyEntry entry = MakeEntry(ui, false);
    Make({{"reward_a", "id-a"}});
    Tick(2);
    EXPECT_FALSE(entry.button->gameObject->activeSelf()) << "hidden until the consent service answers";
    Seconds(0.4f);
    EXPECT_TRUE(log.Contains("Privacy button option requirement: Required"));
    EXPECT_TRUE(AdMobManager::instance->NeedToShowPrivacyButton());
    // The manager's answer is checked first; one more frame then passes before the button itself
    // is expected to show it.
    Tick();
    EXPECT_TRUE(entry.button->gameObject->activeSelf());
    EXPECT_TRUE(entry.button->interactable);
}

// The button's object is inactive from the start, so a search that covered only active objects
// would leave the reference empty. Being found must not make it visible either.
TEST_F(AdsFixture, AHiddenPrivacyButtonOfTheStartingSceneIsFoundAndStaysHiddenWhenNotRequired) {
    const PrivacyEntry entry = MakeEntry(ui, true);
    AdMobManager* ads = Make({{"reward_a", "id-a"}});
    Tick(3);
    EXPECT_EQ(ads->consentFormManager->privacyButton.Get(), entry.button);
    EXPECT_TRUE(log.Contains("Privacy button option requirement: NotRequired"));
    EXPECT_FALSE(entry.button->interactable);
    EXPECT_FALSE(entry.button->gameObject->activeSelf());
}

TEST_F(AdsFixture, TheNextScenesPrivacyButtonReplacesTheFirstAndAMissingOneKeepsIt) {
    // The registry is emptied first so that "WithButton" gets build index 0, which LoadSceneNow(0)
    // relies on.
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("WithButton", [](engine::Scene& scene) {
        scene.CreateGameObject("PrivacyButton")->AddComponent<engine::Button>()->gameObject->tag = ConsentFormManager::PRIVACY_BUTTON_TAG;
    });
    engine::SceneManager::Register("WithoutButton", [](engine::Scene& scene) { scene.CreateGameObject("Nothing"); });
    AdMobManager* ads = Make({{"reward_a", "id-a"}});
    Tick(2);
    // No button exists yet, so the reference is empty; this shows that the one found later came
    // from the loaded scene.
    EXPECT_FALSE(ads->consentFormManager->privacyButton);
    engine::SceneManager::LoadSceneNow(0);
    Tick();
    engine::Button* found = ads->consentFormManager->privacyButton.Get();
    ASSERT_NE(found, nullptr);
    // Additive loading keeps the first scene and its button alive, so the old reference is still
    // valid to compare. A load that simply overwrote the reference with its search result would
    // clear it here.
    engine::SceneManager::LoadScene("WithoutButton", engine::LoadSceneMode::Additive);
    Tick();
    EXPECT_EQ(ads->consentFormManager->privacyButton.Get(), found);
}

TEST_F(AdsFixture, ARequiredFormWaitsForTheAnswerBeforeAdsStart) {
    engine::Settings::SetInt(engine::StandInConsentService::REQUIRED, 1);
    Make({{"reward_a", "id-a"}});
    // The same 0.3 s makes a manager ready when no form is required, so a count of 0 shows that
    // the unanswered form is what holds initialisation back.
    Seconds(0.3f);
    EXPECT_EQ(service().InitializationsAsked(), 0);
    ASSERT_NE(engine::StandInConsentService::Current()->Form(), nullptr);
    engine::StandInConsentService::Current()->Answer(true);
    Seconds(0.3f);
    EXPECT_EQ(service().InitializationsAsked(), 1);
    EXPECT_TRUE(AdMobManager::instance->AdAvailable("reward_a"));
}

TEST_F(AdsFixture, PrivacyOptionsThatAreNotRequiredLogTheFormError) {
    AdMobManager* ads = MakeReady({{"reward_a", "id-a"}});
    // The fixture does not mark privacy options as required, so the request comes back as an
    // error, and the test looks for it in the log two frames later.
    ads->OpenPrivacyOptions();
    Tick(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to show privacy form: Privacy options form is not required."));
}

// A caller cannot rely on the callback to learn of a failed update: the failure reaches the log
// only. The consent manager stands alone here, without an ad manager, so the flag can be set only
// by this test's own callback.
TEST_F(AdsFixture, GatheringWhoseUpdateFailsNeverCallsBack) {
    engine::Settings::SetInt(engine::StandInConsentService::NETWORK, 0);
    engine::GameObject* go = engine::CreateGameObject("Consent");
    auto* consent = go->AddComponent<ConsentFormManager>();
    bool called = false;
    consent->GatherConsent([&](std::optional<std::string>) { called = true; });
    Tick(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error making request"));
}

#ifndef NDEBUG
#include "engine/ui/EventSystem.h"
#include "game/ads/Testing.h"

TEST_F(AdsFixture, InADebugBuildTheSKeyAsksForTheConsentFormAndLogsItsDismissal) {
    engine::Settings::SetInt(engine::StandInConsentService::REQUIRED, 1);
    // The update has to be delivered before the key is pressed, so that the service already knows
    // a form is required. The two ticks give it time to answer.
    engine::ConsentInformation::Update({}, nullptr);
    Tick(2);
    engine::CreateGameObject("Testing")->AddComponent<QuillFramework::GoogleAdmob::Testing>();
    engine::EventSystem::InjectKey(SDLK_s);
    Tick(2);
    ASSERT_NE(engine::StandInConsentService::Current()->Form(), nullptr);
    engine::StandInConsentService::Current()->Answer(false);
    Tick(2);
    // Dismissal is logged at Error level even when there was no error, so a search for error lines
    // finds this one too.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Consent form dismissed: no error"));
}
#endif
