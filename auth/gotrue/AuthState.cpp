/*
 * Gives each AuthState fixed text through a switch without a default, so compilers that check enum
 * switches can point out a state added without a name.
 */
#include "auth/gotrue/AuthState.h"

namespace Supabase::Gotrue {

const char* ToString(AuthState state) {
    switch (state) {
        case AuthState::SignedIn: return "SignedIn";
        case AuthState::SignedOut: return "SignedOut";
        case AuthState::UserUpdated: return "UserUpdated";
        case AuthState::PasswordRecovery: return "PasswordRecovery";
        case AuthState::TokenRefreshed: return "TokenRefreshed";
        case AuthState::Shutdown: return "Shutdown";
    }
    return "Unknown";
}

}  // namespace Supabase::Gotrue
