/*
 * Makes the two halves of a PKCE sign-in with libsodium: a random verifier, and its SHA-256 as
 * URL-safe text. Both come back empty if the library cannot start.
 */
#include "auth/gotrue/Pkce.h"

#include <sodium.h>

namespace Supabase::Gotrue {

std::string Pkce::NewVerifier() {
    if (sodium_init() < 0) return {};
    static constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string verifier(64, '\0');
    // randombytes_uniform gives all 66 characters the same chance, which a plain remainder would
    // not.
    for (auto& c : verifier) c = ALPHABET[randombytes_uniform(static_cast<uint32_t>(ALPHABET.size()))];
    return verifier;
}

std::string Pkce::Challenge(std::string_view verifier) {
    if (sodium_init() < 0) return {};
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string out(sodium_base64_ENCODED_LEN(sizeof digest, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), digest, sizeof digest, variant);
    // The 32-byte digest becomes 43 characters; the buffer has 44 for the closing zero, which is
    // cut off here.
    out.resize(out.find('\0'));
    return out;
}

}  // namespace Supabase::Gotrue
