#pragma once
#include <array>

#include "engine/core/Component.h"
#include "game/arcade/maze/GhostName.h"
#include "game/arcade/maze/GhostState.h"
#include "game/arcade/maze/MoveDirection.h"
#include "game/arcade/maze/Node.h"

class Pacman;

// A maze ghost: moves from cell centre to cell centre and, at each centre, takes the open neighbour
// closest to its target (ties: up, left, down, right), or a random one while frightened. The game
// manager steps it on the fixed game-time step. Each kind only says how it picks its chase target.
class Ghost : public engine::Component {
public:
    float movementSpeed = 7;
    Node* startNode = nullptr;
    Node* targetNode = nullptr;
    Node* currentNode = nullptr;
    Node* previousNode = nullptr;
    Node* nextNode = nullptr;
    Node* scatterTargetNode = nullptr;
    Node* ghostHouseEntranceTarget = nullptr;
    MoveDirection currentMoveDirection = MoveDirection::Up;
    GhostState ghostState = GhostState::Scatter;
    GhostName ghostName = GhostName::None;
    bool inGhostHouse = false;
    float normalMovementSpeed = 0, eatenMovementSpeed = 0, slowedMovementSpeed = 0, ghostHouseMovementSpeed = 0;
    // Its picture: hidden and shown by the player when it is eaten.
    engine::GameObject* sprite = nullptr;

    void Awake() override;
    // Right after spawning: cells from its position, the speeds from the template's speed.
    void InitializeNodes(Node* scatterNode);
    // Turns it round (or, with a wall or the house behind, to a random open side).
    void OnFrightenedStateEnter();
    // Sets targetNode for Chase.
    virtual void FindChaseTarget() = 0;
    // One fixed step of dt game seconds.
    void Step(float dt);

    MoveDirection CalculateNextMoveDirection();
    MoveDirection CalculateNextFrightenedDirection();
    bool IsAtIntersection() const;
    static MoveDirection GetOppositeMoveDirection(MoveDirection moveDirection);
    // The neighbour in that direction, clamped to the grid (the border cell itself at the border).
    Node* GetNodeAheadBasedOnDirection(Node* startNode, MoveDirection moveDirection) const;
    static MoveDirection GetMoveDirectionFromNode(const Node* startNode, const Node* endNode);
    float DistanceToNextNode() const;
    void Flash();

    static constexpr float GHOST_HOUSE_SPEED = 3;
    static constexpr float EATEN_SPEED_BONUS = 5;
    static constexpr float FRIGHTENED_SPEED_LOSS = 2;

protected:
    Node::Grid* Grid() const;
    Pacman* Player() const;
    // The four-cells-ahead point of the player by its direction (Pinky's rule; Inky builds on it).
    static bool AheadOfPlayer(const Node* p, MoveDirection direction, int& x, int& y);

private:
    void Teleport(Node* destination);
};
