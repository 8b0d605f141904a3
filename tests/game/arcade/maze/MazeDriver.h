#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/arcade/maze/MazeContent.h"
#include "game/arcade/maze/PacmanAds.h"
#include "game/arcade/maze/PacmanDeathScreen.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/arcade/maze/PacmanLevelSelector.h"
#include "game/arcade/maze/PacmanVictoryPanel.h"
#include "game/core/MoneyManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/NamedTap.h"
#include "game/scenes/PacmanScene.h"
#include "tests/support/TempDataDir.h"

// A rewarded-ad service for the maze game: whether an ad is ready, and what a shown ad does on the next
// frame the driver ticks (fails to show, or closes having paid or not).
struct FakeMazeAds {
    bool available = true;
    bool pays = true;
    bool showFails = false;  // the service reports that the ad could not be shown
    int shown = 0, reloads = 0;
    bool pending = false;
    FakeMazeAds() {
        PacmanAds::service.adAvailable = [this](const std::string&) { return available; };
        PacmanAds::service.showAds = [this](const std::string&) {
            ++shown;
            pending = true;
        };
        PacmanAds::service.reloadRewardedAd = [this](const std::string&) { ++reloads; };
    }
    ~FakeMazeAds() { PacmanAds::service = {}; }
    void Deliver() {
        if (!pending || !PacmanGameManager::Instance) return;
        pending = false;
        if (showFails) {
            PacmanGameManager::Instance->OnAdFailedToShow();
            return;
        }
        if (pays) PacmanGameManager::Instance->OnAdRewardEarned();
        PacmanGameManager::Instance->OnAdClosed(pays);
    }
};

// A small maze for flows and traces: a short corridor loop round a four-ghost house, with a tunnel.
inline constexpr const char* SMALL_MAZE = R"({
  "name": "TestMaze",
  "rows": [
    "###########",
    "#o...E...o#",
    "#.###-###.#",
    "#.#ib-pc#.#",
    "#.#######.#",
    "T....S....T",
    "###########"
  ],
  "scatter": {"Blinky": [9, 5], "Pinky": [1, 5], "Inky": [9, 1], "Clyde": [1, 1]},
  "teleports": [{"cell": [0, 1], "to": [10, 1]}, {"cell": [10, 1], "to": [0, 1]}]
})";

inline std::shared_ptr<MazeContent> SmallMazeContent(float ghostSpeed = 2.5f) {
    auto content = std::make_shared<MazeContent>();
    std::vector<std::string> problems;
    auto map = MazeContent::ParseMap(SMALL_MAZE, "maze/test.json", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    content->maps.push_back(std::move(*map));
    content->difficulties.push_back({"Test", {{GhostState::Scatter, 3}, {GhostState::Chase, 100}}});
    for (GhostName g : ALL_GHOSTS) content->ghostMovementSpeeds[g] = ghostSpeed;
    return content;
}

// One scripted input: a frame counted from Play and a key name ("Left") or "tap NAME".
struct ScriptStep {
    int frame;
    std::string action;
};

// On the small maze with seed 99: left along the bottom, up to the power pellet, right through the
// frightened ghosts (all four eaten), down the right side, left through the tunnel into the ghosts (a
// death), the respawn ad, then right through the tunnel onto the last pellet.
inline const std::vector<ScriptStep> SMALL_MAZE_RUN = {
    {0, "Left"}, {40, "Up"}, {85, "Right"}, {440, "Down"}, {460, "Left"}, {700, "tap WatchAdsButton"}, {800, "Right"},
};
inline constexpr uint32_t SMALL_MAZE_RUN_SEED = 99;

// Runs the maze scene headless with a fixed step and injected keys and taps.
class MazeDriver {
public:
    static constexpr float DT = 1.0f / 60.0f;

    explicit MazeDriver(std::shared_ptr<MazeContent> content = SmallMazeContent(), uint32_t seed = 1234) {
        auto b = std::make_unique<engine::NullAudioBackend>();
        backend = b.get();
        engine::AudioEngine::Current().UseBackend(std::move(b));
        engine::Random::InitState(seed);
        engine::SceneManager::ClearRegistry();
        auto empty = [](engine::Scene& scene) { scene.CreateGameObject("Main Camera"); };
        engine::SceneManager::Register(SCENE_GACHA, empty);
        engine::SceneManager::Register(SCENE_SUIKA, empty);
        engine::SceneManager::Register(SCENE_PACMAN, [content](engine::Scene& scene) {
            scene.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
            PacmanScene::BuildWith(scene, content);
        });
        engine::SceneManager::Register(SCENE_BALATRO, empty);
        engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf(SCENE_PACMAN));
        Pacman::swipedFirstTime = false;
    }
    ~MazeDriver() {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
    }

    PacmanGameManager* gm() const { return PacmanGameManager::Instance; }
    PacmanLevelSelector* selector() const { return engine::SceneManager::FindObjectOfType<PacmanLevelSelector>(); }
    PacmanDeathScreen* deathScreen() const { return gm()->deathScreen; }
    PacmanVictoryPanel* resultPanel() const { return gm()->victoryPanel; }

    void Tick() {
        runtime.Tick(DT);
        if (ads) ads->Deliver();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds / DT + 0.5f)); }
    bool WaitFor(const std::function<bool()>& condition, float limit = 30) {
        for (int i = 0; i < static_cast<int>(limit / DT); ++i) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }
    void Key(SDL_Keycode key) {
        engine::EventSystem::InjectKey(key);
        Tick();
    }
    // A tap in the middle of the named active object.
    bool Tap(const std::string& name) {
        return testsupport::TapNamed(name, [this] { Tick(); });
    }
    // Play pressed and the first direction given: the level runs.
    void StartLevel(SDL_Keycode firstKey = SDLK_LEFT) {
        Tick();
        ASSERT_TRUE(Tap("PlayButton"));
        Key(firstKey);
        Tick();
    }

    // Presses Play, then plays the script for up to `frames` frames, calling `each` after every frame;
    // stops once a won game's result panel is up.
    void Play(const std::vector<ScriptStep>& script, int frames, const std::function<void(int)>& each = nullptr) {
        Tick();
        EXPECT_TRUE(Tap("PlayButton"));
        std::size_t next = 0;
        for (int frame = 0; frame < frames; ++frame) {
            while (next < script.size() && script[next].frame == frame) {
                const std::string& action = script[next++].action;
                if (action.rfind("tap ", 0) == 0)
                    EXPECT_TRUE(Tap(action.substr(4))) << action;
                else
                    engine::EventSystem::InjectKey(KeyOf(action));
            }
            Tick();
            if (each) each(frame);
            if (gm()->Won() && resultPanel()->Interactive()) return;
        }
    }
    static SDL_Keycode KeyOf(const std::string& name) {
        if (name == "Left") return SDLK_LEFT;
        if (name == "Right") return SDLK_RIGHT;
        if (name == "Up") return SDLK_UP;
        return SDLK_DOWN;
    }

    testsupport::TempDataDir data;
    engine::Runtime runtime;
    engine::NullAudioBackend* backend = nullptr;
    FakeMazeAds* ads = nullptr;
};
