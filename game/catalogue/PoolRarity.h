#pragma once
#include <string_view>

// A label of a banner pool; nothing reads it.
enum class PoolRarity : int {
    ThreeStar = 0,
    FourStar = 1,
    FiveStar = 2,
};

constexpr std::string_view NameOf(PoolRarity value) {
    switch (value) {
        case PoolRarity::ThreeStar: return "ThreeStar";
        case PoolRarity::FourStar: return "FourStar";
        case PoolRarity::FiveStar: return "FiveStar";
    }
    return {};
}
