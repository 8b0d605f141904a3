#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/catalogue/BannerData.h"

// One cell of the banner list: the banner's character icon, or its light cone's art; a tap selects it.
class BannerButton : public engine::Component {
public:
    static constexpr const char* LIMITED_SELECTED_DESCRIPTION = "Player clicked on a gacha banner";

    engine::Image* bannerCharacterIcon = nullptr;
    engine::Image* bannerLightconeIcon = nullptr;
    engine::GameObject* characterUI = nullptr;
    engine::GameObject* lightconeUI = nullptr;
    std::shared_ptr<BannerData> bannerData;

    void Setup(const std::shared_ptr<BannerData>& banner);
    void SetCurrentBanner();

    void Start() override;
};
