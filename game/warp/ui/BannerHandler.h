/*
 * Declares the page's scene references, the shared instance and the event subscriptions it must
 * give back. The references are raw pointers that default to null, and the drawing code checks
 * them before use. Content, visibility and balances have separate methods, so any of them can be
 * refreshed without the others.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/BannerData.h"

class GachaRewardUI;

// The banner page: the selected banner's featured items, title, wish type and price tag, and the
// player's balances; hidden during a pull.
class BannerHandler : public engine::Component {
public:
    static BannerHandler* Instance;
    static constexpr const char* LIGHTCONE_BANNER_NAME = "The Great RNG Scam";
    // Seconds for a full fade, used in both directions.
    static constexpr float FADE_TIME = 0.2f;

    // SetBanner activates one of these three layouts, chosen by the wish type.
    engine::GameObject* characterUI = nullptr;
    engine::GameObject* lightconeUI = nullptr;
    engine::GameObject* regularUI = nullptr;
    engine::Image* fiveStarLightcone = nullptr;
    std::vector<engine::Image*> fourStarLightcones;
    engine::Image* fiveStarCharacter = nullptr;
    std::vector<engine::Image*> fourStarCharacters;
    // Shown for character and light cone banners and hidden for regular ones.
    engine::Text* fiveStarName = nullptr;
    engine::Text* bannerName = nullptr;
    engine::Text* warpType = nullptr;
    engine::Image* warpTypeCard = nullptr;
    engine::Image* CharacterElementImage = nullptr;
    // Used to look up the element sprite of a five-star character.
    GachaRewardUI* gachaRewardUI = nullptr;
    engine::Text* FiveStarWeaponName = nullptr;
    engine::Text* FourStarWeaponName = nullptr;
    engine::Image* currentImageBanner = nullptr;
    engine::SpritePtr WeaponBannerBGSprite;
    // Serves regular banners as well as character ones.
    engine::SpritePtr CharacterBannerBGSprite;
    engine::GameObject* starRailPassTag = nullptr;
    engine::GameObject* starRailSpecialPassTag = nullptr;
    engine::Text* starRailPassText = nullptr;
    engine::Text* starRailSpecialPassText = nullptr;
    engine::Text* stellarJadeText = nullptr;
    engine::Text* creditText = nullptr;
    // HideBanner and ShowBanner work through this group's alpha and input flags; without it both
    // do nothing.
    engine::CanvasGroup* bannerCanvasGroup = nullptr;

    // The coin balance text the credit service keeps; empty until that service exists.
    static inline std::function<std::string()> currentBalanceString;

    // Reads the banner during the call and keeps no reference to it.
    void SetBanner(const BannerData& banner);
    void HideBanner();
    void ShowBanner();
    void SetCurrencyText();
    static const char* WarpTypeText(WarpType type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Safe to repeat: it returns early when already subscribed or when GachaManager does not
    // exist.
    void Bind();
    // Ids returned by Subscribe, with zero standing for not subscribed.
    int shownSubscription = 0;
    int hiddenSubscription = 0;
};
