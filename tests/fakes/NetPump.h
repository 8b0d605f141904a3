#pragma once
#include <functional>

#include "engine/net/HttpClient.h"

namespace fakes {

// Drives a client the way frames do, waiting on its sockets between pumps, for a bounded number of rounds.
// `eachRound` runs before every pump (a test advances its simulated clock there). True once `done` holds.
inline bool PumpUntil(engine::HttpClient& client, const std::function<bool()>& done, int maxRounds = 500,
                      const std::function<void()>& eachRound = nullptr) {
    for (int round = 0; round < maxRounds; ++round) {
        if (done()) return true;
        client.WaitForActivity(10);
        if (eachRound) eachRound();
        client.Pump();
    }
    return done();
}

}  // namespace fakes
