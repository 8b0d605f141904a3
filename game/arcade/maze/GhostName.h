#pragma once
#include <array>
#include <string_view>

// Names the owner of a ghost's start cell and of its scatter cell.
enum class GhostName : int {
    None = 0,
    Blinky = 1,
    Pinky = 2,
    Inky = 3,
    Clyde = 4,
};

constexpr std::string_view NameOf(GhostName value) {
    switch (value) {
        case GhostName::None: return "None";
        case GhostName::Blinky: return "Blinky";
        case GhostName::Pinky: return "Pinky";
        case GhostName::Inky: return "Inky";
        case GhostName::Clyde: return "Clyde";
    }
    return {};
}

inline constexpr std::array<GhostName, 4> ALL_GHOSTS{GhostName::Blinky, GhostName::Pinky, GhostName::Inky, GhostName::Clyde};
