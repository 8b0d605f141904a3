#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fakes {

// A request as a fake service received it, for assertions on the exact wire form.
struct RecordedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First header of that name, ignoring letter case.
    std::optional<std::string> Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const { return Header(name).has_value(); }
};

}  // namespace fakes
