/*
 * Percent-encodes text and splits the query or fragment of an address into decoded key-value
 * pairs. Both parameter readers cut out their part and hand it to one splitter. An address without
 * that part gives an empty map.
 */
#include "auth/gotrue/UrlText.h"

#include <cctype>

namespace Supabase::Gotrue {
namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits before decoding, so an escaped & or = stays inside its key or value. "a=1&&b&a=2" gives a
// as "2" and b as empty text.
std::map<std::string, std::string> Pairs(std::string_view part) {
    std::map<std::string, std::string> out;
    while (!part.empty()) {
        const auto amp = part.find('&');
        const std::string_view pair = part.substr(0, amp);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            out[UrlText::Decode(pair.substr(0, eq))] = eq == std::string_view::npos ? std::string() : UrlText::Decode(pair.substr(eq + 1));
        }
        // After the last pair amp is npos, and npos + 1 wraps to 0: without this break the loop
        // would never end.
        if (amp == std::string_view::npos) break;
        part.remove_prefix(amp + 1);
    }
    return out;
}
}  // namespace

std::string UrlText::Encode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // A negative char would be invalid for isalnum and as a table index. As UTF-8, é becomes
        // %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string UrlText::Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. Output is not decoded again, so "%252F" ends
            // as "%2F".
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> UrlText::QueryParameters(std::string_view url) {
    const auto hash = url.find('#');
    // Cutting at # first keeps a ? inside the fragment from starting a query.
    const std::string_view head = url.substr(0, hash);
    const auto question = head.find('?');
    if (question == std::string_view::npos) return {};
    return Pairs(head.substr(question + 1));
}

std::map<std::string, std::string> UrlText::FragmentParameters(std::string_view url) {
    const auto hash = url.find('#');
    if (hash == std::string_view::npos) return {};
    return Pairs(url.substr(hash + 1));
}

std::string UrlText::WithoutQueryAndFragment(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace Supabase::Gotrue
