/*
 * Runs the card table scene under injected taps, drags, pointer moves and keys, then compares the
 * model (deck, table, money) with what the views show. The model owns the cards, and a TableCard
 * with its CardVisual follows it, so tests change the model, wait for the views to catch up, and
 * only then measure or touch them. Dragging changes the order of slots on screen but not the lists
 * the game plays from. The later tests measure rectangles, scales and colours, so that enlarged
 * cards, descriptions and score figures stay readable and off the controls.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "engine/core/GameObject.h"
#include "game/cards/JokerFactory.h"
#include "game/cards/ui/CardFaces.h"
#include "engine/ui/Text.h"
#include "game/cards/ui/HorizontalCardHolder.h"
#include "game/cards/ui/VisualCardsHandler.h"
#include "tests/game/cards/BalatroDriver.h"
#include "game/core/ui/UiBuilder.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TextAudit.h"

namespace {
class CardViewsTest : public ::testing::Test {
protected:
    // Members are built in the order declared and destroyed in reverse, so the data folder is
    // there before the app starts and outlives it.
    testsupport::TempDataDir dir;
    BalatroDriver app;

    TableCard* CardOf(CardId id) { return app.Table().CardOf(id); }
    // The card needs its TableCard already, as CardOf gives null for an id without one. That is
    // why tests wait after spawning a card and before asking where it is.
    engine::Vector2 At(CardId id) { return CardOf(id)->CanvasPosition(); }
    // Puts a joker in the player's possession without the shop or any payment. The zone, the
    // isBought flag and the id in playerJokerCards are set together, since a bought joker has all
    // three. The name must be one the factory knows, because the result is dereferenced at once.
    CardId OwnJoker(const std::string& name) {
        DeckManager& deck = app.Deck();
        const CardId id = deck.table.Spawn(*app.Table().jokers().GetJoker(name), CardZone::Jokers);
        deck.table.Get(id)->isBought = true;
        deck.playerJokerCards.push_back(id);
        return id;
    }
    engine::Vector2 SellZoneCentre() { return BalatroDriver::Centre(engine::SceneManager::Find("SellZone")); }
};
}  // namespace

TEST_F(CardViewsTest, DraggingAHandCardPastItsNeighbourSwapsTheirSlotsButNoGameList) {
    // A copy, so that the comparison after the drag is against the order from before it.
    const std::vector<CardId> hand = app.Deck().playerHands;
    const CardId first = hand[0], second = hand[1];
    ASSERT_EQ(CardOf(first)->ParentIndex(), 0);
    ASSERT_EQ(CardOf(second)->ParentIndex(), 1);
    // Ends 30 units to the right of the neighbour's centre, so the dragged card is clearly past
    // it.
    app.Drag(At(first), At(second) + engine::Vector2{30, 0});
    app.Wait(0.5f);
    EXPECT_EQ(CardOf(first)->ParentIndex(), 1);
    EXPECT_EQ(CardOf(second)->ParentIndex(), 0);
    EXPECT_EQ(app.Deck().playerHands, hand);
    // A drag's release never toggles selection.
    EXPECT_TRUE(app.Deck().playerSelectedCards.empty());
}

TEST_F(CardViewsTest, JokersReorderByDragWhileTheirScoringOrderStays) {
    const CardId a = OwnJoker("PaiPai"), b = OwnJoker("Jolly PaiPai"), c = OwnJoker("Banner");
    app.Wait(0.5f);
    // Crosses two neighbours: the first joker goes from slot 0 to slot 2, and the other two each
    // move one slot to the left.
    app.Drag(At(a), At(c) + engine::Vector2{30, 0}, 20);
    app.Wait(0.5f);
    EXPECT_EQ(CardOf(a)->ParentIndex(), 2);
    EXPECT_EQ(CardOf(b)->ParentIndex(), 0);
    EXPECT_EQ(CardOf(c)->ParentIndex(), 1);
    EXPECT_EQ(app.Deck().playerJokerCards, (std::vector<CardId>{a, b, c}));
}

TEST_F(CardViewsTest, AJokerDroppedOnTheSellZoneIsSoldAndAPlayingCardIsNot) {
    const CardId joker = OwnJoker("Banner");  // cost 5
    app.Wait(0.5f);
    app.Drag(At(joker), SellZoneCentre(), 20);
    app.Wait(0.5f);
    // A joker of cost 5 brings in 2, which agrees with half the cost in whole numbers.
    EXPECT_EQ(app.Game().currentMoney, 2);
    EXPECT_TRUE(app.Deck().playerJokerCards.empty());
    // A sold joker stays on the table's books in the Discard zone, so its id can still be looked
    // up.
    EXPECT_EQ(app.Deck().table.Get(joker)->zone, CardZone::Discard);

    const CardId card = app.Deck().playerHands[0];
    app.Drag(At(card), SellZoneCentre(), 20);
    app.Wait(0.5f);
    // The drop zone takes no playing card: it goes back to the hand and the money stays at the 2
    // from the joker.
    EXPECT_EQ(app.Deck().table.Get(card)->zone, CardZone::Hand);
    EXPECT_EQ(app.Deck().playerHands.size(), 8u);
    EXPECT_EQ(app.Game().currentMoney, 2);
}

TEST_F(CardViewsTest, AHoveredCardGrowsAndLeansTowardThePointerAndASelectedOneRises) {
    const CardId id = app.Deck().playerHands[3];
    TableCard* card = CardOf(id);
    CardVisual* view = card->cardVisual.Get();
    const engine::Vector2 centre = At(id);
    // Taken before any hover or selection, as the base for measuring the rise below.
    const float restY = engine::RectTransform::Of(view->gameObject)->anchoredPosition.y;

    // Points dx units to the side of the card's centre, waits for the tilt to settle, and returns
    // the view's turn about its vertical axis.
    auto leanAt = [&](float dx) {
        engine::EventSystem::InjectPointerMove(centre + engine::Vector2{dx, 0});
        app.Wait(0.6f);
        return view->tiltParent->localEulerAngles.y;
    };
    const float leftLean = leanAt(-20);
    const float rightLean = leanAt(20);
    EXPECT_TRUE(card->isHovering);
    EXPECT_NEAR(view->transform()->localScale.x, view->scaleOnHover, 0.02f);
    EXPECT_GT(leftLean - rightLean, 2) << "the card turns toward the pointer";

    app.TapAt(centre);
    app.Wait(0.6f);
    EXPECT_TRUE(card->Selected());
    // The card's own position is exactly the offset, while the view is compared with its earlier
    // resting place and allowed a difference of 4.
    EXPECT_EQ(engine::RectTransform::Of(card->gameObject)->anchoredPosition.y, card->selectionOffset);
    EXPECT_NEAR(engine::RectTransform::Of(view->gameObject)->anchoredPosition.y - restY, card->selectionOffset, 4);
}

TEST_F(CardViewsTest, AFullHandRisesAlongItsArcAndASmallRowStaysFlat) {
    const auto hand = app.Deck().playerHands;
    app.Wait(0.5f);
    // The first card sits at the end of the arc, where the curve adds nothing; the fifth of eight
    // is near the middle and is lifted.
    EXPECT_EQ(CardOf(hand[0])->cardVisual->curveYOffset, 0);
    EXPECT_GT(CardOf(hand[4])->cardVisual->curveYOffset, 0);
    const CardId a = OwnJoker("PaiPai");
    OwnJoker("Banner");
    app.Wait(0.5f);
    EXPECT_EQ(CardOf(a)->cardVisual->curveYOffset, 0);
    // Counts the other cards in the row, so two jokers give 1.
    EXPECT_EQ(CardOf(a)->SiblingAmount(), 1);
}

TEST_F(CardViewsTest, ACardTheModelLetsGoLeavesTheTableWithItsView) {
    const CardId id = app.Deck().playerHands[0];
    const int views = VisualCardsHandler::instance->gameObject->childCount();
    // Only the model is told. One tick later both the TableCard and its view must be gone.
    app.Deck().RemoveCard(id);
    app.Tick();
    EXPECT_EQ(CardOf(id), nullptr);
    EXPECT_EQ(VisualCardsHandler::instance->gameObject->childCount(), views - 1);
    EXPECT_EQ(app.Deck().playerHands.size(), 7u);
}

#ifndef NDEBUG
// Built only without NDEBUG, so a release build does not run this test.
TEST_F(CardViewsTest, DeleteOverAHoveredCardRemovesItThroughTheModel) {
    const CardId id = app.Deck().playerHands[2];
    app.TapCard(id);  // selected, so the removal must clear the selection too
    // Points at the card and ticks once, so that it is the hovered card when the key arrives.
    engine::EventSystem::InjectPointerMove(At(id));
    app.Tick();
    engine::EventSystem::InjectKey(SDLK_DELETE);
    app.Wait(0.2f);
    EXPECT_FALSE(app.Deck().table.Exists(id));
    EXPECT_EQ(std::count(app.Deck().playerHands.begin(), app.Deck().playerHands.end(), id), 0);
    EXPECT_TRUE(app.Deck().playerSelectedCards.empty());
}
#endif

TEST_F(CardViewsTest, ATappedJokerDescribesItselfUntilAnotherCardIsTapped) {
    const CardId a = OwnJoker("Loyalty Card"), b = OwnJoker("Banner");
    app.Wait(0.5f);
    app.TapCard(a);
    // Kept so that the first joker's panel can be checked again after the second one is tapped.
    CardVisual* first = CardOf(a)->cardVisual.Get();
    EXPECT_TRUE(first->DescriptionPanel->activeSelf());
    EXPECT_EQ(first->CardnameTMP->text, "Loyalty Card");
    // The view adds the live counter to the factory's text, so the panel shows more than the
    // stored description.
    EXPECT_EQ(first->CardDescriptionTMP->text, app.Table().jokers().GetJoker("Loyalty Card")->description + " Remaining: 0");
    EXPECT_TRUE(app.Interactable("SellButton"));
    app.TapCard(b);
    EXPECT_FALSE(first->DescriptionPanel->activeSelf());
    EXPECT_TRUE(CardOf(b)->cardVisual->DescriptionPanel->activeSelf());
}

TEST_F(CardViewsTest, AHeldTarotIsUsedOnATappedHandCardWithSelect) {
    DeckManager& deck = app.Deck();
    const TarotCard* sun = nullptr;
    for (const auto& t : deck.tarotCardDeck)
        if (t.name == "The Sun") sun = &t;
    ASSERT_NE(sun, nullptr);
    const CardId tarot = deck.table.Spawn(*sun, CardZone::Consumables);
    deck.table.Get(tarot)->isBought = true;
    deck.playerConsumedCards.push_back(tarot);
    app.Wait(0.5f);
    CardId target = NO_CARD;
    // Looks for a card that is not yet Hearts, since on a Hearts card the tarot's effect could not
    // be seen. There is no break, so the last such card is taken.
    for (CardId id : deck.playerHands)
        if (deck.table.Get(id)->normalCard()->suit != Suit::Hearts) target = id;
    ASSERT_NE(target, NO_CARD);
    // The tarot is tapped first and the hand card second; Select becomes usable with both chosen.
    app.TapCard(tarot);
    app.TapCard(target);
    ASSERT_TRUE(app.Interactable("SelectButton"));
    app.Tap("SelectButton");
    app.Wait(2);
    EXPECT_EQ(deck.table.Get(target)->normalCard()->suit, Suit::Hearts);
    // A used tarot is removed from the table entirely, unlike a sold joker, which is moved to
    // Discard.
    EXPECT_FALSE(deck.table.Exists(tarot));
    EXPECT_EQ(CardOf(tarot), nullptr);
    // The picture must be redrawn for the new suit, so its name is worked out again from the
    // changed card.
    EXPECT_EQ(CardOf(target)->cardVisual->faceName, CardFaces::NormalSpriteName(*deck.table.Get(target)->normalCard()));
}

namespace {
float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be positive before they are multiplied: for rectangles apart in both
    // directions, w = -2 and h = -3 would give an area of 6. Rectangles that merely touch count as
    // 0.
    return w > 0 && h > 0 ? w * h : 0;
}

// The card as the player sees it: its face at its present scale, and the price tag standing above it.
engine::Rect Seen(const CardVisual* view) {
    engine::Rect r = engine::RectTransform::Of(view->gameObject)->CanvasBounds();
    if (view->priceTag->activeInHierarchy()) {
        const engine::Rect t = engine::RectTransform::Of(view->priceTag)->CanvasBounds();
        // The far edges are worked out before x and y are moved, because they depend on the old
        // corner. A face from 0 to 10 and a tag from -2 to 6 give x = -2 and width 12.
        const float x1 = std::max(r.x + r.width, t.x + t.width), y1 = std::max(r.y + r.height, t.y + t.height);
        r.x = std::min(r.x, t.x);
        r.y = std::min(r.y, t.y);
        r.width = x1 - r.x;
        r.height = y1 - r.y;
    }
    return r;
}

engine::Rect BoundsOf(const std::string& name) {
    engine::GameObject* go = engine::SceneManager::Find(name);
    // A name with no object in the scene gives a default Rect, so callers need no null check.
    return go ? engine::RectTransform::Of(go)->CanvasBounds() : engine::Rect{};
}

// The shop after the first round, with money to spend and the offers row holding what a test puts there.
class ShopViewsTest : public CardViewsTest {
protected:
    // The round is won and cashed out through the buttons, and Next Round becoming usable is the
    // sign that the shop is laid out. The shop's own offers are then destroyed, so that a test
    // knows exactly which cards are on sale.
    void SetUp() override {
        app.WinRound();
        ASSERT_TRUE(app.Tap("CashOutButton"));
        ASSERT_TRUE(app.WaitFor([&] { return app.Interactable("NextRunBtn"); }));
        app.Game().ModifyPlayerMoney(60);
        app.Deck().table.DestroyZone(CardZone::Offers);
        app.Wait(0.3f);
    }
    // Spawns straight into the offers row and waits, so the card has its view by the time the id
    // is returned.
    CardId Offer(Card::Payload payload) {
        const CardId id = app.Deck().table.Spawn(std::move(payload), CardZone::Offers);
        app.Wait(0.5f);
        return id;
    }
    // Returns a reference into the deck's own list, so the caller must not outlive or alter that
    // list while using it. An unknown name throws, which gtest reports as a failed test.
    const TarotCard& Tarot(const std::string& name) {
        for (const auto& t : app.Deck().tarotCardDeck)
            if (t.name == name) return t;
        throw std::runtime_error(name);
    }
    CardVisual* ViewOf(CardId id) { return CardOf(id)->cardVisual.Get(); }
};

// What a player does with a card before letting it go; each ends with the card resting in its row.
enum class LetGo { BoughtJoker, BoughtTarot, TappedTwice, Dragged, Hovered, LongPressed };

// Combines the shop of ShopViewsTest with one LetGo value for each run.
class LetGoTest : public ShopViewsTest, public ::testing::WithParamInterface<LetGo> {};
}  // namespace

TEST_P(LetGoTest, ACardLetGoReturnsToItsRowsScaleAndStaysOffTheCaptionsAndTheMultBox) {
    CardId id = NO_CARD;
    switch (GetParam()) {
        case LetGo::BoughtJoker:
        case LetGo::BoughtTarot:
            // The two purchases differ only in the card on offer, which decides the row it ends
            // in.
            id = GetParam() == LetGo::BoughtJoker ? Offer(*app.Table().jokers().GetJoker("Misprint")) : Offer(Tarot("The Chariot"));
            app.TapCard(id);
            app.Wait(0.5f);
            ASSERT_TRUE(app.Tap("BuyButton"));
            break;
        case LetGo::TappedTwice:
            id = OwnJoker("Banner");
            app.Wait(0.5f);
            app.TapCard(id);
            app.Wait(0.5f);
            // The second tap takes back the selection made by the first.
            app.TapCard(id);
            break;
        case LetGo::Dragged:
            id = OwnJoker("Banner");
            OwnJoker("PaiPai");
            app.Wait(0.5f);
            app.Drag(At(id), At(id) + engine::Vector2{40, 10});
            break;
        case LetGo::Hovered:
        case LetGo::LongPressed:
            id = OwnJoker("Banner");
            app.Wait(0.5f);
            engine::EventSystem::InjectPointerMove(At(id));
            app.Wait(0.5f);
            if (GetParam() == LetGo::LongPressed) {
                // Holding the pointer down for half a second before releasing it makes this a long
                // press and not a tap.
                engine::EventSystem::InjectPointerDown(At(id));
                app.Wait(0.5f);
                engine::EventSystem::InjectPointerUp(At(id));
                app.Wait(0.5f);
            }
            // Takes the pointer off the card, which would otherwise stay enlarged by the hover and
            // fail the scale check.
            engine::EventSystem::InjectPointerMove({270, 100});
            break;
    }
    app.Wait(1);
    const Card* card = app.Deck().table.Get(id);
    ASSERT_NE(card, nullptr);
    // A selected card is raised, so the checks on scale and place hold only for one that has been
    // let go.
    ASSERT_FALSE(card->selected);
    CardVisual* view = ViewOf(id);
    EXPECT_NEAR(view->transform()->localScale.x, 1, 0.01f);
    const engine::Rect seen = Seen(view);
    for (const char* neighbour : {"JokersCaption", "ConsumablesCaption", "MultBox", "ChipsBox"})
        EXPECT_EQ(Overlap(seen, BoundsOf(neighbour)), 0) << neighbour;
}

std::string LetGoName(const ::testing::TestParamInfo<LetGo>& param) {
    // Indexed by the enum's value, so the names must follow the order of LetGo, and a new value
    // needs its name at the same position.
    static const char* NAMES[] = {"BoughtJoker", "BoughtTarot", "TappedTwice", "Dragged", "Hovered", "LongPressed"};
    return NAMES[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Moments, LetGoTest, ::testing::Values(LetGo::BoughtJoker, LetGo::BoughtTarot, LetGo::TappedTwice, LetGo::Dragged,
                                                               LetGo::Hovered, LetGo::LongPressed),
                         LetGoName);

TEST_F(ShopViewsTest, ATappedCardsDescriptionCoversNoControlAndNotItsOwnPrice) {
    const CardId joker = Offer(*app.Table().jokers().GetJoker("Misprint"));
    const CardId tarot = Offer(Tarot("The Chariot"));
    const CardId owned = OwnJoker("Banner");
    // Covers an unsold joker and tarot, an owned joker and the packs on sale, since each row
    // leaves the panel different room.
    std::vector<CardId> cards{joker, tarot, owned};
    for (CardId pack : app.Deck().table.InZone(CardZone::Packs)) cards.push_back(pack);
    const engine::Rect canvas{0, 0, UiBuilder::WIDTH, UiBuilder::HEIGHT};
    for (CardId id : cards) {
        app.TapCard(id);
        app.Wait(0.6f);
        CardVisual* view = ViewOf(id);
        ASSERT_TRUE(view->DescriptionPanel->activeInHierarchy()) << id;
        const engine::Rect panel = engine::RectTransform::Of(view->DescriptionPanel)->CanvasBounds();
        const engine::Rect seen = Seen(view);
        EXPECT_EQ(Overlap(panel, seen), 0) << view->CardnameTMP->text << " covers its own card or price";
        // Overlap with the canvas equal to the panel's own area means that no part is off screen.
        // A 200x100 panel hanging half outside would give 10000 against 20000.
        EXPECT_NEAR(Overlap(panel, canvas), panel.width * panel.height, 1) << view->CardnameTMP->text;
        const BalatroSceneController& scene = *BalatroSceneController::Instance;
        for (engine::Button* control : {scene.BuyButton, scene.sellButton, scene.SelectButton, scene.NextRunBtn, scene.RerollButton, scene.RunInfoButton}) {
            // Which buttons are showing depends on the card tapped, so hidden ones are passed
            // over.
            if (!control->gameObject->activeInHierarchy()) continue;
            const engine::Rect button = engine::RectTransform::Of(control->gameObject)->CanvasBounds();
            EXPECT_EQ(Overlap(panel, button), 0) << view->CardnameTMP->text << " covers " << control->gameObject->name;
            // The card itself, enlarged and risen, leaves the button it asks for readable too.
            EXPECT_EQ(Overlap(seen, button), 0) << view->CardnameTMP->text << " lies over " << control->gameObject->name;
        }
        // Without this tap the card would still be selected, with its panel open, when the next
        // one is tapped.
        app.TapCard(id);  // let go again
        app.Wait(0.3f);
    }
}

TEST_F(CardViewsTest, ScoredFiguresReadOnAnOpaquePlateAtEveryFrameOfTheirPopUps) {
    OwnJoker("PaiPai");  // mult, in red
    OwnJoker("Blue PaiPai");  // chips, in blue
    app.Wait(0.5f);
    // Out of reach for a one-card hand, so the scoring is not followed by a won round.
    app.Game().scoreRequire = 1'000'000;
    app.PlayFirst(1);
    int shownFrames = 0;
    std::set<std::string> inks;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        app.Tick();
        for (auto* view : engine::SceneManager::FindObjectsOfType<CardVisual>(false)) {
            engine::Text* text = view->ScoreToAdd;
            if (text->text.empty()) continue;
            ++shownFrames;
            const engine::Color ink = text->color;
            // The colour's three parts joined as text serve as a key, so the set counts the
            // different inks seen.
            inks.insert(std::to_string(ink.r) + std::to_string(ink.g) + std::to_string(ink.b));
            ASSERT_NE(view->scorePlate, nullptr);
            ASSERT_TRUE(view->scorePlate->gameObject->activeInHierarchy()) << text->text << " at frame " << frame;
            const engine::Color plate = view->scorePlate->color;
            // The contrast below is worked out from the ink and plate colours alone, which holds
            // only if nothing shows through the plate.
            EXPECT_EQ(plate.a, 1) << text->text;
            EXPECT_GE(testsupport::TextAudit::ContrastRatio(ink.r, ink.g, ink.b, plate.r, plate.g, plate.b), 4.5f)
                << text->text << " at frame " << frame;
            const engine::Rect plateRect = engine::RectTransform::Of(view->scorePlate->gameObject)->CanvasBounds();
            const engine::Rect textRect = engine::RectTransform::Of(text->gameObject)->CanvasBounds();
            // The preferred width is in the text's own units while the plate's bounds are on the
            // canvas, so the width is scaled by the view's present size before the two are
            // compared.
            const float scale = view->transform()->localScale.x;
            EXPECT_GE(plateRect.width + 0.5f, text->preferredWidth() * scale) << text->text;
            EXPECT_NEAR(plateRect.Center().y, textRect.Center().y, 0.5f) << text->text;
        }
    }
    // The checks in the loop run only for figures on screen; this fails the test if hardly any
    // appeared.
    EXPECT_GT(shownFrames, 10);
    EXPECT_GE(inks.size(), 3u) << "the score, the red mult and the blue chips";
}
