/*
 * Draws the banner page for whichever banner the warp engine shows, and keeps the currency
 * counters up to date. Bind subscribes to the engine's shown and hidden events, which lead to
 * SetBanner and HideBanner; a banner that is already selected is drawn at once. SetBanner switches
 * between three layouts by warp type, then sets the parts they share. The fades work on the page's
 * canvas group, apart from the drawing.
 */
#include "game/warp/ui/BannerHandler.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "game/core/MoneyManager.h"
#include "game/catalogue/Character.h"
#include "game/warp/GachaManager.h"
#include "game/core/ui/ContentSprites.h"
#include "game/warp/ui/GachaRewardUI.h"

BannerHandler* BannerHandler::Instance = nullptr;

namespace {
void SetActive(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char can be negative
    // for bytes outside ASCII, hence the cast. It works byte by byte, so a letter stored in
    // several bytes is not converted as a whole.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
void Show(engine::Image* image, const std::shared_ptr<Item>& item) {
    if (image) image->sprite = item ? ContentSprites::Get(item->splashArt) : nullptr;
}
}  // namespace

void BannerHandler::Awake() {
    Instance = this;
    Bind();
}

void BannerHandler::Start() { Bind(); }

// Called from both Awake and Start: if the warp engine did not exist yet in Awake, Start tries
// again. A non-zero shownSubscription marks the work as done, so the second call cannot subscribe
// twice.
void BannerHandler::Bind() {
    // From Awake when the engine already exists: the page is shown and redrawn in one go.
    GachaManager* gm = GachaManager::Instance;
    if (!gm || shownSubscription) return;
    shownSubscription = gm->OnBannerShown.Subscribe([this](const BannerData& b) { SetBanner(b); });
    hiddenSubscription = gm->OnBannerHidden.Subscribe([this] { HideBanner(); });
    if (gm->currentSelectedBanner) SetBanner(*gm->currentSelectedBanner);
}

void BannerHandler::OnDestroy() {
    if (GachaManager* gm = GachaManager::Instance) {
        // Both callbacks capture this, so they must be removed before the handler goes away or the
        // engine would call into a destroyed object.
        if (shownSubscription) gm->OnBannerShown.Unsubscribe(shownSubscription);
        if (hiddenSubscription) gm->OnBannerHidden.Unsubscribe(hiddenSubscription);
    }
    shownSubscription = hiddenSubscription = 0;
    // Another handler may have taken over Instance in its own Awake; that one is kept.
    if (Instance == this) Instance = nullptr;
}

const char* BannerHandler::WarpTypeText(WarpType type) {
    switch (type) {
        case WarpType::CharacterWarp: return "Character Wish";
        case WarpType::LightconeWarp: return "Weapon Wish";
        case WarpType::RegularWarp: return "Regular Wish";
    }
    return "";
}

void BannerHandler::SetBanner(const BannerData& banner) {
    SetActive(characterUI, banner.warpType == WarpType::CharacterWarp);
    SetActive(lightconeUI, banner.warpType == WarpType::LightconeWarp);
    SetActive(regularUI, banner.warpType == WarpType::RegularWarp);
    if (fiveStarName) fiveStarName->gameObject->SetActive(banner.warpType != WarpType::RegularWarp);

    const auto& five = banner.rateUpFiveStar;
    // The cast gives null for a light cone or an absent five-star, and the element image is then
    // left as it was. The icons are borrowed from the reward card, so both screens share one
    // mapping.
    if (const auto* character = dynamic_cast<const Character*>(five.get()); character && CharacterElementImage && gachaRewardUI)
        CharacterElementImage->sprite = gachaRewardUI->GetElementalSprite(character->elementalType);

    switch (banner.warpType) {
        case WarpType::RegularWarp:
            if (currentImageBanner) currentImageBanner->sprite = CharacterBannerBGSprite;
            SetText(bannerName, banner.bannerName);
            break;
        case WarpType::LightconeWarp:
            if (currentImageBanner) currentImageBanner->sprite = WeaponBannerBGSprite;
            Show(fiveStarLightcone, five);
            SetText(FiveStarWeaponName, five ? five->itemName : "");
            SetText(fiveStarName, five ? five->itemName : "");
            // Just the first four-star is named: an item called Sword gives "Sword,etc ". The
            // empty test has to come before the [0] access.
            SetText(FourStarWeaponName, (banner.rateUpFourStar.empty() || !banner.rateUpFourStar[0] ? std::string() : banner.rateUpFourStar[0]->itemName) + ",etc ");
            for (std::size_t i = 0; i < fourStarLightcones.size() && i < banner.rateUpFourStar.size(); ++i)
                Show(fourStarLightcones[i], banner.rateUpFourStar[i]);
            SetText(bannerName, LIGHTCONE_BANNER_NAME);
            break;
        case WarpType::CharacterWarp:
            if (currentImageBanner) currentImageBanner->sprite = CharacterBannerBGSprite;
            if (fiveStarCharacter) {
                auto sprite = five ? ContentSprites::Get(five->splashArt) : nullptr;
                // Only the horizontal pivot follows the art; the vertical one is fixed at the
                // middle, unlike the four-star pictures below, which take both.
                fiveStarCharacter->rectTransform()->pivot = {ContentSprites::GetSpritePivot(sprite).x, 0.5f};
                fiveStarCharacter->sprite = sprite;
            }
            for (std::size_t i = 0; i < fourStarCharacters.size() && i < banner.rateUpFourStar.size(); ++i) {
                engine::Image* image = fourStarCharacters[i];
                const auto& item = banner.rateUpFourStar[i];
                if (!image) continue;
                auto sprite = item ? ContentSprites::Get(item->splashArt) : nullptr;
                image->rectTransform()->pivot = ContentSprites::GetSpritePivot(sprite);
                image->sprite = sprite;
            }
            SetText(fiveStarName, five ? Upper(five->itemName) : "");
            SetText(bannerName, banner.bannerName);
            break;
    }
    if (warpTypeCard) warpTypeCard->color = banner.bannerColorTheme;
    SetText(warpType, WarpTypeText(banner.warpType));
    SetActive(starRailPassTag, banner.pullCurrency == CurrencyType::StarRailPass);
    SetActive(starRailSpecialPassTag, banner.pullCurrency == CurrencyType::StarRailSpecialPass);
}

void BannerHandler::HideBanner() {
    if (!bannerCanvasGroup) return;
    engine::CanvasGroup* group = bannerCanvasGroup;
    // Input is cut off before the fade starts, so a page that is still partly visible can no
    // longer be tapped.
    group->interactable = false;
    group->blocksRaycasts = false;
    // The group is also the tween's key: killing by it stops an opposite fade still running, which
    // would otherwise fight over alpha.
    engine::Tweens::Kill(group);
    engine::Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, FADE_TIME, group);
}

// SetBanner redraws the page without touching alpha, so bringing a faded page back takes this call
// too. Input returns immediately, not at the end of the fade.
void BannerHandler::ShowBanner() {
    if (!bannerCanvasGroup) return;
    engine::CanvasGroup* group = bannerCanvasGroup;
    engine::Tweens::Kill(group);
    engine::Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, FADE_TIME, group);
    group->interactable = true;
    group->blocksRaycasts = true;
}

// The amounts are polled every frame, so spending or earning needs no notification to this page.
void BannerHandler::Update() { SetCurrencyText(); }

void BannerHandler::SetCurrencyText() {
    if (MoneyManager* money = MoneyManager::Instance) {
        SetText(starRailPassText, std::to_string(money->starRailPass.amount));
        SetText(starRailSpecialPassText, std::to_string(money->starRailSpecialPass.amount));
        SetText(stellarJadeText, std::to_string(money->stellarJade.amount));
    }
    SetText(creditText, currentBalanceString ? currentBalanceString() : std::string());
}
