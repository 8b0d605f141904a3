#pragma once
#include <optional>
#include <string>

#include "auth/gotrue/Session.h"

namespace Supabase::Gotrue {

// Where the client keeps its session between runs, and the verifier of an OAuth sign-in under way.
class ISessionPersistence {
public:
    virtual ~ISessionPersistence() = default;
    // False when the session could not be written (the client then keeps it in memory).
    virtual bool SaveSession(const Session& session) = 0;
    virtual void DestroySession() = 0;
    virtual std::optional<Session> LoadSession() = 0;

    // The PKCE verifier of the pending OAuth sign-in; none clears it.
    virtual void SaveCodeVerifier(const std::optional<std::string>& verifier) = 0;
    virtual std::optional<std::string> LoadCodeVerifier() = 0;
};

}  // namespace Supabase::Gotrue
