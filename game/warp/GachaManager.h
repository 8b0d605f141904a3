#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/IDataPersistence.h"
#include "game/catalogue/Item.h"
#include "game/catalogue/ItemType.h"
#include "game/catalogue/WarpType.h"
#include "game/catalogue/BannerData.h"
#include "game/warp/BannerProgress.h"

class GameData;
class GachaRewardUI;
class StarRailPassConverter;
namespace engine {
class Button;
}

// The warp engine of the main scene: builds the banner lists, charges a pull, rolls it against the two
// pity records and the rate-up rules, and hands the sorted results to the history, the inventory, the
// save file and the pull reveal.
class GachaManager : public engine::Component, public IDataPersistence {
public:
    // Five-star chance by five-star pity count (1 upward); keys joined linearly, held past both ends.
    using RateCurve = std::vector<engine::AnimationKey>;
    using Results = std::vector<std::shared_ptr<Item>>;
    using BannerList = std::vector<std::shared_ptr<BannerData>>;

    static constexpr int FOUR_STAR_PITY = 10;
    static constexpr float FIVE_STAR_CHANCE_AT_FOUR_STAR_PITY = 0.06f;
    static constexpr float RATE_UP_CHANCE = 0.5f;
    static constexpr float BANNER_CELL_SIZE = 42;
    static constexpr float SELECTED_BANNER_SCALE = 1.125f;
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr const char* BACKGROUND_MUSIC_VOLUME = "background_music_volume";
    static constexpr const char* RATE_UP_PULL_DESCRIPTION = "Player pulled on a rate up banner";

    // A button of the banner page and the banner it stands for.
    struct BannerButtonEntry {
        engine::Handle<engine::GameObject> button;
        std::shared_ptr<BannerData> banner;
    };

    static GachaManager* Instance;

    // Scene values; ApplyValues replaces them.
    RateCurve fiveStarCharacterRateCurve = DefaultCharacterRateCurve();
    RateCurve fiveStarLightconeRateCurve = DefaultLightconeRateCurve();
    float fourStarRate = 0.051f;

    // The reveal's reward card; the engine only carries it for the reveal.
    engine::Handle<GachaRewardUI> rewardUI;
    // Opened when a pull cannot be paid: the converter when jade allows, else the watch-ads panel.
    engine::Handle<engine::GameObject> watchAdsPanel;
    engine::Handle<StarRailPassConverter> starRailPassConverter;

    BannerProgress bannerLightconeProgress{.warpType = WarpType::LightconeWarp};
    // Character and regular banners share this one.
    BannerProgress bannerCharacterProgress{.warpType = WarpType::CharacterWarp};
    int totalPulls = 0;
    int fiveStarsPulled = 0;
    int fourStarsPulled = 0;
    int threeStarsPulled = 0;
    // Five-star 50/50 rolls won; guaranteed and standard-banner five-stars do not count.
    int numberOfWins = 0;

    // Raised once per paid pull with the sorted results, after the save.
    engine::Event<const Results&> OnGachaPulled;
    // The banner page follows these: show the selected banner, hide for a pull.
    engine::Event<const BannerData&> OnBannerShown;
    engine::Event<> OnBannerHidden;
    // The banner list view rebuilds its cells from GetNumberOfCells and GetCellBanner.
    engine::Event<> OnBannerListReload;

    std::shared_ptr<BannerData> currentSelectedBanner;
    BannerList allBanners;
    // Character and regular banners, newest first.
    BannerList characterBanners;
    // Light cone and regular banners, newest first.
    BannerList lightconeBanners;
    std::vector<BannerButtonEntry> bannerButtons;
    // Switches the list between character and light cone banners; wired when the engine starts.
    engine::Handle<engine::Button> swapWarpTypeButton;
    WarpType currentWarpType = WarpType::CharacterWarp;

    // The single-pull and ten-pull buttons.
    void Rollx1() { RollGacha(1); }
    void Rollx10() { RollGacha(10); }
    // One paid pull of `rolls` warps on the selected banner.
    void RollGacha(int rolls);
    // One warp; null only when a pool is empty, which the catalogue rules out.
    std::shared_ptr<Item> Roll(const BannerData& banner);
    std::shared_ptr<Item> AquireFiveStarItem(const BannerData& banner);
    std::shared_ptr<Item> AquireFourStarItem(const BannerData& banner);
    std::shared_ptr<Item> AquireThreeStarItem(const BannerData& banner);

    static int GetItemTypePriority(ItemType itemType);
    // The order the reveal and the history get: by type priority, then rarity high to low, else pull order.
    static void SortResults(Results& results);
    // (major, minor) from the text before the first "_"; (0, 0) without a point, or (with a warning)
    // when the first two parts are not whole numbers.
    static std::pair<int, int> ExtractVersion(std::string_view bannerName);

    void SetCurrentBanner(const std::shared_ptr<BannerData>& banner);
    void SetBannerSelected(const BannerData* banner);
    // Stores a new list mode and reloads the list; the same mode does nothing.
    void SwapWarpType(int bannerShowMode);
    // The swap button: character banners go to light cones, anything else back to characters.
    void OnSwapWarpTypeClicked();
    void InitializeBanners(BannerList allBanners, BannerList characterBanners, BannerList lightconeBanners);

    // The banner list's data source.
    const BannerList& CurrentBannerList() const;
    int GetNumberOfCells() const;
    float GetCellViewSize(int dataIndex) const;
    // The banner a cell at that data index is set up with; null outside the list.
    std::shared_ptr<BannerData> GetCellBanner(int dataIndex) const;

    // The pity record and curve a banner's pulls use.
    BannerProgress& PityRecord(const BannerData& banner);
    const RateCurve& FiveStarCurve(const BannerData& banner) const;
    static float Evaluate(const RateCurve& curve, float pity);

    // Reads "fiveStarCharacterRateCurve", "fiveStarLightconeRateCurve" and "fourStarRate"; a missing
    // value keeps the current one, a malformed one is reported and kept too.
    void ApplyValues(const nlohmann::json& values);
    static RateCurve DefaultCharacterRateCurve();
    static RateCurve DefaultLightconeRateCurve();

    // Grants every catalogue character into the live record; nothing calls it.
    void ObtainAllCharacters();
    void Log(const std::string&) {}

    void LoadData(const GameData& data) override;
    void SaveData(GameData& data) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine BuildBannerLists();
    // The history, the golden trash and the inventory of one paid pull.
    void RecordResults(const Results& results, WarpType warpType, GameData& record);
    void LogPullAnalytics(const BannerData& banner, int rolls);
};
