#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/os/ConsentInformation.h"
#include "engine/os/StandInConsentService.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

using namespace engine;

namespace {
constexpr float DT = 1.0f / 60;

// What a callback was given: nothing yet, no error, or the error's message.
struct Outcome {
    bool called = false;
    std::optional<std::string> error;
    // The returned function keeps a pointer to this object, so the Outcome must stay where it is
    // and live until the callback has run.
    std::function<void(const FormError*)> Callback() {
        return [this](const FormError* e) {
            called = true;
            if (e) error = e->Message;
        };
    }
};

class StandInConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Clear();
        // With no latency, the two frames that Tick runs by default are enough for an answer to
        // arrive.
        Settings::SetInt(StandInConsentService::LATENCY_MS, 0);
    }
    void Tick(int frames = 2) {
        for (int i = 0; i < frames; ++i) runtime->Tick(DT);
    }
    // A new run of the app on the same device.
    void Restart() {
        // The UI scene goes before the runtime it was built after. Resetting both first also means
        // the old runtime is gone before the new one is constructed. dir is left alone, so saved
        // settings carry over.
        ui.reset();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        ui = std::make_unique<testsupport::UiScene>();
    }
    // Ticks before returning because the callback points at the local o and has to run while o is
    // alive.
    Outcome Update() {
        Outcome o;
        ConsentInformation::Update({}, o.Callback());
        Tick();
        return o;
    }
    testsupport::TempDataDir dir;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    std::unique_ptr<testsupport::UiScene> ui = std::make_unique<testsupport::UiScene>();
};
}  // namespace

TEST_F(StandInConsentTest, WithoutNetworkTheUpdateFailsAndAdsCannotBeRequested) {
    Settings::SetInt(StandInConsentService::NETWORK, 0);
    const Outcome o = Update();
    EXPECT_TRUE(o.called);
    ASSERT_TRUE(o.error.has_value());
    EXPECT_NE(o.error->find("network"), std::string::npos);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    // After a failed update the requirement is Unknown, which is not the same as not required.
    EXPECT_EQ(ConsentInformation::GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
}

TEST_F(StandInConsentTest, NoFormWhereNoneIsRequiredAndTheAnswerCarriesToTheNextRun) {
    EXPECT_FALSE(Update().error);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    Outcome form;
    ConsentForm::LoadAndShowConsentFormIfRequired(form.Callback());
    Tick();
    EXPECT_TRUE(form.called);
    EXPECT_FALSE(form.error);
    EXPECT_EQ(SceneManager::Find(StandInConsentService::FORM_NAME), nullptr);
    // No Update follows this restart, so the permission checked next can only come from what the
    // earlier run saved.
    Restart();
    EXPECT_TRUE(ConsentInformation::CanRequestAds()) << "known before this run's update";
}

TEST_F(StandInConsentTest, ARequiredFormIsShownOnceAndRememberedEitherAnswer) {
    Settings::SetInt(StandInConsentService::REQUIRED, 1);
    Update();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    Outcome form;
    ConsentForm::LoadAndShowConsentFormIfRequired(form.Callback());
    Tick();
    EXPECT_FALSE(form.called) << "dismissed only by an answer";
    ASSERT_NE(SceneManager::Find("DoNotConsent"), nullptr);
    ui->Tap(*runtime, {378, 342});  // "Do not consent"
    Tick();
    EXPECT_TRUE(form.called);
    EXPECT_FALSE(form.error);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    // -1 is returned if nothing was stored, so 0 shows that the refusal itself was saved. Ads may
    // still be requested after a refusal; they are just not personalised.
    EXPECT_EQ(Settings::GetInt(StandInConsentService::PERSONALISED, -1), 0);

    Restart();
    Update();
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    Outcome again;
    ConsentForm::LoadAndShowConsentFormIfRequired(again.Callback());
    Tick();
    EXPECT_TRUE(again.called);
    EXPECT_EQ(SceneManager::Find(StandInConsentService::FORM_NAME), nullptr) << "the form is shown once per device";
}

TEST_F(StandInConsentTest, PrivacyOptionsOpenOnlyWhileRequired) {
    Update();
    Outcome refused;
    ConsentForm::ShowPrivacyOptionsForm(refused.Callback());
    Tick();
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_NE(refused.error->find("not required"), std::string::npos);

    Settings::SetInt(StandInConsentService::PRIVACY_OPTIONS_REQUIRED, 1);
    // The update is repeated after the setting changes, so that the status checked next is taken
    // from the new value.
    Update();
    EXPECT_EQ(ConsentInformation::GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
    EXPECT_STREQ(NameOf(ConsentInformation::GetPrivacyOptionsRequirementStatus()), "Required");
    Outcome shown, second;
    ConsentForm::ShowPrivacyOptionsForm(shown.Callback());
    // Asked for while the first form is still open, so this call must end in an error and leave
    // the first one waiting for its answer.
    ConsentForm::ShowPrivacyOptionsForm(second.Callback());
    Tick();
    ASSERT_TRUE(second.error.has_value()) << "one form at a time";
    StandInConsentService::Current()->Answer(true);
    Tick();
    EXPECT_TRUE(shown.called);
    EXPECT_FALSE(shown.error);
}

TEST_F(StandInConsentTest, ResetForgetsTheAnswer) {
    Settings::SetInt(StandInConsentService::REQUIRED, 1);
    Update();
    // A null callback is allowed, and the form can be answered without a tick in between.
    ConsentForm::LoadAndShowConsentFormIfRequired(nullptr);
    StandInConsentService::Current()->Answer(true);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    ConsentInformation::Reset();
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    // The check before the restart covers the running service; the one after it shows that the
    // saved answer is gone as well.
    Restart();
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
}
