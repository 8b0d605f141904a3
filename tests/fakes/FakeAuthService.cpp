/*
 * Answers auth requests from in-memory maps guarded by the one mutex `state`. The constructor
 * binds routes to handlers, which parse the request, take the lock and then read or change the
 * maps. Sign-up and the three token grants all end in NewSession, which issues the tokens that
 * User, Logout and later refresh grants look up. A PKCE sign-in runs through Authorize, which
 * stores a flow under a new code, and then Token, which redeems that code once. NewSession,
 * UserJson, BearerUser and NowLocked take no lock themselves, since the mutex is not recursive and
 * their callers already hold it.
 */
#include "tests/fakes/FakeAuthService.h"

#include <sodium.h>

#include <chrono>

namespace fakes {
namespace {
constexpr const char* BASE = "/auth/v1";

FakeReply Error(int status, const std::string& code, const std::string& message) {
    return FakeReply::JsonValue(status, {{"code", status}, {"error_code", code}, {"msg", message}});
}

// Undoes form encoding: "a%20b+c" becomes "a b c". A percent sign with fewer than two characters
// after it is copied as it stands.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Splits on '&' and the first '=' before decoding, so an encoded %26 or %3D stays inside its
// value. "/x?a=1&b" gives a="1" and b="", a repeated name keeps its last value, and a target
// without '?' gives an empty map.
std::map<std::string, std::string> Query(const std::string& target) {
    std::map<std::string, std::string> out;
    const auto q = target.find('?');
    if (q == std::string::npos) return out;
    std::string rest = target.substr(q + 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const auto eq = pair.find('=');
        out[Decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1));
        if (amp == std::string::npos) break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

// The key counts from either the header or the query string; a wrong header still falls through to
// the query.
bool HasKey(const RecordedRequest& request) {
    const auto header = request.Header("apikey");
    if (header && *header == FakeAuthService::ANON_KEY) return true;
    const auto query = Query(request.target);
    auto it = query.find("apikey");
    return it != query.end() && it->second == FakeAuthService::ANON_KEY;
}

// S256 as the server computes it: BASE64URL(SHA-256(verifier)) without padding.
std::string Challenge(const std::string& verifier) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    // The length macro includes the terminating zero, so 32 digest bytes need 43 characters plus
    // one, and `out` can be returned as a C string.
    char out[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(out, sizeof out, digest, sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return out;
}

FakeReply NoKey() { return FakeReply::JsonValue(401, {{"message", "No API key found in request"}}); }
}  // namespace

FakeAuthService::FakeAuthService() {
    // `handler` and `path` are captured by copy because the callback runs long after this
    // constructor's locals are gone.
    const auto route = [this](const std::string& method, const std::string& path, FakeReply (FakeAuthService::*handler)(const RecordedRequest&)) {
        Serve(method, std::string(BASE) + path, [this, handler, path](const RecordedRequest& request) {
            // A browser opens the authorize page without the key.
            if (path != "/authorize" && !HasKey(request)) return NoKey();
            return (this->*handler)(request);
        });
    };
    route("GET", "/settings", &FakeAuthService::Settings);
    route("POST", "/signup", &FakeAuthService::SignUp);
    // Registered without `route` because the reply may have to wait after the work is done. Token
    // takes and releases the lock itself, so the lock here must come after it returns; taking it
    // earlier would deadlock.
    Serve("POST", std::string(BASE) + "/token", [this](const RecordedRequest& request) {
        if (!HasKey(request)) return NoKey();
        FakeReply reply = Token(request);
        std::unique_lock lock(state);
        // The wait gives up the lock, so other requests and the test's own calls go on meanwhile.
        // It is held again on waking, which keeps both changes to `held` guarded.
        if (holding) {
            ++held;
            // Bounded, so a test that forgets to release cannot hang the fake's shutdown.
            released.wait_for(lock, std::chrono::seconds(20), [this] { return !holding; });
            --held;
        }
        return reply;
    });
    route("GET", "/user", &FakeAuthService::User);
    route("POST", "/logout", &FakeAuthService::Logout);
    route("GET", "/authorize", &FakeAuthService::Authorize);
}

// Waiting token handlers are woken first, so that they need not sit out their time limit. Stop is
// called here and not left to the base class, because the handlers use members that are destroyed
// before the base destructor runs.
FakeAuthService::~FakeAuthService() {
    ReleaseTokenReplies();
    Stop();
}

void FakeAuthService::SetSessionReplyFields(nlohmann::json fields) {
    std::lock_guard lock(state);
    replyFields = std::move(fields);
}

void FakeAuthService::HoldTokenReplies() {
    std::lock_guard lock(state);
    holding = true;
}

void FakeAuthService::ReleaseTokenReplies() {
    {
        std::lock_guard lock(state);
        holding = false;
    }
    // Notifying after the lock is dropped lets a woken handler take it at once.
    released.notify_all();
}

int FakeAuthService::HeldTokenReplies() const {
    std::lock_guard lock(state);
    return held;
}

int FakeAuthService::ReusedRefreshTokens() const {
    std::lock_guard lock(state);
    return reused;
}

void FakeAuthService::SetAutoconfirm(bool value) {
    std::lock_guard lock(state);
    autoconfirm = value;
}

// Applies to sessions issued from now on and only shapes their "expires_in" and "expires_at".
// Tokens are not expired by time here: an access token keeps working until Logout.
void FakeAuthService::SetTokenLifetime(long long seconds) {
    std::lock_guard lock(state);
    lifetime = seconds;
}

void FakeAuthService::SetNow(double secondsSinceEpoch) {
    std::lock_guard lock(state);
    now = secondsSinceEpoch;
}

double FakeAuthService::NowLocked() const {
    if (now) return *now;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Adding an address again replaces the account under a new id, so tokens issued for the old id no
// longer lead to an account.
void FakeAuthService::AddUser(const std::string& email, const std::string& password, bool confirmed) {
    std::lock_guard lock(state);
    accounts[email] = Account{"user-" + std::to_string(++serial), email, password, confirmed};
}

nlohmann::json FakeAuthService::UserJson(const Account& account) const {
    nlohmann::json user = {{"id", account.id}, {"aud", "authenticated"}, {"role", "authenticated"}, {"phone", ""},
                           {"app_metadata", {{"provider", "email"}, {"providers", {"email"}}}}, {"user_metadata", nlohmann::json::object()},
                           {"identities", nlohmann::json::array()}, {"is_anonymous", false}};
    // OAuth accounts of some providers give no address at all.
    if (!account.email.empty() && account.email.find('@') != std::string::npos) user["email"] = account.email;
    return user;
}

// Records a fresh token pair for the account and builds the reply. `serial` is shared by users,
// tokens and codes, so after "user-1" the first session gets "access-2" and "refresh-3". The
// caller holds the lock.
nlohmann::json FakeAuthService::NewSession(const Account& account) {
    const std::string access = "access-" + std::to_string(++serial);
    const std::string refresh = "refresh-" + std::to_string(++serial);
    accessTokens[access] = account.id;
    refreshTokens[refresh] = account.id;
    nlohmann::json reply = {{"access_token", access},
                            {"token_type", "bearer"},
                            {"expires_in", lifetime},
                            {"expires_at", static_cast<long long>(NowLocked()) + lifetime},
                            {"refresh_token", refresh},
                            {"user", UserJson(account)}};
    // Applied last so that a test's fields win over the real ones. Only the reply changes: the
    // tokens recorded above stay valid even if their fields are overwritten or left out.
    for (const auto& [field, value] : replyFields.items()) {
        if (value.is_null()) reply.erase(field);
        else reply[field] = value;
    }
    return reply;
}

// Has three outcomes: nullopt without a Bearer header, an empty string for an unknown token, and
// otherwise the user id. Callers rely on the difference, since no account has an empty id.
std::optional<std::string> FakeAuthService::BearerUser(const RecordedRequest& request) const {
    const auto header = request.Header("Authorization");
    if (!header || header->rfind("Bearer ", 0) != 0) return std::nullopt;
    auto it = accessTokens.find(header->substr(7));
    if (it == accessTokens.end()) return std::string();
    return it->second;
}

FakeReply FakeAuthService::Settings(const RecordedRequest&) {
    std::lock_guard lock(state);
    return FakeReply::JsonValue(200, {{"external", {{"apple", true}, {"facebook", true}, {"github", true}, {"google", true}, {"email", true}}},
                                      {"disable_signup", false},
                                      {"mailer_autoconfirm", autoconfirm},
                                      {"phone_autoconfirm", false}});
}

FakeReply FakeAuthService::SignUp(const RecordedRequest& request) {
    // With exceptions turned off, a malformed body gives a discarded value, which fails the
    // is_object test and is answered with 400.
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("email") || !body.contains("password"))
        return Error(400, "validation_failed", "Signup requires a valid password");
    const std::string email = body.value("email", "");
    const std::string password = body.value("password", "");
    if (password.size() < 6)
        return FakeReply::JsonValue(422, {{"code", 422}, {"error_code", "weak_password"}, {"msg", "Password should be at least 6 characters."},
                                          {"weak_password", {{"reasons", {"length"}}}}});
    std::lock_guard lock(state);
    if (accounts.count(email)) return Error(422, "user_already_exists", "User already registered");
    Account account{"user-" + std::to_string(++serial), email, password, autoconfirm};
    accounts[email] = account;
    // An unconfirmed account gets the bare user object and no tokens; the password grant then
    // refuses it until it is confirmed.
    if (!autoconfirm) {
        nlohmann::json user = UserJson(account);
        user["confirmation_sent_at"] = "2023-11-14T22:13:20.000000Z";
        return FakeReply::JsonValue(200, user);
    }
    return FakeReply::JsonValue(200, NewSession(account));
}

// The grant type comes from the query string and the credentials from the JSON body. A missing or
// unknown grant type falls through to the last error. The lock is held throughout, so two requests
// cannot redeem the same refresh token or code.
FakeReply FakeAuthService::Token(const RecordedRequest& request) {
    const std::string grant = Query(request.target)["grant_type"];
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) return Error(400, "bad_json", "Could not parse request body as JSON");
    std::lock_guard lock(state);
    if (grant == "password") {
        auto it = accounts.find(body.value("email", ""));
        // An unknown address and a wrong password give the same answer; the unconfirmed state is
        // reported only once the password matches.
        if (it == accounts.end() || it->second.password != body.value("password", ""))
            return Error(400, "invalid_credentials", "Invalid login credentials");
        if (!it->second.confirmed) return Error(400, "email_not_confirmed", "Email not confirmed");
        return FakeReply::JsonValue(200, NewSession(it->second));
    }
    if (grant == "refresh_token") {
        const std::string token = body.value("refresh_token", "");
        if (token.empty()) return FakeReply::JsonValue(400, {{"error", "invalid_request"}, {"error_description", "refresh_token required"}});
        // Checked before the live tokens, because a spent token has been moved out of that map and
        // would otherwise be reported as not found and not counted in `reused`.
        if (usedRefreshTokens.count(token)) {
            ++reused;
            return Error(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
        }
        auto it = refreshTokens.find(token);
        if (it == refreshTokens.end()) return Error(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
        // Copied before the erase, which invalidates the iterator. The token is spent even when no
        // account with this id is found below.
        const std::string userId = it->second;
        refreshTokens.erase(it);
        usedRefreshTokens[token] = userId;
        for (const auto& [email, account] : accounts)
            if (account.id == userId) return FakeReply::JsonValue(200, NewSession(account));
        return Error(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
    }
    if (grant == "pkce") {
        const std::string code = body.value("auth_code", "");
        const std::string verifier = body.value("code_verifier", "");
        if (code.empty() || verifier.empty())
            return Error(400, "validation_failed", "invalid request: both auth code and code verifier should be non-empty");
        auto it = flows.find(code);
        if (it == flows.end() || it->second.used) return Error(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
        if (it->second.challenge != Challenge(verifier)) return Error(400, "bad_code_verifier", "code challenge does not match previously saved code verifier");
        // Set only after the verifier matches, so a wrong verifier leaves the code redeemable,
        // while a second successful exchange is impossible.
        it->second.used = true;
        const std::string email = it->second.provider + "-player@example.com";
        if (!accounts.count(email)) accounts[email] = Account{"user-" + std::to_string(++serial), email, "", true};
        return FakeReply::JsonValue(200, NewSession(accounts[email]));
    }
    return Error(400, "invalid_credentials", "unsupported_grant_type");
}

// No Bearer header gives 401; an unknown token gives an empty id, which matches no account and
// ends in 403.
FakeReply FakeAuthService::User(const RecordedRequest& request) {
    std::lock_guard lock(state);
    const auto id = BearerUser(request);
    if (!id) return Error(401, "no_authorization", "This endpoint requires a valid Bearer token");
    for (const auto& [email, account] : accounts)
        if (account.id == *id) return FakeReply::JsonValue(200, UserJson(account));
    return Error(403, "bad_jwt", "invalid JWT: unable to parse or verify signature, token is malformed");
}

// Ends every session of the user, not just the one that asked. Spent refresh tokens stay on
// record, so replaying one is still reported as already used, while a token revoked here is
// reported as not found. An unknown bearer token erases nothing and still gets 204.
FakeReply FakeAuthService::Logout(const RecordedRequest& request) {
    std::lock_guard lock(state);
    const auto id = BearerUser(request);
    if (!id) return Error(401, "no_authorization", "This endpoint requires a valid Bearer token");
    std::erase_if(refreshTokens, [&](const auto& entry) { return entry.second == *id; });
    std::erase_if(accessTokens, [&](const auto& entry) { return entry.second == *id; });
    return FakeReply::Text(204, "", "application/json");
}

FakeReply FakeAuthService::Authorize(const RecordedRequest& request) {
    auto query = Query(request.target);
    std::lock_guard lock(state);
    // Stored before validation, so a refused request can be inspected too, and before the lookups
    // below, which would add empty entries for absent parameters.
    lastAuthorize = query;
    if (query["provider"].empty()) return Error(400, "validation_failed", "Unsupported provider: provider is required");
    // Stands in for the provider's consent page: straight back to the app with a code.
    Flow flow{query["code_challenge"], query["provider"], query["redirect_to"], "code-" + std::to_string(++serial), false};
    flows[flow.code] = flow;
    std::string location = flow.redirectTo + (flow.redirectTo.find('?') == std::string::npos ? "?" : "&") + "code=" + flow.code;
    FakeReply reply = FakeReply::Text(302, "", "text/html");
    return reply.WithHeader("Location", location);
}

// Only looks the code up; the flow stays unused until Token redeems it. If several open flows
// share a challenge, the first in text order is returned, so "code-10" comes before "code-9".
std::optional<std::string> FakeAuthService::CodeForChallenge(const std::string& challenge) {
    std::lock_guard lock(state);
    for (const auto& [code, flow] : flows)
        if (flow.challenge == challenge && !flow.used) return code;
    return std::nullopt;
}

std::optional<std::string> FakeAuthService::UserOfAccessToken(const std::string& token) const {
    std::lock_guard lock(state);
    auto it = accessTokens.find(token);
    if (it == accessTokens.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> FakeAuthService::EmailOfUser(const std::string& id) const {
    std::lock_guard lock(state);
    for (const auto& [email, account] : accounts)
        if (account.id == id) return email;
    return std::nullopt;
}

std::map<std::string, std::string> FakeAuthService::LastAuthorize() const {
    std::lock_guard lock(state);
    return lastAuthorize;
}

// A successful refresh leaves this count unchanged, as one token is spent and one issued; Logout
// lowers it by all the tokens of that user.
std::size_t FakeAuthService::LiveRefreshTokens() const {
    std::lock_guard lock(state);
    return refreshTokens.size();
}

}  // namespace fakes
