/*
 * Finds a header by comparing names of equal length in lower case, so "authorization" matches
 * "Authorization".
 */
#include "tests/fakes/RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace fakes {

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                // std::tolower is undefined for negative values, hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return value;
    }
    return std::nullopt;
}

}  // namespace fakes
