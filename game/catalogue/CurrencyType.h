/*
 * Numbers the five currencies and names them for matching catalogue prices.
 */
#pragma once
#include <string_view>

// The five currencies; stored as their integer values.
enum class CurrencyType : int {
    StarRailPass = 0,
    StarRailSpecialPass = 1,
    StellarJade = 2,
    GoldenTrash = 3,
    MiniGameTicket = 4,
};

// A new currency needs a case here to be found by its name, and a larger count in the loader to be
// accepted at all.
constexpr std::string_view NameOf(CurrencyType value) {
    switch (value) {
        case CurrencyType::StarRailPass: return "StarRailPass";
        case CurrencyType::StarRailSpecialPass: return "StarRailSpecialPass";
        case CurrencyType::StellarJade: return "StellarJade";
        case CurrencyType::GoldenTrash: return "GoldenTrash";
        case CurrencyType::MiniGameTicket: return "MiniGameTicket";
    }
    return {};
}
