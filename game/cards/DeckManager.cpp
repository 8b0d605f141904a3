/*
 * Runs the playing deck, the hand, the selection and the evaluation of the selected cards.
 * initDeck is the lasting deck; CreateNewDeck clones it into deck, ShuffleDeck copies that to
 * drawPool, and DrawOne puts cards from there on the table. The hand and selection lists hold
 * table ids, so each lookup must cope with an id whose card is gone. AddSelectedCard and
 * RemoveSelectedCard change the selection and call EvaluateRun, which sets currentRun and
 * cardInRun and informs the game manager.
 */
#include "game/cards/DeckManager.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/HandEvaluator.h"
#include "game/cards/PlanetCardFactory.h"
#include "game/cards/TarotFactory.h"

// The playing cards are not built here but in Start, through CreateNewDeck(true).
DeckManager::DeckManager() {
    tarotCardDeck = TarotFactory::CreateTarotCard();
    planetDeck = PlanetCardFactory::CreatePlanetCards();
    CreateRunInfo();
}

std::vector<NormalCard> DeckManager::CreateFullNormalDeck() {
    std::vector<NormalCard> cards;
    cards.reserve(52);
    // Suits 0 to 3 and ranks 1 to 13 leave out None in both enums, which gives 4 x 13 = 52 cards.
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 13; ++r) cards.emplace_back(static_cast<Suit>(s), static_cast<Rank>(r));
    return cards;
}

void DeckManager::Start() {
    CreateNewDeck(true);
    DrawFirstTime(maxHandSize);
}

void DeckManager::CreateNewDeck(bool isNewGame) {
    if (isNewGame) {
        initDeck = CreateFullNormalDeck();
        // The numbers go on rising from game to game, so two decks built by the same manager share
        // no originId.
        for (auto& c : initDeck) c.originId = nextOriginId++;
    }
    deck.clear();
    // Working on clones lets DrawOne take cards out of deck while initDeck stays whole for the
    // next rebuild.
    for (const auto& c : initDeck) deck.push_back(c.Clone());
    ShuffleDeck();
}

void DeckManager::ShuffleDeck() {
    Shuffle(deck);
    // Copied after the shuffle so both lists agree. DrawOne takes from the back, so the last card
    // of deck is drawn first.
    drawPool = deck;
    engine::Log::Info("Deck shuffled!, deck size: " + std::to_string(deck.size()));
}

void DeckManager::CreateRunInfo() {
    struct Row {
        const char* name;
        RunType type;
        int chips, mult;
    };
    static const Row ROWS[] = {
        {"Straight Flush", RunType::StraightFlush, 100, 8}, {"Four of a Kind", RunType::FourOfAKind, 60, 7},
        {"Full House", RunType::FullHouse, 40, 4},          {"Flush", RunType::Flush, 35, 4},
        {"Straight", RunType::Straight, 30, 4},             {"Three of a Kind", RunType::ThreeOfAKind, 30, 3},
        {"Two Pair", RunType::TwoPair, 20, 2},              {"Pair", RunType::Pair, 10, 2},
        {"High Card", RunType::HighCard, 5, 1},
    };
    runs.clear();
    for (const auto& r : ROWS) runs.push_back(RunInfo{r.name, r.type, 1, r.chips, r.mult, 0});
    // currentRun is an index into runs, so it is reset together with the rows.
    currentRun.reset();
}

// The pointer leads into runs and goes stale when CreateRunInfo rebuilds the rows.
RunInfo* DeckManager::FindRun(RunType type) {
    for (auto& r : runs)
        if (r.type == type) return &r;
    return nullptr;
}

bool DeckManager::HasJoker(const std::string& name) const {
    // A destroyed joker whose id is still listed does not count, since Get returns null for it.
    for (CardId id : playerJokerCards)
        if (const Card* c = table.Get(id); c && c->jokerCard() && c->jokerCard()->name == name) return true;
    return false;
}

std::string DeckManager::DeckCountText() const {
    // With 8 of 52 cards drawn this reads "44/52".
    return std::to_string(drawPool.size()) + "/" + std::to_string(initDeck.size());
}

NormalCard* DeckManager::FindOrigin(int originId) {
    // 0 stands for no origin. The pointer returned below goes stale once cards are added to or
    // removed from initDeck.
    if (originId == 0) return nullptr;
    for (auto& c : initDeck)
        if (c.originId == originId) return &c;
    return nullptr;
}

void DeckManager::RemoveOrigin(int originId) {
    if (originId == 0) return;
    // Only the lasting deck loses the card; this call leaves copies in deck and drawPool alone.
    std::erase_if(initDeck, [originId](const NormalCard& c) { return c.originId == originId; });
}

std::vector<NormalCard> DeckManager::SelectedNormalCards() const {
    std::vector<NormalCard> cards;
    for (CardId id : playerSelectedCards)
        if (const Card* c = table.Get(id); c && c->normalCard()) cards.push_back(*c->normalCard());
    return cards;
}

// drawPool must not be empty, as back and pop_back need a card; both callers test this first.
void DeckManager::DrawOne() {
    NormalCard card = drawPool.back();
    drawPool.pop_back();
    playerHands.push_back(table.Spawn(card, CardZone::Hand));
    // Takes the same card out of deck, matched by originId, so that deck shrinks along with
    // drawPool.
    auto it = std::find_if(deck.begin(), deck.end(), [&](const NormalCard& c) { return c.originId == card.originId; });
    if (it != deck.end()) deck.erase(it);
}

// A short pool gives a short hand: with 5 cards left and a handSize of 8, the hand gets 5.
void DeckManager::DrawFirstTime(int handSize) {
    playerHands.clear();
    while (static_cast<int>(playerHands.size()) < handSize && !drawPool.empty()) DrawOne();
    SortByRankAndSuit();
    engine::Log::Info("Player hand created with " + std::to_string(playerHands.size()) +
                      " cards. Remaining deck size: " + std::to_string(deck.size()));
}

engine::Routine DeckManager::DrawCardToPlayerHand() {
    // The loop erases from playerHands, not from the list it walks; the selection is cleared in
    // one go afterwards.
    for (CardId id : playerSelectedCards) {
        std::erase(playerHands, id);
        table.Destroy(id);
    }
    playerSelectedCards.clear();
    co_await engine::WaitForSeconds(drawStartDelay);

    // Counted after the wait, from the hand as it is then. With a maxHandSize of 8 and 3 cards
    // just removed from a full hand, 3 are needed.
    const int needed = maxHandSize - static_cast<int>(playerHands.size());
    if (needed <= 0 || drawPool.empty()) {
        engine::Log::Info("Player's hand is already full.");
        co_return;
    }
    view->PlaySound("CardDraw");
    int drawn = 0;
    for (int i = 0; i < needed; ++i) {
        // The pool can run dry partway: with 3 needed and 2 left, 2 are drawn and the rest of the
        // routine still runs.
        if (drawPool.empty()) {
            engine::Log::Warning("Not enough cards left in the draw pile!");
            break;
        }
        DrawOne();
        ++drawn;
        co_await engine::WaitForSeconds(drawCardDelay);
    }
    // Comes after the loop, so the new cards are already in playerHands when the boss acts.
    if (game) game->StartBossDeBuff();
    SortByRankAndSuit();
    engine::Log::Info("Drawn " + std::to_string(drawn) + " card(s) to player hand. Current hand size: " +
                      std::to_string(playerHands.size()) + ". Remaining deck size: " + std::to_string(deck.size()));
}

void DeckManager::SortByRankAndSuit() {
    view->PlaySound("CardSort");
    // Sorted from high to low by this key, aces lead: an Ace gives (1, 1, suit) and beats a King's
    // (0, 13, suit). Equal ranks go by suit number, Spades first. An id without a playing card
    // gets -1 and ends up last.
    auto key = [this](CardId id) {
        const Card* c = table.Get(id);
        const NormalCard* n = c ? c->normalCard() : nullptr;
        if (!n) return std::tuple<int, int, int>{-1, -1, -1};
        return std::tuple<int, int, int>{n->rank == Rank::Ace ? 1 : 0, static_cast<int>(n->rank), static_cast<int>(n->suit)};
    };
    std::stable_sort(playerHands.begin(), playerHands.end(), [&](CardId a, CardId b) { return key(a) > key(b); });
    OnHandSorted.Invoke();
}

bool DeckManager::CurrentSelectedIsTarot() {
    // Table ids start at 1, so NO_CARD finds nothing and the answer is false.
    const Card* c = table.Get(currentSelectedJokerCard);
    return c && c->tarotCard();
}

// A playing card joins playerSelectedCards, up to maxSelectedCards; a card of another kind becomes
// the single currentSelectedJokerCard.
void DeckManager::AddSelectedCard(CardId id) {
    if (!allowToSelectDuringGame) return;
    Card* card = table.Get(id);
    if (!card) return;
    if (const NormalCard* n = card->normalCard()) {
        engine::Log::Info(std::string("Selected normal card ") + ToString(n->suit) + " " + ToString(n->rank));
        currentDisplayedCard = NO_CARD;
        if (static_cast<int>(playerSelectedCards.size()) >= maxSelectedCards) {
            engine::Log::Warning("Max selected cards reached!");
            return;
        }
        if (!allowToSelectCard) return;
        // A card listed twice would reach the evaluator twice.
        if (std::find(playerSelectedCards.begin(), playerSelectedCards.end(), id) != playerSelectedCards.end()) return;
        card->selected = true;
        playerSelectedCards.push_back(id);
        // Cards dealt by DrawCardToBoosterPackChildItem have this flag off, so selecting one
        // leaves currentRun as it was.
        if (card->allowToEvaluate) EvaluateRun();
        if (CurrentSelectedIsTarot()) selectButtonShown = true;
        return;
    }
    const bool named = (card->jokerCard() && !card->jokerCard()->name.empty()) ||
                       (card->planetCard() && !card->planetCard()->name.empty()) ||
                       (card->tarotCard() && !card->tarotCard()->name.empty()) || card->boosterPack();
    if (!named) return;
    // Only one special card is held at a time. Deselect comes first because it resets the limits
    // of a held tarot, which would otherwise overwrite those the new card sets below.
    if (currentSelectedJokerCard != NO_CARD && currentSelectedJokerCard != id) {
        if (card->tarotCard()) engine::Log::Info("Deselect tarot card ");
        Deselect(currentSelectedJokerCard);
    }
    card = table.Get(id);
    card->selected = true;
    currentSelectedJokerCard = id;
    if (const TarotCard* t = card->tarotCard()) {
        const GameState state = game ? game->currentGameState : GameState::Playing;
        // A tarot that is neither free nor bought can still be selected, but it leaves
        // maxSelectedCards alone and does not show the button.
        const bool usable = card->isFree || card->isBought;
        if ((state == GameState::Playing || state == GameState::BoosterPicking) && usable)
            maxSelectedCards = t->maxSelectCards;
        // A free tarot that changes no card keeps playing cards out of the selection.
        if (card->isFree) allowToSelectCard = t->maxSelectCards != 0;
        // A tarot for 2 cards shows the button with 0 to 2 cards already selected, not with 3.
        if (usable && t->maxSelectCards >= static_cast<int>(playerSelectedCards.size())) selectButtonShown = true;
    }
    OnSpecialCardSelected.Invoke(id);
}

// Unlike RemoveSelectedCard, this raises no event and evaluates nothing, so a caller that needs
// either must see to it.
void DeckManager::Deselect(CardId id) {
    Card* card = table.Get(id);
    if (!card) return;
    card->selected = false;
    if (card->normalCard()) {
        std::erase(playerSelectedCards, id);
        return;
    }
    if (card->tarotCard()) {
        // Undoes what AddSelectedCard set for the tarot, or its limit would go on binding later
        // selections.
        maxSelectedCards = baseMaxSelectedCards;
        allowToSelectCard = true;
    }
    if (currentSelectedJokerCard == id) currentSelectedJokerCard = NO_CARD;
}

void DeckManager::RemoveSelectedCard(CardId id, std::string where) {
    if (!allowToSelectDuringGame) return;
    Card* card = table.Get(id);
    if (!card) {
        // The card has left the table, but its id may still be listed.
        std::erase(playerSelectedCards, id);
        return;
    }
    if (!card->normalCard()) {
        // This asks about the held card, so it must run before currentSelectedJokerCard is cleared
        // below.
        if (CurrentSelectedIsTarot()) {
            engine::Log::Info("Remove tarot card where" + where);
            if (playerSelectedCards.empty()) selectButtonShown = false;
            maxSelectedCards = baseMaxSelectedCards;
            allowToSelectCard = true;
            if (Card* t = table.Get(currentSelectedJokerCard)) t->selected = false;
        }
        card->selected = false;
        currentSelectedJokerCard = NO_CARD;
        // Raised last, so listeners find no special card selected.
        OnSpecialCardReleased.Invoke(id);
        return;
    }
    card->selected = false;
    std::erase(playerSelectedCards, id);
    if (card->allowToEvaluate) EvaluateRun();
    if (const Card* t = table.Get(currentSelectedJokerCard); t && t->tarotCard()) {
        const int n = static_cast<int>(playerSelectedCards.size());
        // Releasing the last card hides the button; for a tarot with a limit of 2 it shows at 1 or
        // 2 selected cards.
        selectButtonShown = n >= 1 && n <= t->tarotCard()->maxSelectCards;
    }
}

void DeckManager::EvaluateRun() {
    // Leaves before the reset, so a selection larger than maxHandSize keeps the earlier result.
    if (static_cast<int>(playerSelectedCards.size()) > maxHandSize) return;
    currentRun.reset();
    cardInRun.clear();
    // The two lists are filled side by side, so one index means the same card in both.
    std::vector<NormalCard> cards;
    std::vector<CardId> ids;
    for (CardId id : playerSelectedCards)
        if (const Card* c = table.Get(id); c && c->normalCard()) {
            cards.push_back(*c->normalCard());
            ids.push_back(id);
        }
    const auto result = HandEvaluator::Evaluate(cards, HasJoker("Four Fingers"));
    if (result.type) {
        for (std::size_t i = 0; i < runs.size(); ++i)
            if (runs[i].type == *result.type) currentRun = i;
        // The evaluator returns positions in cards: if 0 and 2 score, cardInRun gets ids[0] and
        // ids[2].
        for (int i = 0; i < result.scoringCount; ++i) cardInRun.push_back(ids[result.scoring[i]]);
    }
    // Also runs when no hand was found, so the game manager hears of an emptied selection too.
    if (game) game->SetupRunInfo(CurrentRun());
}

engine::Routine DeckManager::DrawCardToBoosterPackChildItem(CardZone holder) {
    // Each deck card gets a random key; sorting by it and taking the first 8 picks different cards
    // without reordering initDeck.
    std::vector<std::pair<float, std::size_t>> keyed;
    for (std::size_t i = 0; i < initDeck.size(); ++i) keyed.emplace_back(engine::Random::Value(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Copied before the first wait, so changes to initDeck during the deal do not affect the loop.
    std::vector<NormalCard> chosen;
    for (std::size_t i = 0; i < keyed.size() && i < 8; ++i) chosen.push_back(initDeck[keyed[i].second]);
    for (const NormalCard& c : chosen) {
        view->PlaySound("CardSlide");
        const CardId id = table.Spawn(c, holder);
        table.Get(id)->allowToEvaluate = false;
        co_await engine::WaitForSeconds(boosterDealDelay);
    }
}

// playerSelectedCards may still name these cards; lookups skip such ids and
// ClearNullCardAndMissing drops them.
void DeckManager::ClearCardInRunroup() {
    for (CardId id : cardInRun) {
        std::erase(playerHands, id);
        table.Destroy(id);
    }
    cardInRun.clear();
}

void DeckManager::ClearDiscardGroup() { table.DestroyZone(CardZone::Discard); }

void DeckManager::ClearPlayerJokerCard() {
    for (CardId id : playerJokerCards) table.Destroy(id);
    playerJokerCards.clear();
}

void DeckManager::ClearAll() {
    // Destroyed while playerHands still names them. The next call may meet some of the same ids
    // again, which Destroy ignores.
    for (CardId id : playerHands) table.Destroy(id);
    ClearCardInRunroup();
    ClearDiscardGroup();
    ClearPlayerJokerCard();
    playerHands.clear();
    playerSelectedCards.clear();
    playerJokerCards.clear();
}

// Unlike ClearAll, this keeps the jokers.
void DeckManager::ClearForNextRound() {
    playerHands.clear();
    playerSelectedCards.clear();
    ClearCardInRunroup();
    ClearDiscardGroup();
}

// Brings the list sizes back in line with the table; DrawCardToPlayerHand counts playerHands to
// decide how many cards to draw.
void DeckManager::ClearNullCardAndMissing() {
    std::erase_if(playerHands, [this](CardId id) { return !table.Exists(id); });
    std::erase_if(playerSelectedCards, [this](CardId id) { return !table.Exists(id); });
}

void DeckManager::RemoveCard(CardId id) {
    // Noted before the lists are purged, because the test at the end needs it.
    const bool wasSelected = std::find(playerSelectedCards.begin(), playerSelectedCards.end(), id) != playerSelectedCards.end();
    for (auto* list : {&playerHands, &playerSelectedCards, &playerJokerCards, &playerConsumedCards, &cardInRun}) std::erase(*list, id);
    if (currentSelectedJokerCard == id) {
        // Must come before Destroy: Deselect returns early for a missing card, and a held tarot's
        // limits would then stay in force.
        Deselect(id);
        currentSelectedJokerCard = NO_CARD;
    }
    if (currentDisplayedCard == id) currentDisplayedCard = NO_CARD;
    table.Destroy(id);
    // The card is out of the selection and off the table by now, so the new result cannot include
    // it.
    if (wasSelected) EvaluateRun();
}
