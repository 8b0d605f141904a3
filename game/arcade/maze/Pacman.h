#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/arcade/maze/MoveDirection.h"
#include "game/arcade/maze/Node.h"

class Ghost;

// The maze player: steered by swipes and the arrow or W, A, S, D keys. A wished direction waits until
// the way is open near a cell centre (a reversal is taken at once). It eats pellets and frightened
// ghosts and reports them, and its death, to the game manager, which steps it on the fixed game step.
class Pacman : public engine::Component {
public:
    float movementSpeed = 5;
    MoveDirection currentMoveDirection = MoveDirection::Left;
    float changeDirectionBufferDuration = 100;
    float changeDirectionTimer = 0;
    MoveDirection newMoveDirection = MoveDirection::Left;
    Node* currentNode = nullptr;
    Node* nodeAhead = nullptr;
    Node* previousNode = nullptr;
    Node* lastFrameNode = nullptr;
    float distanceFromCurrentNode = 0;
    // 1 while it moves, 0 at rest: the picture's chomp runs at this speed.
    float animatorSpeed = 0;
    // Canvas units; the swipe is measured from here.
    engine::Vector2 touchPosWhenChangingDirection{};
    engine::Vector2 touchPosition{};
    engine::GameObject* sprite = nullptr;
    // Set by the first swipe or direction key; the level start waits for it.
    static inline bool swipedFirstTime = false;

    static constexpr float SWIPE_THRESHOLD = 60;
    static constexpr float TURN_WINDOW = 0.2f;
    static constexpr float REST_DISTANCE = 0.1f;
    // Contact distances between centres: the player's, a ghost's and a pellet's collider radii added.
    static constexpr float GHOST_CONTACT = 0.8f;
    static constexpr float PELLET_CONTACT = 0.45f;

    void Awake() override;
    // Input is read every frame, also while game time stands still (the first swipe starts the level).
    void Update() override;
    // The cell at its position, right after spawning.
    void Initialize();
    // One fixed step of dt game seconds: cells, the buffered turn, teleport or movement.
    void Step(float dt);
    // Contacts that began this step: ghosts first, then the pellet under it.
    void CheckContacts();
    void HandleInput();

private:
    engine::Routine SlowMode(engine::Handle<Ghost> eatenGhost);
    void MoveTowards(engine::Vector3 target, float dt);
    std::set<int> touchingGhosts;
    engine::Vector2 lastPointer{};
};
