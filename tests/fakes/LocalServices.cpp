/*
 * Starts the fakes one after another and gathers the settings that point the app at them. The auth
 * fake comes first, because the storage and credit fakes ask it whose token they were given; the
 * tailor routes and the chat answer are then mounted on the credit fake. A fake that cannot bind
 * does not stop the others from starting, but the first such failure becomes the error StartAll
 * reports.
 */
#include "tests/fakes/LocalServices.h"

#include "engine/core/ServiceSettings.h"
#include "tests/fakes/FakeAuthService.h"
#include "tests/fakes/FakeChatProxy.h"
#include "tests/fakes/FakeCreditService.h"
#include "tests/fakes/FakeProfileService.h"
#include "tests/fakes/FakeStorageService.h"
#include "tests/fakes/FakeTailorRoutes.h"

namespace fakes {

// Defined here, where FakeTailorRoutes is a complete type, as the unique_ptr to it requires.
LocalServices::LocalServices() = default;
LocalServices::~LocalServices() { StopAll(); }

// Returns a pointer that `running` owns, good until StopAll, or null when no port could be bound.
template <typename T, typename... Args>
T* LocalServices::Start(std::vector<Setting> named, Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    if (!service->Start()) {
        if (failure.empty()) failure = "no loopback port could be bound for " + named.front().first;
        return nullptr;
    }
    for (auto& [name, value] : named) {
        // The address is known only after Start. "{url}" is 5 characters long; a value without it,
        // like the anon key, is recorded unchanged.
        if (const auto at = value.find("{url}"); at != std::string::npos) value.replace(at, 5, service->BaseUrl());
        settings.emplace_back(name, value);
    }
    T* raw = service.get();
    running.push_back(std::move(service));
    return raw;
}

bool LocalServices::StartAll(std::string& error) {
    using S = engine::ServiceSettings;
    // One line a fake.
    FakeAuthService* auth = Start<FakeAuthService>({{S::AUTH_URL, "{url}"}, {S::AUTH_ANON_KEY, FakeAuthService::ANON_KEY}});
    Start<FakeStorageService>({{S::STORAGE_URL, "{url}"}},
                              [auth](const std::string& token) { return auth ? auth->UserOfAccessToken(token) : std::nullopt; });
    FakeCreditService* credit =
        Start<FakeCreditService>({{S::CREDIT_URL, "{url}"}}, [auth](const std::string& token) { return auth ? auth->UserOfAccessToken(token) : std::nullopt; });
    // The chat proxy lives on the credit service: a canned streamed answer, enough to try the chat by hand.
    if (credit)
        credit->On("POST", FakeChatProxy::PATH,
                   FakeReply::Text(200, FakeChatProxy::Stream({"Hello, traveller! ", "This is a local stand-in, ", "so I can only say this."}),
                                   "text/event-stream"));
    if (credit) {
        tailor = std::make_unique<FakeTailorRoutes>(*credit);
        tailor->AddShowcase();
    }
    Start<FakeProfileService>({{S::PROFILE_URL, "{url}"}});
    error = failure;
    return failure.empty();
}

// Stops in reverse order, so the fakes that ask the auth fake about tokens end before it does. The
// tailor routes go last, since the credit fake's handlers point into them.
void LocalServices::StopAll() {
    for (auto it = running.rbegin(); it != running.rend(); ++it) (*it)->Stop();
    running.clear();
    tailor.reset();
}

}  // namespace fakes
