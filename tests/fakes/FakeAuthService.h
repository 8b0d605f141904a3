#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/fakes/FakeService.h"

namespace fakes {

// The hosted auth server under "/auth/v1", with its accounts, tokens and OAuth flows in memory: sign-up,
// the password, refresh-token and PKCE grants, the user, logout, settings and authorize, answering with
// the server's status codes and error shapes. Every route wants the anonymous key in "apikey".
class FakeAuthService : public FakeService {
public:
    static constexpr const char* ANON_KEY = "fake-anon-key";

    FakeAuthService();
    ~FakeAuthService() override;

    // New accounts get a session at once (true) or must confirm their address first.
    void SetAutoconfirm(bool value);
    void SetTokenLifetime(long long seconds);
    // Seconds since the epoch the fake stamps "expires_at" with; real time unless set.
    void SetNow(double secondsSinceEpoch);
    void AddUser(const std::string& email, const std::string& password, bool confirmed = true);
    // Signs the account in as if it had come back from the identity provider; the code for a challenge.
    std::optional<std::string> CodeForChallenge(const std::string& challenge);
    // The user id of a live access token (for the storage fake).
    std::optional<std::string> UserOfAccessToken(const std::string& token) const;
    std::optional<std::string> EmailOfUser(const std::string& id) const;
    // The last authorize request's parameters.
    std::map<std::string, std::string> LastAuthorize() const;
    // The refresh tokens the fake still honours.
    std::size_t LiveRefreshTokens() const;
    // Merged into every session reply (a null value leaves that field out), as a misconfigured server or a
    // proxy might answer: {"expires_in": 0}, {"expires_at": 1e45}.
    void SetSessionReplyFields(nlohmann::json fields);
    // While held, a token request is carried out at once (a refresh token is used up) but its reply waits
    // until ReleaseTokenReplies, as when the server acts and the answer is slow to come back.
    void HoldTokenReplies();
    void ReleaseTokenReplies();
    // Token requests carried out whose replies are held.
    int HeldTokenReplies() const;
    // Refresh grants refused because their token was already used.
    int ReusedRefreshTokens() const;

private:
    struct Account {
        std::string id;
        std::string email;
        std::string password;
        bool confirmed = true;
    };
    struct Flow {
        std::string challenge;
        std::string provider;
        std::string redirectTo;
        std::string code;
        bool used = false;
    };

    FakeReply Settings(const RecordedRequest& request);
    FakeReply SignUp(const RecordedRequest& request);
    FakeReply Token(const RecordedRequest& request);
    FakeReply User(const RecordedRequest& request);
    FakeReply Logout(const RecordedRequest& request);
    FakeReply Authorize(const RecordedRequest& request);
    // Under the lock.
    nlohmann::json NewSession(const Account& account);
    nlohmann::json UserJson(const Account& account) const;
    std::optional<std::string> BearerUser(const RecordedRequest& request) const;
    double NowLocked() const;

    mutable std::mutex state;
    std::condition_variable released;
    bool holding = false;
    int held = 0;
    int reused = 0;
    nlohmann::json replyFields = nlohmann::json::object();
    bool autoconfirm = true;
    long long lifetime = 3600;
    std::optional<double> now;
    int serial = 0;
    std::map<std::string, Account> accounts;           // by e-mail
    std::map<std::string, std::string> accessTokens;   // token -> user id
    std::map<std::string, std::string> refreshTokens;  // live token -> user id
    std::map<std::string, std::string> usedRefreshTokens;
    std::map<std::string, Flow> flows;  // by code
    std::map<std::string, std::string> lastAuthorize;
};

}  // namespace fakes
