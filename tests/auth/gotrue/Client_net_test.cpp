/*
 * Drives the sign-in client through whole exchanges with a fake auth server on a simulated clock,
 * and checks the result, the session held in memory, the stored files, the state events and the
 * requests the server saw. A test queues or holds a server reply, starts a call, lets frames run
 * until the call finishes, then compares. The fixture shares one store and one event list among
 * the clients it makes, so replacing the client stands for an app restart. Parameterized suites
 * feed the same flow with many replies, stored files or callback links. Arming a reply has to come
 * before the call that should meet it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "auth/FileSession.h"
#include "auth/gotrue/Client.h"
#include "auth/gotrue/Pkce.h"
#include "auth/gotrue/UrlText.h"
#include "engine/core/Files.h"
#include "tests/auth/AuthTestBed.h"

using fakes::FakeAuthService;
using fakes::FakeReply;
using namespace Supabase::Gotrue;

namespace {
constexpr const char* EMAIL = "player@example.com";
constexpr const char* PASSWORD = "hunter22";
// A std::string rather than a char pointer, so that tests can append a query or fragment with +
// and compare callbacks by prefix.
const std::string REDIRECT = "com.quill.zippytwirler://login-callback/";
}  // namespace

// The store is declared before the client, so it is destroyed after it; the client holds a plain
// pointer to it. The server and the HTTP service belong to the base and outlive both.
class ClientTest : public AuthTestBed {
protected:
    void SetUp() override {
        // The base goes first, because MakeClient reads the server's address and hands over the
        // HTTP service.
        AuthTestBed::SetUp();
        MakeClient();
    }
    // Tests call this a second time to play a restart: the old client goes with its in-memory
    // session and timer, while the store and the recorded states stay. A test that counts events
    // across a restart therefore sees those of both clients.
    void MakeClient() {
        client = std::make_unique<Client>(auth.BaseUrl(), FakeAuthService::ANON_KEY, ClientOptions{}, &http);
        // The client takes its time from the test bed, so expiry and refresh times move when a
        // test advances the clock and can be compared exactly.
        client->SetClock([this] { return Now(); });
        client->SetPersistence(&store);
        client->AddStateChangedListener([this](Client&, AuthState s) { states.push_back(s); });
    }
    // Registers the account and signs in, which leaves one request at the server and one SignedIn
    // event behind. Tests that look at later events clear `states` afterwards.
    Session SignInOk() {
        auth.AddUser(EMAIL, PASSWORD);
        auto result = Run(client->SignIn(EMAIL, PASSWORD));
        // ASSERT_TRUE needs a function that returns void, so a failed sign-in is recorded here and
        // an empty Session is handed back instead of reading a missing value.
        EXPECT_TRUE(result.ok()) << (result.error ? result.error->message : "");
        return result.value.value_or(Session{});
    }

    // Counts refreshes by their exact target, adding the comparison's 0 or 1, so password and PKCE
    // grants on the same path stay out. A request whose reply was refused or dropped counts as
    // well, which lets tests prove how often the client tried.
    std::size_t RefreshRequests() const {
        std::size_t n = 0;
        for (const auto& r : auth.Requests()) n += r.target == "/auth/v1/token?grant_type=refresh_token";
        return n;
    }
    // Starts a refresh without waiting for it; the result lands in the returned slot, its task in `task`.
    std::shared_ptr<std::optional<AuthResult<Session>>> StartRefresh(engine::RoutineHandle* task = nullptr) {
        auto out = std::make_shared<std::optional<AuthResult<Session>>>();
        // The lambda captures nothing and takes the client and the slot as parameters: a coroutine
        // copies its parameters into its frame, whereas captures would die with the lambda object
        // when this function returns. The shared pointer keeps the slot alive for a task that
        // outlasts the test's own copy.
        auto wrap = [](Client* c, std::shared_ptr<std::optional<AuthResult<Session>>> into) -> engine::Routine {
            auto refresh = c->RefreshSession();
            *into = co_await refresh;
        };
        auto started = engine::StartTask(wrap(client.get(), out));
        if (task) *task = started;
        return out;
    }

    QuillFramework::Auth::FileSession store;
    std::unique_ptr<Client> client;
    std::vector<AuthState> states;
};

// An immediate confirmation has to act like a sign-in: the reply carries a session, the client
// holds it, one event goes out and the cache file is written.
TEST_F(ClientTest, SignUpSendsTheKeyAndTheAccountAndSignsInWhenTheServerConfirmsAtOnce) {
    const auto result = Run(client->SignUp(EMAIL, PASSWORD));
    ASSERT_TRUE(result.ok());
    ASSERT_TRUE(result.value->session);
    EXPECT_EQ(result.value->user->email, EMAIL);
    ASSERT_NE(client->CurrentSession(), nullptr);
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedIn});

    const auto requests = auth.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/auth/v1/signup");
    EXPECT_EQ(requests[0].Header("apikey"), FakeAuthService::ANON_KEY);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // Nobody is signed in yet, so there is no bearer token to send; the request is identified by
    // the apikey header alone.
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    // Both sides are compared as parsed JSON, so key order and spacing in the body do not matter,
    // but an extra or missing field fails.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"email", EMAIL}, {"password", PASSWORD}}));
    EXPECT_TRUE(engine::Files::Exists(QuillFramework::Auth::FileSession::CachePath()));
}

// A sign-up can succeed without a session. Callers must look at `session` before they treat the
// player as signed in, since `ok()` is true here and no event is sent.
TEST_F(ClientTest, SignUpThatNeedsAConfirmedAddressGivesTheUserWithoutASession) {
    auth.SetAutoconfirm(false);
    const auto result = Run(client->SignUp(EMAIL, PASSWORD));
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.value->session);
    ASSERT_TRUE(result.value->user);
    EXPECT_EQ(result.value->user->email, EMAIL);
    EXPECT_EQ(client->CurrentSession(), nullptr);
    EXPECT_TRUE(states.empty());
    // Until the address is confirmed the password grant says so.
    const auto signIn = Run(client->SignIn(EMAIL, PASSWORD));
    ASSERT_FALSE(signIn.ok());
    EXPECT_EQ(signIn.error->reason, FailureReason::EmailNotConfirmed);
}

TEST_F(ClientTest, PasswordGrantGivesASessionWithItsExpiryAndUser) {
    const Session session = SignInOk();
    EXPECT_FALSE(session.accessToken.empty());
    // With the fake's default lifetime the token runs for an hour, counted from the simulated
    // EPOCH and not from the machine's clock.
    EXPECT_EQ(session.expiresAt, static_cast<long long>(EPOCH) + 3600);
    ASSERT_TRUE(session.user);
    EXPECT_EQ(session.user->email, EMAIL);
    const auto requests = auth.Requests();
    EXPECT_EQ(requests.back().target, "/auth/v1/token?grant_type=password");
    // The token is passed in explicitly, and the last request shows that this same token went out
    // as the bearer.
    const auto user = Run(client->GetUser(session.accessToken));
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(user.value->email, EMAIL);
    EXPECT_EQ(auth.Requests().back().Header("Authorization"), "Bearer " + session.accessToken);
}

// One server reply to a password sign-in and what the client must make of it. `fromServer` is true
// where an error status came with a JSON body; a 502 with an HTML page, a stall or an unusable 200
// gives false, because the message is then the client's own.
struct FailureCase {
    const char* name;
    FakeReply reply;
    FailureReason reason;
    bool fromServer;
    const char* message;  // a part of the error's message
    const char* player = nullptr;  // what the login panel shows, where it matters
};
// GoogleTest finds this by argument lookup and prints the case name on failure. This suite has no
// name generator, so its tests are numbered and the printed name is what tells them apart.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ClientFailureTest : public ClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ClientFailureTest, TurnsEveryErrorShapeIntoAReasonAndAMessage) {
    const auto& c = GetParam();
    // The path is given without its query, so the queued reply meets the next token request of
    // whichever grant type, and only that one.
    auth.OnceOn("POST", "/auth/v1/token", c.reply);
    // Keeps the Stall case short: its reply begins and never completes, so the call ends when this
    // limit is reached.
    client->Options().timeoutSeconds = 2;
    const auto result = Run(client->SignIn(EMAIL, PASSWORD));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->reason, c.reason) << ToString(result.error->reason);
    EXPECT_EQ(result.error->fromServer, c.fromServer);
    EXPECT_NE(result.error->message.find(c.message), std::string::npos) << result.error->message;
    // Each failure must give the player some text, even where the case does not fix the wording.
    EXPECT_FALSE(result.error->PlayerMessage().empty());
    if (c.player) {
        EXPECT_EQ(result.error->PlayerMessage(), c.player);
    }
    // A failed sign-in must leave nothing behind: no session and no event that would make the game
    // believe the state had changed.
    EXPECT_EQ(client->CurrentSession(), nullptr);
    EXPECT_TRUE(states.empty());
}

// The error code may sit in `error_code`, in `code` as text, or in `error`, and the message in
// `msg`, `message` or `error_description`. For `invalid_grant` the description matters: "Email not
// confirmed" gives EmailNotConfirmed, while an unfamiliar one such as "Grant refused" falls back
// to InvalidCredentials. A 200 with just a user is a BadReply here, although a sign-up accepts a
// user without a session.
INSTANTIATE_TEST_SUITE_P(
    Replies, ClientFailureTest,
    ::testing::Values(
        FailureCase{"WrongPassword", FakeReply::Json(400, R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})"),
                    FailureReason::InvalidCredentials, true, "Invalid login credentials", "Wrong e-mail or password."},
        FailureCase{"NewerShape", FakeReply::Json(400, R"({"code":"invalid_credentials","message":"Invalid login credentials"})"),
                    FailureReason::InvalidCredentials, true, "Invalid login credentials"},
        FailureCase{"OAuthShape", FakeReply::Json(400, R"({"error":"invalid_request","error_description":"refresh_token required"})"),
                    FailureReason::Unknown, true, "refresh_token required"},
        FailureCase{"OAuthShapeWrongPassword", FakeReply::Json(400, R"({"error":"invalid_grant","error_description":"Invalid login credentials"})"),
                    FailureReason::InvalidCredentials, true, "Invalid login credentials", "Wrong e-mail or password."},
        FailureCase{"OAuthShapeUnconfirmed", FakeReply::Json(400, R"({"error":"invalid_grant","error_description":"Email not confirmed"})"),
                    FailureReason::EmailNotConfirmed, true, "Email not confirmed"},
        FailureCase{"OAuthShapeOtherRefusal", FakeReply::Json(400, R"({"error":"invalid_grant","error_description":"Grant refused"})"),
                    FailureReason::InvalidCredentials, true, "Grant refused", "Wrong e-mail or password."},
        FailureCase{"RateLimit", FakeReply::Json(429, R"({"code":429,"error_code":"over_request_rate_limit","msg":"Request rate limit reached"})"),
                    FailureReason::RateLimited, true, "rate limit"},
        FailureCase{"ServerErrorPage", FakeReply::Text(502, "<html>Bad gateway</html>", "text/html"), FailureReason::ServerError, false, "not JSON"},
        FailureCase{"ServerErrorJson", FakeReply::Json(500, R"({"msg":"internal server error"})"), FailureReason::ServerError, true,
                    "internal server error"},
        FailureCase{"SuccessThatIsNotJson", FakeReply::NotJson(), FailureReason::BadReply, false, "not JSON"},
        FailureCase{"SuccessWithoutTokens", FakeReply::Json(200, R"({"user":{"id":"x"}})"), FailureReason::BadReply, false, "no session"},
        FailureCase{"Stall", FakeReply::Stall(R"({"access_token":)"), FailureReason::TimedOut, false, "in time"}));

// Uses the fake's real answers instead of queued ones. The weak password goes with a new address,
// so the existing account cannot be the reason for the second refusal.
TEST_F(ClientTest, SignUpOfAnExistingAccountAndAWeakPasswordAreTheServersReasons) {
    auth.AddUser(EMAIL, PASSWORD);
    auto existing = Run(client->SignUp(EMAIL, PASSWORD));
    ASSERT_FALSE(existing.ok());
    EXPECT_EQ(existing.error->reason, FailureReason::UserAlreadyExists);
    auto weak = Run(client->SignUp("new@example.com", "123"));
    ASSERT_FALSE(weak.ok());
    EXPECT_EQ(weak.error->reason, FailureReason::WeakPassword);
    EXPECT_EQ(weak.error->PlayerMessage(), "Password should be at least 6 characters.");
}

TEST_F(ClientTest, AnAddressThatIsNeitherHttpsNorThisMachineIsRefusedBeforeAnythingIsSent) {
    // Plain http to another host would carry the password unencrypted, so the client reports a
    // configuration problem and refuses the call itself.
    Client remote("http://auth.example.com", FakeAuthService::ANON_KEY, {}, &http);
    EXPECT_FALSE(remote.ConfigurationProblem().empty());
    const auto result = Run(remote.SignIn(EMAIL, PASSWORD));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->reason, FailureReason::NotConfigured);
    // No transfer was started, so the refusal came from the address check and not from a failed
    // connection.
    EXPECT_EQ(http.ActiveCount(), 0u);
    Client none("", "", {}, &http);
    EXPECT_FALSE(none.SignIn(Provider::Google, {REDIRECT, ""}).ok());
}

// The timer fires 60 seconds before expiry. With a lifetime of 600 it is due 540 seconds after
// sign-in: at 500 nothing may be sent, and 41 seconds later, at 541, the refresh goes out.
TEST_F(ClientTest, RefreshesOnItsOwnBeforeTheTokenExpiresOnTheSimulatedClock) {
    auth.SetTokenLifetime(600);
    const Session first = SignInOk();
    ASSERT_TRUE(client->RefreshDueAt());
    EXPECT_DOUBLE_EQ(*client->RefreshDueAt(), EPOCH + 600 - 60);
    states.clear();
    Advance(500);
    Frames(4);
    // The one request is the sign-in itself.
    EXPECT_EQ(auth.RequestCount(), 1u) << "refreshed too early";
    Advance(41);
    ASSERT_TRUE(TickUntil([&] { return !states.empty(); }));
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::TokenRefreshed});
    const auto refresh = auth.Requests().back();
    EXPECT_EQ(refresh.target, "/auth/v1/token?grant_type=refresh_token");
    // The refresh must send the token from the sign-in; the reply then replaces both tokens, in
    // memory and in the store.
    EXPECT_EQ(nlohmann::json::parse(refresh.body)["refresh_token"], first.refreshToken);
    ASSERT_NE(client->CurrentSession(), nullptr);
    EXPECT_NE(client->CurrentSession()->accessToken, first.accessToken);
    EXPECT_EQ(client->CurrentSession()->user->email, EMAIL);
    // The stored session is the new one.
    EXPECT_EQ(store.LoadSession()->refreshToken, client->CurrentSession()->refreshToken);
}

// Two failures with opposite outcomes. A dropped connection says nothing about the token, so the
// session stays and a retry is scheduled; a refusal means the token can never work again, so the
// session, its file and the timer all go.
TEST_F(ClientTest, ARefreshTokenTheServerRefusesEndsTheSessionButAnUnreachableServerKeepsIt) {
    SignInOk();
    states.clear();
    auth.OnceOn("POST", "/auth/v1/token", FakeReply::Drop());
    auto offline = Run(client->RefreshSession());
    ASSERT_FALSE(offline.ok());
    EXPECT_EQ(offline.error->reason, FailureReason::Offline);
    EXPECT_NE(client->CurrentSession(), nullptr);
    EXPECT_TRUE(states.empty());
    ASSERT_TRUE(client->RefreshDueAt());
    // The clock has not moved since the failure, so the retry time can be compared exactly with
    // now plus the configured delay.
    EXPECT_DOUBLE_EQ(*client->RefreshDueAt(), Now() + client->Options().refreshRetrySeconds);

    auth.OnceOn("POST", "/auth/v1/token",
                FakeReply::Json(400, R"({"code":400,"error_code":"refresh_token_already_used","msg":"Invalid Refresh Token: Already Used"})"));
    auto reused = Run(client->RefreshSession());
    ASSERT_FALSE(reused.ok());
    EXPECT_EQ(reused.error->reason, FailureReason::InvalidRefreshToken);
    EXPECT_EQ(client->CurrentSession(), nullptr);
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedOut});
    EXPECT_FALSE(engine::Files::Exists(QuillFramework::Auth::FileSession::CachePath()));
    EXPECT_FALSE(client->RefreshDueAt());
}

// A refresh token is good for one use: a second refresh sent while the first is under way is refused and
// would end the session. The fake uses the token up at once and holds its reply.
TEST_F(ClientTest, ATimerThatFiresWhileARefreshRunsWaitsForItAndEveryCallerGetsItsResult) {
    auth.SetTokenLifetime(600);
    const Session first = SignInOk();
    states.clear();
    auth.HoldTokenReplies();
    auto a = StartRefresh();
    // Waits until the server holds the reply, so the token is already used up and the refresh is
    // surely under way when the second caller arrives.
    ASSERT_TRUE(TickUntil([&] { return auth.HeldTokenReplies() == 1; }));
    auto b = StartRefresh();
    Advance(600);  // the timer is due now too
    // Gives the second caller and the overdue timer several frames in which they could wrongly
    // send a request of their own.
    Frames(8);
    EXPECT_EQ(RefreshRequests(), 1u);
    auth.ReleaseTokenReplies();
    ASSERT_TRUE(TickUntil([&] { return a->has_value() && b->has_value(); }));
    Frames(4);
    ASSERT_TRUE((*a)->ok()) << (*a)->error->message;
    ASSERT_TRUE((*b)->ok()) << (*b)->error->message;
    // Equal tokens show that the second caller received the first one's result and did not refresh
    // again after it.
    EXPECT_EQ((*a)->value->refreshToken, (*b)->value->refreshToken);
    EXPECT_EQ(RefreshRequests(), 1u);
    EXPECT_EQ(auth.ReusedRefreshTokens(), 0);
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::TokenRefreshed});
    ASSERT_NE(client->CurrentSession(), nullptr);
    EXPECT_NE(client->CurrentSession()->refreshToken, first.refreshToken);
    EXPECT_EQ(store.LoadSession()->refreshToken, client->CurrentSession()->refreshToken);
    ASSERT_TRUE(client->RefreshDueAt());
    // The next refresh is 540 seconds after the advanced clock, not after the original sign-in, so
    // the timer does not fire again at once.
    EXPECT_DOUBLE_EQ(*client->RefreshDueAt(), Now() + 600 - 60);
}

// The server rotated the token and its answer comes back after the player signed out: it must not sign
// them in again nor store the new tokens.
TEST_F(ClientTest, ARefreshAnsweredAfterASignOutIsDropped) {
    SignInOk();
    states.clear();
    // Holds back token replies but not the logout, so the sign-out can finish while the refresh is
    // still unanswered.
    auth.HoldTokenReplies();
    auto refresh = StartRefresh();
    ASSERT_TRUE(TickUntil([&] { return auth.HeldTokenReplies() == 1; }));
    const auto signedOut = Run(client->SignOut());
    EXPECT_TRUE(signedOut.ok());
    auth.ReleaseTokenReplies();
    ASSERT_TRUE(TickUntil([&] { return refresh->has_value(); }));
    Frames(4);
    // The waiting caller does get an answer, and it is a failure: reporting success would hand out
    // a session that the player has already left.
    EXPECT_FALSE((*refresh)->ok());
    EXPECT_EQ(client->CurrentSession(), nullptr);
    // Exactly one event: a TokenRefreshed after the SignedOut would make listeners show the player
    // as signed in.
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedOut});
    EXPECT_FALSE(engine::Files::Exists(QuillFramework::Auth::FileSession::CachePath()));
    EXPECT_FALSE(client->RefreshDueAt());
}

// The task whose refresh went out is ended before the answer comes (its owner went): a caller waiting for
// that refresh gets a failure instead of waiting for ever, and the session stays.
TEST_F(ClientTest, ARefreshEndedBeforeItsAnswerStillAnswersItsWaiters) {
    SignInOk();
    states.clear();
    auth.HoldTokenReplies();
    engine::RoutineHandle first;
    auto a = StartRefresh(&first);
    ASSERT_TRUE(TickUntil([&] { return auth.HeldTokenReplies() == 1; }));
    auto b = StartRefresh();
    // Lets the second task run far enough to be waiting on the first one's refresh before that
    // task is stopped.
    Frames(2);
    engine::Routines::Stop(first);
    ASSERT_TRUE(TickUntil([&] { return b->has_value(); }));
    // The stopped task never reaches its assignment, so its slot stays empty for good; the waiter
    // is the one that must be told.
    EXPECT_FALSE(a->has_value());
    EXPECT_FALSE((*b)->ok());
    EXPECT_FALSE(client->Refreshing());
    EXPECT_NE(client->CurrentSession(), nullptr);
    EXPECT_TRUE(states.empty());
    // The late reply now has no task to receive it. The frames that follow check that it does not
    // lead to another refresh.
    auth.ReleaseTokenReplies();
    Frames(4);
    EXPECT_EQ(RefreshRequests(), 1u);
}

TEST_F(ClientTest, LoadingTheStoredSessionSendsNothingAndStartsNoTimer) {
    // Thirty seconds is less than the 60-second refresh margin, so a timer started by loading
    // would be due straight away and show up in the request count.
    auth.SetTokenLifetime(30);
    SignInOk();
    const std::size_t before = auth.RequestCount();
    MakeClient();
    // Loading just puts the stored session in memory. Checking its expiry, refreshing it and
    // starting the timer are left to RetrieveSessionAsync, as the stored-expiry tests show.
    client->LoadSession();
    ASSERT_NE(client->CurrentSession(), nullptr);
    EXPECT_FALSE(client->RefreshDueAt());
    Advance(60);
    Frames(6);
    EXPECT_EQ(auth.RequestCount(), before);
}

// One reply to a refresh, and whether the client must then give up the session or keep it and
// retry.
struct RefreshFailureCase {
    const char* name;
    FakeReply reply;
    bool endsTheSession;
};
void PrintTo(const RefreshFailureCase& c, std::ostream* os) { *os << c.name; }

// The bool chooses the path: true lets the timer start the refresh, false calls RefreshSession
// directly. Both must reach the same verdict.
class RefreshFailureTest : public ClientTest, public ::testing::WithParamInterface<std::tuple<RefreshFailureCase, bool>> {};

// Only the server refusing the refresh token ends the session; a gateway, a proxy or the network failing
// keeps it, and the timer tries again. Both ways a refresh happens: the timer's, and the one asked for.
TEST_P(RefreshFailureTest, OnlyARefusedRefreshTokenEndsTheSession) {
    const auto& [c, byTimer] = GetParam();
    auth.SetTokenLifetime(600);
    SignInOk();
    states.clear();
    auth.OnceOn("POST", "/auth/v1/token", c.reply);
    client->Options().timeoutSeconds = 2;
    if (byTimer) {
        // With a lifetime of 600 the timer is due at 540, so 560 is past that point but still
        // before the token expires.
        Advance(560);
        // The request is counted before its answer has been handled, so the wait also needs
        // `Refreshing()` to be false; otherwise the checks below could run too early.
        ASSERT_TRUE(TickUntil([&] { return RefreshRequests() == 1 && !client->Refreshing(); }));
        Frames(2);
    } else {
        const auto result = Run(client->RefreshSession());
        ASSERT_FALSE(result.ok());
    }
    // Giving up the session covers memory, file, event and timer together. A timer left running
    // would keep sending a token that the server has refused.
    if (c.endsTheSession) {
        EXPECT_EQ(client->CurrentSession(), nullptr);
        EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedOut});
        EXPECT_FALSE(engine::Files::Exists(QuillFramework::Auth::FileSession::CachePath()));
        EXPECT_FALSE(client->RefreshDueAt());
        return;
    }
    // A kept session must be kept quietly: no event, the stored copy intact and a retry scheduled.
    ASSERT_NE(client->CurrentSession(), nullptr);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(store.LoadSession());
    ASSERT_TRUE(client->RefreshDueAt());
    // Later the server answers again and the same refresh token still works.
    Advance(client->Options().refreshRetrySeconds);
    ASSERT_TRUE(TickUntil([&] { return !states.empty(); }));
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::TokenRefreshed});
    // Two requests in all, the failed one and the retry, so the failure caused no extra attempts
    // in between.
    EXPECT_EQ(RefreshRequests(), 2u);
}

// Ten replies with both paths give twenty tests, and the suffix keeps their names unique, as
// GoogleTest requires: "RateLimited_ByTimer" and "RateLimited_Asked". The status alone does not
// decide: a 400 ends the session for `refresh_token_not_found` or a refused `invalid_grant`, but a
// 400 `invalid_request`, a 401 about the API key and a 404 from a proxy all keep it.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefreshFailureTest,
    ::testing::Combine(
        ::testing::Values(
            RefreshFailureCase{"TokenNotFound",
                               FakeReply::Json(400, R"({"code":400,"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token: Refresh Token Not Found"})"),
                               true},
            RefreshFailureCase{"OAuthShapeRefusal",
                               FakeReply::Json(400, R"({"error":"invalid_grant","error_description":"Invalid Refresh Token: Refresh Token Not Found"})"), true},
            RefreshFailureCase{"GatewayInvalidApiKey", FakeReply::Json(401, R"({"message":"Invalid API key"})"), false},
            RefreshFailureCase{"ProxyNotFound", FakeReply::Text(404, "<html>Not Found</html>", "text/html"), false},
            RefreshFailureCase{"ProxyNotFoundJson", FakeReply::Json(404, R"({"message":"no Route matched with those values"})"), false},
            RefreshFailureCase{"RequestTimeout", FakeReply::Json(408, R"({"message":"Request Timeout"})"), false},
            RefreshFailureCase{"RateLimited", FakeReply::Json(429, R"({"code":429,"error_code":"over_request_rate_limit","msg":"Request rate limit reached"})"), false},
            RefreshFailureCase{"BadRequestOtherReason", FakeReply::Json(400, R"({"error":"invalid_request","error_description":"refresh_token required"})"), false},
            RefreshFailureCase{"ServerError", FakeReply::Json(500, R"({"msg":"internal server error"})"), false},
            RefreshFailureCase{"Unreachable", FakeReply::Drop(), false}),
        ::testing::Bool()),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "_ByTimer" : "_Asked"); });

// The fields are laid over the fake's normal session reply, for the sign-in as well as for the
// refreshes that follow.
struct LifetimeCase {
    const char* name;
    nlohmann::json fields;
};
void PrintTo(const LifetimeCase& c, std::ostream* os) { *os << c.name; }

class TokenLifetimeTest : public ClientTest, public ::testing::WithParamInterface<LifetimeCase> {};

// A reply whose lifetime is missing, not positive, absurd or a float must neither trip undefined behaviour
// nor make the timer refresh back to back: over five minutes, at most one refresh every 30 seconds.
TEST_P(TokenLifetimeTest, ABadLifetimeInTheRepliesNeverMakesARefreshStorm) {
    auth.SetSessionReplyFields(GetParam().fields);
    SignInOk();
    ASSERT_NE(client->CurrentSession(), nullptr);
    // Whatever the reply says, the expiry must land between the shortest and the longest lifetime
    // the client allows, counted from now. The lower bound is what prevents back-to-back
    // refreshes.
    EXPECT_GE(client->CurrentSession()->expiresAt, static_cast<long long>(Now()) + Session::MIN_LIFETIME_SECONDS);
    EXPECT_LE(client->CurrentSession()->expiresAt, static_cast<long long>(Now()) + Session::MAX_LIFETIME_SECONDS);
    states.clear();
    // Runs 150 steps of two seconds with one frame each, so the timer has a chance to fire
    // throughout the five minutes instead of once after a single jump.
    for (int second = 0; second < 300; second += 2) {
        Advance(2);
        Frames(1);
    }
    // A refresh may still be under way when the loop ends. Waiting for it makes the number of
    // requests match the number of events.
    ASSERT_TRUE(TickUntil([&] { return !client->Refreshing(); }));
    const std::size_t refreshes = RefreshRequests();
    // 300 / 30 + 1 allows eleven refreshes: one per 30 seconds, plus one for where the interval
    // falls at the edges.
    EXPECT_LE(refreshes, 300u / 30u + 1u);
    EXPECT_EQ(states.size(), refreshes);
    EXPECT_EQ(auth.ReusedRefreshTokens(), 0);
    ASSERT_NE(client->CurrentSession(), nullptr);
    ASSERT_TRUE(client->RefreshDueAt());
    EXPECT_GT(*client->RefreshDueAt(), Now());
}

// Where `expires_in` is the bad value, `expires_at` is null or useless too, so no good expiry
// stands beside it to hide the problem. FloatExpiry is the reverse and spoils `expires_at` alone.
INSTANTIATE_TEST_SUITE_P(
    Replies, TokenLifetimeTest,
    ::testing::Values(LifetimeCase{"ZeroLifetime", {{"expires_in", 0}, {"expires_at", nullptr}}},
                      LifetimeCase{"ZeroLifetimeAndExpiryNow", {{"expires_in", 0}, {"expires_at", 1'700'000'000LL}}},
                      LifetimeCase{"NegativeLifetime", {{"expires_in", -5}, {"expires_at", nullptr}}},
                      LifetimeCase{"NoLifetime", {{"expires_in", nullptr}, {"expires_at", nullptr}}},
                      LifetimeCase{"LargestInteger", {{"expires_in", 9223372036854775807LL}, {"expires_at", nullptr}}},
                      LifetimeCase{"LargerThanAnyInteger", {{"expires_in", 18446744073709551615ULL}, {"expires_at", nullptr}}},
                      LifetimeCase{"FloatLifetime", {{"expires_in", 1e45}, {"expires_at", nullptr}}},
                      LifetimeCase{"FloatExpiry", {{"expires_at", 1e45}}},
                      LifetimeCase{"LifetimeAsText", {{"expires_in", "3600"}, {"expires_at", nullptr}}}),
    [](const auto& p) { return std::string(p.param.name); });

// The expiry is raw JSON text, so a case can hold what an integer field cannot: a float, a quoted
// string or a number too large for a signed 64-bit integer.
struct StoredExpiryCase {
    const char* name;
    const char* expiry;  // the JSON text of "expires_at" in the file
    bool refreshedAtOnce;
};
void PrintTo(const StoredExpiryCase& c, std::ostream* os) { *os << c.name; }

class StoredExpiryTest : public ClientTest, public ::testing::WithParamInterface<StoredExpiryCase> {};

// The same numbers in "gotrue.cache": read without undefined behaviour, and a refresh is due within the
// longest lifetime whatever the file says.
TEST_P(StoredExpiryTest, AStoredExpiryIsReadSafely) {
    const auto& c = GetParam();
    const Session signedIn = SignInOk();
    std::string text = signedIn.ToJson().dump();
    // Relies on `dump()` writing compact JSON with no space after the colon. The assertion below
    // stops the test if that changes, before the replacement uses a position that was not found.
    const std::string mark = "\"expires_at\":" + std::to_string(signedIn.expiresAt);
    ASSERT_NE(text.find(mark), std::string::npos);
    text.replace(text.find(mark), mark.size(), std::string("\"expires_at\":") + c.expiry);
    ASSERT_TRUE(engine::Files::WriteAtomic(QuillFramework::Auth::FileSession::CachePath(), text));
    // A fresh client has to take the session from the edited file, since the previous one still
    // held the good expiry in memory.
    MakeClient();
    client->LoadSession();
    ASSERT_NE(client->CurrentSession(), nullptr);
    const std::size_t before = RefreshRequests();
    const auto retrieved = Run(client->RetrieveSessionAsync());
    ASSERT_TRUE(retrieved.ok()) << retrieved.error->message;
    // Counted as a difference, so it covers just what RetrieveSessionAsync sent. An expiry that
    // cannot be used counts as expired and costs one refresh; a usable one costs none.
    EXPECT_EQ(RefreshRequests() - before, c.refreshedAtOnce ? 1u : 0u);
    ASSERT_TRUE(client->RefreshDueAt());
    // Even the largest integer as expiry must not push the refresh out of reach; the due time
    // stays within the longest lifetime from now.
    EXPECT_LE(*client->RefreshDueAt(), Now() + Session::MAX_LIFETIME_SECONDS);
    EXPECT_GE(*client->RefreshDueAt(), Now());
}

INSTANTIATE_TEST_SUITE_P(Files, StoredExpiryTest,
                         ::testing::Values(StoredExpiryCase{"Float", "1e45", true}, StoredExpiryCase{"NegativeFloat", "-1e45", true},
                                           StoredExpiryCase{"LargestInteger", "9223372036854775807", false},
                                           StoredExpiryCase{"LargerThanAnyInteger", "18446744073709551615", true},
                                           StoredExpiryCase{"Text", "\"soon\"", true},
                                           StoredExpiryCase{"FractionFarAhead", "4102444800.5", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The logout must carry the access token of the session being ended, so the client needs that
// token until the request is built. Afterwards the server has no live refresh token and the client
// has no session, file or pending event.
TEST_F(ClientTest, SignOutRevokesAtTheServerAndForgetsTheSessionHere) {
    const Session session = SignInOk();
    states.clear();
    const auto result = Run(client->SignOut());
    EXPECT_TRUE(result.ok());
    const auto logout = auth.Requests().back();
    EXPECT_EQ(logout.target, "/auth/v1/logout");
    EXPECT_EQ(logout.Header("Authorization"), "Bearer " + session.accessToken);
    EXPECT_EQ(auth.LiveRefreshTokens(), 0u);
    EXPECT_EQ(client->CurrentSession(), nullptr);
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedOut});
    EXPECT_FALSE(engine::Files::Exists(QuillFramework::Auth::FileSession::CachePath()));
}

// The result reports whether the server was told, not whether the player is signed out here.
// Callers can meet a failure and still find no session.
TEST_F(ClientTest, SignOutWithTheServerUnreachableStillSignsOutHere) {
    SignInOk();
    auth.OnceOn("POST", "/auth/v1/logout", FakeReply::Drop());
    const auto result = Run(client->SignOut());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(client->CurrentSession(), nullptr);
}

// Adds the browser's part of a provider sign-in, so that a test can go from the authorize address
// to the callback link without a real browser.
class OAuthTest : public ClientTest {
protected:
    // What the browser does with the authorize address: the fake answers with the redirect to the app.
    std::string FollowAuthorize(const std::string& url) {
        engine::HttpRequest request;
        request.url = url;
        auto response = Run(http.Fetch(request));
        const auto location = response.Header("Location");
        // The redirect itself is the result wanted here: its target is the app's own scheme, which
        // an HTTP client could not fetch. Without the header the status is reported and an empty
        // text returned.
        EXPECT_TRUE(location.has_value()) << response.status;
        return location.value_or("");
    }
};

TEST_F(OAuthTest, TheAuthorizeAddressCarriesTheProviderTheRedirectAndTheS256Challenge) {
    // This overload only builds the address and stores the verifier, with no request to the
    // server, so it returns directly and needs no `Run`.
    const auto url = client->SignIn(Provider::Github, {REDIRECT, ""});
    ASSERT_TRUE(url.ok());
    // `rfind` with position 0 looks at the start alone, which makes it a prefix test.
    EXPECT_EQ(url.value->rfind(auth.BaseUrl() + "/auth/v1/authorize?", 0), 0u) << *url.value;
    const auto query = UrlText::QueryParameters(*url.value);
    EXPECT_EQ(query.at("provider"), "github");
    EXPECT_EQ(query.at("redirect_to"), REDIRECT);
    // QueryParameters gives decoded values, so the raw address is searched as well: ":" must
    // appear as %3A and "/" as %2F, or the redirect would not survive as a single parameter.
    EXPECT_NE(url.value->find("redirect_to=com.quill.zippytwirler%3A%2F%2Flogin-callback%2F"), std::string::npos);
    EXPECT_EQ(query.at("code_challenge_method"), "s256");
    // The verifier is kept sealed, not in the clear, and the challenge is its S256.
    const auto kept = nlohmann::json::parse(store.LoadCodeVerifier().value());
    EXPECT_EQ(query.at("code_challenge"), Pkce::Challenge(kept["code_verifier"].get<std::string>()));
    // Reads the file as it lies on disk, without going through the store, and the verifier's text
    // must not appear in it.
    const auto file = engine::Files::ReadText(QuillFramework::Auth::FileSession::VerifierPath());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find(kept["code_verifier"].get<std::string>()), std::string::npos);
}

// The verifier lives in the store and not just in the client, which is what lets a new client
// exchange the code. A successful exchange uses it up, so following the same link twice cannot
// sign in twice.
TEST_F(OAuthTest, ACallbackWithACodeFinishesTheSignInOnceEvenAfterARestart) {
    const auto url = client->SignIn(Provider::Google, {REDIRECT, ""});
    const std::string callback = FollowAuthorize(*url.value);
    EXPECT_EQ(callback.rfind(REDIRECT + "?code=", 0), 0u) << callback;

    // The app was closed while the browser was open: a new client finds the pending sign-in.
    MakeClient();
    ASSERT_TRUE(client->HasPendingSignIn());
    const auto result = Run(client->GetSessionFromUrl(callback));
    ASSERT_TRUE(result.ok()) << result.error->message;
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedIn});
    EXPECT_EQ(client->CurrentUser()->email, "google-player@example.com");
    const auto exchange = auth.Requests().back();
    EXPECT_EQ(exchange.target, "/auth/v1/token?grant_type=pkce");
    EXPECT_EQ(nlohmann::json::parse(exchange.body)["auth_code"], UrlText::QueryParameters(callback).at("code"));
    EXPECT_FALSE(client->HasPendingSignIn());

    // The same link again is no longer a sign-in of ours.
    const auto again = Run(client->GetSessionFromUrl(callback));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error->reason, FailureReason::NoPendingSignIn);
}

// `pending` says whether a provider sign-in is started before the callback arrives, since the same
// kind of link must be judged differently without one.
struct CallbackCase {
    const char* name;
    bool pending;
    std::string callback;
    FailureReason reason;
};
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

class CallbackRefusalTest : public OAuthTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CallbackRefusalTest, IsRefusedWithoutAskingTheServer) {
    const auto& c = GetParam();
    if (c.pending) {
        ASSERT_TRUE(client->SignIn(Provider::Google, {REDIRECT, ""}).ok());
    }
    const auto result = Run(client->GetSessionFromUrl(c.callback));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->reason, c.reason);
    // Starting the sign-in sends nothing either, so a count of zero holds for both kinds of case
    // and shows that the link was judged locally.
    EXPECT_EQ(auth.RequestCount(), 0u);
    EXPECT_EQ(client->CurrentSession(), nullptr);
}

// A code or tokens that arrive without a started sign-in are not taken up. With one pending, a
// link to another address still counts as NoPendingSignIn because it does not match the redirect
// that was asked for; an `error` parameter gives ProviderRefused, and the bare redirect without a
// code gives BadReply.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, CallbackRefusalTest,
    ::testing::Values(CallbackCase{"NoPendingSignIn", false, REDIRECT + "?code=009e5066", FailureReason::NoPendingSignIn},
                      CallbackCase{"TokensInTheFragmentUnasked", false, REDIRECT + "#access_token=eyJ&refresh_token=yzq", FailureReason::NoPendingSignIn},
                      CallbackCase{"AnotherAddress", true, "evil://login-callback/?code=009e5066", FailureReason::NoPendingSignIn},
                      CallbackCase{"ProviderDenied", true, REDIRECT + "?error=access_denied&error_description=The+user+said+no",
                                   FailureReason::ProviderRefused},
                      CallbackCase{"NoCode", true, REDIRECT, FailureReason::BadReply}));

// Here the link looks right and the code does reach the server, which does not know it. The
// pending sign-in is dropped, so the player has to start again with a new verifier.
TEST_F(OAuthTest, AnExpiredFlowAtTheServerEndsThePendingSignIn) {
    ASSERT_TRUE(client->SignIn(Provider::Facebook, {REDIRECT, ""}).ok());
    const auto result = Run(client->GetSessionFromUrl(REDIRECT + "?code=unknown-code"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->reason, FailureReason::InvalidFlowState);
    EXPECT_FALSE(client->HasPendingSignIn());
}

// The challenge is the SHA-256 of the verifier in URL-safe Base64 without padding, so 32 bytes
// become 43 characters. A fixed pair catches a wrong alphabet or leftover padding, which a round
// trip through the same code would miss.
TEST(Pkce, ChallengeIsTheRfcExample) {
    EXPECT_EQ(Pkce::Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const std::string a = Pkce::NewVerifier(), b = Pkce::NewVerifier();
    // The standard allows 43 to 128 characters. The set checked below holds the ones that need no
    // escaping in a URL.
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"), std::string::npos);
}
