#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/cards/BoosterPack.h"
#include "game/cards/CardTypes.h"
#include "game/cards/JokerCard.h"
#include "game/cards/TarotCard.h"

class BalatroGameManager;
class DeckManager;

// The shop between two rounds: two offers, two packs on sale, buying, selling and rerolling, opening a
// pack and picking from it, and the Select button that also uses held tarots and planets during play.
// Every action works on `DeckManager.currentSelectedJokerCard`; the views only read the button state.
class BalatroShopManager {
public:
    explicit BalatroShopManager(BalatroGameManager& game);
    ~BalatroShopManager();
    BalatroShopManager(const BalatroShopManager&) = delete;
    BalatroShopManager& operator=(const BalatroShopManager&) = delete;

    static std::vector<BoosterPack> CreatePackTable();
    BoosterPack GetRandomPack() const;

    void EnableBuyUI(CardId card);
    void EnableSellUI(CardId card);
    void DisableUI();
    void DisableBuyUI();

    // The Buy, Sell, Reroll and Select buttons.
    void BuyItemV2();
    void SellItem();
    // Sells an owned joker for half its cost; false for any other card.
    bool SellCard(CardId card);
    void ReRoll();
    void OnSelectBoosterItem();

    engine::Routine DrawJokerCard(CardZone row);
    engine::Routine SpawningBoosterPack();
    engine::Routine ReRollRoutine();
    engine::Routine OpenBoosterPack(CardId pack);
    engine::Routine SpawnItemBasedOnBoosterPack();
    engine::Routine SelectBoosterItem();
    void CloseBoosterPack();

    void ProcessJokerCardPurchase(CardId card, bool isFree);
    void ProcessPlanetCardPurchase(CardId card, bool isFree);
    void ProcessTarotCardPurchase(CardId card, bool isFree);
    void BaseInitAferBought(CardId card);
    void BaseInitAfterSelect(CardId card);

    // Tarots and planets in use.
    // Why the tarot on table card `tarotCard` cannot be used now, or none. A refused tarot is kept.
    std::optional<std::string> UseRefusal(CardId tarotCard) const;
    engine::Routine SelectTarotInGame();
    engine::Routine SelectBoosterItemInGame();
    // Applies the current tarot to the selected playing cards; false when refused (nothing changed).
    engine::Task<bool> HandleTarotCardEffect();
    engine::Routine ApplyTarotEffect(TarotCard tarot, CardId card);

    void ResetShop();
    int GetReRollCount() const;
    int GetCardPurchased() const { return cardPurchased; }
    // Whether an owned "Credit Card" lets the money go below 0, down to -19.
    bool HasCredit() const;
    static std::string ChooseText(const BoosterPack& pack);

    BalatroGameManager& game;
    DeckManager& deck;

    int rerollCost = 5;
    int cardPurchased = 0;
    std::optional<BoosterPack> currentBoosterPack;
    std::vector<CardId> disabledCards;
    std::vector<BoosterPack> packs;

    // What the shop's buttons show.
    bool buyShown = false;
    bool sellShown = false;
    std::string buyPriceText;
    std::string sellPriceText;
    std::string chooseBoosterPackText;
    // Every shop control (Next Run, Reroll, Buy, Sell, Select): closed while the shop is laid out or
    // the offers are rolled.
    bool buttonsInteractable = true;
    bool packPanelActive = false;

    // Shop waits, in seconds of game time.
    float rollDelay = 0.2f;
    float packDelay = 0.5f;
    float rerollDelay = 0.5f;
    float packItemDelay = 0.25f;
    float panelSlide = 0.2f;

private:
    int FreeConsumablePlaces(CardId except) const;
    std::vector<JokerCard> OwnedJokers() const;
    bool CanPay(int cost, const char* debtLog, const char* moneyLog) const;
    int selectedSub = 0, releasedSub = 0;
};
