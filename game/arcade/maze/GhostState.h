#pragma once
#include <string_view>

// What a ghost is doing; the game's timeline sets the first three, the player sets Eaten.
enum class GhostState : int {
    Scatter = 0,
    Chase = 1,
    Frightened = 2,
    Eaten = 3,
};

constexpr std::string_view NameOf(GhostState value) {
    switch (value) {
        case GhostState::Scatter: return "Scatter";
        case GhostState::Chase: return "Chase";
        case GhostState::Frightened: return "Frightened";
        case GhostState::Eaten: return "Eaten";
    }
    return {};
}
