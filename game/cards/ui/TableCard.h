#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "game/cards/CardTypes.h"

struct Card;
class CardTableView;
class CardVisual;
class HorizontalCardHolder;
namespace engine {
class Image;
}

// The logical card in a row's slot: it takes the pointer (taps, long presses, drags) and sends the
// player's choices to the model by id. Its view (`CardVisual`) follows it smoothly.
class TableCard : public engine::Component,
                  public engine::IDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerDownHandler {
public:
    CardId id = NO_CARD;
    engine::Handle<CardTableView> table;
    engine::Image* imageComponent = nullptr;
    engine::Handle<CardVisual> cardVisual;

    engine::Vector2 offset{};
    // Canvas units per second; the canvas is far larger than a world unit.
    float moveSpeedLimit = 5000;
    float selectionOffset = 50;
    double pointerDownTime = 0, pointerUpTime = 0;
    bool isHovering = false, isDragging = false, wasDragged = false;

    engine::Event<TableCard*> PointerEnterEvent, PointerExitEvent, PointerDownEvent, BeginDragEvent, EndDragEvent;
    engine::Event<TableCard*, bool> PointerUpEvent;
    engine::Event<TableCard*, bool> SelectEvent;

    // The model's card, or null once it left the table.
    Card* Model() const;
    bool Selected() const;
    HorizontalCardHolder* Row() const;
    // Slots in the card's row, minus one; 0 outside a slot.
    int SiblingAmount() const;
    int ParentIndex() const;
    float NormalizedPosition() const;
    engine::Vector2 CanvasPosition() const;
    // Puts the card at its slot's origin, or raised when selected.
    void ResetInSlot();
    void Deselect();

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

    static constexpr float LONG_PRESS = 0.2f;

    void SetCanvasPosition(engine::Vector2 p);

private:
    engine::Vector2 SlotCentre() const;
    engine::Vector2 pointer{};
    bool shownSelected = false;
    std::int64_t dragEndFrame = -1;
};
