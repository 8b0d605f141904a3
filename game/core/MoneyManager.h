#pragma once
#include "engine/core/Component.h"
#include "game/catalogue/Currency.h"
#include "game/core/IDataPersistence.h"

class GameData;

// The player's five balances while the app runs: charges prices, converts Stellar Jade into passes and
// tickets, and copies the balances into and out of the save record.
class MoneyManager : public engine::Component, public IDataPersistence {
public:
    static MoneyManager* Instance;
    static constexpr int SPECIALPASS_TO_STELLARJADE_RATIO = 160;
    static constexpr int FIRST_TIME_LOGIN_GOLDEN_TRASH = 3;

    Currency starRailPass{CurrencyType::StarRailPass, 0};
    Currency starRailSpecialPass{CurrencyType::StarRailSpecialPass, 0};
    Currency stellarJade{CurrencyType::StellarJade, 0};
    Currency goldenTrash{CurrencyType::GoldenTrash, 0};
    Currency MiniGameTicket{CurrencyType::MiniGameTicket, 0};

    // The one way the app spends: false (and a log line) when the balance is short or the amount negative.
    bool Consume(const Currency& currency);
    bool CanConvertStellarJadeToSpecialPass() const;
    bool ConvertStellarJadeToSpecialPass(int specialPassAmount);
    // Rate is Stellar Jade per ticket.
    bool ConvertPrimogemToMiniGameTicket(int miniGameTicketAmount, int Rate);
    // Once per save record: 3 Golden Trash and the record's flag.
    void GiftFirstTimeLogin(GameData& record);

    // Pays out; a balance that would pass the largest int stays there instead of wrapping.
    void Add(CurrencyType type, int amount);
    static int SaturatingAdd(int balance, int amount);
    // The balance of a currency; null for a value outside the enumeration.
    Currency* Balance(CurrencyType type);

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override;

    void Awake() override;
    void OnDestroy() override;
};
