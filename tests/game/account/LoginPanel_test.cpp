/*
 * Tests the parts of the account screens one at a time on a bare runtime: the login panel with its
 * terms gate, the web page opener, the sign-in providers and the in-app tab. The fixture gives
 * each test its own data folder, runtime and UI scene, and replaces the URL handler by one that
 * opens nothing, so tests read the requested addresses from UrlOpener::Opened(). Components do
 * part of their work in a later frame, so a Tick often has to come between a call and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auth/GoogleProvider.h"
#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/ServiceSettings.h"
#include "engine/core/Settings.h"
#include "engine/os/UrlOpener.h"
#include "engine/ui/CanvasGroup.h"
#include "game/account/LoginPanel.h"
#include "game/account/WebPage.h"
#include "game/account/WebviewManager.h"
#include "game/core/ui/TermsOfServicePanel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UiScene.h"

namespace {
// Records the order in which the flagged actions run.
class RecordingProvider : public QuillFramework::Auth::Provider {
public:
    std::vector<std::string> ran;

protected:
    engine::Task<void> PerformSignUp() override {
        ran.push_back("up");
        co_return;
    }
    // Unlike the other two actions this one stays unfinished for a second after recording itself,
    // which keeps the provider busy long enough to test a press in the meantime.
    engine::Task<void> PerformSignIn() override {
        ran.push_back("in");
        auto wait = engine::WaitForSeconds(1);
        co_await wait;
    }
    engine::Task<void> PerformSignOut() override {
        ran.push_back("out");
        co_return;
    }
};
}  // namespace

class AccountUnit : public ::testing::Test {
protected:
    // The fixture's temporary folder already exists here, so reloading the settings drops values
    // cached from an earlier test. The opener's list is shared by the whole process and has to be
    // emptied as well.
    void SetUp() override {
        engine::Settings::Reload();
        engine::UrlOpener::SetHandler([](const std::string&) { return true; });
        engine::UrlOpener::ClearOpened();
    }
    // Both outlive the fixture; a handler or website address left behind would reach the next
    // test.
    void TearDown() override {
        engine::UrlOpener::SetHandler(nullptr);
        engine::ServiceSettings::Reset();
    }
    LoginPanel* MakePanel() {
        auto* go = ui.Rect("Login", {0, 0, 540, 960});
        // The root stays inactive while the component is added and its fields are filled, so that
        // its start-up code runs with them in place, on the activation and the tick at the end.
        go->SetActive(false);
        auto* panel = go->AddComponent<LoginPanel>();
        panel->loginPanel = ui.Rect("LoginPanel", {0, 0, 10, 10}, go);
        // loginPanelCanvasGroup is not assigned here; the panel finds it itself, which is why this
        // component must exist before the activation.
        panel->loginPanel->AddComponent<engine::CanvasGroup>();
        panel->termsOfServicePanel = ui.Rect("Terms", {0, 0, 10, 10}, go);
        panel->logoutPanel = ui.Rect("Logout", {0, 0, 10, 10}, go);
        panel->backgroundDim = ui.Rect("Dim", {0, 0, 10, 10}, go);
        panel->appleLoginButton = ui.Rect("Apple", {0, 0, 10, 10}, panel->loginPanel);
        go->SetActive(true);
        runtime.Tick(1.0f / 60);
        return panel;
    }
    // Frames of a quarter of a second, so four ticks make one second.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Tick(0.25f);
    }

    // Members are built in this order and destroyed in reverse, so the data folder exists before
    // the runtime and the UI and outlives them.
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    engine::Runtime runtime;
    testsupport::UiScene ui;
};

TEST_F(AccountUnit, TheTermsGateComesFirstUntilAcceptedAndCancelStoresNothing) {
    LoginPanel* panel = MakePanel();
    EXPECT_FALSE(panel->loginPanel->activeSelf());
    panel->OpenPanel();
    EXPECT_TRUE(panel->termsOfServicePanel->activeSelf());
    // The terms hide the login form through its alpha; accepting them raises it to 1 in the same
    // open panel, without another OpenPanel.
    EXPECT_EQ(panel->loginPanelCanvasGroup->alpha, 0);
    EXPECT_FALSE(panel->appleLoginButton->activeSelf());
    panel->CancelTos();
    EXPECT_FALSE(panel->loginPanel->activeSelf());
    EXPECT_FALSE(engine::Settings::HasKey(LoginPanel::ACCEPTED_KEY));

    // The cancel stored no key, so this opening still has the terms to accept.
    panel->OpenPanel();
    panel->AccepToS();
    EXPECT_EQ(engine::Settings::GetInt(LoginPanel::ACCEPTED_KEY), 1);
    EXPECT_FALSE(panel->termsOfServicePanel->activeSelf());
    EXPECT_EQ(panel->loginPanelCanvasGroup->alpha, 1);
    panel->ClosePanel();
    // Switched on by hand so that the check below proves that OpenPanel hides the button on this
    // path too; otherwise it would still be off from the earlier openings.
    panel->appleLoginButton->SetActive(true);
    panel->OpenPanel();
    EXPECT_FALSE(panel->termsOfServicePanel->activeSelf());
    EXPECT_TRUE(panel->loginPanel->activeSelf());
    EXPECT_FALSE(panel->appleLoginButton->activeSelf());
}

TEST_F(AccountUnit, WebPagesOpenOnlyOverHttps) {
    EXPECT_FALSE(WebPage::OpenHttps(WebPage::OnWebsite(WebPage::PRIVACY_POLICY_PATH)));  // no website set
    engine::ServiceSettings::Set(engine::ServiceSettings::WEBSITE_URL, "http://maker.example");
    EXPECT_FALSE(WebPage::OpenHttps(WebPage::OnWebsite(WebPage::TAVO_STORE_PATH)));
    EXPECT_FALSE(WebPage::OpenHttps("javascript:alert(1)"));
    // The address ends in a slash, which must not be doubled when the path is joined to it.
    engine::ServiceSettings::Set(engine::ServiceSettings::WEBSITE_URL, "https://maker.example/");
    EXPECT_TRUE(WebPage::OpenHttps(WebPage::OnWebsite(WebPage::TWIRLER_STORE_PATH)));
    EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{"https://maker.example/zippy-twirler-stores"});
}

// The login panel's "Learn more" opens what the first-run terms open: the website's page, or the copy
// shipped with the app while no website is set; never a page that is not https.
TEST_F(AccountUnit, LearnMoreOpensTheWebsitesPrivacyPageOrTheShippedCopy) {
    // The panel's fields stay unset, because RedirectLearnMoreToS works without them.
    auto* panel = ui.Rect("Login", {0, 0, 1, 1})->AddComponent<LoginPanel>();
    struct Case {
        const char* website;
        std::string opened;  // empty: nothing is opened
    };
    for (const Case& c : {Case{"", TermsOfServicePanel::ShippedPrivacyPolicyUrl()},
                          Case{"https://maker.example", "https://maker.example/zippy-twirler-privacy-policies/"},
                          Case{"http://maker.example", ""}}) {
        engine::ServiceSettings::Set(engine::ServiceSettings::WEBSITE_URL, c.website);
        // Cleared for each case, so that a case cannot pass on the address opened by the one
        // before.
        engine::UrlOpener::ClearOpened();
        panel->RedirectLearnMoreToS();
        EXPECT_EQ(engine::UrlOpener::Opened(), c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
            << "website \"" << c.website << "\"";
    }
    // A search from position 0 can match only at the very start, so the result 0 means that the
    // shipped copy is addressed as a local file.
    EXPECT_EQ(TermsOfServicePanel::ShippedPrivacyPolicyUrl().rfind("file://", 0), 0u);
}

TEST_F(AccountUnit, FlagsOfOneFrameRunSignOutFirstAndPressesWhileBusyAreIgnored) {
    auto* provider = ui.Rect("Provider", {0, 0, 1, 1})->AddComponent<RecordingProvider>();
    Tick();
    // The calls only raise flags. The next tick runs them as out, up, in, whatever the order of
    // the calls, which here is in, out, up.
    provider->SignIn();
    provider->SignOut();
    provider->SignUp();
    Tick();
    EXPECT_EQ(provider->ran, (std::vector<std::string>{"out", "up", "in"}));
    EXPECT_TRUE(provider->Busy());
    provider->SignIn();  // the sign-in still waits
    // Eight ticks are two seconds, enough for the one-second sign-in to end and for a queued press
    // to start. The list still has three entries, so the press made while busy was dropped and not
    // kept for later.
    Tick(8);
    EXPECT_FALSE(provider->Busy());
    EXPECT_EQ(provider->ran.size(), 3u);
    EXPECT_EQ(QuillFramework::Auth::Provider::options.redirectTo, "com.quill.zippytwirler://login-callback/");
}

TEST_F(AccountUnit, AnOAuthProviderCannotSignUpAndAsksNothing) {
    auto* manager = ui.Rect("Manager", {0, 0, 1, 1})->AddComponent<QuillFramework::Auth::SupabaseManager>();
    auto* google = ui.Rect("Google", {0, 0, 1, 1})->AddComponent<QuillFramework::Auth::GoogleProvider>();
    Tick();
    // The refusal is reported through the manager's message, so a SupabaseManager has to be in the
    // scene. The empty list of opened addresses shows that no login page was asked for.
    google->SignUp();
    Tick(2);
    EXPECT_EQ(manager->message, "Sign Up is not supported with this provider");
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
}

TEST_F(AccountUnit, TheInAppTabIsNeverOpenedEmptyAndItsLogLinesDropQueries) {
    auto* webview = ui.Rect("Webview", {0, 0, 1, 1})->AddComponent<WebviewManager>();
    Tick();
    webview->OpenSafeBrowsing("");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SampleWebView] Input url is empty."));
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
    using Type = engine::InAppBrowser::CallbackType;
    // The callback is called directly with an address that carries a code in its query and a token
    // in its fragment. The logged line must stop before the question mark. As Contains looks for a
    // piece of text, the search for "tok" would also find "access_token".
    webview->OnWebViewCallback(Type::PageLoaded, "com.quill.zippytwirler://login-callback/?code=secret-code#access_token=tok", "");
    webview->OnWebViewCallback(Type::Open, "", "no browser");
    EXPECT_TRUE(log.Contains("OnWebViewCallback: PageLoaded"));
    EXPECT_TRUE(log.Contains("Loaded Page:com.quill.zippytwirler://login-callback/"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Fail to open WebView. Error:no browser"));
    EXPECT_FALSE(log.Contains("secret-code"));
    EXPECT_FALSE(log.Contains("tok"));
}
