/*
 * Seals and opens small texts with libsodium's secretbox, and turns keys into Base64 and back.
 * Each entry point first makes sure the library is initialised. Seal throws on a key of the wrong
 * length, while Open answers any bad input, such as a wrong key, a missing prefix or altered
 * bytes, with an empty optional.
 */
#include "engine/os/SecretBox.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {
void EnsureInit() {
    // A function-local static runs sodium_init once, even with several threads calling. It returns
    // 1 when the library was already initialised, so a negative result alone means failure.
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium could not start");
}
}  // namespace

std::string SecretBox::NewKey() {
    EnsureInit();
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

std::string SecretBox::Seal(std::string_view plain, std::string_view key) {
    EnsureInit();
    if (key.size() != crypto_secretbox_KEYBYTES) throw std::invalid_argument("a secretbox key has 32 bytes");
    std::string out(MAGIC);
    const std::size_t head = out.size();
    // The layout is 6 bytes of MAGIC, 24 of nonce, 16 of authentication tag, then the text: 10
    // plain bytes seal to 56.
    out.resize(head + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    auto* nonce = reinterpret_cast<unsigned char*>(out.data() + head);
    // A nonce must not repeat under one key, so each call draws a new one; it needs no secrecy and
    // travels in the output.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          reinterpret_cast<const unsigned char*>(key.data()));
    return out;
}

std::optional<std::string> SecretBox::Open(std::string_view sealed, std::string_view key) {
    EnsureInit();
    if (key.size() != crypto_secretbox_KEYBYTES || !LooksSealed(sealed)) return std::nullopt;
    sealed.remove_prefix(MAGIC.size());
    // Without this check the size subtractions below would wrap around on a truncated text.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    const std::size_t cipherBytes = sealed.size() - crypto_secretbox_NONCEBYTES;
    std::string plain(cipherBytes - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher, cipherBytes, nonce,
                                   reinterpret_cast<const unsigned char*>(key.data())) != 0)
        return std::nullopt;
    return plain;
}

std::string SecretBox::ToBase64(std::string_view bytes) {
    EnsureInit();
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    // The macro's length includes a terminating zero: a 32-byte key needs 45 bytes here and ends
    // up as 44 characters.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), variant);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

std::optional<std::string> SecretBox::FromBase64(std::string_view text) {
    EnsureInit();
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    // Decoded bytes never outnumber the characters, so the buffer is large enough. The first null
    // allows no characters to be skipped, and the second makes leftover text after the Base64 an
    // error.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace engine
