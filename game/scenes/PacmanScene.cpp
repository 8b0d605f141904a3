/*
 * Builds the maze scene in code, with no saved scene to load: the camera, the game manager, the
 * score, the level selector, the death screen and the result panel. Build loads the content and
 * hands it to BuildWith, which first draws a preview for maps that lack one and copies scores,
 * durations and the ad unit into the manager. The manager receives factories for the maze, player,
 * ghosts and pellets, not finished objects, so those come into being when it calls them. Buttons
 * hold raw pointers to the manager or the selector, so both must exist before the panels that call
 * them. Components get their fields after AddComponent returns, so code that runs during
 * AddComponent can't rely on them.
 */
#include "game/scenes/PacmanScene.h"

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/arcade/maze/Blinky.h"
#include "game/arcade/maze/Clyde.h"
#include "game/arcade/maze/GhostAnimationHandler.h"
#include "game/arcade/maze/Inky.h"
#include "game/arcade/maze/MazeContent.h"
#include "game/arcade/maze/PacmanAnimationHandler.h"
#include "game/arcade/maze/PacmanDeathScreen.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/arcade/maze/PacmanLevelSelector.h"
#include "game/arcade/maze/PacmanVictoryPanel.h"
#include "game/arcade/maze/Pinky.h"
#include "game/core/ui/UiBuilder.h"
#include "game/core/ui/ContentSprites.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {
// Serves as camera background, selector background, the preview's empty colour and the caption
// colour on the AD buttons, so a change here shows in all of them.
const Color MAZE_NIGHT{0.02f, 0.02f, 0.06f, 1};
const Color PANEL{0.1f, 0.11f, 0.22f, 0.96f};
const Color BUTTON{0.24f, 0.3f, 0.62f, 1};
// Green deep enough for a white caption at 4.5:1; the ad orange stays bright with a night-dark one.
const Color GOOD{0.18f, 0.5f, 0.26f, 1};
const Color AD{0.85f, 0.55f, 0.15f, 1};
// The pellet ranges in PreviewOf (3 to 4 and 2 to 5) are centred for a cell of 8 pixels. Change
// them together with this value, or the dots move off centre.
constexpr int PREVIEW_CELL = 8;

// The level selector's picture of a map: walls, pellets and power pellets, one block per cell.
engine::SpritePtr PreviewOf(const PacmanMap& map) {
    // Filled with the night colour first, so a pixel that no node covers is still drawn as empty
    // maze.
    engine::ReadableTexture picture(map.width * PREVIEW_CELL, map.height * PREVIEW_CELL, MAZE_NIGHT);
    for (const Node& n : map.flattenedNodeArray) {
        // Node y and picture rows run in opposite directions, so the row is flipped. With a height
        // of 10, the node at y 0 starts at pixel row 9 * 8 = 72, the last cell row, and y 9 starts
        // at row 0.
        const int top = (map.height - 1 - n.y) * PREVIEW_CELL, left = n.x * PREVIEW_CELL;
        for (int dy = 0; dy < PREVIEW_CELL; ++dy)
            for (int dx = 0; dx < PREVIEW_CELL; ++dx) {
                // A pellet is the 2 by 2 block in the middle of the cell, a power pellet the 4 by
                // 4 block around it.
                const bool centre = dx >= 3 && dx <= 4 && dy >= 3 && dy <= 4;
                const bool big = dx >= 2 && dx <= 5 && dy >= 2 && dy <= 5;
                // The same dark as MAZE_NIGHT in bytes: 0.02 * 255 is about 5 and 0.06 * 255 about
                // 15. Keep the two in step.
                SDL_Color c{5, 5, 15, 255};
                // The order of the tests decides the colour: a wall fills its whole cell whatever
                // else the node says, and a ghost house cell without a power pellet stays dark.
                if (!n.passable)
                    c = {60, 92, 255, 255};
                else if (n.hasPowerUpPellet && big)
                    c = {255, 216, 176, 255};
                else if (!n.isGhostHouse && centre)
                    c = {255, 216, 176, 255};
                picture.SetPixel(left + dx, top + dy, c);
            }
    }
    auto texture = picture.ToTexture();
    // With no texture the map gets a null sprite, and BuildWith will try again if it is given the
    // same content later.
    return texture ? engine::Sprite::FromTexture(texture, "maze/preview/" + map.name) : nullptr;
}

// Puts the sprite on a child of its own, apart from the object that carries the movement component
// and the tag. Ghosts pass order 2 and the player 3.
GameObject* Picture(GameObject* parent, const std::string& sprite, int order) {
    GameObject* go = parent->CreateChild("Sprite");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = ContentSprites::Get(sprite);
    renderer->sortingOrder = order;
    return go;
}

// Makes the factory for one ghost type. `look` is both the object's name and the end of its sprite
// key, so "blinky" gives "maze/ghost-blinky"; a new ghost needs a sprite under that pattern.
template <typename G>
PacmanGameManager::Prefab GhostPrefab(const MazeContent& content, GhostName name, const std::string& look) {
    // A ghost the content doesn't list moves at speed 4. The contains test comes first because
    // at() throws on a missing key.
    const float speed = content.ghostMovementSpeeds.contains(name) ? content.ghostMovementSpeeds.at(name) : 4;
    // Speed and look are captured by value: the factory is stored in the manager and runs after
    // this function has returned, when references to its locals would dangle.
    return [speed, look](GameObject* parent) {
        GameObject* go = parent->CreateChild(look);
        go->tag = PacmanGameManager::GHOST_TAG;
        GameObject* picture = Picture(go, "maze/ghost-" + look, 2);
        auto* ghost = go->AddComponent<G>();
        ghost->movementSpeed = speed;
        // The handler goes on the child that has the renderer, while the ghost component is on the
        // parent, hence the explicit pointer.
        auto* anim = picture->AddComponent<GhostAnimationHandler>();
        anim->ghost = ghost;
        anim->normalSprite = ContentSprites::Get("maze/ghost-" + look);
        anim->frightenedSprite = ContentSprites::Get("maze/ghost-frightened");
        anim->eatenSprite = ContentSprites::Get("maze/ghost-eaten");
        return go;
    };
}

// Creates no game objects itself. It stores one factory per kind, and each call of a factory
// builds a fresh object under the parent it is given.
void BuildTemplates(PacmanGameManager* gm, const MazeContent& content) {
    gm->tilemapPrefab = [](GameObject* parent) {
        GameObject* go = parent->CreateChild("Tilemap");
        auto* tilemap = go->AddComponent<MazeTilemap>();
        tilemap->wallTile = ContentSprites::Get("maze/wall");
        tilemap->doorTile = ContentSprites::Get("maze/door");
        return go;
    };
    // Copied out so the factory holds a plain number and doesn't depend on how long `content`
    // lives.
    const float playerSpeed = content.playerMovementSpeed;
    gm->playerPrefab = [playerSpeed](GameObject* parent) {
        GameObject* go = parent->CreateChild("Pacman");
        go->tag = "Player";
        GameObject* picture = Picture(go, "maze/player", 3);
        auto* pacman = go->AddComponent<Pacman>();
        pacman->movementSpeed = playerSpeed;
        auto* anim = picture->AddComponent<PacmanAnimationHandler>();
        anim->pacman = pacman;
        anim->openSprite = ContentSprites::Get("maze/player");
        anim->closedSprite = ContentSprites::Get("maze/player-closed");
        return go;
    };
    gm->blinkyPrefab = GhostPrefab<Blinky>(content, GhostName::Blinky, "blinky");
    gm->pinkyPrefab = GhostPrefab<Pinky>(content, GhostName::Pinky, "pinky");
    gm->inkyPrefab = GhostPrefab<Inky>(content, GhostName::Inky, "inky");
    gm->clydePrefab = GhostPrefab<Clyde>(content, GhostName::Clyde, "clyde");
    // Both pellet kinds share this recipe. The inner lambda copies the pointers, not the text, so
    // pass only strings that live as long as the program, such as literals.
    auto pellet = [](const char* name, const char* tag, const char* sprite) {
        return [=](GameObject* parent) {
            GameObject* go = parent->CreateChild(name);
            go->tag = tag;
            // Unlike ghosts and the player, a pellet has its renderer on the tagged object itself
            // and keeps the default sorting order.
            auto* renderer = go->AddComponent<engine::SpriteRenderer>();
            renderer->sprite = ContentSprites::Get(sprite);
            return go;
        };
    };
    gm->pelletPrefab = pellet("Pellet", PacmanGameManager::PELLET_TAG, "maze/pellet");
    gm->pelletPowerUpPrefab = pellet("PowerUpPellet", PacmanGameManager::POWER_PELLET_TAG, "maze/power-pellet");
}

PacmanLevelSelector* BuildLevelSelect(engine::Scene& scene, GameObject* canvas, std::shared_ptr<MazeContent> content) {
    // The selector lives outside the UI it hides, so its start routine survives the hiding.
    auto* selector = scene.CreateGameObject("PacmanLevelSelector")->AddComponent<PacmanLevelSelector>();
    // The selector shares ownership of the content, which keeps the maps and their previews alive
    // after BuildWith returns.
    selector->content = std::move(content);
    GameObject* ui = UiBuilder::FillPanel(canvas, "LevelSelectUI", MAZE_NIGHT)->gameObject;
    selector->levelSelectUI = ui;
    UiBuilder::Label(ui, "Title", {20, 830, 500, 70}, "Maze Chase", 52, TextAnchor::MiddleCenter, Color(1, 0.9f, 0.1f, 1));
    selector->levelText = UiBuilder::Label(ui, "LevelText", {20, 760, 500, 50}, "Level 1", 34);
    selector->levelPreview = UiBuilder::Panel(ui, "LevelPreview", {80, 270, 380, 440}, Color::White());
    // Maps differ in shape while this area is fixed at 380 by 440. A map of 20 by 10 cells gives a
    // picture of 160 by 80 pixels, which fits here as 380 by 190 instead of being stretched.
    selector->levelPreview->preserveAspect = true;
    UiBuilder::Button(ui, "PreviousLevel", {30, 450, 44, 80}, BUTTON, "<", 34, [selector] { selector->PreviousLevel(); });
    UiBuilder::Button(ui, "NextLevel", {466, 450, 44, 80}, BUTTON, ">", 34, [selector] { selector->NextLevel(); });
    UiBuilder::Button(ui, "PlayButton", {150, 140, 240, 80}, GOOD, "Play", 34, [selector] { selector->ConfirmPlay(); });
    UiBuilder::Label(ui, "Hint", {20, 70, 500, 50}, "Eat every pellet and keep away from the ghosts", 20);
    selector->loadNotice = UiBuilder::Label(ui, "LoadNotice", {20, 226, 500, 40}, "", 24, TextAnchor::MiddleCenter, Color(1, 0.62f, 0.45f, 1));
    // Parented to the canvas and not to `ui`, so the hint can be shown while the selection screen
    // is hidden.
    GameObject* hint = UiBuilder::Label(canvas, "SwipeToPlay", {20, 90, 500, 60}, "Swipe or press an arrow key to start", 26,
                                        TextAnchor::MiddleCenter, Color(1, 0.9f, 0.1f, 1))->gameObject;
    hint->SetActive(false);
    selector->swipeToPlay = hint;
    return selector;
}

// Its canvas takes 20, between the score's 10 and the result panel's 30. The video button goes
// straight to the manager; the screen component only receives the two texts.
PacmanDeathScreen* BuildDeathScreen(engine::Scene& scene, PacmanGameManager* gm) {
    GameObject* canvas = UiBuilder::Canvas(scene, "PacmanDeathScreen", 20);
    // Added before the screen component, so the group is already there from that component's first
    // moment.
    canvas->AddComponent<engine::CanvasGroup>();
    UiBuilder::FillPanel(canvas, "Dim", Color(0, 0, 0, 0.7f));
    auto* screen = canvas->AddComponent<PacmanDeathScreen>();
    screen->countdownText = UiBuilder::Label(canvas, "Countdown", {40, 470, 460, 130}, "Watch a video to respawn\n10", 34);
    screen->noticeText = UiBuilder::Label(canvas, "AdNotice", {40, 610, 460, 50}, "", 26, TextAnchor::MiddleCenter, Color(1, 0.62f, 0.45f, 1));
    // Button is given no caption colour, so the caption is found among its children and
    // recoloured. This counts on Button having made a Text child.
    UiBuilder::Button(canvas, "WatchAdsButton", {140, 350, 260, 80}, AD, "Watch", 32, [gm] { gm->WatchAds(); })
        ->gameObject->GetComponentInChildren<engine::Text>()->color = MAZE_NIGHT;
    return screen;
}

// The dim and the box are siblings, handed over separately so that the panel component can treat
// them apart.
PacmanVictoryPanel* BuildResultPanel(engine::Scene& scene, PacmanGameManager* gm) {
    GameObject* canvas = UiBuilder::Canvas(scene, "PacmanVictoryPanel", 30);
    canvas->AddComponent<engine::CanvasGroup>();
    auto* panel = canvas->AddComponent<PacmanVictoryPanel>();
    panel->backgroundDim = UiBuilder::FillPanel(canvas, "BackgroundDim", Color(0, 0, 0, 0.6f))->gameObject;
    GameObject* box = UiBuilder::Panel(canvas, "Panel", {50, 250, 440, 470}, PANEL)->gameObject;
    panel->panel = box;
    panel->victoryText = UiBuilder::Label(box, "VictoryText", {20, 385, 400, 70}, "Victory!", 52);
    panel->currentScore = UiBuilder::Label(box, "CurrentScore", {20, 325, 400, 44}, "Score   0", 30);
    panel->bestScore = UiBuilder::Label(box, "BestScore", {20, 280, 400, 44}, "Best score   0", 30);
    panel->bonusStellarJade = UiBuilder::Label(box, "BonusStellarJade", {20, 225, 400, 48}, "+0<sprite name=stellar-jade>", 34,
                                               TextAnchor::MiddleCenter, Color(0.55f, 0.9f, 1, 1));
    // The caption is right-aligned and ends at 220, the number is left-aligned and starts at 232.
    // The gap of 12 thus stays put however many digits the balance has.
    GameObject* balance = UiBuilder::Rect(box, "Balance", {20, 180, 400, 36});
    UiBuilder::Label(balance, "BalanceLabel", {0, 0, 220, 36}, "Stellar Jade", 22, TextAnchor::MiddleRight);
    panel->currentStellarJade = UiBuilder::Label(balance, "CurrentStellarJade", {232, 0, 168, 36}, "0", 22, TextAnchor::MiddleLeft);
    // Calls the same WatchAds as the death screen's button, so what the video earns is not decided
    // here. The object is kept so the panel can reach the button on its own.
    panel->adsButton = UiBuilder::Button(box, "AdsButton", {70, 100, 300, 64}, AD, "Double the jade (ad)", 24, [gm] { gm->WatchAds(); })->gameObject;
    panel->adsButton->GetComponentInChildren<engine::Text>()->color = MAZE_NIGHT;
    UiBuilder::Button(box, "RestartButton", {30, 20, 180, 64}, GOOD, "Play again", 26, [gm] { gm->RestartGame(); });
    UiBuilder::Button(box, "ExitButton", {230, 20, 180, 64}, BUTTON, "Exit", 26, [gm] { gm->ExitGame(); });
    return panel;
}
}  // namespace

// Reads the content from disk on every call, so a rebuilt scene picks up the files as they are
// then.
void PacmanScene::Build(engine::Scene& scene) {
    BuildWith(scene, std::make_shared<MazeContent>(MazeContent::Load(engine::Files::ContentPath())));
}

// `content` must not be null; it is dereferenced straight away. Its maps are changed in place,
// since missing previews are stored in them.
void PacmanScene::BuildWith(engine::Scene& scene, std::shared_ptr<MazeContent> content) {
    // Comes before the labels because the result panel's text names an inline sprite,
    // stellar-jade.
    ContentSprites::RegisterInlineAtlas();
    for (PacmanMap& map : content->maps)
        if (!map.previewSprite) map.previewSprite = PreviewOf(map);

    GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = MAZE_NIGHT;
    // An orthographic size is half the view's height, hence the final division by 2. On a canvas
    // twice as tall as wide this gives 20 * 2 / 2 = 20: a view 40 units high and 20 wide.
    camera->orthographicSize = VIEW_WIDTH * UiBuilder::HEIGHT / UiBuilder::WIDTH / 2;

    GameObject* managerObject = scene.CreateGameObject("PacmanGameManager");
    auto* gm = managerObject->AddComponent<PacmanGameManager>();
    gm->gridTransform = managerObject->CreateChild("Level");
    // These values are copied, so later changes to the content don't reach a manager that is
    // already built.
    gm->basicPelletScore = content->basicPelletScore;
    gm->powerupPelletScore = content->powerupPelletScore;
    gm->ghostEatenBaseScore = content->ghostEatenBaseScore;
    gm->ghostEatenConsecutiveBonusScore = content->ghostEatenConsecutiveBonusScore;
    gm->ghostScoreBonusDuration = content->ghostScoreBonusDuration;
    gm->frightenedStateDuration = content->frightenedStateDuration;
    gm->adUnitName = content->adUnitName;
    BuildTemplates(gm, *content);

    GameObject* hud = UiBuilder::Canvas(scene, "PacmanCanvas", 10);
    UiBuilder::Label(hud, "ScoreLabel", {20, 905, 500, 32}, "SCORE", 22, TextAnchor::MiddleCenter, Color(0.8f, 0.8f, 0.9f, 1));
    gm->currentScoreText = UiBuilder::Label(hud, "CurrentScore", {20, 850, 500, 56}, "0", 44);
    // The returned selector isn't needed here: it lives on its own scene object and its buttons
    // already point to it.
    BuildLevelSelect(scene, hud, content);
    // The links run both ways: the screens' buttons need the manager, and the manager needs the
    // screens. So the manager is made first and gets these pointers last.
    gm->deathScreen = BuildDeathScreen(scene, gm);
    gm->victoryPanel = BuildResultPanel(scene, gm);
}
