/*
 * Each Update fits the slider to the jade balance and rewrites both labels; Convert then buys the
 * truncated slider value.
 */
#include "game/core/StarRailPassConverter.h"

#include <algorithm>
#include <cmath>

#include "game/core/MoneyManager.h"

void StarRailPassConverter::Update() {
    if (!MoneyManager::Instance) return;
    // Integer division drops the remainder: 500 jade allows 3 passes.
    sliderMaxValue = static_cast<float>(MoneyManager::Instance->stellarJade.amount / MoneyManager::SPECIALPASS_TO_STELLARJADE_RATIO);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    sliderValue = std::clamp(sliderValue, 0.0f, std::max(0.0f, sliderMaxValue));
    const long long passes = static_cast<long long>(std::trunc(sliderValue));
    specialPassAmountText = std::to_string(passes);
    stellarJadeAmountText = std::to_string(passes * MoneyManager::SPECIALPASS_TO_STELLARJADE_RATIO);
}

void StarRailPassConverter::Convert() {
    if (!MoneyManager::Instance) return;
    MoneyManager::Instance->ConvertStellarJadeToSpecialPass(static_cast<int>(std::trunc(sliderValue)));
}
