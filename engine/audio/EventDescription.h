#pragma once
#include <string>
#include <vector>

namespace engine {

// One event of the sound bank: its clip, whether it loops, and the named parameters that scale its gain.
struct EventDescription {
    std::string name;
    // Relative to the content folder.
    std::string file;
    bool loop = false;
    std::vector<std::string> parameters;
};

}  // namespace engine
