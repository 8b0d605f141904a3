/*
 * Runs the referral code calls against a fake auth service and a fake storage service that answers
 * with scripted replies. SetUp registers a scene whose builder creates a sign-in manager and a
 * referral manager, points both at the fakes and records the redeem events in outcomes. A test
 * signs in if it needs to, scripts a reply, starts a call and ticks until the texts or the button
 * show that the call has ended. Two parameterised suites cover loading the player's own code and
 * redeeming a friend's.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "auth/SupabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/account/ReferralManager.h"
#include "tests/auth/AuthTestBed.h"
#include "tests/fakes/FakeService.h"

using fakes::FakeReply;
using QuillFramework::Referral::ReferralManager;

// The referral calls against a scripted storage service, with a signed-in manager.
class ReferralManagerTest : public AuthTestBed {
protected:
    // The storage service starts before the scene is loaded, because the scene builder copies its
    // address into the referral manager.
    void SetUp() override {
        AuthTestBed::SetUp();
        ASSERT_TRUE(storage.Start());
        auth.AddUser("player@example.com", "hunter22");
        engine::SceneManager::ClearRegistry();
        // Only stores the builder; it runs at LoadSceneNow below. It captures this fixture, so it
        // must not stay registered after the test.
        engine::SceneManager::Register("Referral", [this](engine::Scene& scene) {
            auto* manager = scene.CreateGameObject("SupabaseManager")->AddComponent<QuillFramework::Auth::SupabaseManager>();
            manager->supabaseSettings = {auth.BaseUrl(), fakes::FakeAuthService::ANON_KEY};
            manager->httpClient = &http;
            manager->clock = [this] { return Now(); };
            referral = scene.CreateGameObject("Referral")->AddComponent<ReferralManager>();
            referral->serverUrl = storage.BaseUrl();
            referral->httpClient = &http;
            referral->userReferralCodeUI = scene.CreateGameObject("Code")->AddComponent<engine::Text>();
            referral->messageOutput = scene.CreateGameObject("Message")->AddComponent<engine::Text>();
            referral->redeemButton = scene.CreateGameObject("Redeem")->AddComponent<engine::Button>();
            // Both events go into one list, so a comparison with a single entry proves that
            // exactly one of them fired, and once.
            referral->OnReferralCodeRedeemed.Subscribe([this] { outcomes.push_back("redeemed"); });
            referral->OnReferralCodeRedeemedFailed.Subscribe([this](const std::string& why) { outcomes.push_back("failed: " + why); });
        });
        engine::SceneManager::LoadSceneNow(0);
        // The client appears only after some ticks, and SignIn dereferences it, so no test may
        // begin before it exists.
        ASSERT_TRUE(TickUntil([] { return QuillFramework::Auth::SupabaseManager::Instance->Supabase(); }));
    }
    // The scene goes first because its managers hold pointers to the HTTP client and a clock that
    // uses this fixture. The base class is torn down only when nothing in the scene can still
    // reach them.
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        AuthTestBed::TearDown();
    }
    void SignIn() {
        auto result = Run(QuillFramework::Auth::SupabaseManager::Instance->Supabase()->SignIn("player@example.com", "hunter22"));
        ASSERT_TRUE(result.ok());
    }
    std::string Code() const { return referral->userReferralCodeUI->text; }
    std::string Message() const { return referral->messageOutput->text; }
    // True once a redeem call has ended. The request count is needed as well, since a button that
    // was never disabled would otherwise pass for a finished call.
    bool Idle() { return storage.RequestCount() > 0 && referral->redeemButton->interactable; }

    fakes::FakeService storage;
    ReferralManager* referral = nullptr;
    std::vector<std::string> outcomes;
};

// The two calls answer differently when nobody is signed in: reloading keeps the old text and only
// logs, while redeeming shows the reason and raises the failure event. Neither sends a request.
TEST_F(ReferralManagerTest, SignedOutNothingIsAskedAndTheTextsStayOrSaySo) {
    referral->userReferralCodeUI->text = "previous";
    referral->ReloadReferralCode();
    Frames(2);
    EXPECT_EQ(Code(), "previous");
    EXPECT_TRUE(log.Contains("User is not signed in"));
    referral->RedeemCode("ABC");
    Frames(2);
    EXPECT_EQ(Message(), "User is not signed in");
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed: User is not signed in"});
    EXPECT_EQ(storage.RequestCount(), 0u);
}

struct CodeCase {
    const char* name;
    FakeReply reply;
    // The whole text expected in the code field; empty when the reply holds no usable code for
    // this app.
    std::string shown;
};
// GoogleTest finds this overload by argument type and prints the case name in its output instead
// of the raw bytes of the struct.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class ReferralCodeTest : public ReferralManagerTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ReferralCodeTest, ShowsOnlyThisAppsCode) {
    const auto& c = GetParam();
    SignIn();
    storage.On("GET", ReferralManager::GET_CODE_PATH, c.reply);
    referral->ReloadReferralCode();
    // Set within the call itself, before any frame has run. That makes the wait on the next line
    // sound: the text can only differ once the reply has been handled.
    EXPECT_EQ(Code(), "Loading...");
    ASSERT_TRUE(TickUntil([&] { return Code() != "Loading..."; }));
    EXPECT_EQ(Code(), c.shown);
    const auto request = storage.Requests().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("Authorization"), "Bearer " + *QuillFramework::Auth::SupabaseManager::Instance->GetAccessToken());
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
}

// The entry is chosen by app_id and not by position: in SeveralApps the first entry belongs to
// another app and ZT42 comes from the second. Replies without a usable code clear the field, so
// "Loading..." does not stay behind. A code with markup is shown escaped, so that text from the
// server cannot restyle the label.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReferralCodeTest,
    ::testing::Values(
        CodeCase{"SeveralApps",
                 FakeReply::Json(200, R"([{"app_id":"com.quill.tavo","referral_code":"TAVO1"},{"app_id":"com.quill.zippytwirler","referral_code":"ZT42"}])"),
                 "ZT42\nShare this code with your friend."},
        CodeCase{"NotForThisApp", FakeReply::Json(200, R"([{"app_id":"com.quill.tavo","referral_code":"TAVO1"}])"), ""},
        CodeCase{"NotJson", FakeReply::NotJson(), ""},
        CodeCase{"ServerError", FakeReply::Json(500, R"({"message":"down"})"), ""},
        CodeCase{"RichTextInACode", FakeReply::Json(200, R"([{"app_id":"com.quill.zippytwirler","referral_code":"<color=red>X"}])"),
                 engine::RichText::Escape("<color=red>X") + "\nShare this code with your friend."}));

// A reply to the redeem call, with the message the player sees and the one event that must follow.
// The two texts can differ, as the replies without JSON show.
struct RedeemCase {
    const char* name;
    FakeReply reply;
    std::string shown;
    std::string outcome;
};
void PrintTo(const RedeemCase& c, std::ostream* os) { *os << c.name; }

class RedeemTest : public ReferralManagerTest, public ::testing::WithParamInterface<RedeemCase> {};

TEST_P(RedeemTest, ShowsTheAnswerAndGivesTheButtonBack) {
    const auto& c = GetParam();
    SignIn();
    storage.On("POST", ReferralManager::ADD_PRESENTEE_PATH, c.reply);
    // The literal stands for the five characters a"b\c, which hold both a quote and a backslash,
    // the two that break a JSON string when they are pasted in unescaped.
    referral->RedeemCode("a\"b\\c");
    Frames(1);
    // The button is disabled while the request is under way, which keeps a second press from
    // sending the code again.
    EXPECT_FALSE(referral->redeemButton->interactable);
    ASSERT_TRUE(TickUntil([&] { return Idle(); }));
    EXPECT_EQ(Message(), c.shown);
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    // The typed code arrives as it was typed, escaped as JSON, before the app id.
    const auto request = storage.Requests().back();
    // The exact comparison fixes the order of the keys and the escaping; parsing the body then
    // shows that the typed text survives the round trip.
    EXPECT_EQ(request.body, R"({"referral_code":"a\"b\\c","app_id":"com.quill.zippytwirler"})");
    EXPECT_EQ(nlohmann::json::parse(request.body)["referral_code"], "a\"b\\c");
}

// When the reply has a JSON message, that message goes both to the player and into the event.
// Without one the player reads a general sentence, and the event carries the HTTP status line, as
// with "HTTP/1.1 400 Bad Request" for the empty body.
INSTANTIATE_TEST_SUITE_P(
    Replies, RedeemTest,
    ::testing::Values(RedeemCase{"Accepted", FakeReply::Json(200, R"({"status":"ok"})"), "Code redeemed successfully", "redeemed"},
                      RedeemCase{"RefusedWithAMessage", FakeReply::Json(409, R"({"message":"You have already redeemed a code"})"),
                                 "You have already redeemed a code", "failed: You have already redeemed a code"},
                      RedeemCase{"EmptyBody", FakeReply::Text(400, ""), "Something went wrong...", "failed: HTTP/1.1 400 Bad Request"},
                      RedeemCase{"NotJson", FakeReply::Text(502, "<html>gateway</html>", "text/html"), "Something went wrong...",
                                 "failed: HTTP/1.1 502 Bad Gateway"}));
