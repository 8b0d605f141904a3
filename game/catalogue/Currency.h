#pragma once
#include "game/catalogue/CurrencyType.h"

// An amount of one currency: the unit of every price and every charge.
struct Currency {
    CurrencyType currencyType = CurrencyType::StarRailPass;
    int amount = 0;

    Currency() = default;
    Currency(CurrencyType currencyType_, int amount_) : currencyType(currencyType_), amount(amount_) {}
    bool operator==(const Currency&) const = default;
};
