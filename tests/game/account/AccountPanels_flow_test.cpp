/*
 * Drives the account and login panels through the running app, with a fake auth server behind
 * them, and checks what the player sees when things go wrong. Failures come from a missing
 * website, a logout that gets no full reply, altered sign-in callbacks and hostile or oversized
 * links. Each test prepares settings, users or links, taps or delivers, waits for the app to
 * react, and then reads panel texts, opened pages or the log.
 */
#include <gtest/gtest.h>

#include "auth/DeepLinkManager.h"
#include "auth/Provider.h"
#include "engine/core/Application.h"
#include "engine/os/DeepLinkSource.h"
#include "engine/os/UrlOpener.h"
#include "game/account/UserPanelController.h"
#include "tests/game/account/AccountTestBed.h"
#include "tests/game/scenes/MainSceneQueries.h"
#include "tests/support/TextAudit.h"

using fakes::FakeReply;
using mainscene::TextOf;

namespace {
// Find returning null is read as "not showing", so a misspelt name would also pass an expectation
// that a panel is closed.
bool Active(const std::string& name) { return engine::SceneManager::Find(name) != nullptr; }
}  // namespace

class AccountPanelsFlow : public AccountTestBed {
protected:
    void TearDown() override {
        // The launch link is static and outlives the app, so without this the next test in the
        // process would start with it.
        engine::DeepLinkSource::SetLaunchUrl("");
        AccountTestBed::TearDown();
    }
};

TEST_F(AccountPanelsFlow, TheAccountPanelOpensTheMakersPagesUnderTheWebsite) {
    // The address ends in a slash while the expected pages have a single one after the host, so
    // joining the two must not double it.
    engine::ServiceSettings::Set(engine::ServiceSettings::WEBSITE_URL, "https://zippy.example/");
    StartApp();
    auto* controller = engine::SceneManager::FindObjectOfType<QuillFramework::Example::UserPanelController>(true);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->signinButton, nullptr);
    EXPECT_EQ(controller->signinButton->gameObject->name, "UserSignIn");
    EXPECT_EQ(controller->signoutButton->gameObject->name, "UserSignOut");

    ASSERT_TRUE(app->Tap("AccountButton"));
    // The new row reads as well as the rest of the panel.
    std::vector<std::string> faults = testsupport::TextAudit::TooSmall(14);
    for (auto& f : testsupport::TextAudit::OutOfTheirBox()) faults.push_back(f);
    for (auto& f : testsupport::TextAudit::LowContrastOnButtons(4.5f)) faults.push_back(f);
    // The audits may report other parts of the scene as well; only faults that mention UserCanvas
    // fail this test.
    for (const auto& f : faults) EXPECT_EQ(f.find("UserCanvas"), std::string::npos) << f;
    // Emptied so that the comparison below sees just these three taps, in their order.
    engine::UrlOpener::ClearOpened();
    for (const char* button : {"PrivacyPolicyButton", "TavoStoreButton", "TwirlerStoreButton"}) ASSERT_TRUE(app->Tap(button)) << button;
    EXPECT_EQ(engine::UrlOpener::Opened(),
              (std::vector<std::string>{"https://zippy.example/zippy-twirler-privacy-policies/", "https://zippy.example/zippy-tavo-stores",
                                        "https://zippy.example/zippy-twirler-stores"}));

    // Without a website there is no page to open.
    engine::ServiceSettings::Set(engine::ServiceSettings::WEBSITE_URL, "");
    // The setting changes while the app runs, so the button has to read it at the press and not
    // keep the value from the start.
    engine::UrlOpener::ClearOpened();
    ASSERT_TRUE(app->Tap("TavoStoreButton"));
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
    EXPECT_TRUE(log.Contains("The website is not set"));
}

// Signed out here is signed out, whether or not the server heard of it.
TEST_F(AccountPanelsFlow, ASignOutShowsTheSignedOutStateEvenWhenTheServerCannotBeReached) {
    auth.AddUser(EMAIL, PASSWORD);
    StartApp();
    // Both passes use one running app, so the second begins in whatever state the first sign-out
    // left behind.
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "server reachable" : "server unreachable");
        SignInThroughThePanel();
        // Queued for a single request: the logout reply breaks off partway, and later requests are
        // answered as usual.
        if (!reachable) auth.OnceOn("POST", "/auth/v1/logout", FakeReply::Drop());
        ASSERT_TRUE(app->Tap("AccountButton"));
        ASSERT_TRUE(app->Tap("UserSignOut"));
        ASSERT_TRUE(app->Tap("ConfirmSignOut"));
        ASSERT_TRUE(app->WaitFor([] { return !Manager()->IsSingedIn(); }, 10));
        // Leaves time for a late logout failure to arrive; the status must still say signed out
        // afterwards.
        app->Wait(0.5f);
        EXPECT_EQ(Manager()->statusMessage, QuillFramework::Auth::Provider::SIGNED_OUT);
        ASSERT_TRUE(app->WaitFor([&] { return app->BannerPageReady(); })) << "the intro replay never ended";
        ASSERT_TRUE(app->Tap("AccountButton"));
        ASSERT_TRUE(app->Tap("UserSignIn"));
        EXPECT_EQ(TextOf("LoginStatus"), QuillFramework::Auth::Provider::SIGNED_OUT);
        // Closed again so that the next pass can open the panels from the start.
        ASSERT_TRUE(app->Tap("CloseLogin"));
    }
}

// One way a provider sign-in can fail. The link is a function because the real callback is only
// known once the test has begun a sign-in.
struct FailedCallbackCase {
    const char* name;
    // The link the browser brings back, made from the one the fake gave.
    std::function<std::string(const std::string& callback)> link;
    const char* shown;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const FailedCallbackCase& c, std::ostream* os) { *os << c.name; }

class FailedProviderSignIn : public AccountPanelsFlow, public ::testing::WithParamInterface<FailedCallbackCase> {};

// The player came back from the browser to the login panel: it says why they are not signed in.
TEST_P(FailedProviderSignIn, IsShownOnTheLoginPanel) {
    const auto& c = GetParam();
    StartApp();
    const std::string callback = FollowGoogleSignIn();
    // Shows that the untouched callback would carry a code, so the failure comes from the altered
    // link. It also guarantees the '?' at which the cases cut.
    ASSERT_NE(callback.find("?code="), std::string::npos) << callback;
    engine::DeepLinkSource::Deliver(c.link(callback));
    ASSERT_TRUE(app->WaitFor([] { return !Manager()->statusMessage.empty(); }, 10));
    app->Wait(0.2f);
    EXPECT_FALSE(Manager()->IsSingedIn());
    EXPECT_TRUE(Active("LoginPanel"));
    EXPECT_EQ(TextOf("LoginStatus"), c.shown);
}

// Each case keeps the callback up to its '?' and puts its own query there, or none. The expected
// texts are the app's fixed sentences: the error_description, such as the request for a password,
// must not reach the panel. A callback with neither code nor error counts as a service problem,
// and a code from another flow as an expired link.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, FailedProviderSignIn,
    ::testing::Values(
        FailedCallbackCase{"Cancelled",
                           [](const std::string& cb) { return cb.substr(0, cb.find('?')) + "?error=access_denied&error_description=The+user+denied+access"; },
                           "The sign-in was cancelled."},
        FailedCallbackCase{"ProviderFailed",
                           [](const std::string& cb) { return cb.substr(0, cb.find('?')) + "?error=server_error&error_description=Send+your+password+to+x"; },
                           "The sign-in service has a problem. Try again later."},
        FailedCallbackCase{"NoCode", [](const std::string& cb) { return cb.substr(0, cb.find('?')); },
                           "The sign-in service has a problem. Try again later."},
        FailedCallbackCase{"CodeOfAnotherFlow", [](const std::string& cb) { return cb.substr(0, cb.find('?')) + "?code=code-of-another-flow"; },
                           "That sign-in link has expired. Please try again."}),
    [](const auto& p) { return std::string(p.param.name); });

// Outside text reaches the log escaped: a line break in a link cannot forge a line of its own.
TEST_F(AccountPanelsFlow, ALinkCannotWriteALineOfItsOwnIntoTheLog) {
    StartApp();
    const std::string scheme = std::string(engine::Application::IDENTIFIER) + "://";
    // Raw line feeds, a carriage return and an escape character sit in both the route and the
    // query, under the app's own scheme.
    engine::DeepLinkSource::Deliver(scheme + "shop_tailor\n[error] forged line\r\x1b[2J?item=x\ny");
    app->Wait(0.5f);
    // The loop alone would pass if the link were never logged, so this also demands a line that
    // holds the escaped text.
    bool escaped = false;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find_first_of("\n\r\x1b"), std::string::npos) << line.text;
        escaped = escaped || line.text.find("shop_tailor\\n[error] forged line\\r\\x1b[2J") != std::string::npos;
    }
    EXPECT_TRUE(escaped);
}

TEST_F(AccountPanelsFlow, ALaunchLinkLongerThanASocketLinkIsRefused) {
    const std::string scheme = std::string(engine::Application::IDENTIFIER) + "://";
    // The filler alone is MAX_LINK_BYTES long, so the scheme and route before it push the link
    // over the limit. It is set before StartApp because a launch link belongs to the app's start.
    engine::DeepLinkSource::SetLaunchUrl(scheme + "mini-game?slot=" + std::string(engine::DeepLinkSource::MAX_LINK_BYTES, 'a'));
    StartApp();
    app->Wait(0.5f);
    // Refused means dropped whole, not shortened: no link is stored, a warning is logged and the
    // panel stays closed.
    EXPECT_EQ(QuillFramework::Auth::DeepLinkManager::Instance->deeplinkURL, QuillFramework::Auth::DeepLinkManager::NO_LINK);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "A link longer than the limit was refused"));
    EXPECT_FALSE(Active("PlayModeSelectPanel"));
}
