#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/catalogue/AeonPath.h"

struct Character;
struct CharacterClothing;
struct ClothingGroup;
struct Lightcone;
struct Item;
struct BannerData;
struct SuikaSkinPack;
struct MinigameData;
struct OverloadGiftResponsesDialogue;
class AssetCatalogue;
class GameData;
class AssetLoadOperation;

// The catalogue service: loads the shipped catalogue once per run by label, reports the combined progress
// to the loading overlay, answers lookups and grants costume packs.
class AssetsManager : public engine::Component {
public:
    // The one catalogue of the run; null until one is made live.
    static AssetsManager* Instance;
    // Raised after every costume pack grant.
    static engine::Event<> OnClothePurchased;

    AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;
    ~AssetsManager() override;

    // Becomes Instance.
    void MakeInstance() { Instance = this; }

    // Scene values.
    engine::GameObject* loadingPanel = nullptr;
    std::string characterLabel = "characters";
    std::string lightconeLabel = "lightcones";
    std::string bannerLabel = "banners";
    std::string itemLabel = "items";
    std::string clotheLabel = "clothes";
    std::string orderClotheLabel = "orders";
    std::string shopItemLabel = "shop";
    std::string suikaSkinsPackLabel = "suikaskins";
    std::string minigameLabel = "minigames";
    std::string GameSceneLabel = "scenes";
    // Path icons (sprite names).
    std::string huntIcon = "path/hunt";
    std::string destructionIcon = "path/destruction";
    std::string eruditionIcon = "path/erudition";
    std::string nihilityIcon = "path/nihility";
    std::string preservationIcon = "path/preservation";
    std::string abundanceIcon = "path/abundance";
    std::string harmonyIcon = "path/harmony";
    std::string trashIcon = "path/trash";
    // Where the catalogue is read from (empty: the shipped content) and whether images are read.
    std::string contentRoot;
    bool decodeImages = true;
    // Loading work per load per frame (assets handed over or images read): the shipped pack is done in six
    // frames, the largest load's few hundred image reads in five slices, so no frame stalls.
    int stepsPerFrame = 64;

    // The catalogue, read-only once loaded.
    std::vector<std::shared_ptr<Character>> characters;
    std::vector<std::shared_ptr<Lightcone>> lightcones;
    std::unordered_map<std::string, std::shared_ptr<Lightcone>> lightconeDict;
    std::vector<std::shared_ptr<Item>> allMiscellaneousItems;
    std::vector<std::shared_ptr<CharacterClothing>> allClothes;
    std::vector<std::shared_ptr<CharacterClothing>> allNonDefaultClothes;
    std::unordered_map<std::string, std::shared_ptr<CharacterClothing>> characterClothingDict;
    std::vector<std::shared_ptr<ClothingGroup>> shopClothingGroups;
    std::vector<std::shared_ptr<ClothingGroup>> orderClothingGroups;
    std::vector<std::shared_ptr<CharacterClothing>> orderClothings;
    std::vector<std::shared_ptr<BannerData>> banners;
    std::vector<std::shared_ptr<SuikaSkinPack>> suikaSkinPacks;
    std::shared_ptr<OverloadGiftResponsesDialogue> overloadGiftResponsesDialogue;
    std::vector<std::shared_ptr<MinigameData>> minigameDatas;

    float loadingProgress = 0;
    bool allAssetsLoaded = false;
    // Owned by the loading overlays; only carried here.
    bool hideLoadingScreen = false;
    // Set once when a load fails; loadFailure holds every problem, one per line, for the overlay to show.
    bool loadFailed = false;
    std::string loadFailure;
    engine::Event<> OnAllAssetsLoaded;
    engine::Event<const std::string&> OnLoadFailed;

    std::shared_ptr<Lightcone> GetLightcone(const std::string& lightconeID) const;
    std::shared_ptr<Item> GetMiscellaneousItemByID(const std::string& itemID) const;
    std::shared_ptr<ClothingGroup> GetClothingGroupByID(const std::string& packID) const;
    // Grants every piece into the live save record and announces it; saves nothing.
    void AquireCostumes(const ClothingGroup* clothingGroup);
    void AquireCostumes(const ClothingGroup* clothingGroup, GameData& record);
    bool AlreadyObtainedClothingGroup(const ClothingGroup* clothingGroup) const;
    bool AlreadyObtainedClothingGroup(const ClothingGroup* clothingGroup, const GameData& record) const;
    bool IsPartOfClothingGroupsFromShop(const std::string& clotheID) const;
    bool IsException(const std::string& clotheID) const;
    // The costumes a prize may still hand out: not owned, not sold in the shop, not a custom order.
    std::vector<std::shared_ptr<CharacterClothing>> GetAllValidNonDefaultClothes() const;
    std::vector<std::shared_ptr<CharacterClothing>> GetAllValidNonDefaultClothes(const GameData& record) const;
    // The sprite name; empty (with a warning) for a path without an icon.
    std::string GetPathIconSprite(AeonPath path) const;
    // Loads a scene by name on top of the loaded ones.
    engine::Routine LoadGameScene(std::string sceneReference);

    // The catalogue behind the loads (null before loading starts) and its images: the PNG bytes a load
    // read, and those decoded on request (the caller owns the surface).
    AssetCatalogue* Catalogue() const { return catalogue.get(); }
    std::shared_ptr<const std::string> GetSpriteBytes(const std::string& spriteName) const;
    std::shared_ptr<SDL_Surface> GetSpriteImage(const std::string& spriteName) const;

    // Starts the ten loads; Start does it in the running app, tests may call it directly.
    void StartLoading();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <typename T, typename PerAsset, typename OnSuccess>
    engine::Routine LoadWithProgress(std::string label, bool firstOnly, float* progress, std::string failureLine, bool failureIsError,
                                     std::string doneLine, PerAsset perAsset, OnSuccess onSuccess);
    // The save record of the run (DataPersistenceManager's); null before the first scene load.
    static GameData* LiveRecord();
    void ReportFailure(const std::string& failureLine, bool isError, const std::string& problems);

    std::unique_ptr<AssetCatalogue> catalogue;
    std::vector<std::string> exceptionClothingGroupIDs;
    bool loadingStarted = false;
    // One per load, in the data model's order.
    float charactersLoadingProgress = 0;
    float bannersLoadingProgress = 0;
    float itemLoadingProgress = 0;
    float clotheLoadingProgress = 0;
    float shopClothingGroupLoadingProgress = 0;
    float giftResponeseOverloadLoadingProgress = 0;
    float suikaSkinPackLoadingProgress = 0;
    float lightconesLoadingProgress = 0;
    float orderClothingGroupLoadingProgress = 0;
    float minigameLoadingProgress = 0;
};
