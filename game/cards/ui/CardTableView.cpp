/*
 * Builds the models of a card run and mirrors the model's table on screen. Each card on the table
 * gets a slot in the row of its zone, a logical card inside that slot that takes the pointer, and
 * a separate view that trails it. Awake makes the models and subscribes to the table's events;
 * from then on spawns, moves and removals arrive by card id and are answered by building,
 * re-parenting or destroying the slot. In the other direction the model calls in through the
 * CardGameView interface for pop-ups and sounds. OnDestroy undoes this wiring before the models
 * are freed.
 */
#include "game/cards/ui/CardTableView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/BalatroShopManager.h"
#include "game/cards/DeckManager.h"
#include "game/cards/JokerFactory.h"
#include "game/cards/ui/CardFaces.h"
#include "game/cards/ui/CardVisual.h"
#include "game/cards/ui/HorizontalCardHolder.h"
#include "game/cards/ui/ShaderCode.h"
#include "game/cards/ui/TableCard.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// Defined here and not in the header, where the model classes are merely declared: unique_ptr
// needs the complete type to delete its object.
CardTableView::CardTableView() = default;
CardTableView::~CardTableView() = default;

// The order of construction matters: the game manager is built from the deck and the joker
// factory, and the shop from the game manager. The header declares the members in the same order,
// so they are destroyed in reverse and a model goes before the ones it was built from.
void CardTableView::Awake() {
    deckModel = std::make_unique<DeckManager>();
    jokerModel = std::make_unique<JokerFactory>();
    gameModel = std::make_unique<BalatroGameManager>(*deckModel, *jokerModel);
    shopModel = std::make_unique<BalatroShopManager>(*gameModel);
    deckModel->view = this;
    gameModel->scoreRequire = firstScoreRequire;
    gameModel->listBoss = listBoss;
    // A row that is not set is passed over here, and PlaceFor later sends the cards of its zone to
    // the discard place.
    for (auto& [zone, row] : rows)
        if (row) {
            row->table = engine::Handle<CardTableView>(this);
            row->allowDelete = allowDelete;
        }
    // The models are not components, so they borrow this one to run their routines. Without a
    // starter in place before play begins, they would have no component here to run on.
    auto starter = [this](engine::Routine r) { return StartCoroutine(std::move(r)); };
    deckModel->routines.starter = starter;
    gameModel->routines.starter = starter;

    CardTable& table = deckModel->table;
    // The handlers capture this, so the subscriptions are held in a member and dropped in
    // OnDestroy.
    subscriptions.emplace_back(table.OnSpawned, [this](CardId id) { Spawn(id); });
    subscriptions.emplace_back(table.OnMoved, [this](CardId id) { Move(id); });
    subscriptions.emplace_back(table.OnDestroyed, [this](CardId id) { Forget(id); });
    subscriptions.emplace_back(table.OnChanged, [this](CardId id) {
        if (CardVisual* v = VisualOf(id)) v->Refresh(true);
    });
    subscriptions.emplace_back(deckModel->OnHandSorted, [this] { SortHandRow(); });
    // Other cards' panels close first, whether or not this card has a view to open one on. The
    // text is built at the moment of selection, so live values in it are those of that moment.
    subscriptions.emplace_back(deckModel->OnSpecialCardSelected, [this](CardId id) {
        HideDescriptions(id);
        const Card* card = deckModel->table.Get(id);
        if (CardVisual* v = VisualOf(id); v && card) {
            const auto d = CardFaces::Describe(*card, *gameModel);
            v->ShowDescription(d.rarity, d.name, d.text);
        }
    });
    subscriptions.emplace_back(deckModel->OnSpecialCardReleased, [this](CardId id) {
        if (CardVisual* v = VisualOf(id)) {
            v->DisableShopJoker();
            v->Rest();
        }
    });
}

// Routines and subscriptions stop first, so nothing calls back into a view being torn down. The
// models live on until the destructor, so the deck is pointed at the shared null view for the time
// between. The null checks cover a component destroyed before Awake made its models.
void CardTableView::OnDestroy() {
    StopAllCoroutines();
    subscriptions.clear();
    if (gameModel) gameModel->routines.StopAll();
    if (deckModel) deckModel->routines.StopAll();
    if (deckModel) deckModel->view = &CardGameView::Null();
}

// Sets the size for slots and cards made later; the ones already built are not resized here, which
// is why it belongs before the first deal.
void CardTableView::UseCardSize(engine::Vector2 size) {
    cardSize = size;
    for (auto& [zone, row] : rows)
        if (row) row->cardSize = size;
}

// Null for an unknown id, and callers have to allow for it: an event may name a card that was
// never given a place.
TableCard* CardTableView::CardOf(CardId id) const {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : it->second.Get();
}

CardVisual* CardTableView::VisualOf(CardId id) const {
    TableCard* card = CardOf(id);
    return card ? card->cardVisual.Get() : nullptr;
}

// Falls back to the discard place for a zone without a row. The result is null when that is not
// set either, and Spawn and Move then leave the screen as it is.
GameObject* CardTableView::PlaceFor(CardZone zone) const {
    auto it = rows.find(zone);
    if (it != rows.end() && it->second) return it->second->gameObject;
    return discardPlaceHolder.Get();
}

// The zone is read from the model, so the card must already be in the table, with its zone set,
// when OnSpawned is raised.
void CardTableView::Spawn(CardId id) {
    const Card* model = deckModel->table.Get(id);
    GameObject* place = model ? PlaceFor(model->zone) : nullptr;
    if (!place) return;
    HorizontalCardHolder* row = place->GetComponent<HorizontalCardHolder>();
    // A row makes its own slots. In a parked place the slot is made by hand, so it needs the size
    // and the tag set below.
    GameObject* slot = row ? row->CreateSlot() : place->CreateChild("Slot");
    if (!row) {
        auto* rt = engine::RectTransform::Ensure(slot);
        rt->sizeDelta = cardSize;
        slot->tag = "Slot";
    }
    GameObject* go = slot->CreateChild("Card");
    auto* rt = engine::RectTransform::Ensure(go);
    rt->sizeDelta = cardSize;
    // Fully transparent, but it is what the pointer hits. The images made in BuildView turn
    // raycastTarget off so that they do not catch the pointer in its stead.
    auto* hit = go->AddComponent<engine::Image>();
    hit->color = Color(0, 0, 0, 0);
    auto* card = go->AddComponent<TableCard>();
    card->id = id;
    card->table = engine::Handle<CardTableView>(this);
    card->imageComponent = hit;
    if (row) row->Register(card);
    cards[id] = engine::Handle<TableCard>(card);
    // Comes last because Initialize, at the end of BuildView, asks the card for its model and its
    // canvas position, which need the id, the table and the slot.
    BuildView(card);
}

// The view hangs under visualParent when there is one, not in the slot, so it can lag behind its
// card. Movement and scale act on the root, punches on ShakeParent and the sway on TiltParent
// inside it; with a node each, these effects add up and do not overwrite one another.
void CardTableView::BuildView(TableCard* card) {
    GameObject* parent = visualParent ? visualParent.Get() : card->gameObject;
    const float w = cardSize.x, h = cardSize.y;
    GameObject* root = parent->CreateChild("CardVisual");
    auto* rt = engine::RectTransform::Ensure(root);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = cardSize;
    auto* visual = root->AddComponent<CardVisual>();
    // A child of the root made before ShakeParent, so the shadow takes part in neither the shake
    // nor the tilt.
    engine::Image* shadow = UiBuilder::Panel(root, "Shadow", {0, 0, w, h}, Color(0, 0, 0, 0.35f));
    shadow->raycastTarget = false;
    auto* shadowRt = shadow->rectTransform();
    shadowRt->anchorMin = shadowRt->anchorMax = shadowRt->pivot = {0.5f, 0.5f};
    shadowRt->anchoredPosition = visual->shadowDistance;
    visual->visualShadow = shadow->gameObject;

    GameObject* shake = UiBuilder::Fill(root, "ShakeParent");
    GameObject* tilt = UiBuilder::Fill(shake, "TiltParent");
    visual->shakeParent = shake->transform();
    visual->tiltParent = tilt->transform();
    engine::Image* face = UiBuilder::FillPanel(tilt, "Face", Color::White());
    face->raycastTarget = false;
    face->sprite = ContentSprites::Get("cards/face-blank");
    visual->cardImage = face;
    engine::Image* enhancement = UiBuilder::FillPanel(tilt, "Enhancement", Color::White());
    enhancement->raycastTarget = false;
    enhancement->gameObject->SetActive(false);
    visual->CardEnhancementImage = enhancement;
    engine::Image* lucky = UiBuilder::FillPanel(tilt, "LuckyCardMask", Color(0.3f, 0.9f, 0.4f, 0.18f));
    lucky->raycastTarget = false;
    lucky->gameObject->SetActive(false);
    visual->LuckyCardMask = lucky;
    engine::Image* sheen = UiBuilder::FillPanel(tilt, "Sheen", Color(1, 1, 1, 0));
    sheen->raycastTarget = false;
    sheen->gameObject->AddComponent<ShaderCode>()->image = sheen;

    // Made after the face and the enhancement so that it covers them. CardVisual::Update switches
    // it from the model's debuff flag.
    engine::Image* debuff = UiBuilder::FillPanel(tilt, "DebuffPanel", Color(0.55f, 0.05f, 0.08f, 0.55f));
    debuff->raycastTarget = false;
    UiBuilder::Label(debuff->gameObject, "DebuffText", {0, h / 2 - 12, w, 24}, "Debuffed", 14);
    debuff->gameObject->SetActive(false);
    visual->DebuffPanel = debuff->gameObject;

    // Centred on the top edge: on a 72 by 100 card the tag runs from x 10 to 62 and from y 94 to
    // 120, so 20 stands above the card. PRICE_TAG_RISE in CardVisual.cpp repeats that 20 and must
    // change with it.
    engine::Image* tag = UiBuilder::Panel(tilt, "PriceTag", {w / 2 - 26, h - 6, 52, 26}, Color(0.95f, 0.78f, 0.25f, 1));
    tag->raycastTarget = false;
    visual->CardCostTMP = UiBuilder::Label(tag->gameObject, "CardCost", {0, 0, 52, 26}, "", 18, TextAnchor::MiddleCenter, Color(0.15f, 0.1f, 0.05f, 1));
    tag->gameObject->SetActive(false);
    visual->priceTag = tag->gameObject;

    // The pop-up rises over the card and the table alike: its figures sit on a plate of their own.
    GameObject* popUp = UiBuilder::Rect(root, "ScorePopUp", {0, 0, 150, 30});
    auto* popUpRt = engine::RectTransform::Of(popUp);
    popUpRt->anchorMin = popUpRt->anchorMax = popUpRt->pivot = {0.5f, 0.5f};
    engine::Image* plate = UiBuilder::Panel(popUp, "ScorePlate", {0, 0, 150, 30}, CardVisual::POP_UP_PLATE);
    plate->raycastTarget = false;
    auto* plateRt = plate->rectTransform();
    plateRt->anchorMin = plateRt->anchorMax = plateRt->pivot = {0.5f, 0.5f};
    plate->gameObject->SetActive(false);
    engine::Text* score = UiBuilder::Label(popUp, "ScoreToAdd", {0, 0, 150, 30}, "", 20, TextAnchor::MiddleCenter, CardVisual::SCORE_INK);
    visual->ScoreToAdd = score;
    visual->scorePlate = plate;
    // The group sits on the parent of both plate and figures, so one alpha fades the two together.
    visual->scoreGroup = popUp->AddComponent<engine::CanvasGroup>();

    constexpr float DW = 220, DH = 150;
    engine::Image* panel = UiBuilder::Panel(root, "DescriptionPanel", {0, 0, DW, DH}, Color(0.12f, 0.13f, 0.22f, 1));
    panel->raycastTarget = false;
    auto* panelRt = panel->rectTransform();
    panelRt->anchorMin = panelRt->anchorMax = panelRt->pivot = {0.5f, 0.5f};
    const Color ink{0.95f, 0.95f, 0.98f, 1};
    visual->RarityTMP = UiBuilder::Label(panel->gameObject, "Rarity", {8, DH - 24, DW - 16, 20}, "", 14, TextAnchor::MiddleCenter, Color(0.7f, 0.85f, 1, 1));
    visual->CardnameTMP = UiBuilder::Label(panel->gameObject, "CardName", {8, DH - 48, DW - 16, 24}, "", 18, TextAnchor::MiddleCenter, ink);
    visual->CardDescriptionTMP = UiBuilder::Label(panel->gameObject, "CardDescription", {8, 6, DW - 16, DH - 56}, "", 15, TextAnchor::UpperCenter, ink);
    // This label shares its room with the three above, so one of the two sets must be empty:
    // ShowDescription clears this one, and a long press passes empty strings for the others.
    visual->CardModifierDescriptionTMP = UiBuilder::Label(panel->gameObject, "ModifierDescription", {8, 6, DW - 16, DH - 12}, "", 15, TextAnchor::MiddleCenter, ink);
    panel->gameObject->SetActive(false);
    visual->DescriptionPanel = panel->gameObject;

    if (const Card* model = card->Model()) visual->rowOrder = static_cast<int>(model->zone);
    visual->Initialize(card);
}

// Moves the slot, and the card goes along as its child. The view is not re-parented; it glides to
// the new place in its own Update.
void CardTableView::Move(CardId id) {
    TableCard* card = CardOf(id);
    const Card* model = deckModel->table.Get(id);
    if (!card || !model) return;
    GameObject* place = PlaceFor(model->zone);
    GameObject* slot = card->gameObject->parent();
    if (!place || !slot) return;
    HorizontalCardHolder* row = place->GetComponent<HorizontalCardHolder>();
    slot->SetParent(place);
    auto* slotRt = engine::RectTransform::Of(slot);
    if (row) {
        slotRt->anchorMin = slotRt->anchorMax = {0, 0};
        // Counted after SetParent, so n includes this slot and the card takes the last place:
        // joining four others gives SlotPosition(4, 5).
        const int n = place->childCount();
        slotRt->anchoredPosition = row->SlotPosition(n - 1, n);
    } else {
        slotRt->anchorMin = slotRt->anchorMax = {0.5f, 0.5f};
        slotRt->anchoredPosition = {};
    }
    card->ResetInSlot();
    if (CardVisual* v = card->cardVisual.Get()) {
        v->rowOrder = static_cast<int>(model->zone);
        // A card that changes rows was bought, used or parked: its panel and price go with the old row.
        v->DisableUIAfterBought();
        v->Rest();
    }
}

// Destroying the slot takes the card inside it along. An id without an entry is ignored.
void CardTableView::Forget(CardId id) {
    auto it = cards.find(id);
    if (it == cards.end()) return;
    if (TableCard* card = it->second.Get()) engine::Destroy(card->gameObject->parent());
    cards.erase(it);
}

// Puts the slots in the order of playerHands. A card whose slot is not in the hand row is skipped
// without using up an index: for A, B, C with B elsewhere, A gets 0 and C gets 1.
void CardTableView::SortHandRow() {
    auto it = rows.find(CardZone::Hand);
    if (it == rows.end() || !it->second) return;
    int index = 0;
    for (CardId id : deckModel->playerHands) {
        TableCard* card = CardOf(id);
        if (!card || card->gameObject->parent()->parent() != it->second->gameObject) continue;
        card->gameObject->parent()->SetSiblingIndex(index++);
    }
}

void CardTableView::HideDescriptions(CardId except) {
    for (auto& [id, h] : cards)
        if (id != except && h && h->cardVisual) h->cardVisual->DisableShopJoker();
}

// Hidden controls are left out, so a description may use their room. The bounds are measured anew
// on each call.
std::vector<engine::Rect> CardTableView::ControlRects() const {
    std::vector<engine::Rect> rects;
    for (const auto& c : controls)
        if (c && c->activeInHierarchy()) rects.push_back(engine::RectTransform::Of(c.Get())->CanvasBounds());
    return rects;
}

void CardTableView::DropOnSellZone(CardId id) { shopModel->SellCard(id); }

void CardTableView::RemoveCard(CardId id) { deckModel->RemoveCard(id); }

// The caller can await the whole pop-up; for a card without a view it ends at once. A handle is
// passed because the card may go while the routine waits.
engine::Routine CardTableView::ScorePopUp(CardId card, std::int64_t value, std::string note) {
    engine::Handle<CardVisual> visual(VisualOf(card));
    if (!visual) co_return;
    co_await CardVisual::AnimatingScoreToAdd(visual, value, std::move(note));
}

// Started on the view and not awaited, so unlike ScorePopUp it does not hold the caller up.
void CardTableView::JokerPopUp(CardId joker, std::int64_t value, Color colour, bool allowDisplay) {
    if (CardVisual* v = VisualOf(joker)) v->StartCoroutine(CardVisual::AnimatingJokerEffect(engine::Handle<CardVisual>(v), value, colour, allowDisplay));
}

// The cue must equal an event's whole path. The first match plays, and an unknown cue is silent.
void CardTableView::PlaySound(std::string_view cue) {
    AudioManager* audio = AudioManager::Instance;
    SoundEvents* events = SoundEvents::Instance;
    if (!audio || !events) return;
    for (const engine::EventReference* e : events->All())
        if (e->path == cue) {
            audio->PlayOneShot(*e);
            return;
        }
}
