/*
 * Runs ten catalogue loads as coroutines and answers lookups over what they deliver. StartLoading
 * opens the catalogue and starts the loads; each advances a little per frame and writes its own
 * progress float, which Update averages until it can raise OnAllAssetsLoaded once. The query
 * methods read the lists and dictionaries the loads fill, so they find nothing for a label whose
 * load has not succeeded yet. Ownership checks and grants work on the live save record or on one
 * passed in.
 */
#include "game/core/AssetsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/catalogue/MinigameData.h"
#include "game/catalogue/SuikaSkinPack.h"
#include "game/core/AssetCatalogue.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/Utils.h"
#include "game/core/GameData.h"
#include "game/catalogue/Item.h"
#include "game/catalogue/BannerData.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/catalogue/Lightcone.h"
#include "game/catalogue/OverloadGiftResponsesDialogue.h"

AssetsManager* AssetsManager::Instance = nullptr;
engine::Event<> AssetsManager::OnClothePurchased;

AssetsManager::AssetsManager() = default;

AssetsManager::~AssetsManager() {
    // Clears the pointer only when it is this object, so destroying a duplicate leaves the
    // surviving instance reachable.
    if (Instance == this) Instance = nullptr;
}

// Borrowed pointer into the persistence manager's data, null while there is no manager or it holds
// no record. Callers fetch it anew on each call instead of keeping it.
GameData* AssetsManager::LiveRecord() {
    using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;
    auto* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData ? &*persistence->gameData : nullptr;
}

// Only the object that wins the singleton claim is kept across scene changes.
void AssetsManager::Awake() {
    if (engine::ClaimSingleton(Instance, this) && gameObject) engine::DontDestroyOnLoad(gameObject);
}

void AssetsManager::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void AssetsManager::Start() {
    // A duplicate that lost the claim in Awake must not load the whole catalogue a second time.
    if (Instance == this) StartLoading();
}

// Steps one load per frame until it is done, then passes each asset to perAsset and calls
// onSuccess. Strings and callbacks are taken by value because the coroutine outlives the call that
// started it; progress is a raw pointer, so its target must outlive the coroutine too.
template <typename T, typename PerAsset, typename OnSuccess>
engine::Routine AssetsManager::LoadWithProgress(std::string label, bool firstOnly, float* progress, std::string failureLine, bool failureIsError,
                                                std::string doneLine, PerAsset perAsset, OnSuccess onSuccess) {
    auto op = firstOnly ? catalogue->template LoadAsset<T>(label) : catalogue->template LoadAssets<T>(label);
    while (true) {
        op->Step(stepsPerFrame);
        if (op->IsDone()) {
            if (op->Succeeded()) {
                for (const auto& asset : op->template Results<T>()) perAsset(asset);
                // Runs before progress becomes 1, so sorting and dictionary building are finished
                // by the time Update can count this load as complete.
                onSuccess();
                *progress = 1.0f;
                // Only a load that worked says so.
                if (!doneLine.empty()) engine::Log::Info(doneLine);
            } else {
                // Progress is not raised to 1 on this path. It keeps the value from the last
                // unfinished step, which holds the average below 1, so one failed load keeps
                // OnAllAssetsLoaded from firing.
                ReportFailure(failureLine, failureIsError, op->Failure());
            }
            co_return;
        }
        *progress = op->PercentComplete();
        co_await engine::NextFrame();
    }
}

// Logs a failed load and adds its problems to loadFailure, one load after another on new lines.
// OnLoadFailed fires for the first failure only, with the text gathered so far; later failures
// still extend loadFailure, so the full list is read from there.
void AssetsManager::ReportFailure(const std::string& failureLine, bool isError, const std::string& problems) {
    if (isError) {
        engine::Log::Error(failureLine + problems);
    } else {
        engine::Log::Info(failureLine);
        engine::Log::Error(problems);
    }
    loadFailure += (loadFailure.empty() ? "" : "\n") + problems;
    if (!loadFailed) {
        loadFailed = true;
        OnLoadFailed.Invoke(loadFailure);
    }
}

// Works once per object: the callbacks append to the lists, so a second run would double every
// entry.
void AssetsManager::StartLoading() {
    if (loadingStarted) return;
    loadingStarted = true;
    exceptionClothingGroupIDs = {"costume_pack_toothless"};
    if (loadingPanel) loadingPanel->SetActive(true);
    // Must exist before the first coroutine starts, since each one asks it for its operation. Open
    // reads and checks all files within this call; only handing over assets and reading images is
    // spread over frames.
    catalogue = std::make_unique<AssetCatalogue>(AssetCatalogue::Options{contentRoot, decodeImages});
    catalogue->Open();

    StartCoroutine(LoadWithProgress<Character>(
        characterLabel, false, &charactersLoadingProgress, "Failed to load characters", false, "Successfully loaded all characters",
        [this](const std::shared_ptr<Character>& c) { characters.push_back(c); },
        [this] {
            // Higher rarity first, ties ordered by itemID through IdLess. Rarities 4, 5, 5 become
            // 5, 5, 4, and full ties keep catalogue order.
            std::stable_sort(characters.begin(), characters.end(), [](const auto& a, const auto& b) {
                if (a->rarity != b->rarity) return a->rarity > b->rarity;
                return Utils::IdLess(a->itemID, b->itemID);
            });
        }));
    // Banners end up in reverse file order: A, B, C in the catalogue becomes C, B, A.
    StartCoroutine(LoadWithProgress<BannerData>(
        bannerLabel, false, &bannersLoadingProgress, "Failed to load banners", false, "Successfully loaded all banners",
        [this](const std::shared_ptr<BannerData>& b) { banners.push_back(b); }, [this] { std::reverse(banners.begin(), banners.end()); }));
    StartCoroutine(LoadWithProgress<Item>(
        itemLabel, false, &itemLoadingProgress, "Failed to load items", false, "Successfully loaded all items",
        [this](const std::shared_ptr<Item>& i) { allMiscellaneousItems.push_back(i); }, [] {}));
    StartCoroutine(LoadWithProgress<CharacterClothing>(
        clotheLabel, false, &clotheLoadingProgress, "Failed to load clothes", false, "Successfully loaded all clothes",
        [this](const std::shared_ptr<CharacterClothing>& c) {
            allClothes.push_back(c);
            // The id decides what counts as non-default: "costume" anywhere in it, in lower case,
            // is enough.
            if (c->itemID.find("costume") != std::string::npos) allNonDefaultClothes.push_back(c);
        },
        [this] {
            // If two clothes share an itemID, the later one wins here, while allClothes keeps
            // both.
            for (const auto& c : allClothes) characterClothingDict[c->itemID] = c;
        }));
    StartCoroutine(LoadWithProgress<ClothingGroup>(
        shopItemLabel, false, &shopClothingGroupLoadingProgress, "Failed to load clothing groups for shop", false,
        "Successfully loaded all shop clothing groups", [this](const std::shared_ptr<ClothingGroup>& g) { shopClothingGroups.push_back(g); },
        [] {}));
    // Shares the label of the item load but asks for another record type and takes just the first
    // match. The empty done line means success is not logged.
    StartCoroutine(LoadWithProgress<OverloadGiftResponsesDialogue>(
        itemLabel, true, &giftResponeseOverloadLoadingProgress, "Failed to load gift responese when overloaded", false, "",
        [this](const std::shared_ptr<OverloadGiftResponsesDialogue>& d) { overloadGiftResponsesDialogue = d; }, [] {}));
    StartCoroutine(LoadWithProgress<SuikaSkinPack>(
        suikaSkinsPackLabel, false, &suikaSkinPackLoadingProgress, "Failed to load suika skin packs", false,
        "Successfully loaded all suika skin packs", [this](const std::shared_ptr<SuikaSkinPack>& p) { suikaSkinPacks.push_back(p); }, [] {}));
    StartCoroutine(LoadWithProgress<Lightcone>(
        lightconeLabel, false, &lightconesLoadingProgress, "Failed to load lightcones", false, "Successfully loaded all lightcones",
        [this](const std::shared_ptr<Lightcone>& l) {
            lightcones.push_back(l);
            lightconeDict[l->itemID] = l;
        },
        [] {}));
    StartCoroutine(LoadWithProgress<ClothingGroup>(
        orderClotheLabel, false, &orderClothingGroupLoadingProgress, "Failed to load order clothings", false,
        "Successfully loaded all order clothing groups",
        [this](const std::shared_ptr<ClothingGroup>& g) {
            orderClothingGroups.push_back(g);
            // Flattens the groups into single pieces, which GetAllValidNonDefaultClothes later
            // removes from its result.
            for (const auto& piece : g->clothes) orderClothings.push_back(piece);
        },
        [] {}));
    // The one load reported as an error, which puts the problems on the same log line as the
    // failure text, hence its trailing colon.
    StartCoroutine(LoadWithProgress<MinigameData>(
        minigameLabel, false, &minigameLoadingProgress, "Failed to load minigame datas: ", true, "Successfully loaded all minigame datas",
        [this](const std::shared_ptr<MinigameData>& m) { minigameDatas.push_back(m); }, [] {}));
}

void AssetsManager::Update() {
    if (allAssetsLoaded || !loadingStarted) return;
    const float sum = charactersLoadingProgress + bannersLoadingProgress + itemLoadingProgress + clotheLoadingProgress +
                      shopClothingGroupLoadingProgress + giftResponeseOverloadLoadingProgress + suikaSkinPackLoadingProgress +
                      lightconesLoadingProgress + orderClothingGroupLoadingProgress + minigameLoadingProgress;
    // The divisor must equal the number of terms in the sum. Nine finished loads and one at 0.5
    // give 9.5 / 10 = 0.95; ten exact ones give exactly 1, so the test below needs no tolerance.
    loadingProgress = sum / 10.0f;
    if (loadingProgress >= 1.0f) {
        // Set before the event, so listeners already see the flag, and the early return above
        // keeps the event from firing again.
        allAssetsLoaded = true;
        OnAllAssetsLoaded.Invoke();
    }
}

std::shared_ptr<Lightcone> AssetsManager::GetLightcone(const std::string& lightconeID) const {
    auto it = lightconeDict.find(lightconeID);
    if (it != lightconeDict.end()) return it->second;
    engine::Log::Warning("Couldn't find lightcone with ID: " + engine::Log::Escape(lightconeID));
    return nullptr;
}

std::shared_ptr<Item> AssetsManager::GetMiscellaneousItemByID(const std::string& itemID) const {
    for (const auto& item : allMiscellaneousItems)
        if (item->itemID == itemID) return item;
    engine::Log::Info("Couldn't find item with ID: " + engine::Log::Escape(itemID));
    return nullptr;
}

// Searches the shop groups only; a pack loaded under the order label is not found here.
std::shared_ptr<ClothingGroup> AssetsManager::GetClothingGroupByID(const std::string& packID) const {
    for (const auto& group : shopClothingGroups)
        if (group->packID == packID) return group;
    engine::Log::Warning("Can't find clothing group with pack ID: " + engine::Log::Escape(packID));
    return nullptr;
}

void AssetsManager::AquireCostumes(const ClothingGroup* clothingGroup) {
    if (GameData* record = LiveRecord()) {
        AquireCostumes(clothingGroup, *record);
    } else {
        engine::Log::Warning("Cannot grant costumes before the save record is loaded");
    }
}

// Records every piece of the group as an obtained costume, then raises OnClothePurchased once, so
// listeners see the complete group. A null group changes nothing and raises no event.
void AssetsManager::AquireCostumes(const ClothingGroup* clothingGroup, GameData& record) {
    if (!clothingGroup) {
        engine::Log::Warning("Cannot grant a missing clothing group");
        return;
    }
    for (const auto& piece : clothingGroup->clothes) record.AddItemObtained(ObtainedItem(piece->itemID, ItemType::Costume));
    OnClothePurchased.Invoke();
}

bool AssetsManager::AlreadyObtainedClothingGroup(const ClothingGroup* clothingGroup) const {
    const GameData* record = LiveRecord();
    // Without a live record nothing counts as obtained.
    return record && AlreadyObtainedClothingGroup(clothingGroup, *record);
}

bool AssetsManager::AlreadyObtainedClothingGroup(const ClothingGroup* clothingGroup, const GameData& record) const {
    if (!clothingGroup) return false;
    // Every piece must be owned; a group with no pieces therefore counts as obtained.
    return std::all_of(clothingGroup->clothes.begin(), clothingGroup->clothes.end(),
                       [&](const auto& piece) { return record.HasObtainedItem(piece->itemID); });
}

bool AssetsManager::IsPartOfClothingGroupsFromShop(const std::string& clotheID) const {
    for (const auto& group : shopClothingGroups)
        if (group->HasClothe(clotheID)) return true;
    return IsException(clotheID);
}

bool AssetsManager::IsException(const std::string& clotheID) const {
    for (const auto& id : exceptionClothingGroupIDs) {
        const auto group = GetClothingGroupByID(id);
        // A named group that is not a shop group excepts nothing.
        if (group && group->HasClothe(clotheID)) return true;
    }
    return false;
}

std::vector<std::shared_ptr<CharacterClothing>> AssetsManager::GetAllValidNonDefaultClothes() const {
    // Stands in when no save record exists, so the filter runs as if nothing were owned. It is
    // static because a reference to it is passed on.
    static const GameData empty;
    const GameData* record = LiveRecord();
    return GetAllValidNonDefaultClothes(record ? *record : empty);
}

// Keeps non-default clothes that are not owned, not covered by the shop and not part of an order
// group. With A owned, B in a shop group, C in an order group and D in none of these, only D
// remains.
std::vector<std::shared_ptr<CharacterClothing>> AssetsManager::GetAllValidNonDefaultClothes(const GameData& record) const {
    std::vector<std::shared_ptr<CharacterClothing>> result;
    for (const auto& piece : allNonDefaultClothes) {
        if (record.HasObtainedItem(piece->itemID) || IsPartOfClothingGroupsFromShop(piece->itemID)) continue;
        result.push_back(piece);
    }
    // Compares pointers, not ids: a piece is removed only if the order group holds the same object
    // as allNonDefaultClothes.
    for (const auto& piece : orderClothings)
        if (auto it = std::find(result.begin(), result.end(), piece); it != result.end()) result.erase(it);
    return result;
}

std::string AssetsManager::GetPathIconSprite(AeonPath path) const {
    switch (path) {
        case AeonPath::Destruction: return destructionIcon;
        case AeonPath::Hunt: return huntIcon;
        case AeonPath::Harmony: return harmonyIcon;
        case AeonPath::Nihility: return nihilityIcon;
        case AeonPath::Abundance: return abundanceIcon;
        case AeonPath::Preservation: return preservationIcon;
        case AeonPath::Erudition: return eruditionIcon;
        case AeonPath::Trash: return trashIcon;
    }
    // Reached only by a value without a case above, such as a newly added path; the caller then
    // gets an empty name.
    engine::Log::Warning("Can't find icon for path: " + std::to_string(static_cast<int>(path)));
    return {};
}

engine::Routine AssetsManager::LoadGameScene(std::string sceneReference) {
    if (!engine::SceneManager::LoadScene(sceneReference, engine::LoadSceneMode::Additive)) {
        engine::Log::Error("Failed to load main scene: Failed");
        co_return;
    }
    // The check names no scene, so this waits until no load at all is pending. The 0% line repeats
    // each frame because no partial progress is read.
    while (engine::SceneManager::HasPendingLoad()) {
        engine::Log::Info("Scene loading progress: 0%");
        co_await engine::NextFrame();
    }
    engine::Log::Info("Scene loading progress: 100%");
    engine::Log::Info("Main scene loaded successfully!");
    // Has to follow the wait, since the scene is looked up by name once loaded. An additive load
    // leaves the earlier scenes in place, so the new one is made active explicitly.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(sceneReference));
}

std::shared_ptr<const std::string> AssetsManager::GetSpriteBytes(const std::string& spriteName) const {
    // Null before StartLoading has created the catalogue, as well as for an image no load has read
    // yet.
    return catalogue ? catalogue->GetImageBytes(spriteName) : nullptr;
}

// The decode happens inside the call, so a caller that draws repeatedly should hold on to the
// surface.
std::shared_ptr<SDL_Surface> AssetsManager::GetSpriteImage(const std::string& spriteName) const {
    return catalogue ? catalogue->GetImage(spriteName) : nullptr;
}
