#include "game/cards/TarotFactory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/JokerFactory.h"

namespace {
constexpr const char* NO_PLANET_ROOM = "You have no room for more Planet cards.";
constexpr const char* NO_TAROT_ROOM = "You have no room for more Tarot cards.";
constexpr const char* NO_HAND_BELOW_FIVE = "Every poker hand is already at level 5 or more.";
constexpr const char* NO_CARD_SELECTED = "Select at least one card to use this tarot.";

std::vector<const RunInfo*> RunsBelowLevelFive(const DeckManager& deck) {
    std::vector<const RunInfo*> runs;
    for (const auto& r : deck.runs)
        if (r.level < 5) runs.push_back(&r);
    return runs;
}

std::optional<CardEnhancement> EnhancementOf(TarotType t) {
    switch (t) {
        case TarotType::TheMagician: return CardEnhancement::Lucky_Card;
        case TarotType::TheEmpress: return CardEnhancement::Multi_Card;
        case TarotType::TheHierophant: return CardEnhancement::Bonus_Card;
        case TarotType::TheLovers: return CardEnhancement::Wild_Card;
        case TarotType::TheChariot: return CardEnhancement::Steel_Card;
        case TarotType::Justice: return CardEnhancement::Glass_Card;
        case TarotType::TheDevil: return CardEnhancement::Gold_Card;
        case TarotType::TheTower: return CardEnhancement::Stone_Card;
        default: return std::nullopt;
    }
}

std::optional<Suit> SuitOf(TarotType t) {
    switch (t) {
        case TarotType::TheStar: return Suit::Diamonds;
        case TarotType::TheMoon: return Suit::Clubs;
        case TarotType::TheSun: return Suit::Hearts;
        case TarotType::TheWorld: return Suit::Spades;
        default: return std::nullopt;
    }
}

bool ChangesCards(TarotType t) { return EnhancementOf(t) || SuitOf(t) || t == TarotType::Strength; }
}  // namespace

std::vector<TarotCard> TarotFactory::CreateTarotCard() {
    return {
        {"Temperance", "Gives the total sell value of all current Jokers (Max of $50)", TarotType::Temperance, 0},
        {"The High Priestess", "Creates up to 2 random Planet cards(Must have  room)", TarotType::TheHighPriestess, 0},
        {"The Emperor", "Creates up to 2 random Tarot cards (Must have room)", TarotType::TheEmperor, 0},
        {"Judgement", "Creates a random Joker card (Must have room)", TarotType::Judgement, 0},
        {"The Magician", "Enhances 2 selected cards to Lucky Cards", TarotType::TheMagician, 2},
        {"The Empress", "Enhances 2 selected cards to Mult Cards", TarotType::TheEmpress, 2},
        {"The Hierophant", "Enhances 2 selected cards to Bonus Cards", TarotType::TheHierophant, 2},
        {"The Chariot", "Enhances 1 selected card into a Steel Card", TarotType::TheChariot, 1},
        {"Justice", "Enhances 1 selected card into a Glass Card", TarotType::Justice, 1},
        {"Strength", "Increases rank of up to 2 selected cards by 1", TarotType::Strength, 1},
        {"The Devil", "Enhances 1 selected card into a Gold Card", TarotType::TheDevil, 1},
        {"The Tower", "Enhances 1 selected card into a Stone Card", TarotType::TheTower, 1},
        {"The Star", "Converts up to 3 selected cards to Diamond", TarotType::TheStar, 3},
        {"The Moon", "Converts up to 3 selected cards to  Clubs", TarotType::TheMoon, 3},
        {"The Sun", "Converts up to 3 selected cards to Hearts", TarotType::TheSun, 3},
        {"The World", "Converts up to 3 selected cards to Spades", TarotType::TheWorld, 3},
    };
}

int TarotFactory::FreeConsumablePlaces(BalatroGameManager& game, CardId except) {
    int held = 0;
    for (CardId id : game.deck.table.InZone(CardZone::Consumables)) held += id == except ? 0 : 1;
    return std::clamp(CONSUMABLE_SLOTS - held, 0, CONSUMABLE_SLOTS);
}

std::optional<std::string> TarotFactory::UseRefusal(BalatroGameManager& game, CardId tarotCard) {
    const Card* card = game.deck.table.Get(tarotCard);
    if (!card || !card->tarotCard()) return std::string("No tarot card is selected.");
    const TarotType type = card->tarotCard()->type;
    if (ChangesCards(type) && game.deck.playerSelectedCards.empty()) return std::string(NO_CARD_SELECTED);
    if (type == TarotType::TheHighPriestess) {
        if (FreeConsumablePlaces(game, tarotCard) <= 0) return std::string(NO_PLANET_ROOM);
        if (RunsBelowLevelFive(game.deck).empty()) return std::string(NO_HAND_BELOW_FIVE);
    }
    if (type == TarotType::TheEmperor && FreeConsumablePlaces(game, tarotCard) <= 0) return std::string(NO_TAROT_ROOM);
    return std::nullopt;
}

engine::Routine TarotFactory::SelectTarotInGame(BalatroGameManager* game) {
    DeckManager& deck = game->deck;
    const CardId id = deck.currentSelectedJokerCard;
    if (!deck.table.Get(id) || !deck.table.Get(id)->tarotCard()) co_return;
    if (auto refusal = UseRefusal(*game, id)) {
        engine::Log::Warning(*refusal);
        game->OnPopup.Invoke(*refusal);
        co_return;
    }
    deck.selectButtonShown = false;
    Card* card = deck.table.Get(id);
    card->isDiscard = true;
    deck.table.Move(id, CardZone::Discard);
    const bool applied = co_await HandleTarotCardEffect(game);
    (void)applied;
    deck.maxSelectedCards = deck.baseMaxSelectedCards;
    deck.allowToSelectCard = true;
    std::erase(deck.playerConsumedCards, id);
    deck.table.Destroy(id);
    deck.currentSelectedJokerCard = NO_CARD;
}

engine::Task<bool> TarotFactory::HandleTarotCardEffect(BalatroGameManager* game) {
    DeckManager& deck = game->deck;
    const CardId id = deck.currentSelectedJokerCard;
    const Card* card = deck.table.Get(id);
    if (!card || !card->tarotCard()) co_return false;
    if (auto refusal = UseRefusal(*game, id)) {
        engine::Log::Warning(*refusal);
        game->OnPopup.Invoke(*refusal);
        co_return false;
    }
    const TarotCard tarot = *card->tarotCard();
    const std::vector<CardId> selected = deck.playerSelectedCards;
    for (CardId target : selected) {
        engine::Log::Info("Card in hand ");
        co_await ApplyTarotEffect(game, tarot, target);
    }
    if (tarot.maxSelectCards == 0) {
        engine::Log::Info("apply effect for tarot card with max select cards 0");
        co_await ApplyTarotEffect(game, tarot, NO_CARD);
    }
    co_await engine::WaitForSeconds(1.0f);
    co_return true;
}

engine::Routine TarotFactory::ApplyTarotEffect(BalatroGameManager* game, TarotCard tarot, CardId target) {
    DeckManager& deck = game->deck;
    Card* card = target == NO_CARD ? nullptr : deck.table.Get(target);
    NormalCard* normal = card ? card->normalCard() : nullptr;
    NormalCard* origin = normal ? deck.FindOrigin(normal->originId) : nullptr;
    // The copy and its permanent record change together (the record may be the copy's own source, an Arcana deal).
    auto change = [&](auto&& apply) {
        if (!normal) return;
        apply(*normal);
        if (origin) apply(*origin);
        deck.table.NotifyChanged(target);
    };

    if (auto e = EnhancementOf(tarot.type)) {
        change([&](NormalCard& c) { c.SetEnhancement(*e); });
    } else if (tarot.type == TarotType::Strength) {
        if (card) engine::Log::Info("ui card");
        change([](NormalCard& c) { c.IncreaseRank(); });
    } else if (auto s = SuitOf(tarot.type)) {
        change([&](NormalCard& c) { c.ConvertToSuit(*s); });
    } else if (tarot.type == TarotType::Temperance) {
        int sum = 0;
        for (CardId j : deck.playerJokerCards)
            if (const Card* jc = deck.table.Get(j); jc && jc->jokerCard()) sum += jc->jokerCard()->cost;
        game->AddOrSubtractMoney(sum);
    } else if (tarot.type == TarotType::TheHighPriestess) {
        engine::Log::Info("TheHighPriestess apply effect");
        const int places = FreeConsumablePlaces(*game, NO_CARD);
        const auto runs = RunsBelowLevelFive(deck);
        if (places <= 0) {
            game->OnPopup.Invoke(NO_PLANET_ROOM);
        } else if (runs.empty()) {
            game->OnPopup.Invoke(NO_HAND_BELOW_FIVE);
        } else {
            for (int i = 0; i < places; ++i) {
                const RunInfo* run = runs[engine::Random::Range(0, static_cast<int>(runs.size()))];
                for (const auto& p : deck.planetDeck)
                    if (p.runType == run->type) {
                        deck.table.Spawn(p, CardZone::Consumables, true);
                        break;
                    }
            }
        }
    } else if (tarot.type == TarotType::TheEmperor) {
        engine::Log::Info("TheEmperor apply effect");
        const int places = FreeConsumablePlaces(*game, NO_CARD);
        if (places <= 0 || deck.tarotCardDeck.empty()) {
            game->OnPopup.Invoke(NO_TAROT_ROOM);
        } else {
            for (int i = 0; i < places; ++i) {
                const TarotCard& made =
                    deck.tarotCardDeck[engine::Random::Range(0, static_cast<int>(deck.tarotCardDeck.size()))];
                deck.playerConsumedCards.push_back(deck.table.Spawn(made, CardZone::Consumables, true));
            }
        }
    } else if (tarot.type == TarotType::Judgement) {
        engine::Log::Info("Judgement apply effect");
        const float q = engine::Random::Range(0.0f, 100.0f);
        const CardRarity rarity = q < 70 ? CardRarity::Common : q < 95 ? CardRarity::Uncommon : CardRarity::Rare;
        std::vector<JokerCard> owned;
        for (CardId j : deck.playerJokerCards)
            if (const Card* jc = deck.table.Get(j); jc && jc->jokerCard()) owned.push_back(*jc->jokerCard());
        const auto made = game->jokerFactory.GetRandomJokers(owned, 1, rarity, {});
        for (const auto& joker : made) {
            const CardId jid = deck.table.Spawn(joker, CardZone::Jokers, true);
            deck.table.Get(jid)->isBought = true;
            deck.playerJokerCards.push_back(jid);
            co_await engine::WaitForSeconds(0.2f);
        }
    } else if (tarot.type == TarotType::TheFool || tarot.type == TarotType::TheHermit ||
               tarot.type == TarotType::TheWheelOfFortune) {
        engine::Log::Info("No effect");
    }
    co_await engine::WaitForSeconds(0.2f);
}
