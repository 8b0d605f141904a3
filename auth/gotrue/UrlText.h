#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Supabase::Gotrue {

// Percent-encoding and the key-value parts of an address, for authorize and callback addresses.
class UrlText {
public:
    // Encodes everything but the unreserved characters (RFC 3986).
    static std::string Encode(std::string_view text);
    // Decodes %XX and '+' as a space; a broken escape is kept as it stands.
    static std::string Decode(std::string_view text);
    // The pairs after '?' (up to '#') and after '#'; a later repeat of a key wins.
    static std::map<std::string, std::string> QueryParameters(std::string_view url);
    static std::map<std::string, std::string> FragmentParameters(std::string_view url);
    // The address without its query and fragment, for log lines: those carry codes and tokens.
    static std::string WithoutQueryAndFragment(std::string_view url);
};

}  // namespace Supabase::Gotrue
