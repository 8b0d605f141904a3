/*
 * Drives the sign-in client through whole flows against a fake auth service: sign-up, password
 * grant, refresh, sign-out and the browser sign-in with a PKCE code. The tests start a call, let
 * Run carry it to its result, then compare that result with three other witnesses: the requests
 * the fake recorded, the auth states the listener collected, and the session files on disk. Time
 * comes from the test bed's simulated clock, so expiry and refresh are reached by advancing it.
 * The session store lives in the fixture rather than in the client, which lets a second client
 * pick up what the first one left.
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
// A std::string, unlike the two constants above, so the callback cases can append a query or
// fragment with +.
const std::string REDIRECT = "com.quill.zippytwirler://login-callback/";
}  // namespace

class ClientTest : public AuthTestBed {
protected:
    void SetUp() override {
        AuthTestBed::SetUp();
        MakeClient();
    }
    // Builds a client wired to the fixture's clock, store and listener. Calling it again within a
    // test replaces the client but leaves the store and the collected states alone, which is how
    // an app restart is imitated.
    void MakeClient() {
        client = std::make_unique<Client>(auth.BaseUrl(), FakeAuthService::ANON_KEY, ClientOptions{}, &http);
        // Expiry and refresh times are computed from this clock, so Advance moves them without
        // real waiting.
        client->SetClock([this] { return Now(); });
        client->SetPersistence(&store);
        client->AddStateChangedListener([this](Client&, AuthState s) { states.push_back(s); });
    }
    // Creates the account and signs in through the real request path. It leaves one request in the
    // fake's log and one SignedIn in states, so tests that look at later events clear states
    // first.
    Session SignInOk() {
        auth.AddUser(EMAIL, PASSWORD);
        auto result = Run(client->SignIn(EMAIL, PASSWORD));
        // EXPECT is used because gtest's ASSERT macros need a function returning void. On failure
        // the caller gets an empty Session and its own checks fail in turn.
        EXPECT_TRUE(result.ok()) << (result.error ? result.error->message : "");
        return result.value.value_or(Session{});
    }

    // Declared before client, so it is destroyed after it: the client is given a plain pointer to
    // this store.
    QuillFramework::Auth::FileSession store;
    std::unique_ptr<Client> client;
    // Holds the events in the order they arrived. Comparing the whole vector also catches
    // duplicates and unexpected extra events.
    std::vector<AuthState> states;
};

TEST_F(ClientTest, SignUpSendsTheKeyAndTheAccountAndSignsInWhenTheServerConfirmsAtOnce) {
    const auto result = Run(client->SignUp(EMAIL, PASSWORD));
    ASSERT_TRUE(result.ok());
    ASSERT_TRUE(result.value->session);
    EXPECT_EQ(result.value->user->email, EMAIL);
    ASSERT_NE(client->CurrentSession(), nullptr);
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedIn});

    const auto requests = auth.Requests();
    // One request in total: the session comes out of the sign-up reply itself, with no password
    // grant after it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/auth/v1/signup");
    EXPECT_EQ(requests[0].Header("apikey"), FakeAuthService::ANON_KEY);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // No user token exists yet, so the project key in its own header is all the identification
    // that is sent.
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    // Comparing parsed JSON ignores key order and spacing, yet still fails on a missing or
    // additional field.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), (nlohmann::json{{"email", EMAIL}, {"password", PASSWORD}}));
    EXPECT_TRUE(engine::Files::Exists(QuillFramework::Auth::FileSession::CachePath()));
}

// Here a successful result carries a user but no session, so ok() alone does not mean that someone
// is signed in. No state event is raised either.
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
    // The expiry is an absolute time in seconds, not a duration: with the fake's lifetime of 3600
    // s it lands at EPOCH + 3600.
    EXPECT_EQ(session.expiresAt, static_cast<long long>(EPOCH) + 3600);
    ASSERT_TRUE(session.user);
    EXPECT_EQ(session.user->email, EMAIL);
    const auto requests = auth.Requests();
    EXPECT_EQ(requests.back().target, "/auth/v1/token?grant_type=password");
    const auto user = Run(client->GetUser(session.accessToken));
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(user.value->email, EMAIL);
    // GetUser identifies itself with the access token it was handed, as a bearer token.
    EXPECT_EQ(auth.Requests().back().Header("Authorization"), "Bearer " + session.accessToken);
}

// One scripted reply and the error it must become. fromServer is true where the message is taken
// from the server's own JSON, and false where the client had to word it, as for an HTML page, a
// reply without tokens or a timeout.
struct FailureCase {
    const char* name;
    FakeReply reply;
    FailureReason reason;
    bool fromServer;
    const char* message;  // a part of the error's message
};
// gtest finds this overload by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class ClientFailureTest : public ClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ClientFailureTest, TurnsEveryErrorShapeIntoAReasonAndAMessage) {
    const auto& c = GetParam();
    // The scripted reply answers the token request, so no account has to be created first. The
    // path is written without the grant_type query.
    auth.OnceOn("POST", "/auth/v1/token", c.reply);
    // Bounds the Stall case, whose reply begins a JSON object and never completes it, to about two
    // seconds.
    client->Options().timeoutSeconds = 2;
    const auto result = Run(client->SignIn(EMAIL, PASSWORD));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->reason, c.reason) << ToString(result.error->reason);
    EXPECT_EQ(result.error->fromServer, c.fromServer);
    EXPECT_NE(result.error->message.find(c.message), std::string::npos) << result.error->message;
    // Even a failure with reason Unknown must give the player some text to read.
    EXPECT_FALSE(result.error->PlayerMessage().empty());
    EXPECT_EQ(client->CurrentSession(), nullptr);
    // A failed sign-in raises no event: nobody was signed in before, so there is no change to
    // announce.
    EXPECT_TRUE(states.empty());
}

// The first three rows hold the same kind of facts under different keys: a numeric code beside
// error_code and msg, a textual code with message, and error with error_description.
// ServerErrorJson names no code at all, so its reason has to come from status 500.
// SuccessWithoutTokens is valid JSON with status 200 and must still fail. Message parts are
// matched case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Replies, ClientFailureTest,
    ::testing::Values(
        FailureCase{"WrongPassword", FakeReply::Json(400, R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})"),
                    FailureReason::InvalidCredentials, true, "Invalid login credentials"},
        FailureCase{"NewerShape", FakeReply::Json(400, R"({"code":"invalid_credentials","message":"Invalid login credentials"})"),
                    FailureReason::InvalidCredentials, true, "Invalid login credentials"},
        FailureCase{"OAuthShape", FakeReply::Json(400, R"({"error":"invalid_request","error_description":"refresh_token required"})"),
                    FailureReason::Unknown, true, "refresh_token required"},
        FailureCase{"RateLimit", FakeReply::Json(429, R"({"code":429,"error_code":"over_request_rate_limit","msg":"Request rate limit reached"})"),
                    FailureReason::RateLimited, true, "rate limit"},
        FailureCase{"ServerErrorPage", FakeReply::Text(502, "<html>Bad gateway</html>", "text/html"), FailureReason::ServerError, false, "not JSON"},
        FailureCase{"ServerErrorJson", FakeReply::Json(500, R"({"msg":"internal server error"})"), FailureReason::ServerError, true,
                    "internal server error"},
        FailureCase{"SuccessThatIsNotJson", FakeReply::NotJson(), FailureReason::BadReply, false, "not JSON"},
        FailureCase{"SuccessWithoutTokens", FakeReply::Json(200, R"({"user":{"id":"x"}})"), FailureReason::BadReply, false, "no session"},
        FailureCase{"Stall", FakeReply::Stall(R"({"access_token":)"), FailureReason::TimedOut, false, "in time"}));

TEST_F(ClientTest, SignUpOfAnExistingAccountAndAWeakPasswordAreTheServersReasons) {
    auth.AddUser(EMAIL, PASSWORD);
    auto existing = Run(client->SignUp(EMAIL, PASSWORD));
    ASSERT_FALSE(existing.ok());
    EXPECT_EQ(existing.error->reason, FailureReason::UserAlreadyExists);
    // A fresh address keeps the duplicate check out of the way, so the three-character password is
    // what gets refused.
    auto weak = Run(client->SignUp("new@example.com", "123"));
    ASSERT_FALSE(weak.ok());
    EXPECT_EQ(weak.error->reason, FailureReason::WeakPassword);
    EXPECT_EQ(weak.error->PlayerMessage(), "Password should be at least 6 characters.");
}

// Plain http to a remote host would carry the password unencrypted, so the client refuses with
// NotConfigured. The plain-http address of the fake is accepted because it is on this machine.
TEST_F(ClientTest, AnAddressThatIsNeitherHttpsNorThisMachineIsRefusedBeforeAnythingIsSent) {
    Client remote("http://auth.example.com", FakeAuthService::ANON_KEY, {}, &http);
    EXPECT_FALSE(remote.ConfigurationProblem().empty());
    const auto result = Run(remote.SignIn(EMAIL, PASSWORD));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->reason, FailureReason::NotConfigured);
    // The client shares the fixture's http object, so zero active transfers shows that the refusal
    // started none.
    EXPECT_EQ(http.ActiveCount(), 0u);
    Client none("", "", {}, &http);
    // The provider overload returns its result directly, without Run, because it builds an address
    // and does not wait for a reply.
    EXPECT_FALSE(none.SignIn(Provider::Google, {REDIRECT, ""}).ok());
}

TEST_F(ClientTest, RefreshesOnItsOwnBeforeTheTokenExpiresOnTheSimulatedClock) {
    // Must come before the sign-in, since the lifetime is fixed in the session when the token is
    // issued.
    auth.SetTokenLifetime(600);
    const Session first = SignInOk();
    ASSERT_TRUE(client->RefreshDueAt());
    // The refresh is due 60 s before expiry: 600 - 60 puts it at EPOCH + 540.
    EXPECT_DOUBLE_EQ(*client->RefreshDueAt(), EPOCH + 600 - 60);
    states.clear();
    // At 500 s the refresh is still 40 s away. The frames give the client a chance to act, and the
    // count must stay at the one sign-in request.
    Advance(500);
    Frames(4);
    EXPECT_EQ(auth.RequestCount(), 1u) << "refreshed too early";
    // Now 541 s have passed, one past the due time. The reply arrives over later ticks, hence the
    // wait for an event.
    Advance(41);
    ASSERT_TRUE(TickUntil([&] { return !states.empty(); }));
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::TokenRefreshed});
    const auto refresh = auth.Requests().back();
    EXPECT_EQ(refresh.target, "/auth/v1/token?grant_type=refresh_token");
    // The refresh must spend the token from the first session. The client then holds a different
    // access token while still knowing the user.
    EXPECT_EQ(nlohmann::json::parse(refresh.body)["refresh_token"], first.refreshToken);
    ASSERT_NE(client->CurrentSession(), nullptr);
    EXPECT_NE(client->CurrentSession()->accessToken, first.accessToken);
    EXPECT_EQ(client->CurrentSession()->user->email, EMAIL);
    // The stored session is the new one.
    EXPECT_EQ(store.LoadSession()->refreshToken, client->CurrentSession()->refreshToken);
}

// Two failures with opposite outcomes. A dropped connection says nothing about the token, so the
// session stays and a retry is planned; a refusal by the server means the token can't be used
// again, so the session, its file and the refresh schedule all go.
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
    // The retry is counted from the moment of failure, not from the token's expiry.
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

TEST_F(ClientTest, SignOutRevokesAtTheServerAndForgetsTheSessionHere) {
    // The token is kept in a local because the client has forgotten it by the time the logout
    // header is checked.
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

// The result reports the failed revocation, but the local session is dropped regardless, so a
// player who is offline can still sign out.
TEST_F(ClientTest, SignOutWithTheServerUnreachableStillSignsOutHere) {
    SignInOk();
    auth.OnceOn("POST", "/auth/v1/logout", FakeReply::Drop());
    const auto result = Run(client->SignOut());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(client->CurrentSession(), nullptr);
}

class OAuthTest : public ClientTest {
protected:
    // What the browser does with the authorize address: the fake answers with the redirect to the app.
    std::string FollowAuthorize(const std::string& url) {
        // Fetches the address and returns the Location header without requesting it, since its app
        // scheme is meant for the client and not for HTTP. A missing header is recorded as a
        // failure and gives an empty string.
        engine::HttpRequest request;
        request.url = url;
        auto response = Run(http.Fetch(request));
        const auto location = response.Header("Location");
        EXPECT_TRUE(location.has_value()) << response.status;
        return location.value_or("");
    }
};

TEST_F(OAuthTest, TheAuthorizeAddressCarriesTheProviderTheRedirectAndTheS256Challenge) {
    const auto url = client->SignIn(Provider::Github, {REDIRECT, ""});
    ASSERT_TRUE(url.ok());
    // rfind with position 0 can match at the very start and nowhere else, so this is a starts-with
    // check.
    EXPECT_EQ(url.value->rfind(auth.BaseUrl() + "/auth/v1/authorize?", 0), 0u) << *url.value;
    const auto query = UrlText::QueryParameters(*url.value);
    EXPECT_EQ(query.at("provider"), "github");
    EXPECT_EQ(query.at("redirect_to"), REDIRECT);
    // The query map above holds decoded values, so the raw text is searched as well to prove that
    // the colon and slashes were percent-encoded.
    EXPECT_NE(url.value->find("redirect_to=com.quill.zippytwirler%3A%2F%2Flogin-callback%2F"), std::string::npos);
    EXPECT_EQ(query.at("code_challenge_method"), "s256");
    // The verifier is kept sealed, not in the clear, and the challenge is its S256.
    const auto kept = nlohmann::json::parse(store.LoadCodeVerifier().value());
    EXPECT_EQ(query.at("code_challenge"), Pkce::Challenge(kept["code_verifier"].get<std::string>()));
    const auto file = engine::Files::ReadText(QuillFramework::Auth::FileSession::VerifierPath());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find(kept["code_verifier"].get<std::string>()), std::string::npos);
}

TEST_F(OAuthTest, ACallbackWithACodeFinishesTheSignInOnceEvenAfterARestart) {
    const auto url = client->SignIn(Provider::Google, {REDIRECT, ""});
    const std::string callback = FollowAuthorize(*url.value);
    EXPECT_EQ(callback.rfind(REDIRECT + "?code=", 0), 0u) << callback;

    // The app was closed while the browser was open: a new client finds the pending sign-in.
    MakeClient();
    // This client never called SignIn, so the pending flow can have come from the store alone.
    ASSERT_TRUE(client->HasPendingSignIn());
    const auto result = Run(client->GetSessionFromUrl(callback));
    ASSERT_TRUE(result.ok()) << result.error->message;
    EXPECT_EQ(states, std::vector<AuthState>{AuthState::SignedIn});
    EXPECT_EQ(client->CurrentUser()->email, "google-player@example.com");
    const auto exchange = auth.Requests().back();
    EXPECT_EQ(exchange.target, "/auth/v1/token?grant_type=pkce");
    // The code from the link is sent on under the name auth_code.
    EXPECT_EQ(nlohmann::json::parse(exchange.body)["auth_code"], UrlText::QueryParameters(callback).at("code"));
    EXPECT_FALSE(client->HasPendingSignIn());

    // The same link again is no longer a sign-in of ours.
    const auto again = Run(client->GetSessionFromUrl(callback));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error->reason, FailureReason::NoPendingSignIn);
}

// pending says whether a browser sign-in is begun before the callback arrives. The callback is a
// std::string because the rows build it from REDIRECT.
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
    // Zero requests even in the pending cases: beginning a provider sign-in sends nothing by
    // itself.
    EXPECT_EQ(auth.RequestCount(), 0u);
    EXPECT_EQ(client->CurrentSession(), nullptr);
}

// AnotherAddress has a sign-in waiting, but the link doesn't start with the redirect it was begun
// with, so it counts as having none. Tokens in a fragment are not accepted unasked. ProviderDenied
// and NoCode do match the redirect and fail on what they carry.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, CallbackRefusalTest,
    ::testing::Values(CallbackCase{"NoPendingSignIn", false, REDIRECT + "?code=009e5066", FailureReason::NoPendingSignIn},
                      CallbackCase{"TokensInTheFragmentUnasked", false, REDIRECT + "#access_token=eyJ&refresh_token=yzq", FailureReason::NoPendingSignIn},
                      CallbackCase{"AnotherAddress", true, "evil://login-callback/?code=009e5066", FailureReason::NoPendingSignIn},
                      CallbackCase{"ProviderDenied", true, REDIRECT + "?error=access_denied&error_description=The+user+said+no",
                                   FailureReason::ProviderRefused},
                      CallbackCase{"NoCode", true, REDIRECT, FailureReason::BadReply}));

// Unlike the refusals above, this code reaches the server and is turned down there. The pending
// sign-in is cleared as well, so the player has to begin again.
TEST_F(OAuthTest, AnExpiredFlowAtTheServerEndsThePendingSignIn) {
    ASSERT_TRUE(client->SignIn(Provider::Facebook, {REDIRECT, ""}).ok());
    const auto result = Run(client->GetSessionFromUrl(REDIRECT + "?code=unknown-code"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->reason, FailureReason::InvalidFlowState);
    EXPECT_FALSE(client->HasPendingSignIn());
}

// A known verifier and challenge pair pins the hash and its unpadded base64url encoding. Fresh
// verifiers must differ from each other and use characters that need no escaping in a URL.
TEST(Pkce, ChallengeIsTheRfcExample) {
    EXPECT_EQ(Pkce::Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const std::string a = Pkce::NewVerifier(), b = Pkce::NewVerifier();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"), std::string::npos);
}
