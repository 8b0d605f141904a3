/*
 * Runs the sign-in start-up against a fake auth service and checks which events come, in which
 * order, and whether the stored session survives. A typical test stores a session with
 * StoreSignedInSession, prepares the fake's replies, calls Start and ticks until SetUpEnded, then
 * compares the events list with the expected sequence. Time comes from the test bed's clock, so
 * token expiry is reached by Advance and not by waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "auth/FileSession.h"
#include "auth/SessionListener.h"
#include "auth/SupabaseManager.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/os/SecretBox.h"
#include "tests/auth/AuthTestBed.h"

using fakes::FakeAuthService;
using fakes::FakeReply;
using QuillFramework::Auth::FileSession;
using QuillFramework::Auth::SessionListener;
using QuillFramework::Auth::SupabaseManager;
using Supabase::Gotrue::Session;

namespace {
constexpr const char* EMAIL = "player@example.com";
constexpr const char* PASSWORD = "hunter22";
}  // namespace

class SupabaseManagerFlow : public AuthTestBed {
protected:
    void SetUp() override {
        AuthTestBed::SetUp();
        engine::Log::SetFile(dir.File("player.log"));
        url = auth.BaseUrl();
        auth.AddUser(EMAIL, PASSWORD);
    }
    void TearDown() override {
        // The scene's objects hold pointers to the fixture's http client and callbacks that
        // capture the fixture, so they go before the test bed is torn down.
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
        engine::Log::SetFile("");
        AuthTestBed::TearDown();
    }

    // The app's start: the listener and the manager wake in a new scene and set-up begins.
    void Start() {
        // An emptied registry makes "Auth" scene 0, the index loaded below.
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Auth", [this](engine::Scene& scene) {
            auto* listener = scene.CreateGameObject("SessionListener")->AddComponent<SessionListener>();
            auto* manager = scene.CreateGameObject("SupabaseManager")->AddComponent<SupabaseManager>();
            manager->sessionListener = listener;
            manager->supabaseSettings = {url, key};
            manager->httpClient = &http;
            manager->clock = [this] { return Now(); };
            manager->OnInitialize.Subscribe([this] { events.push_back("OnInitialize"); });
            manager->OnInitializedCompleted.Subscribe([this] {
                // Records the answer at the moment of the event. The tests expect "no" even after
                // OnSignedIn, because IsSingedIn turns true only later in the set-up.
                events.push_back(std::string("OnInitializedCompleted signed in: ") + (SupabaseManager::Instance->IsSingedIn() ? "yes" : "no"));
            });
            listener->OnSignedIn.Subscribe([this] { events.push_back("OnSignedIn"); });
            listener->OnSignedOut.Subscribe([this] { events.push_back("OnSignedOut"); });
            listener->OnTokenRefreshed.Subscribe([this] { events.push_back("OnTokenRefreshed"); });
        });
        engine::SceneManager::LoadSceneNow(0);
    }
    // Set-up counts as ended when the manager publishes its client, which happens in offline and
    // refused starts too.
    bool SetUpEnded() {
        return TickUntil([] { return SupabaseManager::Instance && SupabaseManager::Instance->Supabase() != nullptr; });
    }
    // A session of the fake stored as an earlier run left it; expiring `expiresIn` seconds from now.
    Session StoreSignedInSession(long long expiresIn = 3600) {
        // A separate client with no persistence attached, so the session is saved by hand below.
        // Its password sign-in is also recorded by the fake, which tests that count requests have
        // to allow for.
        Supabase::Gotrue::Client client(url, key, {}, &http);
        client.SetClock([this] { return Now(); });
        auth.SetTokenLifetime(expiresIn);
        auto result = Run(client.SignIn(EMAIL, PASSWORD));
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(FileSession().SaveSession(*result.value));
        // Put back to an hour so that a token issued by a later refresh is not itself about to
        // expire.
        auth.SetTokenLifetime(3600);
        return *result.value;
    }
    std::string PlayerLog() const { return engine::Files::ReadText(dir.File("player.log")).value_or(""); }

    std::string url;
    std::string key = FakeAuthService::ANON_KEY;
    std::vector<std::string> events;
};

TEST_F(SupabaseManagerFlow, AFirstStartProbesTheServerAndEndsSignedOut) {
    Start();
    ASSERT_TRUE(SetUpEnded());
    SupabaseManager* manager = SupabaseManager::Instance;
    EXPECT_FALSE(manager->IsSingedIn());
    EXPECT_FALSE(manager->GetAccessToken());
    EXPECT_TRUE(manager->Online());
    EXPECT_EQ(manager->loggedInEmailAddress, "");
    EXPECT_EQ(events, (std::vector<std::string>{"OnInitializedCompleted signed in: no", "OnInitialize"}));
    const auto requests = auth.Requests();
    // Stops the test here if the count is wrong, as the next line reads the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, std::string("/auth/v1/settings?apikey=") + FakeAuthService::ANON_KEY);
    EXPECT_TRUE(log.Contains("Successfully Initialized Supabase"));
}

TEST_F(SupabaseManagerFlow, ARestartWithAStoredSessionSignsInWithoutShowingTheTokens) {
    const Session stored = StoreSignedInSession();
    Start();
    // Set-up waits for the probe: a valid session file does not make the player signed in yet.
    ASSERT_NE(SupabaseManager::Instance, nullptr);
    EXPECT_FALSE(SupabaseManager::Instance->IsSingedIn());
    ASSERT_TRUE(SetUpEnded());
    SupabaseManager* manager = SupabaseManager::Instance;
    EXPECT_TRUE(manager->IsSingedIn());
    EXPECT_EQ(manager->GetAccessToken(), stored.accessToken);
    EXPECT_EQ(manager->loggedInEmailAddress, EMAIL);
    // OnSignedIn comes without OnTokenRefreshed: a token with an hour left is used as it is.
    EXPECT_EQ(events, (std::vector<std::string>{"OnSignedIn", "OnInitializedCompleted signed in: no", "OnInitialize"}));

    const auto file = engine::Files::ReadText(FileSession::CachePath());
    ASSERT_TRUE(file);
    EXPECT_TRUE(engine::SecretBox::LooksSealed(*file));
    const std::string logText = PlayerLog();
    // Proves that the log was written and read; without it the searches for secrets below would
    // also pass on an empty log.
    EXPECT_NE(logText.find("Auth State Update: SignedIn"), std::string::npos);
    EXPECT_EQ(logText.find(stored.accessToken), std::string::npos);
    EXPECT_EQ(logText.find(stored.refreshToken), std::string::npos);
    EXPECT_EQ(logText.find(FakeAuthService::ANON_KEY), std::string::npos);
    EXPECT_EQ(logText.find(PASSWORD), std::string::npos);
}

TEST_F(SupabaseManagerFlow, AStoredSessionNearItsEndIsRefreshedAtStart) {
    // With 30 s left the token is still valid but close enough to its end to be renewed during
    // set-up.
    const Session stored = StoreSignedInSession(30);
    Start();
    ASSERT_TRUE(SetUpEnded());
    SupabaseManager* manager = SupabaseManager::Instance;
    ASSERT_TRUE(manager->IsSingedIn());
    EXPECT_NE(manager->GetAccessToken(), stored.accessToken);
    EXPECT_EQ(events, (std::vector<std::string>{"OnTokenRefreshed", "OnSignedIn", "OnInitializedCompleted signed in: no", "OnInitialize"}));
    EXPECT_EQ(auth.Requests().back().target, "/auth/v1/token?grant_type=refresh_token");
}

// Counts refreshes alone, leaving out the probe and the password sign-in that stored the session.
// Each comparison adds 0 or 1.
std::size_t RefreshRequests(const FakeAuthService& fake) {
    std::size_t n = 0;
    for (const auto& r : fake.Requests()) n += r.target == "/auth/v1/token?grant_type=refresh_token";
    return n;
}

// The token has lifetime minus away seconds left when the app starts; a negative result means that
// it has expired.
struct StaleStart {
    const char* name;
    long long lifetime;  // of the stored token
    double away;         // seconds since the last run
};
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const StaleStart& c, std::ostream* os) { *os << c.name; }

class StaleSessionAtStart : public SupabaseManagerFlow, public ::testing::WithParamInterface<StaleStart> {};

// A returning player's token has expired or is about to: the stored refresh token is sent once, however
// slowly the server answers, and the player stays signed in.
TEST_P(StaleSessionAtStart, IsRefreshedOnceAndStaysSignedIn) {
    const auto& c = GetParam();
    const Session stored = StoreSignedInSession(c.lifetime);
    Advance(c.away);
    // Set after the session is stored, since the password sign-in uses the token endpoint too and
    // would be held as well.
    auth.HoldTokenReplies();
    Start();
    ASSERT_TRUE(TickUntil([&] { return auth.HeldTokenReplies() >= 1; }));
    // The first refresh is still unanswered during these frames, which gives a second sender, such
    // as the refresh timer, the chance to show itself. The count is checked here and again after
    // the release.
    Frames(12);
    EXPECT_EQ(RefreshRequests(auth), 1u);
    auth.ReleaseTokenReplies();
    ASSERT_TRUE(SetUpEnded());
    Frames(4);
    SupabaseManager* manager = SupabaseManager::Instance;
    EXPECT_EQ(RefreshRequests(auth), 1u);
    // A refresh token is meant to be used once, so sending it again would risk the session; the
    // fake counts such repeats.
    EXPECT_EQ(auth.ReusedRefreshTokens(), 0);
    ASSERT_TRUE(manager->IsSingedIn());
    EXPECT_NE(manager->GetAccessToken(), stored.accessToken);
    EXPECT_EQ(events, (std::vector<std::string>{"OnTokenRefreshed", "OnSignedIn", "OnInitializedCompleted signed in: no", "OnInitialize"}));
    EXPECT_TRUE(engine::Files::Exists(FileSession::CachePath()));
}

// Time left at the start: 3600 - 7200 = -3600 s, 3600 - 3570 = 30 s, and 30 - 0 = 30 s.
INSTANTIATE_TEST_SUITE_P(Starts, StaleSessionAtStart,
                         ::testing::Values(StaleStart{"ExpiredAnHourAgo", 3600, 7200}, StaleStart{"ExpiresInHalfAMinute", 3600, 3570},
                                           StaleStart{"ShortLifetime", 30, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The reply is what the first refresh gets; signedIn is the expected outcome, for the player's
// state and for the session file alike.
struct RefusedAtStart {
    const char* name;
    FakeReply reply;
    bool signedIn;
};
void PrintTo(const RefusedAtStart& c, std::ostream* os) { *os << c.name; }

class RefreshFailureAtStart : public SupabaseManagerFlow, public ::testing::WithParamInterface<RefusedAtStart> {};

// At start as later: only the server's refusal of the refresh token signs the player out.
TEST_P(RefreshFailureAtStart, KeepsTheSessionUnlessTheTokenIsRefused) {
    const auto& c = GetParam();
    StoreSignedInSession(30);
    // Replaces one reply only, so the retry further down reaches the fake's normal handling.
    auth.OnceOn("POST", "/auth/v1/token", c.reply);
    Start();
    ASSERT_TRUE(SetUpEnded());
    EXPECT_EQ(SupabaseManager::Instance->IsSingedIn(), c.signedIn);
    EXPECT_EQ(engine::Files::Exists(FileSession::CachePath()), c.signedIn);
    if (!c.signedIn) return;
    // The timer tries again later, and the same refresh token still works.
    events.clear();
    // The stored token had 30 s, so after 60 s it has expired and the timer's next attempt is due.
    // The expected list holds OnTokenRefreshed alone: the player was signed in throughout, so no
    // second OnSignedIn comes.
    Advance(60);
    ASSERT_TRUE(TickUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"OnTokenRefreshed"});
    EXPECT_TRUE(SupabaseManager::Instance->IsSingedIn());
}

// The 400 carries an error code about the refresh token itself and ends the session. The 401 is
// about the API key, the 404 is a proxy's HTML page and the 408 is a timeout; none of them judges
// the token, so the session stays.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefreshFailureAtStart,
    ::testing::Values(
        RefusedAtStart{"TokenRefused", FakeReply::Json(400, R"({"code":400,"error_code":"refresh_token_already_used","msg":"Invalid Refresh Token: Already Used"})"), false},
        RefusedAtStart{"GatewayInvalidApiKey", FakeReply::Json(401, R"({"message":"Invalid API key"})"), true},
        RefusedAtStart{"ProxyNotFound", FakeReply::Text(404, "<html>Not Found</html>", "text/html"), true},
        RefusedAtStart{"RequestTimeout", FakeReply::Json(408, R"({"message":"Request Timeout"})"), true}),
    [](const auto& p) { return std::string(p.param.name); });

// The token ran out 3600 s before the start and the first probe is dropped. Set-up therefore ends
// offline without OnInitializedCompleted, and the refresh comes afterwards from the timer.
TEST_F(SupabaseManagerFlow, AnOfflineStartRefreshesOnItsTimerOnceTheServerAnswersAgain) {
    StoreSignedInSession(3600);
    Advance(7200);
    auth.OnceOn("GET", "/auth/v1/settings", FakeReply::Drop());
    Start();
    ASSERT_TRUE(SetUpEnded());
    EXPECT_FALSE(SupabaseManager::Instance->Online());
    // The fake counts a request when it arrives, before the client has handled the reply, so the
    // wait also covers Refreshing.
    ASSERT_TRUE(TickUntil([&] { return RefreshRequests(auth) == 1 && !SupabaseManager::Instance->Supabase()->Refreshing(); }));
    Frames(2);
    EXPECT_TRUE(SupabaseManager::Instance->IsSingedIn());
    EXPECT_EQ(events, (std::vector<std::string>{"OnInitialize", "OnTokenRefreshed"}));
    EXPECT_EQ(auth.ReusedRefreshTokens(), 0);
}

// The refusal deletes the session file and raises OnSignedOut, yet set-up runs to its end, so a
// client is there for a new sign-in.
TEST_F(SupabaseManagerFlow, ARefreshTokenTheServerRefusesAtStartSignsOutAndStillPublishesTheClient) {
    StoreSignedInSession(30);
    auth.OnceOn("POST", "/auth/v1/token",
                FakeReply::Json(400, R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token: Refresh Token Not Found"})"));
    Start();
    ASSERT_TRUE(SetUpEnded());
    EXPECT_FALSE(SupabaseManager::Instance->IsSingedIn());
    EXPECT_FALSE(engine::Files::Exists(FileSession::CachePath()));
    EXPECT_EQ(events, (std::vector<std::string>{"OnSignedOut", "OnInitializedCompleted signed in: no", "OnInitialize"}));
}

TEST_F(SupabaseManagerFlow, AnOfflineStartKeepsTheStoredSessionWithoutRetrievingIt) {
    const Session stored = StoreSignedInSession();
    auth.Stop();
    // Already includes the sign-in that stored the session, so the test compares against this
    // count and not against zero.
    const std::size_t before = auth.RequestCount();
    Start();
    ASSERT_TRUE(SetUpEnded());
    SupabaseManager* manager = SupabaseManager::Instance;
    EXPECT_FALSE(manager->Online());
    EXPECT_TRUE(manager->IsSingedIn());
    EXPECT_EQ(manager->GetAccessToken(), stored.accessToken);
    // OnInitialize alone: an offline start raises neither OnSignedIn nor OnInitializedCompleted,
    // although IsSingedIn is true.
    EXPECT_EQ(events, std::vector<std::string>{"OnInitialize"});
    EXPECT_EQ(auth.RequestCount(), before);
    EXPECT_EQ(manager->statusMessage, "Cannot reach the sign-in service. Check your connection.");
}

// Here the probe succeeds and the refresh loses its connection. The outcome is that of an offline
// start: the session and its file are kept and Online turns false.
TEST_F(SupabaseManagerFlow, AFailedRetrievalAtStartKeepsTheSessionAndGoesOnOffline) {
    StoreSignedInSession(30);
    // The probe answers; the refresh does not.
    auth.OnceOn("POST", "/auth/v1/token", FakeReply::Drop());
    Start();
    ASSERT_TRUE(SetUpEnded());
    EXPECT_TRUE(SupabaseManager::Instance->IsSingedIn());
    EXPECT_FALSE(SupabaseManager::Instance->Online());
    EXPECT_EQ(events, std::vector<std::string>{"OnInitialize"});
    EXPECT_TRUE(engine::Files::Exists(FileSession::CachePath()));
}

TEST_F(SupabaseManagerFlow, ACorruptedCacheStartsSignedOut) {
    // Plain text that breaks off inside a string, so it cannot be parsed as JSON. The start must
    // log the error and carry on without a session.
    ASSERT_TRUE(engine::Files::WriteAtomic(FileSession::CachePath(), "{\"access_token\": \"cut off"));
    Start();
    ASSERT_TRUE(SetUpEnded());
    EXPECT_FALSE(SupabaseManager::Instance->IsSingedIn());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The session file is not valid JSON"));
    EXPECT_EQ(events.back(), "OnInitialize");
}

TEST_F(SupabaseManagerFlow, WithNoServerSetTheStartIsOfflineAndSaysSo) {
    // Start passes both values to the manager when the scene is built, so clearing them here is
    // early enough.
    url.clear();
    key.clear();
    Start();
    ASSERT_TRUE(SetUpEnded());
    EXPECT_FALSE(SupabaseManager::Instance->Online());
    // Differs from the message for a server that does not answer, so the player can tell a missing
    // setting from a lost connection.
    EXPECT_EQ(SupabaseManager::Instance->statusMessage, "Sign-in is offline: no sign-in service is set.");
    EXPECT_EQ(auth.RequestCount(), 0u);
    EXPECT_EQ(events, std::vector<std::string>{"OnInitialize"});
}

TEST_F(SupabaseManagerFlow, ASecondCopyInALaterSceneRemovesItselfAndTheFirstStaysInCharge) {
    Start();
    ASSERT_TRUE(SetUpEnded());
    SupabaseManager* first = SupabaseManager::Instance;
    SessionListener* firstListener = SessionListener::Instance;
    // Builds the same scene again with a second listener and manager; the frames after it let the
    // load and the removal of the copies take effect.
    engine::SceneManager::LoadScene(0);
    Frames(3);
    EXPECT_EQ(SupabaseManager::Instance, first);
    EXPECT_EQ(SessionListener::Instance, firstListener);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<SupabaseManager>().size(), 1u);
}

TEST_F(SupabaseManagerFlow, TheShownAddressIsGuestWithoutOneAndUnchangedWhenEmpty) {
    Start();
    ASSERT_TRUE(SetUpEnded());
    SupabaseManager* manager = SupabaseManager::Instance;
    // An OAuth account whose provider gives no address.
    auto result = Run(manager->Supabase()->SignIn(EMAIL, PASSWORD));
    ASSERT_TRUE(result.ok());
    // Sets a known address first, so that "unchanged" can be told apart from "never set" below.
    EXPECT_EQ(manager->loggedInEmailAddress, EMAIL);

    // Hands the client whatever session the test puts in it and ignores saves, so the user's
    // fields can be changed between loads.
    struct Stub : Supabase::Gotrue::ISessionPersistence {
        std::optional<Session> session;
        bool SaveSession(const Session&) override { return true; }
        void DestroySession() override {}
        std::optional<Session> LoadSession() override { return session; }
        void SaveCodeVerifier(const std::optional<std::string>&) override {}
        std::optional<std::string> LoadCodeVerifier() override { return std::nullopt; }
    };
    Stub stub;
    stub.session = *result.value;
    // An address that is present but empty: the update must leave the shown one as it was.
    stub.session->user = Supabase::Gotrue::User::FromJson({{"id", "u"}, {"email", ""}});
    Supabase::Gotrue::Client other(url, key, {}, &http);
    // The client is given a pointer to the stub, which is declared before it and so outlives it.
    other.SetPersistence(&stub);
    other.LoadSession();
    SessionListener::Instance->AuthListener(other, Supabase::Gotrue::AuthState::UserUpdated);
    EXPECT_EQ(manager->loggedInEmailAddress, EMAIL);
    stub.session->user = Supabase::Gotrue::User::FromJson({{"id", "u"}});
    // Loaded again so that the client takes up the changed user, which now has no address at all;
    // this is the case that shows "Guest".
    other.LoadSession();
    SessionListener::Instance->AuthListener(other, Supabase::Gotrue::AuthState::UserUpdated);
    EXPECT_EQ(manager->loggedInEmailAddress, "Guest");
}
