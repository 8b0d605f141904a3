/*
 * Fills one summary card from an Item and animates its entry and glow. SetSetup with a slide goes
 * through SetupSprite, which places the picture by item type, calls SetupLook for the rarity
 * colours, stars and name, and then fades the card in; the slide runs beside that fade. The glow
 * is separate and is switched by EnableGlow and DisableGlow.
 */
#include "game/warp/ui/RewardCard.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "game/core/ui/ContentSprites.h"

void RewardCard::SetupSprite(const Item& reward) {
    // Hidden first, so the fade at the end starts from nothing whatever the card showed before.
    if (CanvasGroup) CanvasGroup->alpha = 0;
    if (CharacterImage) {
        auto sprite = ContentSprites::Get(reward.splashArt);
        CharacterImage->rectTransform()->pivot = ContentSprites::GetSpritePivot(sprite);
        CharacterImage->sprite = sprite;
        float size = ItemSize;
        engine::Vector3 head = ItemHeadpoint;
        if (reward.itemType == ItemType::Character) {
            head = CharacterHeadpoint;
            size = CharacterSize;
        } else if (reward.itemType == ItemType::Lightcone) {
            head = LightconeHeadpoint;
            size = LightconeSize;
            CharacterImage->rectTransform()->localEulerAngles.z = 25;
        }
        // A UI head point is placed by its anchored position, a plain transform by its local
        // position.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(Headpoint)) {
            rt->anchoredPosition = {head.x, head.y};
        } else if (Headpoint) {
            Headpoint->localPosition = head;
        }
        CharacterImage->rectTransform()->sizeDelta = {size, size};
    }
    SetupLook(reward);
    if (CanvasGroup) {
        engine::CanvasGroup* group = CanvasGroup;
        engine::Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, VisibleDuration, group);
    }
}

void RewardCard::SetupLook(const Item& reward) {
    // Rarities below 4 all take the three-star colour, and those above 5 the five-star one.
    const engine::Color tint = reward.rarity >= 5 ? fiveStarColor : reward.rarity == 4 ? fourStarColor : threeStarColor;
    if (rarityBorder) rarityBorder->color = tint;
    // The face takes the tint but keeps its own alpha, so a translucent face stays translucent.
    if (rarityFace) rarityFace->color = {tint.r, tint.g, tint.b, rarityFace->color.a};
    // Rarity 4 with five star images turns on indices 0 to 3 and turns off index 4.
    for (std::size_t i = 0; i < starImages.size(); ++i)
        if (starImages[i]) starImages[i]->gameObject->SetActive(static_cast<int>(i) < reward.rarity);
    if (nameText) {
        nameText->SetText(reward.itemName);
        // The size must be set before the width is measured below; a name that is wider than its
        // box at this size is hidden, not cut.
        nameText->fontSize = minNameSize;
        auto* box = nameText->rectTransform();
        nameText->gameObject->SetActive(box && nameText->preferredWidth() <= box->size().x);
    }
}

void RewardCard::SetSetup(const Item& reward, float slide, engine::Vector3 startPosition) {
    SetupSprite(reward);
    auto* rt = engine::RectTransform::Of(gameObject);
    if (rt) {
        rt->anchoredPosition = {startPosition.x, startPosition.y};
        // Ends at startPosition.x - slide: a start of 100 with a slide of 4 comes to rest at 96.
        engine::Tweens::To<float>([rt] { return rt->anchoredPosition.x; }, [rt](float x) { rt->anchoredPosition.x = x; }, startPosition.x - slide, 1,
                                  gameObject)
            ->SetEase(engine::Ease::OutQuad);
    } else {
        transform()->localPosition = startPosition;
        engine::TransformTweens::LocalMoveX(transform(), startPosition.x - slide, 1)->SetEase(engine::Ease::OutQuad);
    }
}

void RewardCard::EnableGlow() {
    if (!Glow) return;
    Glow->gameObject->SetActive(true);
    if (shiny) shiny->Play();
    engine::Image* glow = Glow;
    GlowTween = engine::Tweens::To<float>([glow] { return glow->color.a; }, [glow](float a) { glow->color.a = a; }, 0.5f, GlowDuration, glow);
}

void RewardCard::DisableGlow() {
    // Killed before the alpha is reset, since a running tween would raise it again.
    if (GlowTween) GlowTween->Kill();
    GlowTween.reset();
    if (!Glow) return;
    Glow->gameObject->SetActive(false);
    if (shiny) shiny->Stop(true);
    Glow->color.a = 0;
}
