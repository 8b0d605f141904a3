/*
 * Shows pulled items, either one at a time on a large card or together as a row of summary cards.
 * ShowSingleReward fills the card and starts its entrance through PlayAnimationSingleReward, for
 * certain five-stars only after the star announcement has finished. ShowAllRewards swaps the
 * panels and builds the row. Hide fades to black and then deactivates the panels and this object;
 * neither show method reactivates the object, so the caller has to. The black cover is shared by
 * entrance and exit, so each kills the other's tween first.
 */
#include "game/warp/ui/GachaRewardUI.h"

#include <algorithm>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/ui/FitTextToBox.h"
#include "game/core/Utils.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/Lightcone.h"
#include "game/core/ui/ContentSprites.h"
#include "game/warp/ui/GachaFiveStarIndicator.h"
#include "game/warp/ui/RewardCard.h"

namespace {
void SetActive(engine::GameObject* go, bool value) {
    if (go) go->SetActive(value);
}
// The graphic doubles as the tween's key, so Tweens::Kill on the same graphic cancels this fade.
engine::TweenPtr FadeGraphic(engine::Graphic* g, float to, float seconds) {
    return engine::Tweens::To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, seconds, g);
}
}  // namespace

// Looks up the parts of the summary cards by child name. A card without one of these children
// leaves that entry unset, and rects beyond SUMMARY_CARDS are ignored.
void GachaRewardUI::Awake() {
    for (std::size_t i = 0; i < rewardCardRects.size() && i < SUMMARY_CARDS; ++i) {
        engine::RectTransform* rect = rewardCardRects[i];
        if (!rect) continue;
        if (auto* t = Utils::FindDeepChild(rect, "Sprite")) rewardCardImages[i] = t->gameObject->GetComponent<engine::Image>();
        if (auto* t = Utils::FindDeepChild(rect, "LightconeUI")) {
            rewardCardLightconeFrames[i] = t->gameObject;
            rewardCardLightconeImages[i] = t->gameObject->GetComponent<engine::Image>();
        }
        if (auto* t = Utils::FindDeepChild(rect, "PictureSprite")) rewardCardPictures[i] = t->gameObject;
    }
}

// Hide ends with the cover fully black, so it has to be cleared whenever the object is activated
// again.
void GachaRewardUI::OnEnable() {
    if (blackCover) {
        engine::Tweens::Kill(blackCover);
        blackCover->color.a = 0;
    }
}

engine::SpritePtr GachaRewardUI::GetElementalSprite(ElementalType type) const {
    switch (type) {
        case ElementalType::Electro: return lightningSprite;
        case ElementalType::Physical: return physicalSprite;
        case ElementalType::Pyro: return fireSprite;
        case ElementalType::Cyro: return iceSprite;
        case ElementalType::Wind: return windSprite;
        case ElementalType::Imaginary: return imaginarySprite;
        case ElementalType::Quantum: return quantumSprite;
        case ElementalType::Dendro: return dendroSprite;
        case ElementalType::Anemo: return anemoSprite;
        case ElementalType::Geo: return geoSprite;
        case ElementalType::Hydro: return waterSprite;
    }
    return nullptr;
}

// Only rarities 3 to 5 have a card; anything else is logged and gives null.
engine::SpritePtr GachaRewardUI::GetCardSprite(int rarity) const {
    switch (rarity) {
        case 3: return threeStarCard;
        case 4: return fourStarCard;
        case 5: return fiveStarCard;
        default: engine::Log::Warning("Invalid rarity: " + std::to_string(rarity)); return nullptr;
    }
}

void GachaRewardUI::ShowSingleReward(const Item& item) {
    const bool five = item.rarity == 5;
    if (auraImages) auraImages->sprite = five ? FiveStarAura : item.rarity == 4 ? FourStarAura : ThreeStarAura;
    if (LineImage) LineImage->sprite = five ? FiveStarLine : item.rarity == 4 ? FourStarLine : ThreeStarLine;
    SetActive(singleRewardPanel, true);
    SetActive(allRewardsPanel, false);

    const auto* character = dynamic_cast<const Character*>(&item);
    const auto* lightcone = dynamic_cast<const Lightcone*>(&item);
    // The announcement may finish after this component is destroyed; the handle then tests false
    // and the callback does nothing.
    engine::Handle<GachaRewardUI> self(this);
    auto playCard = [self] {
        if (self) self->PlayAnimationSingleReward();
    };
    // Both the class and the itemType must agree before a path is read. A five-star that matches
    // none of the three cases gets no announcement and plays at once, like lower rarities.
    if (five && fiveStarIndicator && character && item.itemType == ItemType::Character) {
        fiveStarIndicator->Show(character->path, playCard);
    } else if (five && fiveStarIndicator && lightcone && item.itemType == ItemType::Lightcone) {
        fiveStarIndicator->Show(lightcone->path, playCard);
    } else if (five && fiveStarIndicator && item.itemType == ItemType::GoldenTrash) {
        fiveStarIndicator->Show(AeonPath::Trash, playCard);
    } else {
        // The entrance starts before the texts and pictures below are set, but all of it happens
        // within this one call. In the announced cases the card is filled now and its entrance
        // waits for the callback.
        PlayAnimationSingleReward();
    }

    // A light cone has no element: its card hides the icon rather than keep the previous card's.
    if (elementalImage) {
        if (character && item.itemType == ItemType::Character) {
            elementalImage->gameObject->SetActive(true);
            elementalImage->sprite = GetElementalSprite(character->elementalType);
        } else {
            elementalImage->gameObject->SetActive(false);
        }
    }

    // Three-stars, light cones and golden trash get a 200-unit square, everything else 350. The
    // size is set for every card because the same rect is reused.
    const bool small = item.rarity == 3 || item.itemType == ItemType::Lightcone || item.itemType == ItemType::GoldenTrash;
    if (rewardSpriteRect) rewardSpriteRect->sizeDelta = small ? engine::Vector2{200, 200} : engine::Vector2{350, 350};
    if (item.itemType == ItemType::Lightcone) {
        // The light cone's art goes into its own framed image, so the ordinary picture is blanked
        // to keep the previous reward from showing behind it.
        if (rewardSprite) rewardSprite->sprite = EmptySprite;
        if (lightconeSprite) lightconeSprite->sprite = ContentSprites::Get(item.splashArt);
        SetActive(lightconeSingleRewardUI, true);
    } else {
        if (rewardSprite) rewardSprite->sprite = ContentSprites::Get(item.splashArt);
        SetActive(lightconeSingleRewardUI, false);
    }

    if (rewardName) rewardName->SetText(item.itemName);
    if (rewardDescription) rewardDescription->SetText(character ? character->characterDescription : item.itemDescription);
    if (rewardName && rewardDescription) {
        // A long name shrinks to the widest card, then wraps; the card is sized before the name's
        // box is read, so a name box that follows the card keeps the description under it.
        FitName();
        // The card is the name plus 100 units, but at least 150: a name 30 wide asks for 130 and
        // gets 150. Capping the name at the maximum minus 100 keeps that margin for wrapped names
        // too.
        const float nameWidth = std::min(rewardName->preferredWidth(), MAX_INFO_CARD_WIDTH - 100);
        if (infoCardRect) infoCardRect->sizeDelta.x = std::clamp(nameWidth + 100, 150.0f, MAX_INFO_CARD_WIDTH);
        const float rectWidth = rewardName->rectTransform()->size().x;
        // Shifts the description by half the difference between the name's text and its box. For
        // text 200 wide in a box 260 wide that is 100 - 130 = -30.
        rewardDescription->rectTransform()->anchoredPosition.x = nameWidth / 2 - rectWidth / 2;
    }

    // All stars go off first, since the last card may have had more: a four-star after a five-star
    // must lose the fifth.
    for (auto* star : starsToShow)
        if (star) star->gameObject->SetActive(false);
    for (int i = 0; i < item.rarity && i < static_cast<int>(starsToShow.size()); ++i)
        if (starsToShow[static_cast<std::size_t>(i)]) starsToShow[static_cast<std::size_t>(i)]->gameObject->SetActive(true);
}

// Needs a non-null rewardName. Wrapping is turned off and the card widened first, because the
// previous name may have left it wrapped or narrow. The name shrinks on one line down to
// MIN_NAME_SIZE; only if that still fails does it wrap and shrink further. The card stays at its
// widest, and the caller narrows it.
void GachaRewardUI::FitName() {
    rewardName->enableWordWrapping = false;
    if (infoCardRect) infoCardRect->sizeDelta.x = MAX_INFO_CARD_WIDTH;
    FitTextToBox::Fit(*rewardName, nameSize, MIN_NAME_SIZE);
    if (!FitTextToBox::Fits(*rewardName)) {
        rewardName->enableWordWrapping = true;
        FitTextToBox::Fit(*rewardName, MIN_NAME_SIZE, FitTextToBox::MIN_SIZE);
    }
}

// Restarts the whole entrance, so each part kills its old tween and sets its start value before
// animating. The steps overlap: the cover clears over 0.6 seconds, the picture shrinks from double
// size over 0.8, the info card starts sliding at 0.2 and fading in at 0.4.
void GachaRewardUI::PlayAnimationSingleReward() {
    ++cardAnimations;
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->gachaRewardAppear);
    if (auraAnimator) {
        // Off and then on gives the aura a fresh activation for each card, even if the last one
        // left it active.
        auraAnimator->gameObject->SetActive(false);
        auraAnimator->gameObject->SetActive(true);
    }
    if (blackCover) {
        engine::Tweens::Kill(blackCover);
        blackCover->color.a = 1;
        FadeGraphic(blackCover, 0, 0.6f);
    }
    if (rewardSpriteRect) {
        engine::TransformTweens::Kill(rewardSpriteRect);
        rewardSpriteRect->localScale = {2, 2, 2};
        engine::TransformTweens::Scale(rewardSpriteRect, 1.0f, 0.8f)->SetEase(engine::Ease::InOutExpo);
    }
    if (infoCardCanvasGroup) {
        engine::CanvasGroup* group = infoCardCanvasGroup;
        engine::Tweens::Kill(group);
        // Set at once rather than by the tween, so the card stays invisible during the 0.4 second
        // delay.
        group->alpha = 0;
        engine::Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, fadeTime, group)
            ->SetEase(engine::Ease::InCubic)
            .SetDelay(0.4f);
    }
    if (infoCardRect) {
        engine::RectTransform* rect = infoCardRect;
        // The slide is keyed by the game object and the fade by the canvas group, so killing one
        // leaves the other running.
        engine::Tweens::Kill(rect->gameObject);
        rect->anchoredPosition.x = startX;
        engine::Tweens::To<float>([rect] { return rect->anchoredPosition.x; }, [rect](float x) { rect->anchoredPosition.x = x; }, endX, moveTime,
                                  rect->gameObject)
            ->SetEase(engine::Ease::OutQuint)
            .SetDelay(0.2f);
    }
}

void GachaRewardUI::ShowAllRewards(const std::vector<std::shared_ptr<Item>>& rewards) {
    // A hide still fading from the last reveal must not cover or close this one.
    OnEnable();
    // An announcement still on screen belongs to a single card and must not stay over the summary.
    if (fiveStarIndicator) fiveStarIndicator->Hide();
    SetActive(singleRewardPanel, false);
    SetActive(allRewardsPanel, true);
    if (!RewardHolder) return;
    for (int i = 0; i < RewardHolder->childCount(); ++i) engine::Destroy(RewardHolder->GetChild(i));
    if (!rewardCardTemplate) return;
    for (int i = 0; i < SUMMARY_CARDS && i < static_cast<int>(rewards.size()); ++i) {
        const auto& item = rewards[static_cast<std::size_t>(i)];
        // A null reward leaves a gap: positions come from the index, so later cards do not move
        // up.
        if (!item) continue;
        RewardCard* card = rewardCardTemplate(RewardHolder);
        if (!card) continue;
        // Cards are spaced evenly from the base: with a base x of 10 and an OffsetX of 50, index 3
        // lands at 10 + 150 = 160.
        const engine::Vector3 at{BaseSpawnPosition.x + OffsetX * static_cast<float>(i), BaseSpawnPosition.y, BaseSpawnPosition.z};
        card->transform()->localEulerAngles = {};
        // The first card is placed directly. The others get their target from SetSetup, with a
        // move offset that grows with the index, so index 4 has twice the offset of index 2.
        if (i == 0) {
            if (auto* rt = engine::RectTransform::Of(card->gameObject)) {
                rt->anchoredPosition = {at.x, at.y};
            } else {
                card->transform()->localPosition = at;
            }
            card->SetupSprite(*item);
        } else {
            card->SetSetup(*item, MoveOffsetX * static_cast<float>(i), at);
        }
        if (item->rarity == 5) {
            card->EnableGlow();
        } else {
            card->DisableGlow();
        }
    }
}

// The panels must stay active until the cover is opaque, so deactivation waits for the end of the
// 0.2 second fade. Without a cover it happens immediately. Showing the summary meanwhile kills the
// fade through OnEnable.
void GachaRewardUI::Hide() {
    auto finish = [self = engine::Handle<GachaRewardUI>(this)] {
        // The component can be destroyed during the fade, so the handle is checked before any
        // member is used.
        if (!self) return;
        SetActive(self->singleRewardPanel, false);
        SetActive(self->allRewardsPanel, false);
        self->gameObject->SetActive(false);
    };
    if (!blackCover) {
        finish();
        return;
    }
    engine::Tweens::Kill(blackCover);
    FadeGraphic(blackCover, 1, 0.2f)->OnComplete(finish);
}
