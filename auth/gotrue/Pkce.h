#pragma once
#include <string>
#include <string_view>

namespace Supabase::Gotrue {

// Proof Key for Code Exchange (RFC 7636): a random verifier kept by the app and its S256 challenge sent
// with the authorize request, so only the app that started a sign-in can finish it.
class Pkce {
public:
    // 64 characters of the unreserved URL alphabet (43 to 128 are allowed).
    static std::string NewVerifier();
    // BASE64URL(SHA-256(verifier)) without padding.
    static std::string Challenge(std::string_view verifier);
};

}  // namespace Supabase::Gotrue
