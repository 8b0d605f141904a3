/*
 * Numbers eleven elements and gives the name by which catalogue text selects one.
 */
#pragma once
#include <string_view>

// The element shown on banners and reward cards.
enum class ElementalType : int {
    Electro = 0,
    Physical = 1,
    Pyro = 2,
    Cyro = 3,
    Wind = 4,
    Imaginary = 5,
    Quantum = 6,
    Dendro = 7,
    Anemo = 8,
    Geo = 9,
    Hydro = 10,
};

// The spelling returned is the one the catalogue must use: the loader compares exactly, so "Cyro"
// parses, while "cyro" or "Cryo" makes the character fail to build.
constexpr std::string_view NameOf(ElementalType value) {
    switch (value) {
        case ElementalType::Electro: return "Electro";
        case ElementalType::Physical: return "Physical";
        case ElementalType::Pyro: return "Pyro";
        case ElementalType::Cyro: return "Cyro";
        case ElementalType::Wind: return "Wind";
        case ElementalType::Imaginary: return "Imaginary";
        case ElementalType::Quantum: return "Quantum";
        case ElementalType::Dendro: return "Dendro";
        case ElementalType::Anemo: return "Anemo";
        case ElementalType::Geo: return "Geo";
        case ElementalType::Hydro: return "Hydro";
    }
    return {};
}
