#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "tests/fakes/FakeService.h"

namespace fakes {

// The maker's storage service, as far as referral codes go: every signed-in user has a code per
// application, and may redeem another user's code of the same application once.
class FakeStorageService : public FakeService {
public:
    // Who a bearer token belongs to; none for a token the auth server does not know.
    using TokenCheck = std::function<std::optional<std::string>(const std::string& token)>;

    explicit FakeStorageService(TokenCheck check);
    // The codes a user has in other applications too, listed before this one's.
    void AddOtherAppCode(const std::string& appId, const std::string& code);
    std::string CodeOf(const std::string& userId, const std::string& appId);

private:
    FakeReply GetCode(const RecordedRequest& request);
    FakeReply AddPresentee(const RecordedRequest& request);
    std::optional<std::string> User(const RecordedRequest& request) const;

    TokenCheck tokenCheck;
    std::mutex state;
    std::map<std::pair<std::string, std::string>, std::string> codes;  // (user, app) -> code
    std::map<std::string, std::string> otherApps;
    std::set<std::pair<std::string, std::string>> redeemed;  // (user, app)
    int serial = 0;
};

}  // namespace fakes
