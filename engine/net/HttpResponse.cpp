/*
 * Gives each result a printable name and finds reply headers whatever their letter case.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace engine {

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::TimedOut: return "TimedOut";
    }
    return "Unknown";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    const auto same = [name](const std::string& key) {
        // The sizes must match first, because std::equal reads name for as many characters as key
        // has.
        return key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                   // std::tolower is undefined for negative values, hence the casts to unsigned
                   // char.
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return std::nullopt;
}

}  // namespace engine
