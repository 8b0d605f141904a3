#pragma once
#include <string_view>

// The banner family a pull was made on; stored as its integer value.
enum class WarpType : int {
    CharacterWarp = 0,
    LightconeWarp = 1,
    RegularWarp = 2,
};

constexpr std::string_view NameOf(WarpType value) {
    switch (value) {
        case WarpType::CharacterWarp: return "CharacterWarp";
        case WarpType::LightconeWarp: return "LightconeWarp";
        case WarpType::RegularWarp: return "RegularWarp";
    }
    return {};
}
