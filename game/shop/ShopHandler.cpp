/*
 * Wires the shop's buttons to purchases paid from MoneyManager and keeps the balance labels
 * current. Each purchase checks what it needs, consumes the price, grants the goods, then runs
 * InitializeNonIAPShopItems again so that one-time items just bought turn into obtained ones.
 * Results and previews go to the shared ShopProductPreviewPanel, except a bought character, which
 * goes to GachaAnimationHandler. A refused payment ends the purchase with an animation on the
 * balance label and grants nothing.
 */
#include "game/shop/ShopHandler.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Analytics.h"
#include "engine/ui/Image.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/Utils.h"
#include "game/shop/ShopProductPreviewPanel.h"
#include "game/warp/ui/GachaAnimationHandler.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

namespace {
// These ids serve both as the catalogue key of the pack and as the selector of its price in
// PurchaseTrashCanSkin.
const std::string TRASH_PACK = "costume_pack_trash";
const std::string GOLDEN_TRASH_PACK = "costume_pack_goldentrash";

// Replaces each {i} with args[i], as often as it occurs: "Consume {0} golden slime" with "3" gives
// "Consume 3 golden slime". The search goes on behind the inserted text, so an argument that
// contains its own placeholder cannot loop forever.
std::string Format(std::string text, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + args[i].size()))
            text.replace(at, key.size(), args[i]);
    }
    return text;
}

std::string Num(int value) { return std::to_string(value); }

void SetCaption(engine::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->gameObject->GetComponentInChildren<engine::Text>(true)) label->text = text;
}
}  // namespace

// Points into the data held by the persistence manager, or is null when there is no manager or no
// data yet. Callers here fetch it for each operation and do not store it.
GameData* ShopHandler::Record() {
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData ? &*persistence->gameData : nullptr;
}

// The first instance to start wins; a later one destroys its object and returns before it can
// rewire any buttons.
void ShopHandler::Start() {
    if (Instance && Instance != this) {
        engine::Destroy(gameObject);
        return;
    }
    Instance = this;
    InitializeNonIAPShopItems();
}

// A duplicate that is destroyed must not clear the pointer to the surviving shop.
void ShopHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopHandler::Update() {
    if (MoneyManager* money = MoneyManager::Instance) {
        if (goldenTrashCount) goldenTrashCount->text = Num(money->goldenTrash.amount);
        if (stellarJadeCount) stellarJadeCount->text = Num(money->stellarJade.amount);
    }
    if (!creditAmount) return;
    // The static hooks may be unset, and calling an empty std::function throws, so each is tested
    // before its call.
    const bool signedIn = isSignedIn && isSignedIn();
    // The label's parent is switched, so whatever else sits in that line hides together with the
    // amount.
    if (engine::Transform* line = creditAmount->gameObject->transform()->parent()) line->gameObject->SetActive(signedIn);
    if (creditBalance) creditAmount->text = creditBalance();
}

void ShopHandler::OpenShop() {
    if (shopPanel) shopPanel->SetActive(true);
    if (isSignedIn && isSignedIn() && checkCreditBalance) checkCreditBalance();
    if (AudioManager* audio = AudioManager::Instance) {
        if (SoundEvents::Instance) audio->InitializeShopMusic(SoundEvents::Instance->shopTheme);
        // Both tracks are controlled by volume parameters: opening sets shop to 1 and background
        // to 0, and CloseShop swaps them back.
        audio->SetShopMusicParameter("shop_music_volume", 1);
        audio->SetBackgroundMusicParameter("background_music_volume", 0);
    }
    engine::Analytics::LogEvent("shop_open", 1);
}

void ShopHandler::CloseShop() {
    if (AudioManager* audio = AudioManager::Instance) {
        audio->SetShopMusicParameter("shop_music_volume", 0);
        audio->SetBackgroundMusicParameter("background_music_volume", 1);
    }
    if (shopPanel) shopPanel->SetActive(false);
}

// Runs at start and again after each purchase, so it must be repeatable. Prices and counts are
// written into the texts here; a changed field shows in them only after another run. The callbacks
// keep a Handle and test it before use instead of relying on a bare this.
void ShopHandler::InitializeNonIAPShopItems() {
    engine::Handle<ShopHandler> self(this);
    InitializeRepeatableItem(gachaCostumePreviewButton, gachaCostumePurchaseButton, stellarJadeRequired,
                             Format("Consume {0} <sprite name=stellar-jade> to get {1} random costumes", {Num(stellarJadeRequired), Num(costumesAmount)}),
                             "gacha_costume", [self] {
                                 if (self) self->GachaCostume(self->costumesAmount);
                             });
    InitializeRepeatableItem(exchangeTicketPreviewButton, exchangeTicketPurchaseButton, goldenTrashRequiredForTickets,
                             Format("Consume {0} golden slime to get {1} fate", {Num(goldenTrashRequiredForTickets), Num(pullsAmount)}),
                             "ticket_exchange", [self] {
                                 if (self) self->ExchangeGoldenTrashForTickets();
                             });
    // Each factory call returns a listener with its own copy of the id, so the two buttons sharing
    // the factory stay independent.
    auto mainCharacter = [self](std::string id) {
        return [self, id] {
            if (self) self->BuyMainCharacter(id);
        };
    };
    auto trashPack = [self](std::string id) {
        return [self, id] {
            if (self) self->PurchaseTrashCanSkin(id);
        };
    };
    // The id checked for ownership must equal the one BuyMainCharacter records, or the offer would
    // stay open after the purchase.
    InitializeNonIAPOneTimePurchaseItem(caelusPreviewButton, caelusPurchaseButton,
                                        Format("Consume {0} golden slime to get the male legendary trash lover!", {Num(goldenTrashRequiredForMC)}),
                                        "Caelus", "Caelus", mainCharacter("Caelus"));
    InitializeNonIAPOneTimePurchaseItem(stellePreviewButton, stellePurchaseButton,
                                        Format("Consume {0} golden slime to get the female legendary trash lover!", {Num(goldenTrashRequiredForMC)}),
                                        "Stelle", "Stelle", mainCharacter("Stelle"));
    // Ownership is judged by the id of a costume piece, while the purchase is made with the id of
    // the whole pack.
    InitializeNonIAPOneTimePurchaseItem(trashSkinPreviewButton, trashSkinPurchaseButton,
                                        Format("Consume {0} golden slime to get the trash can skin!", {Num(goldenTrashRequiredForTrashSkin)}),
                                        "costume-body-trash", "Trash can skin", trashPack(TRASH_PACK));
    InitializeNonIAPOneTimePurchaseItem(
        goldenTrashSkinPreviewButton, goldenTrashSkinPurchaseButton,
        Format("Consume {0} golden slime to get the golden trash can skin!", {Num(goldenTrashRequiredForGoldenTrashSkin)}),
        "costume-body-goldentrash", "Golden Trash can skin", trashPack(GOLDEN_TRASH_PACK));
}

void ShopHandler::OpenPreview(engine::Button* previewButton, const std::string& description, const std::string& fbAppEventID) {
    if (ShopProductPreviewPanel* preview = ShopProductPreviewPanel::Instance) {
        auto* image = previewButton ? previewButton->GetComponent<engine::Image>() : nullptr;
        preview->SetupDescription(description, image ? image->sprite : nullptr, FONT_SIZE);
    }
    engine::Analytics::LogAppEvent("shop_item_preview_open", 1.0f, fbAppEventID, "Player opened the preview panel for an item in the shop");
}

// Old listeners are removed first because this runs after each purchase; without that, the second
// run would make one click buy twice. The description and event id are captured by value, since
// the references end with this call.
void ShopHandler::InitializeRepeatableItem(engine::Button* previewButton, engine::Button* purchaseButton, int price,
                                           const std::string& description, const std::string& fbAppEventID,
                                           std::function<void()> OnPurchase) {
    if (!previewButton || !purchaseButton) return;
    previewButton->onClick.RemoveAllListeners();
    purchaseButton->onClick.RemoveAllListeners();
    SetCaption(purchaseButton, Num(price));
    engine::Handle<ShopHandler> self(this);
    previewButton->onClick.AddListener([self, previewButton, description, fbAppEventID] {
        if (self) self->OpenPreview(previewButton, description, fbAppEventID);
    });
    purchaseButton->onClick.AddListener(std::move(OnPurchase));
}

// Splits on the save record: an owned item gets a disabled preview, a hidden purchase button and
// its "ObtainedText" shown, while one not owned gets fresh listeners. With no record yet, the item
// counts as not owned.
void ShopHandler::InitializeNonIAPOneTimePurchaseItem(engine::Button* previewButton, engine::Button* purchaseButton,
                                                      const std::string& description, const std::string& itemObtainedID,
                                                      const std::string& fbAppEventID, std::function<void()> OnPurchase) {
    if (!previewButton || !purchaseButton) return;
    GameData* record = Record();
    if (record && record->HasObtainedItem(itemObtainedID)) {
        previewButton->interactable = false;
        purchaseButton->gameObject->SetActive(false);
        if (engine::Transform* obtained = Utils::FindDeepChild(previewButton->gameObject->transform(), "ObtainedText"))
            obtained->gameObject->SetActive(true);
        return;
    }
    previewButton->onClick.RemoveAllListeners();
    purchaseButton->onClick.RemoveAllListeners();
    purchaseButton->onClick.AddListener(std::move(OnPurchase));
    engine::Handle<ShopHandler> self(this);
    previewButton->onClick.AddListener([self, previewButton, description, fbAppEventID] {
        if (self) self->OpenPreview(previewButton, description, fbAppEventID);
    });
}

// With the defaults of 10000 jade for 10 costumes, a grant of 3 costs 10000 * 3 / 10 = 3000.
// Division rounds down, and the product is taken in 64 bits so a large price cannot overflow. The
// first test also keeps a zero costumesAmount out of the divisor.
int ShopHandler::GachaPrice(int granted) const {
    if (costumesAmount <= 0 || granted >= costumesAmount) return stellarJadeRequired;
    return static_cast<int>(static_cast<long long>(stellarJadeRequired) * granted / costumesAmount);
}

// Counts what can be granted before charging: with 4 costumes in the pool and an amount of 10, n
// is 4 and the default price falls to 4000. An empty pool ends in a message without any charge.
void ShopHandler::GachaCostume(int amount) {
    AssetsManager* assets = AssetsManager::Instance;
    GameData* record = Record();
    MoneyManager* money = MoneyManager::Instance;
    if (!assets || !record || !money) return;
    const auto pool = assets->GetAllValidNonDefaultClothes();
    // The lower bound turns a negative amount into 0, which then takes the same path as an empty
    // pool.
    const int n = std::max(0, std::min(amount, static_cast<int>(pool.size())));
    if (n == 0) {
        engine::Log::Info("Player already has all costumes!!!");
        if (ShopProductPreviewPanel::Instance) ShopProductPreviewPanel::Instance->SetupDescription("There's no costumes left to buy!", nullptr, FONT_SIZE);
        return;
    }
    // Fewer costumes than the pull's count cost only their share of the price.
    const int price = GachaPrice(n);
    if (!money->Consume(Currency(CurrencyType::StellarJade, price))) {
        NotEnoughStellarJadeNotification();
        return;
    }
    // No result from the draw is treated as an empty list, so the loop and the reward panel below
    // still get a valid one.
    const auto drawn = Utils::GetRandomElements(pool, n).value_or(decltype(pool){});
    for (const auto& piece : drawn) {
        engine::Log::Info("Obtained: " + piece->name);
        record->AddItemObtained(ObtainedItem(piece->itemID, ItemType::Costume));
    }
    AssetsManager::OnClothePurchased.Invoke();
    InitializeNonIAPShopItems();
    if (ShopProductPreviewPanel::Instance) ShopProductPreviewPanel::Instance->SetupRewards("You've obtained these items!", drawn, FONT_SIZE, true);
    // Logs the reduced price actually charged, not stellarJadeRequired.
    LogPurchase("gacha_costume", price, "Stellar Jade");
}

// Charges first and adds the passes only if that succeeded; saving comes after both, so the save
// never runs between payment and goods.
void ShopHandler::ExchangeGoldenTrashForTickets() {
    MoneyManager* money = MoneyManager::Instance;
    if (!money) return;
    if (!money->Consume(Currency(CurrencyType::GoldenTrash, goldenTrashRequiredForTickets))) {
        NotEnoughGoldenTrashNotification();
        return;
    }
    money->Add(CurrencyType::StarRailSpecialPass, pullsAmount);
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
    InitializeNonIAPShopItems();
    if (ShopProductPreviewPanel::Instance)
        ShopProductPreviewPanel::Instance->SetupRewards(Format("You obtained {0} pulls!", {Num(pullsAmount)}), {}, FONT_SIZE, true);
    LogPurchase("ticket_exchange", goldenTrashRequiredForTickets, "Golden Trash");
}

// The record entry is what makes the character owned. Saving follows the charge and the entry, and
// the refresh follows too, because it reads that entry to close the offer.
void ShopHandler::BuyMainCharacter(const std::string& characterID) {
    MoneyManager* money = MoneyManager::Instance;
    GameData* record = Record();
    if (!money || !record) return;
    if (!money->Consume(Currency(CurrencyType::GoldenTrash, goldenTrashRequiredForMC))) {
        NotEnoughGoldenTrashNotification();
        return;
    }
    record->AddItemObtained(ObtainedItem(characterID, ItemType::Character));
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
    // The catalogue is needed only for the reward animation; a character missing from it stays
    // recorded and paid for, just without the show.
    if (AssetsManager* assets = AssetsManager::Instance)
        for (const auto& character : assets->characters)
            if (character && character->itemID == characterID) {
                if (GachaAnimationHandler::Instance) GachaAnimationHandler::Instance->ShowSingleReward(*character);
                break;
            }
    InitializeNonIAPShopItems();
    CloseShop();
    LogPurchase(characterID, goldenTrashRequiredForMC, "Golden Trash");
}

// The id picks the price, 3 or 5 golden slime by default, and an unknown id is turned away before
// anything is touched. The pack must be found before the charge, and AquireCostumes runs only
// after it.
void ShopHandler::PurchaseTrashCanSkin(const std::string& costumePackID) {
    int price = 0;
    if (costumePackID == TRASH_PACK) {
        price = goldenTrashRequiredForTrashSkin;
    } else if (costumePackID == GOLDEN_TRASH_PACK) {
        price = goldenTrashRequiredForGoldenTrashSkin;
    } else {
        engine::Log::Error("Invalid costume pack ID: " + costumePackID);
        return;
    }
    MoneyManager* money = MoneyManager::Instance;
    AssetsManager* assets = AssetsManager::Instance;
    if (!money || !assets) return;
    const auto pack = assets->GetClothingGroupByID(costumePackID);
    if (!pack) {
        // Charging for a pack the catalogue lacks would take the slime for nothing.
        engine::Log::Error("The catalogue has no costume pack " + costumePackID + "; nothing is charged");
        return;
    }
    if (!money->Consume(Currency(CurrencyType::GoldenTrash, price))) {
        NotEnoughGoldenTrashNotification();
        return;
    }
    assets->AquireCostumes(pack.get());
    InitializeNonIAPShopItems();
    if (ShopProductPreviewPanel::Instance)
        ShopProductPreviewPanel::Instance->SetupRewards(
            "You've obtained the " + std::string(costumePackID == GOLDEN_TRASH_PACK ? "golden" : "") + " lordly trash can skin!", pack->clothes,
            FONT_SIZE, true);
    LogPurchase(costumePackID, price, "Golden Trash");
}

// The reward has fixed amounts and no charge. Currencies are added before the pack is looked up,
// so they do not depend on the catalogue, and one save follows everything.
void ShopHandler::ObtainedRedeemCodeReward() {
    MoneyManager* money = MoneyManager::Instance;
    if (!money) return;
    money->Add(CurrencyType::StarRailSpecialPass, 100);
    money->Add(CurrencyType::StellarJade, 10000);
    // Stays empty when the pack is not found; the panel then shows its text without costume tiles.
    std::vector<std::shared_ptr<CharacterClothing>> pieces;
    if (AssetsManager* assets = AssetsManager::Instance) {
        if (const auto pack = assets->GetClothingGroupByID(REDEEM_CODE_REWARD_PACK)) {
            assets->AquireCostumes(pack.get());
            pieces = pack->clothes;
        } else {
            engine::Log::Error(std::string("The catalogue has no costume pack ") + REDEEM_CODE_REWARD_PACK + "; the code pays the rest");
        }
    }
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveToLocal();
    if (ShopProductPreviewPanel::Instance)
        ShopProductPreviewPanel::Instance->SetupRewards(
            "You've obtained 100 <sprite name=ticket> pulls and 10000 <sprite name=stellar-jade> and a costume! ", pieces,
            REDEEM_CODE_REWARD_FONT_SIZE, true);
}

// Sends two events per purchase: one counts it with the value 1, the other carries the price as
// its value and names the currency.
void ShopHandler::LogPurchase(const std::string& id, int price, const std::string& currency) {
    engine::Analytics::LogEvent("item_purchased", 1,
                                {{engine::Analytics::CONTENT_ID, id}, {engine::Analytics::DESCRIPTION, "Player purchased an item from the shop"}});
    engine::Analytics::LogEvent("fb_mobile_spent_credits", price,
                                {{engine::Analytics::CONTENT_ID, id},
                                 {engine::Analytics::DESCRIPTION, "Player spent ingame currency"},
                                 {"fb_currency", currency}});
}

void ShopHandler::NotEnoughStellarJadeNotification() { Refuse(stellarJadeCount); }
void ShopHandler::NotEnoughGoldenTrashNotification() { Refuse(goldenTrashCount); }

// Plays three effects at once on the label: a shake that ends by turning back to zero rotation, a
// growth to 1.25 and back to 1, and a flash to red. The text ends in opaque black whatever colour
// it had before.
void ShopHandler::Refuse(engine::Text* balance) {
    if (!balance) return;
    engine::Transform* t = balance->gameObject->transform();
    engine::TransformTweens::ShakeRotation(t, 0.25f, {0, 0, 25}, 10, 90, true)->OnComplete([t] {
        engine::TransformTweens::Rotate(t, {0, 0, 0}, 0.25f);
    });
    engine::TransformTweens::Scale(t, 1.25f, 0.15f)->OnComplete([t] { engine::TransformTweens::Scale(t, 1.0f, 0.15f); });
    // The colour callbacks run over later frames, so they test the handle each time; the getter
    // falls back to black once the label is gone.
    engine::Handle<engine::Text> text(balance);
    auto get = [text] { return text ? text->color : engine::Color::Black(); };
    auto set = [text](engine::Color c) {
        if (text) text->color = c;
    };
    engine::Tweens::To<engine::Color>(get, set, engine::Color(1, 0, 0, 1), 0.25f, balance)->OnComplete([get, set, balance] {
        engine::Tweens::To<engine::Color>(get, set, engine::Color(0, 0, 0, 1), 0.25f, balance);
    });
}
