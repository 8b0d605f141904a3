/*
 * Keeps five currency balances in memory, with Balance mapping a currency type to the field that
 * holds it. Prices go through Consume and payouts through Add; a conversion charges the jade first
 * and pays out only if that succeeded. LoadData and SaveData copy plain amounts between these
 * fields and the record, so a changed balance reaches the record only when SaveData next runs.
 */
#include "game/core/MoneyManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/core/GameData.h"

MoneyManager* MoneyManager::Instance = nullptr;

void MoneyManager::Awake() {
    if (engine::ClaimSingleton(Instance, this) && gameObject) engine::DontDestroyOnLoad(gameObject);
}

void MoneyManager::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

Currency* MoneyManager::Balance(CurrencyType type) {
    // There is no default label: a value outside the enumeration falls past the switch to the null
    // return, which Consume and Add both check.
    switch (type) {
        case CurrencyType::StarRailPass: return &starRailPass;
        case CurrencyType::StarRailSpecialPass: return &starRailSpecialPass;
        case CurrencyType::StellarJade: return &stellarJade;
        case CurrencyType::GoldenTrash: return &goldenTrash;
        case CurrencyType::MiniGameTicket: return &MiniGameTicket;
    }
    return nullptr;
}

bool MoneyManager::Consume(const Currency& currency) {
    Currency* balance = Balance(currency.currencyType);
    if (!balance) return false;
    if (currency.amount < 0) {
        // A negative price would pay the player; refuse it rather than add.
        engine::Log::Warning("Cannot consume a negative amount of " + std::string(NameOf(currency.currencyType)));
        return false;
    }
    // An exact match is enough: 160 jade pays a price of 160 and leaves 0.
    if (balance->amount < currency.amount) {
        engine::Log::Info("Not enough " + std::string(NameOf(currency.currencyType)));
        return false;
    }
    balance->amount -= currency.amount;
    return true;
}

bool MoneyManager::CanConvertStellarJadeToSpecialPass() const { return stellarJade.amount >= SPECIALPASS_TO_STELLARJADE_RATIO; }

namespace {
// Count × rate, refused (as too little jade) when it does not fit an int: no balance could pay it.
bool ChargeJade(MoneyManager& money, int count, int rate) {
    // Multiplied in 64 bits because the product can overflow an int: 13,421,773 passes at 160 cost
    // 2,147,483,680, just above INT_MAX.
    const int64_t price = static_cast<int64_t>(count) * rate;
    if (price > INT_MAX) {
        engine::Log::Info("Not enough " + std::string(NameOf(CurrencyType::StellarJade)));
        return false;
    }
    // The lower clamp keeps the cast in range; a clamped price is still negative, so Consume
    // refuses it.
    return money.Consume(Currency(CurrencyType::StellarJade, static_cast<int>(std::max<int64_t>(price, INT_MIN))));
}
}  // namespace

bool MoneyManager::ConvertStellarJadeToSpecialPass(int specialPassAmount) {
    if (!ChargeJade(*this, specialPassAmount, SPECIALPASS_TO_STELLARJADE_RATIO)) return false;
    Add(CurrencyType::StarRailSpecialPass, specialPassAmount);
    return true;
}

bool MoneyManager::ConvertPrimogemToMiniGameTicket(int miniGameTicketAmount, int Rate) {
    if (!ChargeJade(*this, miniGameTicketAmount, Rate)) return false;
    Add(CurrencyType::MiniGameTicket, miniGameTicketAmount);
    return true;
}

void MoneyManager::GiftFirstTimeLogin(GameData& record) {
    if (record.hasReceivedFirstTimeLoginReward) return;
    // Goes to the live balance, not the record, whose goldenTrash catches up in SaveData; the flag
    // below is set in the record directly.
    Add(CurrencyType::GoldenTrash, FIRST_TIME_LOGIN_GOLDEN_TRASH);
    record.hasReceivedFirstTimeLoginReward = true;
}

int MoneyManager::SaturatingAdd(int balance, int amount) {
    // The sum is taken in 64 bits before it is clamped: 2,147,483,600 + 100 ends at 2,147,483,647.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

void MoneyManager::Add(CurrencyType type, int amount) {
    if (Currency* balance = Balance(type)) balance->amount = SaturatingAdd(balance->amount, amount);
}

void MoneyManager::LoadData(const GameData& data) {
    starRailPass.amount = data.starRailPass;
    starRailSpecialPass.amount = data.starRailSpecialPass;
    stellarJade.amount = data.stellarJade;
    goldenTrash.amount = data.goldenTrash;
    MiniGameTicket.amount = data.miniGameTicket;
}

void MoneyManager::SaveData(GameData& data) {
    data.starRailPass = starRailPass.amount;
    data.starRailSpecialPass = starRailSpecialPass.amount;
    data.stellarJade = stellarJade.amount;
    data.goldenTrash = goldenTrash.amount;
    data.miniGameTicket = MiniGameTicket.amount;
}
