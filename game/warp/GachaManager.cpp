/*
 * Runs the warp banners: it sorts the catalogue into a character list and a light cone list,
 * tracks the selected banner and carries out pulls. Start launches BuildBannerLists, which waits
 * for the assets and selects the first character banner; RollGacha then charges for the pull,
 * rolls each warp, records and saves the results and announces them. The odds rest on two
 * BannerProgress records, one for light cone banners and one shared by character and regular
 * banners. LoadData and SaveData carry those records and the totals from and to the GameData, so
 * loading has to come before pulls and saves if the stored counts are to survive.
 */
#include "game/warp/GachaManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/os/Analytics.h"
#include "engine/ui/Button.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioManager.h"
#include "game/catalogue/Currency.h"
#include "game/core/DataPersistenceManager.h"
#include "game/core/GameData.h"
#include "game/core/MoneyManager.h"
#include "game/core/ObtainedItem.h"
#include "game/core/StarRailPassConverter.h"
#include "game/core/Utils.h"
#include "game/catalogue/Character.h"

using supabase::QuillFramework::Scripts::SaveLoadSystem::DataPersistenceManager;

GachaManager* GachaManager::Instance = nullptr;

namespace {

// A save file edited by hand may hold any count; keep the arithmetic defined.
void Increment(int& value) {
    if (value < INT_MAX) ++value;
}

// The whole text must be one number that fits an int: "12" passes, while "12b", an empty text and
// an overflowing number fail. On false, out may still have been written, as "12b" leaves 12 in it.
bool ParseWhole(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Points into the persistence manager's own data and is null while there is no manager or no
// record. The callers look it up for each use and do not keep it.
GameData* LiveRecord() {
    auto* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData ? &*persistence->gameData : nullptr;
}

}  // namespace

void GachaManager::Awake() {
    Instance = this;
    engine::Time::targetFrameRate = TARGET_FRAME_RATE;
}

void GachaManager::Start() {
    StartCoroutine(BuildBannerLists());
    if (auto* button = swapWarpTypeButton.Get())
        button->onClick.AddListener([self = engine::Handle<GachaManager>(this)] {
            // The button may outlast this object; the handle makes a late click do nothing.
            if (self) self->OnSwapWarpTypeClicked();
        });
}

void GachaManager::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

// ---- Banner lists ----

std::pair<int, int> GachaManager::ExtractVersion(std::string_view bannerName) {
    // Reads the part before the first underscore: "2.1_Name" gives {2, 1}, and a third number, as
    // in "2.1.5_Name", is dropped. Without an underscore the whole name is read.
    const std::string_view prefix = bannerName.substr(0, bannerName.find('_'));
    const auto point = prefix.find('.');
    // A name without a point counts as having no version and gives 0.0 without a warning.
    if (point == std::string_view::npos) return {0, 0};
    const std::string_view majorText = prefix.substr(0, point);
    std::string_view minorText = prefix.substr(point + 1);
    minorText = minorText.substr(0, minorText.find('.'));
    int major = 0, minor = 0;
    if (!ParseWhole(majorText, major) || !ParseWhole(minorText, minor)) {
        // One odd asset name must not cost the player the whole banner list.
        engine::Log::Warning("Banner \"" + std::string(bannerName) + "\" does not begin with a version; it is sorted as version 0.0");
        return {0, 0};
    }
    return {major, minor};
}

engine::Routine GachaManager::BuildBannerLists() {
    while (!AssetsManager::Instance || !AssetsManager::Instance->allAssetsLoaded) co_await engine::NextFrame();
    const auto& catalogue = AssetsManager::Instance->banners;

    BannerList characters, lightcones;
    std::map<const BannerData*, std::pair<int, int>> versions;
    for (const auto& banner : catalogue) {
        if (!banner) continue;
        // Read once per banner and kept by pointer, so the sorts do not parse names again and an
        // odd name is warned about once, not at each comparison.
        versions[banner.get()] = ExtractVersion(banner->name);
        switch (banner->warpType) {
            case WarpType::CharacterWarp: characters.push_back(banner); break;
            case WarpType::LightconeWarp: lightcones.push_back(banner); break;
            // A regular banner is offered in both lists, as it has none of its own.
            case WarpType::RegularWarp:
                characters.push_back(banner);
                lightcones.push_back(banner);
                break;
        }
    }
    const auto newestFirst = [&](BannerList& list) {
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
            const auto& va = versions[a.get()];
            const auto& vb = versions[b.get()];
            // The pairs compare as numbers, so 2.10 counts as newer than 2.9, which a comparison
            // as text would turn round.
            if (va != vb) return va < vb;
            return a->name < b->name;
        });
        // Reversing also turns the tie-break round: within one version the names run from last to
        // first.
        std::reverse(list.begin(), list.end());
    };
    newestFirst(characters);
    newestFirst(lightcones);
    InitializeBanners(catalogue, std::move(characters), std::move(lightcones));

    // The list fills when the loading overlay switches to character banners, a different mode.
    currentWarpType = WarpType::LightconeWarp;
    if (characterBanners.empty()) {
        engine::Log::Warning("No character or regular banner in the catalogue; nothing to select");
        co_return;
    }
    SetCurrentBanner(characterBanners.front());
}

void GachaManager::InitializeBanners(BannerList all, BannerList characters, BannerList lightcones) {
    allBanners = std::move(all);
    characterBanners = std::move(characters);
    lightconeBanners = std::move(lightcones);
}

void GachaManager::SetCurrentBanner(const std::shared_ptr<BannerData>& banner) {
    // Stored before the event, so a subscriber that reads the selection sees the new banner. Null
    // clears the selection without an event.
    currentSelectedBanner = banner;
    if (banner) OnBannerShown.Invoke(*banner);
    SetBannerSelected(banner.get());
}

void GachaManager::SetBannerSelected(const BannerData* banner) {
    for (const auto& entry : bannerButtons) {
        engine::GameObject* button = entry.button.Get();
        if (!button) continue;
        // Matched by address, so a second banner object with equal contents would not be enlarged.
        const float scale = entry.banner.get() == banner ? SELECTED_BANNER_SCALE : 1.0f;
        button->transform()->localScale = {scale, scale, scale};
    }
}

void GachaManager::SwapWarpType(int bannerShowMode) {
    const auto mode = static_cast<WarpType>(bannerShowMode);
    // Asking for the mode already in force fires no reload. With the starting mode set to
    // characters, the first switch to them would leave the list unfilled.
    if (mode == currentWarpType) return;
    currentWarpType = mode;
    OnBannerListReload.Invoke();
}

void GachaManager::OnSwapWarpTypeClicked() {
    SwapWarpType(static_cast<int>(currentWarpType == WarpType::CharacterWarp ? WarpType::LightconeWarp : WarpType::CharacterWarp));
}

const GachaManager::BannerList& GachaManager::CurrentBannerList() const {
    // Any mode but CharacterWarp reads the light cone list. The cell methods index into whichever
    // list is current, so an index taken before a swap may name another banner after it.
    return currentWarpType == WarpType::CharacterWarp ? characterBanners : lightconeBanners;
}

int GachaManager::GetNumberOfCells() const { return static_cast<int>(CurrentBannerList().size()); }

float GachaManager::GetCellViewSize(int /*dataIndex*/) const { return BANNER_CELL_SIZE; }

std::shared_ptr<BannerData> GachaManager::GetCellBanner(int dataIndex) const {
    const auto& list = CurrentBannerList();
    // An index left over from a longer list gives null instead of reading past the end.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(dataIndex)];
}

// ---- Pulls ----

int GachaManager::GetItemTypePriority(ItemType itemType) {
    // With no default label a compiler can warn when a new ItemType is left out; until it is
    // added, such a value sorts last.
    switch (itemType) {
        case ItemType::Character: return 0;
        case ItemType::Lightcone: return 1;
        case ItemType::Item: return 2;
        case ItemType::GoldenTrash: return 3;
        case ItemType::Costume: return 4;
        case ItemType::SuikaSkinPack: return 5;
    }
    return INT_MAX;
}

void GachaManager::SortResults(Results& results) {
    // Lower priority number first, then higher rarity; equals keep the order they were pulled in.
    // A rarity 3 light cone, a rarity 4 character and a rarity 5 light cone come out with rarities
    // 4, 5, 3. Entries must not be null, which RollGacha sees to.
    std::stable_sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        const int pa = GetItemTypePriority(a->itemType), pb = GetItemTypePriority(b->itemType);
        if (pa != pb) return pa < pb;
        return a->rarity > b->rarity;
    });
}

void GachaManager::RollGacha(int rolls) {
    // Held for the whole pull: a subscriber may select another banner meanwhile.
    const std::shared_ptr<BannerData> banner = currentSelectedBanner;
    if (!banner) {
        engine::Log::Warning("No banner selected; the pull is ignored");
        return;
    }
    if (rolls < 1) {
        engine::Log::Warning("A pull needs at least one warp");
        return;
    }
    MoneyManager* money = MoneyManager::Instance;
    GameData* record = LiveRecord();
    if (!money || !record) {
        // Charging without a record to write the results into would take the passes for nothing.
        engine::Log::Error("The pull cannot run before the currencies and the save record are loaded");
        return;
    }

    // The price of all rolls is asked for in one call, so no pull is partly paid. When it is
    // refused, nothing is rolled or recorded and at most one of the two panels opens.
    if (!money->Consume(Currency(banner->pullCurrency, rolls))) {
        if (money->CanConvertStellarJadeToSpecialPass()) {
            if (auto* converter = starRailPassConverter.Get()) converter->gameObject->SetActive(true);
        } else if (auto* panel = watchAdsPanel.Get()) {
            panel->SetActive(true);
        }
        return;
    }

    OnBannerHidden.Invoke();
    if (AudioManager::Instance) AudioManager::Instance->SetBackgroundMusicParameter(BACKGROUND_MUSIC_VOLUME, 0);

    Results results;
    results.reserve(static_cast<std::size_t>(rolls));
    for (int i = 0; i < rolls; ++i) {
        auto item = Roll(*banner);
        // A warp without an item is left out, so results may hold fewer entries than rolls.
        if (item) {
            results.push_back(std::move(item));
        } else {
            engine::Log::Error("Banner \"" + banner->name + "\" has an empty pool; a warp gave no item");
        }
    }
    // Sorted before recording, so the history receives the items in this order and not in the
    // order rolled.
    SortResults(results);
    RecordResults(results, banner->warpType, *record);

    // Saved before the event goes out, so the save does not depend on what a subscriber does. The
    // instance was found by LiveRecord above.
    DataPersistenceManager::instance->SaveToLocal();
    OnGachaPulled.Invoke(results);
    LogPullAnalytics(*banner, rolls);
}

void GachaManager::RecordResults(const Results& results, WarpType warpType, GameData& record) {
    for (const auto& item : results) {
        // Every item enters the history. GoldenTrash then becomes one unit of its currency, other
        // items of rarity 3 and up are added as obtained, and the rest leave just their history
        // entry.
        record.AddItemToGachaHistory(GachaHistoryItem(item->itemName, item->rarity, warpType));
        if (item->itemType == ItemType::GoldenTrash) {
            // Relies on the check in RollGacha; another caller would have to make sure that the
            // MoneyManager exists.
            MoneyManager::Instance->Add(CurrencyType::GoldenTrash, 1);
        } else if (item->rarity >= 3) {
            record.AddItemObtained(ObtainedItem(item->itemID, item->itemType));
        }
    }
}

void GachaManager::LogPullAnalytics(const BannerData& banner, int rolls) {
    const auto value = static_cast<float>(rolls);
    // Ten warps bought together send an event with the value 10, not ten events. Character and
    // light cone banners send two, the general one and the one for their type; a regular banner
    // sends the latter alone.
    if (banner.warpType != WarpType::RegularWarp)
        engine::Analytics::LogAppEvent("banner_pulled", value, banner.rateUpFiveStar ? banner.rateUpFiveStar->itemID : std::string(),
                                       RATE_UP_PULL_DESCRIPTION);
    switch (banner.warpType) {
        case WarpType::RegularWarp: engine::Analytics::LogAppEvent("regular_banner_pulled", value); break;
        case WarpType::LightconeWarp: engine::Analytics::LogAppEvent("lightcone_banner_pulled", value); break;
        case WarpType::CharacterWarp: engine::Analytics::LogAppEvent("character_banner_pulled", value); break;
    }
}

// Returned by reference, so what the callers change is kept. The record belongs to the family and
// not to the banner: counts and guarantees carry over when the player moves to another banner of
// that family.
BannerProgress& GachaManager::PityRecord(const BannerData& banner) {
    return banner.warpType == WarpType::LightconeWarp ? bannerLightconeProgress : bannerCharacterProgress;
}

const GachaManager::RateCurve& GachaManager::FiveStarCurve(const BannerData& banner) const {
    return banner.warpType == WarpType::CharacterWarp ? fiveStarCharacterRateCurve : fiveStarLightconeRateCurve;
}

// Reads the chance at a pity count. The default character curve has 0.006 at both 1 and 73, gains
// 0.96 over the 16 warps to 89, on average 0.06 each, and reaches 1 at 90.
float GachaManager::Evaluate(const RateCurve& curve, float pity) { return engine::AnimationClip::Evaluate(curve, pity); }

std::shared_ptr<Item> GachaManager::Roll(const BannerData& banner) {
    BannerProgress& record = PityRecord(banner);
    // Counted before the odds are read: the first warp after a five-star item is looked up at 1,
    // where the default curves begin.
    Increment(record.fiveStarPityCounter);
    Increment(record.fourStarPityCounter);
    Increment(totalPulls);

    if (Utils::RollChance(Evaluate(FiveStarCurve(banner), static_cast<float>(record.fiveStarPityCounter))))
        return AquireFiveStarItem(banner);
    // Reached when the five-star test has failed with the four-star count at its limit. Both
    // outcomes reset that count, and a three-star result is ruled out.
    if (record.fourStarPityCounter >= FOUR_STAR_PITY)
        return Utils::RollChance(FIVE_STAR_CHANCE_AT_FOUR_STAR_PITY) ? AquireFiveStarItem(banner) : AquireFourStarItem(banner);
    // Applies to what the five-star test left over: with a five-star chance of 0.006, the real
    // four-star share is 0.994 times fourStarRate.
    return Utils::RollChance(fourStarRate) ? AquireFourStarItem(banner) : AquireThreeStarItem(banner);
}

std::shared_ptr<Item> GachaManager::AquireFiveStarItem(const BannerData& banner) {
    BannerProgress& record = PityRecord(banner);
    record.fiveStarPityCounter = 0;
    // A five-star item restarts the four-star count as well, so the next four-star pity is a full
    // run away.
    record.fourStarPityCounter = 0;
    Increment(fiveStarsPulled);
    // A banner that is not limited leaves before the guarantee is looked at, so a pending
    // guarantee waits for a limited one.
    if (!banner.limitedBanner) return banner.fiveStarPool.GetRandomFromPool();
    // Set by a lost chance and used up by the next five-star item from a limited banner of the
    // family: one loss, one certain rate-up item, then chance again.
    if (record.guaranteedLimitedFiveStar) {
        record.guaranteedLimitedFiveStar = false;
        return banner.rateUpFiveStar;
    }
    if (Utils::RollChance(RATE_UP_CHANCE)) {
        // Counts chances won; an item given by the guarantee is not counted as a win.
        Increment(numberOfWins);
        return banner.rateUpFiveStar;
    }
    record.guaranteedLimitedFiveStar = true;
    return banner.fiveStarPool.GetRandomFromPool(banner.rateUpFiveStar.get());
}

std::shared_ptr<Item> GachaManager::AquireFourStarItem(const BannerData& banner) {
    BannerProgress& record = PityRecord(banner);
    // The five-star count is left running, so a four-star item costs no progress towards a
    // five-star one.
    record.fourStarPityCounter = 0;
    Increment(fourStarsPulled);
    if (!banner.limitedBanner) return banner.fourStarPool.GetRandomFromPool();
    if (record.guaranteedLimitedFourStar) {
        record.guaranteedLimitedFourStar = false;
        // The guarantee covers the rate-up group, not a particular item of it: one is picked at
        // random.
        return Utils::GetRandomElement(banner.rateUpFourStar);
    }
    if (Utils::RollChance(RATE_UP_CHANCE)) return Utils::GetRandomElement(banner.rateUpFourStar);
    record.guaranteedLimitedFourStar = true;
    return banner.fourStarPool.GetRandomFromPool(banner.rateUpFourStar);
}

std::shared_ptr<Item> GachaManager::AquireThreeStarItem(const BannerData& banner) {
    // Neither pity count is reset, so both go on growing.
    Increment(threeStarsPulled);
    return banner.threeStarPool.GetRandomFromPool();
}

// ---- Scene values ----

GachaManager::RateCurve GachaManager::DefaultCharacterRateCurve() { return {{1, 0.006f}, {73, 0.006f}, {89, 0.966f}, {90, 1.0f}}; }

// Pairs of pity count and chance: 0.008 at both 1 and 65, then 0.98 gained over the 14 warps to
// 79, on average 0.07 each, and 1 at 80.
GachaManager::RateCurve GachaManager::DefaultLightconeRateCurve() { return {{1, 0.008f}, {65, 0.008f}, {79, 0.988f}, {80, 1.0f}}; }

namespace {

// True also for a missing key, which leaves the curve as it is; false marks a value that is
// present but unusable. The curve is replaced after all keys have been read, so a bad key cannot
// leave it half changed.
bool ReadCurve(const nlohmann::json& values, const char* key, GachaManager::RateCurve& curve) {
    if (!values.contains(key)) return true;
    // Both branches yield a temporary, whose life the const reference extends to the end of the
    // function.
    const auto& keys = values[key].is_object() ? values[key].value("keys", nlohmann::json()) : nlohmann::json();
    if (!keys.is_array() || keys.empty()) return false;
    GachaManager::RateCurve read;
    for (const auto& k : keys) {
        const auto* time = engine::JsonRead::Member(k, "time");
        const auto* value = engine::JsonRead::Member(k, "value");
        const auto t = time ? engine::JsonRead::As<float>(*time) : std::nullopt;
        const auto v = value ? engine::JsonRead::As<float>(*value) : std::nullopt;
        if (!t || !v) return false;
        read.push_back({*t, *v});
    }
    // The keys may be given in any order of time; equal times keep the order given.
    std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    curve = std::move(read);
    return true;
}

}  // namespace

void GachaManager::ApplyValues(const nlohmann::json& values) {
    if (!values.is_object()) {
        engine::Log::Warning("Warp values are not an object; keeping the defaults");
        return;
    }
    // Each value is judged on its own: a bad curve brings a warning, and the other values still
    // apply.
    for (const auto& [key, curve] : {std::pair{"fiveStarCharacterRateCurve", &fiveStarCharacterRateCurve},
                                     std::pair{"fiveStarLightconeRateCurve", &fiveStarLightconeRateCurve}})
        if (!ReadCurve(values, key, *curve)) engine::Log::Warning(std::string("Warp value \"") + key + "\" needs keys of time and value; keeping the default");
    if (values.contains("fourStarRate")) {
        if (const auto rate = engine::JsonRead::As<float>(values["fourStarRate"])) fourStarRate = *rate;
        else engine::Log::Warning("Warp value \"fourStarRate\" is not a number; keeping the default");
    }
}

// ---- Save record ----

void GachaManager::ObtainAllCharacters() {
    // Writes to the live record alone, with no history entry and no call to save.
    GameData* record = LiveRecord();
    if (!AssetsManager::Instance || !record) return;
    for (const auto& character : AssetsManager::Instance->characters) {
        record->AddItemObtained(ObtainedItem(character->itemID, ItemType::Character));
        engine::Log::Info(character->itemID);
    }
}

// Mirrors SaveData: fields with Lightcone in their name belong to the light cone record, the other
// pity fields to the shared one. A counter added to one method has to be added to the other, or it
// is lost between runs.
void GachaManager::LoadData(const GameData& data) {
    bannerCharacterProgress.fiveStarPityCounter = data.fiveStarPityCounter;
    bannerCharacterProgress.fourStarPityCounter = data.fourStarPityCounter;
    bannerCharacterProgress.guaranteedLimitedFiveStar = data.guaranteedLimitedFiveStar;
    bannerCharacterProgress.guaranteedLimitedFourStar = data.guaranteedLimitedFourStar;
    bannerLightconeProgress.fiveStarPityCounter = data.fiveStarLightconePityCounter;
    bannerLightconeProgress.fourStarPityCounter = data.fourStarLightconePityCounter;
    bannerLightconeProgress.guaranteedLimitedFiveStar = data.guaranteedLightconeLimitedFiveStar;
    bannerLightconeProgress.guaranteedLimitedFourStar = data.guaranteedLightconeLimitedFourStar;
    numberOfWins = data.numberOfWins;
    totalPulls = data.totalPulls;
    fiveStarsPulled = data.fiveStarsPulled;
    fourStarsPulled = data.fourStarsPulled;
    threeStarsPulled = data.threeStarsPulled;
}

// Overwrites the counts without merging, so a save made before LoadData has run would replace
// stored counts with the starting values.
void GachaManager::SaveData(GameData& data) {
    data.fiveStarPityCounter = bannerCharacterProgress.fiveStarPityCounter;
    data.fourStarPityCounter = bannerCharacterProgress.fourStarPityCounter;
    data.guaranteedLimitedFiveStar = bannerCharacterProgress.guaranteedLimitedFiveStar;
    data.guaranteedLimitedFourStar = bannerCharacterProgress.guaranteedLimitedFourStar;
    data.fiveStarLightconePityCounter = bannerLightconeProgress.fiveStarPityCounter;
    data.fourStarLightconePityCounter = bannerLightconeProgress.fourStarPityCounter;
    data.guaranteedLightconeLimitedFiveStar = bannerLightconeProgress.guaranteedLimitedFiveStar;
    data.guaranteedLightconeLimitedFourStar = bannerLightconeProgress.guaranteedLimitedFourStar;
    data.numberOfWins = numberOfWins;
    data.totalPulls = totalPulls;
    data.fiveStarsPulled = fiveStarsPulled;
    data.fourStarsPulled = fourStarsPulled;
    data.threeStarsPulled = threeStarsPulled;
}
