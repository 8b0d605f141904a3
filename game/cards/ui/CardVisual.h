#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/cards/Card.h"
#include "game/cards/ui/CurveParameters.h"

class TableCard;
namespace engine {
class CanvasGroup;
class Tween;
class Image;
class Text;
}  // namespace engine

// What the player sees of a table card: its face, enhancement, price tag, debuff and description
// panels and pop-ups. It follows its card smoothly, leans with the motion, sways and tilts toward the
// pointer, fans along the row's arc and answers the pointer with scale and punch tweens.
class CardVisual : public engine::Component {
public:
    bool initalize = false;
    engine::Handle<TableCard> parentCard;

    engine::Text* ScoreToAdd = nullptr;
    engine::CanvasGroup* scoreGroup = nullptr;
    // Behind the pop-up's figures, sized to them; dark, or light under an ink too dark for it.
    engine::Image* scorePlate = nullptr;
    static constexpr engine::Color POP_UP_PLATE{0.08f, 0.08f, 0.12f, 1};
    static constexpr engine::Color POP_UP_LIGHT_PLATE{0.97f, 0.97f, 0.97f, 1};
    static constexpr engine::Color SCORE_INK{1, 0.9f, 0.4f, 1};
    engine::GameObject* DebuffPanel = nullptr;
    engine::Text* RarityTMP = nullptr;
    engine::Text* CardnameTMP = nullptr;
    engine::Text* CardDescriptionTMP = nullptr;
    engine::Text* CardModifierDescriptionTMP = nullptr;
    engine::Text* CardCostTMP = nullptr;
    engine::GameObject* priceTag = nullptr;
    engine::GameObject* DescriptionPanel = nullptr;
    engine::Image* cardImage = nullptr;
    engine::Image* CardEnhancementImage = nullptr;
    engine::Image* LuckyCardMask = nullptr;
    engine::GameObject* visualShadow = nullptr;
    engine::Transform* shakeParent = nullptr;
    engine::Transform* tiltParent = nullptr;
    engine::Vector2 shadowDistance{0, -8};
    float shadowOffset = 20;

    engine::Vector3 rotationDelta{};
    engine::Vector2 movementDelta{};
    int savedIndex = 0;

    float followSpeed = 30, rotationAmount = 20, rotationSpeed = 20;
    float autoTiltAmount = 30, manualTiltAmount = 20, tiltSpeed = 20;
    // Canvas units to the small units the lean and tilt amounts are tuned in.
    float pointerScale = 0.01f;
    bool scaleAnimations = true;
    float scaleOnHover = 1.35f, scaleOnSelect = 1.4f, scaleTransition = 0.15f;
    float selectPunchAmount = 20, hoverPunchAngle = 5, hoverTransition = 0.15f;
    bool swapAnimations = true;
    float swapRotationAngle = 30, swapTransition = 0.15f;
    int swapVibrato = 5;
    CurveParameters curve = CurveParameters::Hand(0.1f, 10);
    float curveYOffset = 0, curveRotationOffset = 0;
    // The pop-ups' rise, in the card's heights: the score rises above the card, a joker's below it.
    float scoreRise = 75, jokerDrop = -68;
    float holdDuration = 1;
    bool isHolding = false;
    float heldFor = 0;
    bool onTop = false;
    bool describing = false;
    int rowOrder = 0;
    // The face picture shown; kept when a name has no picture.
    std::string faceName;
    // The playing card the face was last drawn for, to tell a suit change from a rank change.
    NormalCard shownCard;

    void Initialize(TableCard* card);
    // The model's card changed (a tarot, a debuff): the face follows, with a punch.
    void Refresh(bool animate);
    void SetUp(const NormalCard& card);
    void SetUpJoker(const JokerCard& joker, bool allowToBuyForFree);
    void SetUpPlanet(const PlanetCard& planet, bool allowToBuyForFree);
    void SetUpBoosterPack(const BoosterPack& pack);
    void SetUpTarot(const TarotCard& tarot, bool allowToBuyForFree);
    void SetupModifierText(CardEnhancement enhancement, bool isAnimating);
    void SetupRankText(const NormalCard& card);
    void SetupSuitText(const NormalCard& card);

    void ShowDescription(const std::string& rarity, const std::string& name, const std::string& text);
    void DisableShopJoker();
    void DisableUIAfterBought();
    void DebuffCard();
    void OnHoldComplete();
    // Back to the row's scale: a released, bought, sold or moved card no longer stands out.
    void Rest();
    void Swap(float dir);
    void UpdateIndex(int index);
    long long SortKey() const;
    // Where the card shows on the canvas now, its price tag included.
    engine::Rect SeenBounds() const;

    static engine::Routine AnimatingScoreToAdd(engine::Handle<CardVisual> self, std::int64_t value, std::string noti);
    static engine::Routine AnimatingJokerEffect(engine::Handle<CardVisual> self, std::int64_t value, engine::Color color, bool allowDisplay);

    void Update() override;

private:
    void Subscribe(TableCard* card);
    void SetFace(const std::string& name, const char* listName, const std::string& cardName);
    void ScaleTo(float scale);
    std::weak_ptr<engine::Tween> scaleTween;
    void PunchScale(float amount);
    void PlaceDescription();
    // The plate follows the pop-up's text: shown and fitted while it reads something.
    void FitScorePlate();
};
