#pragma once
#include <string>

namespace engine {

// Names a sound event of the loaded bank ("backgroundTheme"); what scene objects hold and pass around.
struct EventReference {
    std::string path;

    bool IsNull() const { return path.empty(); }
    bool operator==(const EventReference&) const = default;
};

}  // namespace engine
