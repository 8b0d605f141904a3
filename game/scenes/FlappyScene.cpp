/*
 * Puts the arcade scene together from code, with tuning numbers read from the shared minigame
 * values and a built-in fallback for each. Tags tie the pieces to the game manager: pipes and
 * ground share the wall tag, the gap has the score tag and the bird the player tag. The spawner
 * holds a function that calls MakeWall, so walls are made during play while Build only makes the
 * fixed objects. The manager is created early but receives its score text and results panel as
 * those are built, the panel last of all.
 */
#include "game/scenes/FlappyScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/arcade/flappy/FlappyGameManager.h"
#include "game/arcade/flappy/FlappyGameOverPanel.h"
#include "game/arcade/flappy/FlappyPlayerController.h"
#include "game/arcade/flappy/FlappyScoreTrigger.h"
#include "game/arcade/flappy/FlappyWall.h"
#include "game/arcade/flappy/FlappyWallSpawner.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SuikaScene.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
const Color SKY{0.55f, 0.8f, 0.95f, 1};
const Color PIPE{0.35f, 0.72f, 0.3f, 1};
const Color GROUND{0.85f, 0.72f, 0.45f, 1};
const Color INK{0.15f, 0.15f, 0.2f, 1};
const Color CREAM{1, 0.97f, 0.9f, 1};

// World units. The camera shows 9.6 of them in height, from -4.8 to 4.8, so changes here have to
// be weighed against that view.
constexpr float PIPE_WIDTH = 0.9f;
constexpr float PIPE_LENGTH = 6.0f;
constexpr float GAP = 2.4f;
constexpr float GROUND_TOP = -3.8f;

// Reads through the Suika scene's helper; the last argument names the file and section these
// values belong to.
float Number(const nlohmann::json& values, const char* key, float fallback) {
    return SuikaScene::Value(values, key, fallback, "values/minigames.json, \"flappy\"");
}
}  // namespace

// Makes a complete new wall per call, centred on its own origin with the gap in the middle.
// Placing it is left to the caller.
GameObject* FlappyScene::MakeWall(float moveSpeed) {
    GameObject* wall = engine::CreateGameObject("FlappyWall");
    wall->tag = FlappyGameManager::WALL_TAG;
    // Kinematic, so gravity and collisions do not push the wall; it moves only by code.
    wall->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    for (float side : {1.0f, -1.0f}) {
        // The pipe's centre lies half a gap plus half a pipe from the middle: 2.4 / 2 + 6 / 2 =
        // 4.2, so the upper pipe spans 1.2 to 7.2 and the lower one mirrors it.
        const float y = side * (GAP / 2 + PIPE_LENGTH / 2);
        // Both colliders sit on the root and so share its body and wall tag; the children made
        // below carry only the pictures, at the same offset.
        auto* shape = wall->AddComponent<engine::BoxCollider2D>();
        shape->SetSize({PIPE_WIDTH, PIPE_LENGTH});
        shape->SetOffset({0, y});
        GameObject* art = wall->CreateChild(side > 0 ? "PipeTop" : "PipeBottom");
        art->transform()->localPosition = {0, y, 0};
        auto* sprite = art->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = UiBuilder::WorldBlock("flappy/pipe", PIPE_WIDTH, PIPE_LENGTH, PIPE);
        sprite->sortingOrder = 5;
    }
    GameObject* gap = wall->CreateChild("Gap");
    // A child of its own, because the root already carries the wall tag and the gap needs a
    // different one.
    gap->tag = FlappyGameManager::SCORE_TAG;
    auto* gapShape = gap->AddComponent<engine::BoxCollider2D>();
    // A thin strip as tall as the opening, so the bird cannot pass between the pipes without
    // crossing it.
    gapShape->SetSize({0.2f, GAP});
    // A trigger reports the overlap without stopping the bird.
    gapShape->SetTrigger(true);
    gap->AddComponent<FlappyScoreTrigger>();
    wall->AddComponent<FlappyWall>()->moveSpeed = moveSpeed;
    return wall;
}

void FlappyScene::Build(engine::Scene& scene) {
    // Comes before the sprite lookups below, which may need the atlas.
    ContentSprites::RegisterInlineAtlas();
    // A missing "flappy" section becomes an empty object, so each number then takes its fallback.
    const nlohmann::json values = SuikaScene::Values().value("flappy", nlohmann::json::object());
    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Half the visible height.
    camera->orthographicSize = 4.8f;
    camera->backgroundColor = SKY;

    GameObject* ground = scene.CreateGameObject("Ground");
    ground->tag = FlappyGameManager::WALL_TAG;
    // The ground is 1 high and placed by its centre, -3.8 - 0.5 = -4.3, so it reaches from -3.8
    // down to -4.8, the bottom edge of the view.
    ground->transform()->localPosition = {0, GROUND_TOP - 0.5f, 0};
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({8, 1});
    auto* groundSprite = ground->AddComponent<engine::SpriteRenderer>();
    groundSprite->sprite = UiBuilder::WorldBlock("flappy/ground", 8, 1, GROUND);
    // Drawn over the pipes at 5 and under the bird at 10, so the ground hides the lower end of a
    // pipe that reaches below its top.
    groundSprite->sortingOrder = 8;

    auto* gm = scene.CreateGameObject("FlappyGameManager")->AddComponent<FlappyGameManager>();

    GameObject* bird = scene.CreateGameObject("Bird");
    bird->tag = FlappyGameManager::PLAYER_TAG;
    bird->transform()->localPosition = {-1.2f, 0.5f, 0};
    auto* body = bird->AddComponent<engine::Rigidbody2D>();
    // Physics may not turn the body. The controller gets the child picture's transform separately,
    // so the drawing can tilt while the body stays level.
    body->SetFreezeRotation(true);
    body->SetGravityScale(Number(values, "gravityScale", 2));
    bird->AddComponent<engine::CircleCollider2D>()->SetRadius(0.28f);
    GameObject* art = bird->CreateChild("Sprite");
    auto* birdSprite = art->AddComponent<engine::SpriteRenderer>();
    birdSprite->sprite = ContentSprites::Get("suika/default/2-cute");
    birdSprite->sortingOrder = 10;
    auto* player = bird->AddComponent<FlappyPlayerController>();
    player->rb = body;
    player->sprite = art->transform();
    player->jumpForce = Number(values, "jumpForce", 5.5f);
    player->rotateSpeed = Number(values, "rotateSpeed", 1.5f);

    GameObject* spawnerObject = scene.CreateGameObject("WallSpawner");
    // In a 9:16 view the right edge lies at 4.8 * 9 / 16 = 2.7, which puts this point outside the
    // picture.
    spawnerObject->transform()->localPosition = {3.6f, 0, 0};
    auto* spawner = spawnerObject->AddComponent<FlappyWallSpawner>();
    const float wallSpeed = Number(values, "moveSpeed", 2.2f);
    // The speed is captured by value because the function is still called after Build has
    // returned.
    spawner->wallPrefabs.push_back([wallSpeed] { return MakeWall(wallSpeed); });
    spawner->timeMin = Number(values, "timeMin", 0.7f);
    spawner->timeMax = Number(values, "timeMax", 2.0f);

    GameObject* hud = UiBuilder::Canvas(scene, "FlappyHud", 10);
    gm->currentScoreText = UiBuilder::Label(hud, "Score", {170, 820, 200, 90}, "0", 64, TextAnchor::MiddleCenter, INK);

    GameObject* canvas = UiBuilder::Canvas(scene, "FlappyGameOver", 30);
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    auto* panel = canvas->AddComponent<FlappyGameOverPanel>();
    panel->canvasGroup = group;
    // Added first so that it lies behind the results box; the flash is added last to cover both.
    panel->backgroundDim = UiBuilder::FillPanel(canvas, "Dim", Color(0, 0, 0, 0.5f))->gameObject;
    GameObject* box = UiBuilder::Panel(canvas, "ResultsBox", {60, 300, 420, 380}, CREAM)->gameObject;
    panel->panel = box;
    UiBuilder::Label(box, "Title", {0, 310, 420, 56}, "Game Over", 40, TextAnchor::MiddleCenter, INK);
    panel->currentScore = UiBuilder::Label(box, "CurrentScore", {20, 250, 380, 44}, "", 30, TextAnchor::MiddleCenter, INK);
    panel->bestScore = UiBuilder::Label(box, "BestScore", {20, 205, 380, 40}, "", 26, TextAnchor::MiddleCenter, INK);
    UiBuilder::Panel(box, "JadeIcon", {140, 160, 30, 30}, Color::White(), ContentSprites::Get("stellar-jade"))->raycastTarget = false;
    panel->currentStellarJade = UiBuilder::Label(box, "CurrentJade", {176, 158, 160, 34}, "0", 22, TextAnchor::MiddleLeft, INK);
    UiBuilder::Button(box, "ShareButton", {110, 96, 200, 52}, Color(0.25f, 0.6f, 0.85f, 1), "Share", 22, [panel] { panel->Share(); });
    // Replaying loads the scene again by name, so the objects are built afresh instead of being
    // reset one by one.
    UiBuilder::Button(box, "PlayAgainButton", {20, 20, 180, 60}, PIPE, "Play again", 24, [] { SuikaScene::ChangeScene(SCENE_FLAPPY); });
    UiBuilder::Button(box, "BackButton", {220, 20, 180, 60}, Color(0.85f, 0.33f, 0.3f, 1), "Back", 24, [] { SuikaScene::ChangeScene(SCENE_GACHA); });
    engine::Image* flash = UiBuilder::FillPanel(canvas, "Flash", Color(1, 1, 1, 0));
    // The flash covers the whole screen even at alpha 0, and would swallow the presses meant for
    // the buttons if it took the pointer.
    flash->raycastTarget = false;
    panel->gameOverFlash = flash;
    gm->gameOverPanel = panel;
}
