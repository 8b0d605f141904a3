#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/BalatroGameManager.h"
#include "game/cards/BalatroShopManager.h"
#include "game/cards/DeckManager.h"
#include "game/cards/ui/BalatroSceneController.h"
#include "game/cards/ui/CardTableView.h"
#include "game/cards/ui/CardVisual.h"
#include "game/cards/ui/TableCard.h"
#include "game/scenes/GameScenes.h"
#include "game/warp/ui/LoadingScene.h"
#include "game/warp/ui/BannerListView.h"
#include "tests/game/scenes/MainRoadDriver.h"

// Runs the card scene headless, loaded by itself (no currency manager: retries are free) or entered
// from the main scene; taps buttons and cards where they are on the canvas, as a player would.
class BalatroDriver : public MainRoadDriver {
public:
    static constexpr int BALATRO_INDEX = 3;

    explicit BalatroDriver(bool fromMainScene = false, uint32_t seed = 4242)
        : MainRoadDriver(seed, fromMainScene ? 0 : BALATRO_INDEX) {
        if (fromMainScene) {
            mainReady = WaitFor([this] { return BannerPageReady(); });
            engine::SceneManager::LoadScene(SCENE_BALATRO);
        }
        Wait(1.5f);  // the first hand is dealt
    }

    CardTableView& Table() { return *BalatroSceneController::Instance->table; }
    BalatroGameManager& Game() { return Table().game(); }
    DeckManager& Deck() { return Table().deck(); }
    BalatroShopManager& Shop() { return Table().shop(); }

    static engine::Vector2 Centre(engine::GameObject* go) {
        const engine::Rect r = engine::RectTransform::Of(go)->CanvasBounds();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void TapAt(engine::Vector2 at) {
        engine::EventSystem::InjectPointerDown(at);
        Tick();
        engine::EventSystem::InjectPointerUp(at);
        Tick();
    }
    // Two presses of a button within one frame.
    void DoublePress(const std::string& name) {
        engine::GameObject* go = engine::SceneManager::Find(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Vector2 at = Centre(go);
        for (int i = 0; i < 2; ++i) {
            engine::EventSystem::InjectPointerDown(at);
            engine::EventSystem::InjectPointerUp(at);
        }
        Tick();
    }
    bool Interactable(const std::string& name) {
        engine::GameObject* go = engine::SceneManager::Find(name);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable && go->activeInHierarchy();
    }
    // A tap on a table card where its logical card lies (its slot; raised when selected).
    bool TapCard(CardId id) {
        TableCard* card = Table().CardOf(id);
        if (!card) return false;
        TapAt(card->CanvasPosition());
        return true;
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 12) {
        engine::EventSystem::InjectPointerDown(from);
        Tick();
        for (int i = 1; i <= steps; ++i) {
            engine::EventSystem::InjectPointerMove(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Tick();
        }
        engine::EventSystem::InjectPointerUp(to);
        Tick();
    }
    // Selects the first `n` cards of the hand by taps and plays them with the Play button.
    void PlayFirst(int n) {
        for (CardId id : std::vector<CardId>(Deck().playerHands)) {
            if (static_cast<int>(Deck().playerSelectedCards.size()) >= n) break;
            if (const Card* c = Deck().table.Get(id); c && !c->selected) TapCard(id);
        }
        Tap("PlayButton");
    }
    // Wins the round with one card and waits for the cash-out to take its press.
    void WinRound() {
        Game().scoreRequire = 1;
        PlayFirst(1);
        ASSERT_TRUE(WaitFor([&] { return Game().cashOut.ready; })) << "no cash-out";
    }

    // The deck shuffles on the clock; pictures need the same hand every run, so it is dealt again
    // from a seeded order.
    void DealSeededHand(uint32_t seed) {
        DeckManager& d = Deck();
        for (CardId id : std::vector<CardId>(d.playerHands)) d.table.Destroy(id);
        d.playerHands.clear();
        d.playerSelectedCards.clear();
        std::sort(d.drawPool.begin(), d.drawPool.end(), [](const NormalCard& a, const NormalCard& b) { return a.originId < b.originId; });
        std::mt19937 rng(seed);
        std::shuffle(d.drawPool.begin(), d.drawPool.end(), rng);
        d.deck = d.drawPool;
        d.DrawFirstTime(d.maxHandSize);
        d.EvaluateRun();
        Wait(1);
    }

    bool mainReady = false;
};
