#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// A request for one ad; the stand-in service targets nothing, so it carries nothing.
struct AdRequest {};

// Why an ad could not be loaded or shown.
struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

enum class AdapterState { NotReady, Ready };

// How one mediation adapter came out of the service's initialisation.
struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
};

using InitializationStatus = std::map<std::string, AdapterStatus>;

// The mobile ads service: initialisation and the executor that hands work to the main thread. On this
// machine the stand-in service answers (StandInAdService); its callbacks come from a worker thread.
class MobileAds {
public:
    // `onComplete` gets the adapters' status, or null when initialisation failed.
    static void Initialize(std::function<void(const InitializationStatus*)> onComplete);
    // Runs `work` on the main thread at the start of the next frame (or of this one, from a worker).
    static void RaiseOnMainThread(std::function<void()> work);
};

}  // namespace engine
