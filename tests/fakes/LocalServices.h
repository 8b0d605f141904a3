#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/FakeService.h"

namespace fakes {

class FakeTailorRoutes;

// The loopback fakes run as local services for a player to try the online features on one machine:
// each keeps its state in memory for as long as it runs, and says which settings point the app at it.
class LocalServices {
public:
    using Setting = std::pair<std::string, std::string>;
    LocalServices();
    // Stops every fake first: the tailor routes answer on the credit fake's threads.
    ~LocalServices();

    // Starts every fake; false (with the reason) when one cannot bind a port.
    bool StartAll(std::string& error);
    void StopAll();
    // The app's settings, by name without the ZIPPY_ prefix.
    const std::vector<Setting>& Settings() const { return settings; }

private:
    // Starts one fake and records the settings that lead to it; "{url}" in a value becomes its address.
    template <typename T, typename... Args>
    T* Start(std::vector<Setting> named, Args&&... args);

    std::vector<std::unique_ptr<FakeService>> running;
    // Mounted on the credit fake, whose routes call into it.
    std::unique_ptr<FakeTailorRoutes> tailor;
    std::vector<Setting> settings;
    std::string failure;
};

}  // namespace fakes
