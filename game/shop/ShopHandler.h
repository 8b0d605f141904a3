#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GameData;

// The main scene's shop for the game's own currencies: a costume gacha for Stellar Jade, passes for
// golden slime, the two main characters and the two trash-can packs.
class ShopHandler : public engine::Component {
public:
    static inline ShopHandler* Instance = nullptr;
    // Sign-in does not exist yet: until it is plugged in here the coin line stays hidden.
    static inline std::function<bool()> isSignedIn;
    static inline std::function<void()> checkCreditBalance;
    static inline std::function<std::string()> creditBalance;

    engine::GameObject* shopPanel = nullptr;
    engine::Text* goldenTrashCount = nullptr;
    engine::Text* stellarJadeCount = nullptr;
    engine::Text* creditAmount = nullptr;

    engine::Button* gachaCostumePreviewButton = nullptr;
    engine::Button* gachaCostumePurchaseButton = nullptr;
    int costumesAmount = 10;
    int stellarJadeRequired = 10000;

    engine::Button* exchangeTicketPreviewButton = nullptr;
    engine::Button* exchangeTicketPurchaseButton = nullptr;
    int pullsAmount = 100;
    int goldenTrashRequiredForTickets = 1;
    int goldenTrashRequiredForMC = 3;
    int goldenTrashRequiredForTrashSkin = 3;
    int goldenTrashRequiredForGoldenTrashSkin = 5;

    engine::Button* trashSkinPreviewButton = nullptr;
    engine::Button* trashSkinPurchaseButton = nullptr;
    engine::Button* goldenTrashSkinPreviewButton = nullptr;
    engine::Button* goldenTrashSkinPurchaseButton = nullptr;
    engine::Button* stellePreviewButton = nullptr;
    engine::Button* stellePurchaseButton = nullptr;
    engine::Button* caelusPreviewButton = nullptr;
    engine::Button* caelusPurchaseButton = nullptr;

    static constexpr float FONT_SIZE = 24;
    static constexpr const char* REDEEM_CODE_REWARD_PACK = "costume_pack_butler";
    static constexpr float REDEEM_CODE_REWARD_FONT_SIZE = 18;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenShop();
    void CloseShop();
    void GachaCostume(int amount);
    void ExchangeGoldenTrashForTickets();
    void BuyMainCharacter(const std::string& characterID);
    void PurchaseTrashCanSkin(const std::string& costumePackID);
    void InitializeNonIAPShopItems();
    // The reward for a redeemed referral code: passes, jade and the butler costume, saved and shown.
    void ObtainedRedeemCodeReward();
    void NotEnoughStellarJadeNotification();
    void NotEnoughGoldenTrashNotification();
    // The price of a gacha that grants `granted` costumes: a share of the full price, never more.
    int GachaPrice(int granted) const;

private:
    void InitializeRepeatableItem(engine::Button* previewButton, engine::Button* purchaseButton, int price, const std::string& description,
                                  const std::string& fbAppEventID, std::function<void()> OnPurchase);
    void InitializeNonIAPOneTimePurchaseItem(engine::Button* previewButton, engine::Button* purchaseButton, const std::string& description,
                                             const std::string& itemObtainedID, const std::string& fbAppEventID,
                                             std::function<void()> OnPurchase);
    void OpenPreview(engine::Button* previewButton, const std::string& description, const std::string& fbAppEventID);
    static void LogPurchase(const std::string& id, int price, const std::string& currency);
    static void Refuse(engine::Text* balance);
    static GameData* Record();
};
