#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/FakeService.h"

namespace fakes {

// The maker's credit service: coins per user, a price list, the items each user bought, and the
// coin-to-jade rate. A purchase the balance cannot pay is refused and charges nothing.
class FakeCreditService : public FakeService {
public:
    using TokenCheck = std::function<std::optional<std::string>(const std::string& token)>;
    static constexpr int NEW_USER_COINS = 500;
    static constexpr int DEFAULT_RATE = 160;

    explicit FakeCreditService(TokenCheck check);
    void SetBalance(const std::string& userId, int coins);
    int BalanceOf(const std::string& userId);
    void SetPrice(const std::string& itemId, int coins);
    void SetRate(int jadePerCoin);
    int OwnedBy(const std::string& userId, const std::string& itemId);
    // Buying `packId` grants these item ids instead of the pack's own.
    void SetPack(const std::string& packId, int coins, std::vector<std::string> itemIds);
    // Takes the coins when the balance pays them; false (nothing taken) otherwise.
    bool Charge(const std::string& userId, int coins);
    // The user a request's bearer token belongs to.
    std::optional<std::string> User(const RecordedRequest& request) const;

private:
    FakeReply Balance(const RecordedRequest& request);
    FakeReply Buy(const RecordedRequest& request);
    FakeReply Items(const RecordedRequest& request);
    int& Coins(const std::string& userId);

    TokenCheck tokenCheck;
    std::mutex state;
    std::map<std::string, int> balances;
    std::map<std::string, int> prices;
    std::map<std::string, std::map<std::string, int>> owned;  // user -> item -> amount
    std::map<std::string, std::vector<std::string>> packs;
    int rate = DEFAULT_RATE;
};

}  // namespace fakes
