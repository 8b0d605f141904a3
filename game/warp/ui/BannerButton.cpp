/*
 * Fills one banner cell and turns a tap on it into the current banner. Setup stores the banner and
 * picks which of the two pictures shows; Start hooks the tap, and SetCurrentBanner passes the
 * stored banner to the warp engine and logs the choice.
 */
#include "game/warp/ui/BannerButton.h"

#include "engine/core/GameObject.h"
#include "engine/os/Analytics.h"
#include "engine/ui/Button.h"
#include "game/warp/GachaManager.h"
#include "game/core/ui/ContentSprites.h"

namespace {
void Place(engine::Image* image, const std::string& spriteName) {
    if (!image) return;
    auto sprite = ContentSprites::Get(spriteName);
    // The pivot is taken along with the sprite, so off-centre art sits where its own pivot puts
    // it; a missing sprite gives the centre.
    image->rectTransform()->pivot = ContentSprites::GetSpritePivot(sprite);
    image->sprite = sprite;
}
}  // namespace

void BannerButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { SetCurrentBanner(); });
}

void BannerButton::Setup(const std::shared_ptr<BannerData>& banner) {
    bannerData = banner;
    // A null banner leaves the old picture in place, but the cell then ignores taps.
    if (!banner) return;
    const bool lightcone = banner->warpType == WarpType::LightconeWarp;
    if (characterUI) characterUI->SetActive(!lightcone);
    if (lightconeUI) lightconeUI->SetActive(lightcone);
    if (lightcone) {
        Place(bannerLightconeIcon, banner->rateUpFiveStar ? banner->rateUpFiveStar->splashArt : std::string());
    } else {
        Place(bannerCharacterIcon, banner->bannerCharacterIcon);
    }
}

void BannerButton::SetCurrentBanner() {
    if (!bannerData) return;
    if (GachaManager::Instance) GachaManager::Instance->SetCurrentBanner(bannerData);
    if (bannerData->limitedBanner) {
        engine::Analytics::LogEvent("banner_selected", 1,
                                    {{"fb_content_id", bannerData->rateUpFiveStar ? bannerData->rateUpFiveStar->itemID : std::string()},
                                     {"fb_description", LIMITED_SELECTED_DESCRIPTION}});
    } else {
        engine::Analytics::LogEvent("banner_regular_selected", 1);
    }
}
