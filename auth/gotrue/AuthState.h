#pragma once

namespace Supabase::Gotrue {

// The states the client reports to its listeners.
enum class AuthState { SignedIn = 0, SignedOut = 1, UserUpdated = 2, PasswordRecovery = 3, TokenRefreshed = 4, Shutdown = 5 };

// The state's name as the enumeration spells it; "Unknown" for any other value.
const char* ToString(AuthState state);

}  // namespace Supabase::Gotrue
