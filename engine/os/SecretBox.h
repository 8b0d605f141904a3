#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Authenticated encryption of small files under a 32-byte key (libsodium's secretbox: XSalsa20-Poly1305).
// A sealed text starts with MAGIC, then the random nonce, then the cipher text.
class SecretBox {
public:
    static constexpr std::string_view MAGIC = "ZTSB1:";
    static constexpr std::size_t KEY_BYTES = 32;

    static std::string NewKey();
    static std::string Seal(std::string_view plain, std::string_view key);
    // None when the text is not sealed, was sealed under another key or was altered.
    static std::optional<std::string> Open(std::string_view sealed, std::string_view key);
    static bool LooksSealed(std::string_view text) { return text.substr(0, MAGIC.size()) == MAGIC; }

    // Base64 (standard alphabet, padded) for keeping a key as text.
    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);
};

}  // namespace engine
