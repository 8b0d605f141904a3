/*
 * Draws one card and animates it apart from the logical card that takes the pointer. Initialize
 * links the two, subscribes to the card's pointer events and picks the face from the model; the
 * event handlers then start tweens and set flags. Update does the continuous work: it follows the
 * card's position with a lag, leans and sways, counts a long press, and copies the price and
 * debuff states from the model. Changes to a playing card arrive through Refresh, which compares
 * the model with the card last shown. The description panel and the score pop-up hang on the
 * view's root, so its scale applies to both.
 */
#include "game/cards/ui/CardVisual.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/ui/CardFaces.h"
#include "game/cards/ui/CardTableView.h"
#include "game/cards/ui/TableCard.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/UiTweens.h"
#include "game/core/ui/ContentSprites.h"

using engine::TransformTweens;
using engine::Vector2;
using engine::Vector3;

namespace {
// One id serves all cards, so killing it ends a hover punch on whichever card is playing one.
constexpr int HOVER_PUNCH_ID = 2;
// How far the price tag stands above the card's top edge, and the room left around a description.
constexpr float PRICE_TAG_RISE = 20;
constexpr float DESCRIPTION_GAP = 8;
constexpr int SWAP_PUNCH_ID = 3;

// Turns the short way round. From 350 to 10 the difference is -340, which becomes 20, so halfway
// is 360 and not 180. The result is not wrapped, which does no harm because fmod takes out full
// turns on the next call.
float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * engine::Mathf::Clamp01(t);
}
}  // namespace

// Meant to run once per view, as each call would subscribe the handlers again. A joker or planet
// without a name matches no branch and keeps the blank face it was built with.
void CardVisual::Initialize(TableCard* card) {
    parentCard = engine::Handle<TableCard>(card);
    card->cardVisual = engine::Handle<CardVisual>(this);
    Subscribe(card);
    if (const Card* c = card->Model()) {
        if (const NormalCard* n = c->normalCard()) SetUp(*n);
        else if (const JokerCard* j = c->jokerCard(); j && !j->name.empty()) SetUpJoker(*j, c->isFree);
        else if (const PlanetCard* p = c->planetCard(); p && !p->name.empty()) SetUpPlanet(*p, c->isFree);
        else if (const BoosterPack* b = c->boosterPack()) SetUpBoosterPack(*b);
        else if (const TarotCard* t = c->tarotCard()) SetUpTarot(*t, c->isFree);
    }
    // Born where its card is, so a new card does not fly in from the corner.
    engine::RectTransform::Of(gameObject)->anchoredPosition = card->CanvasPosition();
    // Set last: Update does nothing until the face and the starting position are in place.
    initalize = true;
}

// The handlers capture a handle and not this, and test it first, because the events belong to the
// card and the view may be gone when one is raised.
void CardVisual::Subscribe(TableCard* card) {
    engine::Handle<CardVisual> self(this);
    card->PointerEnterEvent.Subscribe([self](TableCard*) {
        if (!self) return;
        if (self->scaleAnimations) self->ScaleTo(self->scaleOnHover);
        // A punch still running is ended before the next begins, so two do not turn the same node
        // at once.
        engine::Tweens::KillById(HOVER_PUNCH_ID);
        TransformTweens::PunchRotation(self->shakeParent, {0, 0, self->hoverPunchAngle}, self->hoverTransition, 20)->SetId(HOVER_PUNCH_ID);
    });
    // A card the pointer leaves unselected rests again (a hover, or a long press, which selects nothing).
    card->PointerExitEvent.Subscribe([self](TableCard* c) {
        if (self && c && !c->Selected() && !c->isDragging) self->Rest();
    });
    card->PointerDownEvent.Subscribe([self](TableCard*) {
        if (!self) return;
        if (self->scaleAnimations) self->ScaleTo(self->scaleOnSelect);
        // The shadow drops by shadowOffset while the card is pressed, and pointer up puts it back
        // at shadowDistance.
        if (self->visualShadow) engine::RectTransform::Of(self->visualShadow)->anchoredPosition = self->shadowDistance - Vector2{0, self->shadowOffset};
        // Starts the long press; Update adds up heldFor from here.
        self->isHolding = true;
        self->heldFor = 0;
    });
    card->PointerUpEvent.Subscribe([self](TableCard*, bool longPress) {
        if (!self) return;
        if (self->scaleAnimations) self->ScaleTo(longPress ? self->scaleOnHover : self->scaleOnSelect);
        self->onTop = false;
        if (self->visualShadow) engine::RectTransform::Of(self->visualShadow)->anchoredPosition = self->shadowDistance;
        // Reached when the press ends before holdDuration: on completion Update has already
        // cleared the flag, and so has the start of a drag.
        if (self->isHolding) engine::Log::Info("Hold Coroutine not null stopping");
        self->isHolding = false;
    });
    card->SelectEvent.Subscribe([self](TableCard*, bool selected) {
        if (!self) return;
        engine::Tweens::KillById(HOVER_PUNCH_ID);
        // A deselected card gets a punch of zero height, so it wobbles without hopping.
        TransformTweens::PunchPosition(self->shakeParent, Vector3{0, selected ? self->selectPunchAmount : 0, 0}, self->scaleTransition, 10);
        TransformTweens::PunchRotation(self->shakeParent, {0, 0, self->hoverPunchAngle / 2}, self->hoverTransition, 20)->SetId(HOVER_PUNCH_ID);
        if (!selected) self->Rest();
        else if (self->scaleAnimations) self->ScaleTo(self->scaleOnHover);
    });
    card->BeginDragEvent.Subscribe([self](TableCard*) {
        if (!self) return;
        if (self->scaleAnimations) self->ScaleTo(self->scaleOnSelect);
        // Lifts the card above the rows through SortKey for as long as it is dragged.
        self->onTop = true;
        // A drag cancels the long press, or holding a card while moving it would open its
        // description.
        self->isHolding = false;
    });
    card->EndDragEvent.Subscribe([self](TableCard*) {
        if (!self) return;
        self->onTop = false;
        // Dropped back into a row: at 1.3 it would spill over the row's neighbours and captions.
        self->Rest();
    });
}

// Scales the root, so the shadow, pop-up and description scale too; PlaceDescription cancels this
// for its panel. OutBack runs a little past the target before settling.
void CardVisual::ScaleTo(float scale) {
    // One scale at a time: a later ask replaces an earlier one still under way.
    if (auto running = scaleTween.lock()) running->Kill();
    auto tween = TransformTweens::Scale(transform(), scale, scaleTransition);
    tween->SetEase(engine::Ease::OutBack);
    scaleTween = tween;
}

void CardVisual::Rest() { ScaleTo(1); }

// Acts on ShakeParent and not on the root, so it can play during a ScaleTo without the two
// fighting over one scale.
void CardVisual::PunchScale(float amount) {
    if (shakeParent) TransformTweens::PunchScale(shakeParent, Vector3{amount, amount, amount}, 0.15f, 10, 1);
}

// When the picture is missing, both the old face and faceName stay. The warning is given only if
// the pack has its "empty-sprite" picture; without that one the call passes silently.
void CardVisual::SetFace(const std::string& name, const char* listName, const std::string& cardName) {
    engine::SpritePtr sprite = ContentSprites::Get(name);
    if (sprite) {
        faceName = name;
        if (cardImage) cardImage->sprite = sprite;
        engine::Log::Info("Sprite with name " + name + " found in " + listName + ".");
    } else if (ContentSprites::Get("empty-sprite")) {
        // A pack without the picture: the template's face stays, named in the warning.
        engine::Log::Warning("Sprite with name " + name + " not found in " + listName + ". + " + cardName);
    }
}

void CardVisual::SetUp(const NormalCard& card) {
    // The baseline for Refresh, which finds out what changed by comparing against this copy.
    shownCard = card;
    faceName = CardFaces::NormalSpriteName(card);
    if (cardImage) cardImage->sprite = ContentSprites::Get(faceName);
    SetupModifierText(card.enhancement, false);
}

void CardVisual::SetUpJoker(const JokerCard& joker, bool free) {
    const std::string name = CardFaces::JokerSpriteName(joker.name);
    engine::Log::Info("Joker Sprite Name " + name);
    SetFace(name, "JokerSprites", joker.name);
    // The label is built empty and stays so for a free joker. Whether the tag is seen at all is
    // decided in Update.
    if (CardCostTMP && !free) CardCostTMP->text = "$" + std::to_string(joker.cost);
    engine::Log::Info("Joker Card Set Up + " + joker.name + "cost " + std::to_string(joker.cost));
}

void CardVisual::SetUpPlanet(const PlanetCard& planet, bool free) {
    SetFace(CardFaces::PlanetSpriteName(planet.name), "PlanetSprites", planet.name);
    if (CardCostTMP && !free) CardCostTMP->text = "$" + std::to_string(planet.cost);
    engine::Log::Info("Planet Card Set Up + " + planet.name);
}

void CardVisual::SetUpBoosterPack(const BoosterPack& pack) {
    SetFace(CardFaces::PackSpriteName(pack), "BoosterPackSprites", CardFaces::PackNameText(pack.name));
    if (CardCostTMP) CardCostTMP->text = "$" + std::to_string(pack.cost);
    engine::Log::Info("Booster Pack Set Up + " + std::string(CardFaces::PackNameText(pack.name)));
}

void CardVisual::SetUpTarot(const TarotCard& tarot, bool free) {
    SetFace(CardFaces::TarotSpriteName(tarot.name), "TarotSprites", tarot.name);
    if (CardCostTMP && !free) CardCostTMP->text = "$" + std::to_string(tarot.cost);
    engine::Log::Info("Tarot Card Set Up + " + tarot.name);
}

// None hides both the enhancement picture and the lucky mask. For the rest the mask is set each
// time, so changing from Lucky_Card to another enhancement turns it off.
void CardVisual::SetupModifierText(CardEnhancement enhancement, bool animating) {
    if (!CardEnhancementImage) return;
    if (enhancement == CardEnhancement::None) {
        CardEnhancementImage->gameObject->SetActive(false);
        if (LuckyCardMask) LuckyCardMask->gameObject->SetActive(false);
    } else {
        engine::SpritePtr sprite = ContentSprites::Get(CardFaces::EnhancementSpriteName(enhancement));
        // A missing picture hides the layer when "empty-sprite" can be found, and still shows it
        // when that is missing as well.
        const bool shown = sprite != nullptr || !ContentSprites::Get("empty-sprite");
        if (LuckyCardMask) LuckyCardMask->gameObject->SetActive(shown && enhancement == CardEnhancement::Lucky_Card);
        CardEnhancementImage->sprite = sprite;
        CardEnhancementImage->gameObject->SetActive(shown);
    }
    if (animating) PunchScale(0.25f);
}

// If the new picture is missing, the old face stays, but the card still punches to mark the
// change.
void CardVisual::SetupRankText(const NormalCard& card) {
    const std::string name = CardFaces::NormalSpriteName(card);
    if (engine::SpritePtr sprite = ContentSprites::Get(name)) {
        faceName = name;
        if (cardImage) cardImage->sprite = sprite;
    } else {
        engine::Log::Warning("Sprite with name " + name + " not found in CardSprites.");
    }
    PunchScale(0.25f);
}

void CardVisual::SetupSuitText(const NormalCard& card) {
    faceName = CardFaces::NormalSpriteName(card);
    if (cardImage) cardImage->sprite = ContentSprites::Get(faceName);
    PunchScale(0.25f);
}

// Does nothing for a card that has left the table. For a playing card it redraws what differs from
// shownCard; the animate flag governs the enhancement's punch, while a new suit or rank punches
// regardless.
void CardVisual::Refresh(bool animate) {
    const TableCard* card = parentCard.Get();
    const Card* c = card ? card->Model() : nullptr;
    if (!c) return;
    if (const NormalCard* n = c->normalCard()) {
        // One branch is enough when suit and rank both change, because the face name is made from
        // the whole card.
        if (n->suit != shownCard.suit) SetupSuitText(*n);
        else if (n->rank != shownCard.rank) SetupRankText(*n);
        if (n->enhancement != shownCard.enhancement) SetupModifierText(n->enhancement, animate);
        // Stored after the comparisons, which need the old values.
        shownCard = *n;
    }
    if (c->isDebuff) DebuffCard();
}

// Clears the modifier text because it shares the panel's room with these lines. While describing
// is set, Update places the panel again each frame and SortKey keeps the card in front.
void CardVisual::ShowDescription(const std::string& rarity, const std::string& name, const std::string& text) {
    if (!DescriptionPanel) return;
    if (RarityTMP) RarityTMP->text = rarity;
    if (CardnameTMP) CardnameTMP->text = name;
    if (CardDescriptionTMP) CardDescriptionTMP->text = text;
    if (CardModifierDescriptionTMP) CardModifierDescriptionTMP->text.clear();
    DescriptionPanel->SetActive(true);
    describing = true;
    PlaceDescription();
}

namespace {
// The shared area, or 0 when the rectangles are apart or merely touch. For {0, 0, 10, 10} and {6,
// 8, 10, 10} it is 4 by 2, so 8.
float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

engine::Rect CardVisual::SeenBounds() const {
    // The card as drawn now (enlarged or not) with its price tag, which stands above its top edge.
    const Vector2 at = engine::RectTransform::Of(gameObject)->anchoredPosition;
    // The floor keeps a card scaled to nothing from having an empty rectangle; PlaceDescription
    // uses the same floor because it divides by the scale.
    const float scale = std::max(transform()->localScale.x, 0.01f);
    const Vector2 size = engine::RectTransform::Of(gameObject)->sizeDelta * scale;
    // The tag scales with the card: a 72 by 100 card at scale 1.2 is 120 high, and a shown tag
    // adds 24, giving 144.
    const float tag = priceTag && priceTag->activeSelf() ? PRICE_TAG_RISE * scale : 0;
    return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y + tag};
}

void CardVisual::PlaceDescription() {
    if (!DescriptionPanel) return;
    // Beside the card, inside the canvas, clear of the card, its price and every control: above, else
    // below, right or left; when none is clear, where it covers least.
    auto* rt = engine::RectTransform::Of(DescriptionPanel);
    const Vector2 at = engine::RectTransform::Of(gameObject)->anchoredPosition;
    const Vector2 size = rt->sizeDelta;
    const engine::Rect own = SeenBounds();
    std::vector<engine::Rect> keepClear{own};
    if (TableCard* card = parentCard.Get(); card && card->table)
        for (const engine::Rect& r : card->table->ControlRects()) keepClear.push_back(r);
    const float gap = DESCRIPTION_GAP;
    const engine::Rect screen{0, 0, UiBuilder::WIDTH, UiBuilder::HEIGHT};
    // Keeps the panel at least 4 inside the canvas along the edge it slides on. A panel 220 wide
    // beside a card at x 36 is centred at 114 and so spans 4 to 224.
    const float xMid = std::clamp(at.x, size.x / 2 + 4, UiBuilder::WIDTH - size.x / 2 - 4);
    const float yMid = std::clamp(at.y, size.y / 2 + 4, UiBuilder::HEIGHT - size.y / 2 - 4);
    // For a card 100 high centred at y 100 without a tag, a panel 150 high goes to y 150 + 8 + 75
    // = 233 above, or 50 - 8 - 75 = -33 below, which is mostly off the canvas.
    const Vector2 candidates[] = {{xMid, own.y + own.height + gap + size.y / 2},
                                  {xMid, own.y - gap - size.y / 2},
                                  {own.x + own.width + gap + size.x / 2, yMid},
                                  {own.x - gap - size.x / 2, yMid}};
    Vector2 best = candidates[0];
    float bestCover = std::numeric_limits<float>::infinity();
    for (const Vector2& c : candidates) {
        const engine::Rect r{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
        // The cost starts with the part of the panel outside the canvas, then adds what it covers
        // of the card and the controls. Off-screen places thus lose to clear ones without a
        // separate test.
        float cover = size.x * size.y - Overlap(r, screen);
        for (const engine::Rect& k : keepClear) cover += Overlap(r, k);
        // Strictly less, so on a tie the earlier candidate wins and the order above, below, right,
        // left holds.
        if (cover < bestCover) {
            best = c;
            bestCover = cover;
        }
        if (cover <= 0) break;
    }
    const float scale = std::max(transform()->localScale.x, 0.01f);
    // The panel is a child of the scaled root, so offset and size are divided by the root's scale.
    // At 1.25, a wanted rise of 125 is stored as 100 and the panel is scaled by 0.8, which keeps
    // its text at normal size.
    rt->anchoredPosition = (best - at) * (1 / scale);
    rt->localScale = {1 / scale, 1 / scale, 1};
}

// Has to be called after each change of the pop-up's text, as it hides the plate for an empty one.
// The width is capped at the label's: in a label of 150, text 60 wide gets a plate of 72 and text
// 200 wide gets 162.
void CardVisual::FitScorePlate() {
    if (!scorePlate || !ScoreToAdd) return;
    const bool shown = !ScoreToAdd->text.empty();
    scorePlate->gameObject->SetActive(shown);
    if (!shown) return;
    const float width = std::min(ScoreToAdd->preferredWidth(), ScoreToAdd->rectTransform()->sizeDelta.x) + 12;
    scorePlate->rectTransform()->sizeDelta = {width, ScoreToAdd->rectTransform()->sizeDelta.y};
}

// Closes the panel of any kind of card. Clearing describing also ends the placing in Update and
// lets the card fall back to its row's depth.
void CardVisual::DisableShopJoker() {
    if (DescriptionPanel) DescriptionPanel->SetActive(false);
    describing = false;
}

// Update sets the tag again from HasPriceTag, so it stays hidden only if the model no longer
// reports a price.
void CardVisual::DisableUIAfterBought() {
    if (priceTag) priceTag->SetActive(false);
    DisableShopJoker();
}

void CardVisual::DebuffCard() {
    if (DebuffPanel) DebuffPanel->SetActive(true);
}

// Runs when a press has lasted holdDuration. The panel shown before closes first, and if it was
// this card's own the routine ends there, so holding a described card closes its panel.
void CardVisual::OnHoldComplete() {
    engine::Log::Info("Hold action completed!");
    TableCard* card = parentCard.Get();
    if (!card || !card->table) return;
    CardTableView& view = *card->table;
    DeckManager& deck = view.deck();
    if (deck.currentDisplayedCard != NO_CARD) {
        engine::Log::Info("Current Displayed Card not null");
        if (CardVisual* shown = view.VisualOf(deck.currentDisplayedCard)) shown->DisableShopJoker();
        if (deck.currentDisplayedCard == card->id) {
            engine::Log::Info("Current Displayed Card matches parent card");
            return;
        }
    }
    // Recorded before the checks below, so a card with nothing to describe still takes over as the
    // displayed one.
    deck.currentDisplayedCard = card->id;
    const Card* c = card->Model();
    if (!c || !c->normalCard()) return;
    const std::string text = CardFaces::ModifierText(*c->normalCard());
    if (text.empty()) return;
    // Opens the panel with its other lines empty. The modifier text must be set afterwards because
    // this call clears it.
    ShowDescription("", "", "");
    if (CardModifierDescriptionTMP) CardModifierDescriptionTMP->text = text;
}

// The sign of dir chooses the side the card rocks to. A hover punch is ended first because both
// turn ShakeParent.
void CardVisual::Swap(float dir) {
    if (!swapAnimations || !shakeParent) return;
    engine::Tweens::KillById(HOVER_PUNCH_ID);
    TransformTweens::PunchRotation(shakeParent, {0, 0, swapRotationAngle * dir}, swapTransition, swapVibrato)->SetId(SWAP_PUNCH_ID);
}

void CardVisual::UpdateIndex(int index) { savedIndex = index; }

// Orders views by zone, then by slot: zone 2, slot 3 gives 2003, and 1002003 while dragged or
// described. The bands stay apart as long as a row has fewer than 1000 slots.
long long CardVisual::SortKey() const {
    const TableCard* card = parentCard.Get();
    const long long slot = card ? card->ParentIndex() : 0;
    return (onTop || describing ? 1'000'000LL : 0) + rowOrder * 1000LL + slot;
}

// Static, with a handle in place of this, because the view may be destroyed during the wait; the
// handle is tested again before the text is cleared. A note of "Bonus" with 30 reads "Bonus + 30".
engine::Routine CardVisual::AnimatingScoreToAdd(engine::Handle<CardVisual> self, std::int64_t value, std::string noti) {
    if (!self || !self->ScoreToAdd) co_return;
    if (CardTableView* view = self->parentCard ? self->parentCard->table.Get() : nullptr) view->PlaySound("ChipCount");
    self->ScoreToAdd->text = noti + " + " + std::to_string(value);
    self->ScoreToAdd->color = SCORE_INK;
    if (self->scorePlate) self->scorePlate->color = POP_UP_PLATE;
    self->FitScorePlate();
    // The parent carries both plate and figures, so they rise together. It goes back to the centre
    // first, or a second pop-up would start where the last one ended.
    auto* rt = engine::RectTransform::Of(self->ScoreToAdd->gameObject->parent());
    rt->anchoredPosition = {0, 0};
    UiTweens::Anchored(rt, {0, self->scoreRise}, 0.25f);
    if (self->scoreGroup) {
        self->scoreGroup->alpha = 0;
        UiTweens::Fade(self->scoreGroup, 1, 0.15f);
    }
    self->PunchScale(0.25f);
    co_await engine::WaitForSeconds(0.4f);
    if (self && self->ScoreToAdd) self->ScoreToAdd->text.clear();
    if (self) self->FitScorePlate();
}

engine::Routine CardVisual::AnimatingJokerEffect(engine::Handle<CardVisual> self, std::int64_t value, engine::Color color, bool allowDisplay) {
    engine::Log::Info("Animating Joker Effect");
    if (!self || !self->ScoreToAdd) co_return;
    self->ScoreToAdd->text = "+" + std::to_string(value);
    self->ScoreToAdd->color = color;
    // The jokers choose the ink; the plate is whichever of dark or light reads with it.
    if (self->scorePlate) self->scorePlate->color = engine::Color::ContrastRatio(color, POP_UP_PLATE) >= 4.5f ? POP_UP_PLATE : POP_UP_LIGHT_PLATE;
    self->FitScorePlate();
    // Without allowDisplay only the slide and the fade are left out; the text, its plate and the
    // punch still play.
    if (allowDisplay) {
        auto* rt = engine::RectTransform::Of(self->ScoreToAdd->gameObject->parent());
        rt->anchoredPosition = {0, 0};
        UiTweens::Anchored(rt, {0, self->jokerDrop}, 0.25f);
        if (self->scoreGroup) {
            self->scoreGroup->alpha = 0;
            UiTweens::Fade(self->scoreGroup, 1, 0.15f);
        }
    }
    self->PunchScale(0.5f);
    co_await engine::WaitForSeconds(0.2f);
    if (self && self->ScoreToAdd) self->ScoreToAdd->text.clear();
    if (self) self->FitScorePlate();
}

// The order matters: the position is settled first, the lean and tilt are taken from it, and the
// description is placed last against the card's new position.
void CardVisual::Update() {
    TableCard* card = parentCard.Get();
    if (!initalize || !card) return;
    const Card* model = card->Model();
    if (priceTag && model) priceTag->SetActive(CardFaces::HasPriceTag(*model));
    if (DebuffPanel && model) DebuffPanel->SetActive(model->isDebuff);
    if (isHolding) {
        heldFor += engine::Time::deltaTime;
        if (heldFor >= holdDuration) {
            // Cleared before the call, so one press completes at most once however long it lasts.
            isHolding = false;
            OnHoldComplete();
        }
    }

    const float dt = engine::Time::deltaTime;
    const int siblings = card->SiblingAmount();
    const float norm = card->NormalizedPosition();
    // Rows of fewer than five cards stay flat. Beyond that the arch grows with the row: a curve
    // value of 0.5 and an influence of 2 would lift a card by 5 among five and by 8 among eight.
    curveYOffset = siblings >= 5 ? curve.positioning.Evaluate(norm) * curve.positioningInfluence * static_cast<float>(siblings) : 0;
    curveRotationOffset = curve.rotation.Evaluate(norm);

    auto* rt = engine::RectTransform::Of(gameObject);
    const Vector2 cardPos = card->CanvasPosition();
    const bool follow = !card->table || card->table->IsFollow();
    if (follow) {
        // A dragged card drops the arch so that it stays with the pointer.
        const Vector2 target = cardPos + Vector2{0, card->isDragging ? 0 : curveYOffset};
        // Closes a share of the gap each frame. The clamp makes a long frame land on the target
        // and not beyond it.
        rt->anchoredPosition = Vector2::Lerp(rt->anchoredPosition, target, engine::Mathf::Clamp01(followSpeed * dt));
    }
    // How far the view trails its card, which makes the lean: it grows with speed and fades as the
    // view catches up. While dragging, the smoothed value is used to keep the pointer's jitter
    // out.
    const Vector2 movement = (rt->anchoredPosition - cardPos) * pointerScale;
    movementDelta = Vector2::Lerp(movementDelta, movement, engine::Mathf::Clamp01(25 * dt));
    const Vector2 lean = (card->isDragging ? movementDelta : movement) * rotationAmount;
    rotationDelta = Vector3::Lerp(rotationDelta, Vector3{lean.x, lean.y, 0}, engine::Mathf::Clamp01(rotationSpeed * dt));
    rt->localEulerAngles.z = std::clamp(rotationDelta.x, -60.0f, 60.0f);

    if (!tiltParent) return;
    // Held still during a drag, so the sway does not jump as the card passes over other slots.
    if (!card->isDragging) savedIndex = card->ParentIndex();
    // The slot index shifts the phase, so neighbours sway one radian apart and not in step.
    const float t = static_cast<float>(engine::Time::time) + static_cast<float>(savedIndex);
    // Under the pointer the sway falls to a fifth, leaving the tilt toward the pointer to
    // dominate.
    const float damp = card->isHovering ? 0.2f : 1.0f;
    const float sine = std::sin(t) * damp, cosine = std::cos(t) * damp;
    float tiltX = 0, tiltY = 0;
    if (card->isHovering) {
        const Vector2 p = engine::Input::pointerPosition;
        const Vector2 v = rt->anchoredPosition;
        // The tilt grows with the pointer's distance from the card's centre and is zero when it is
        // right over it.
        tiltX = -(v.y - p.y) * pointerScale * manualTiltAmount;
        tiltY = (v.x - p.x) * pointerScale * manualTiltAmount;
    }
    Vector3& angles = tiltParent->localEulerAngles;
    // A dragged card aims at the angle it already has, so its fan angle freezes; others turn with
    // their place in the row.
    const float tiltZ = card->isDragging ? angles.z : curveRotationOffset * curve.rotationInfluence * static_cast<float>(siblings);
    angles.x = LerpAngle(angles.x, tiltX + sine * autoTiltAmount, tiltSpeed * dt);
    angles.y = LerpAngle(angles.y, tiltY + cosine * autoTiltAmount, tiltSpeed * dt);
    angles.z = LerpAngle(angles.z, tiltZ, tiltSpeed / 2 * dt);
    if (describing) PlaceDescription();
}
