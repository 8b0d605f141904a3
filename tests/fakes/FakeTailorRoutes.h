#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/fakes/FakeCreditService.h"

namespace fakes {

// The tailor's endpoints on the credit service: orders per user with their status (an order charges the
// request cost from the credit balance), the public list of finished orders, and the price settings.
// Buying a finished costume's pack on the credit service grants its pieces.
class FakeTailorRoutes {
public:
    struct Order {
        std::string id;
        std::string status;
        std::string date;
        std::string message;
        std::string image;
    };
    struct FinishedOrder {
        std::string userName;
        std::string orderID;
        std::string inGameID;
        std::string creationDate;
        int totalSold = 0;
        std::string completionDate;
        int price = 0;
        // What buying inGameID grants.
        std::vector<std::string> pieces;
    };
    static constexpr int DEFAULT_REQUEST_COST = 100;
    static constexpr int DEFAULT_ETA = 72;
    static constexpr int DEFAULT_RESELL_PERCENTAGE = 10;

    // Mounts the routes on `credit`, which must outlive this.
    explicit FakeTailorRoutes(FakeCreditService& credit);

    void SetConfig(int requestCost, int eta, int resellPercentage);
    // Listed publicly in the order added; its pack becomes buyable on the credit service.
    void AddFinished(FinishedOrder order);
    void AddOrder(const std::string& userId, Order order);
    void SetStatus(const std::string& userId, const std::string& orderId, const std::string& status);
    std::vector<Order> OrdersOf(const std::string& userId);
    // The finished costumes of the shipped catalogue's custom groups, for trying the shop by hand.
    void AddShowcase();

private:
    FakeReply CreateOrder(const RecordedRequest& request);
    FakeReply PublicOrders(const RecordedRequest& request);
    FakeReply UserOrders(const RecordedRequest& request);

    FakeCreditService& credit;
    std::mutex state;
    std::map<std::string, std::vector<Order>> orders;  // user -> orders, oldest first
    std::vector<FinishedOrder> finished;
    nlohmann::ordered_json config;
    int serial = 0;
};

}  // namespace fakes
