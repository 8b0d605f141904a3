/*
 * Moves a ghost from cell to cell and picks its way at each centre. InitializeNodes must run
 * first, since Step does nothing until currentNode and nextNode are set. Each Step picks a speed,
 * refreshes currentNode from the position, handles tunnels and the return of an eaten ghost, sets
 * the target for the state and moves towards nextNode. The direction methods choose nextNode and
 * store the cell being left in previousNode, which keeps the ghost from turning straight back.
 */
#include "game/arcade/maze/Ghost.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/maze/Pacman.h"
#include "game/arcade/maze/PacmanGameManager.h"
#include "game/core/Utils.h"

namespace {
const char* const NO_DIRECTION = "Something went wrong when calculating next move direction";

void DropHouseCells(std::vector<Node*>& cells) {
    std::erase_if(cells, [](const Node* n) { return n->isGhostHouse; });
}
}  // namespace

void Ghost::Awake() {
    if (gameObject->childCount() > 0) sprite = gameObject->GetChild(0);
}

Node::Grid* Ghost::Grid() const {
    PacmanGameManager* manager = PacmanGameManager::Instance;
    return manager ? manager->grid : nullptr;
}

Pacman* Ghost::Player() const {
    PacmanGameManager* manager = PacmanGameManager::Instance;
    return manager ? manager->player.Get() : nullptr;
}

// The ghost must already stand at its start position. Step overwrites movementSpeed, so this has
// to read the template's value before the first step.
void Ghost::InitializeNodes(Node* scatterNode) {
    Node::Grid* grid = Grid();
    currentNode = startNode = grid ? grid->GetCellValue(transform()->position()) : nullptr;
    scatterTargetNode = targetNode = scatterNode;
    previousNode = nullptr;
    nextNode = currentNode;
    if (PacmanGameManager* manager = PacmanGameManager::Instance)
        ghostHouseEntranceTarget = Utils::GetRandomElement(manager->ghostHouseEntranceNodes);
    // The speeds come from the template's speed; a ghost can be stepped before its Start.
    normalMovementSpeed = movementSpeed;
    ghostHouseMovementSpeed = GHOST_HOUSE_SPEED;
    // A template speed of 7 gives 12 when eaten and 5 when frightened.
    eatenMovementSpeed = normalMovementSpeed + EATEN_SPEED_BONUS;
    slowedMovementSpeed = normalMovementSpeed - FRIGHTENED_SPEED_LOSS;
}

void Ghost::Step(float dt) {
    Node::Grid* grid = Grid();
    if (!grid || !currentNode || !nextNode) return;
    // The order matters: an eaten ghost stays fast inside the house too, and a frightened one
    // there moves at house speed. currentNode is still the cell found by the last step.
    if (ghostState == GhostState::Eaten)
        movementSpeed = eatenMovementSpeed;
    else if (currentNode->isGhostHouse)
        movementSpeed = ghostHouseMovementSpeed;
    else if (ghostState == GhostState::Frightened)
        movementSpeed = slowedMovementSpeed;
    else
        movementSpeed = normalMovementSpeed;

    // In a gap or outside the grid there is no cell, so the last known one is kept.
    if (Node* here = grid->GetCellValue(transform()->position())) currentNode = here;
    inGhostHouse = currentNode->isGhostHouse;

    // After a jump previousNode is the tunnel cell just left. Without the check on it, a
    // destination that is itself a tunnel would send the ghost straight back.
    if (currentNode->teleportDesination && !(previousNode && previousNode->teleportDesination)) Teleport(currentNode->teleportDesination);

    // Back at its start cell, an eaten ghost chases again and heads for the cell it came from.
    // Setting previousNode to currentNode holds off the direction choice below until it has left
    // this cell.
    if (ghostState == GhostState::Eaten && currentNode == startNode) {
        ghostState = GhostState::Chase;
        if (previousNode) nextNode = previousNode;
        previousNode = currentNode;
    }

    // The target is set afresh on each step because the direction choice may replace it with the
    // house entrance. A frightened ghost needs none, as it moves at random.
    switch (ghostState) {
        case GhostState::Eaten: targetNode = startNode; break;
        case GhostState::Chase: FindChaseTarget(); break;
        case GhostState::Scatter: targetNode = scatterTargetNode; break;
        case GhostState::Frightened: break;
    }

    // Choosing sets previousNode to currentNode, so the second test allows one choice per cell,
    // even while the ghost is still within 0.01 of the centre.
    if (DistanceToNextNode() <= 0.01f && currentNode != previousNode)
        currentMoveDirection = ghostState == GhostState::Frightened ? CalculateNextFrightenedDirection() : CalculateNextMoveDirection();

    const engine::Vector3 from = transform()->position(), to = nextNode->GetWorldPosition();
    const engine::Vector2 delta = (to - from).XY();
    const float distance = delta.Magnitude(), reach = std::max(movementSpeed, 0.0f) * dt;
    // The ghost lands exactly on the centre when it can reach it, so it can't overshoot a turn. At
    // speed 7 and a step of 0.02 the reach is 0.14: from 0.1 away it stops on the centre, from 0.5
    // away it ends 0.36 short.
    const engine::Vector2 at = distance <= reach || distance <= 0 ? to.XY() : from.XY() + delta * (reach / distance);
    transform()->SetPosition({at.x, at.y, 0});
}

void Ghost::Teleport(Node* destination) {
    transform()->SetPosition(destination->GetWorldPosition());
    previousNode = currentNode;
    // With nextNode also at the destination the distance left is 0, so the same step goes on to
    // choose a way out.
    currentNode = nextNode = destination;
}

MoveDirection Ghost::CalculateNextMoveDirection() {
    std::vector<Node*> candidates = currentNode->GetPassableNeighbours();
    std::erase(candidates, previousNode);
    // Only an eaten ghost may enter the house from outside; one already inside may still cross
    // house cells.
    if (!inGhostHouse && ghostState != GhostState::Eaten) DropHouseCells(candidates);
    // Inside the house the way out replaces the state's target, until the next step sets that
    // again.
    if (currentNode->isGhostHouse && ghostState != GhostState::Eaten && ghostHouseEntranceTarget) targetNode = ghostHouseEntranceTarget;

    std::vector<Node*> ties;
    float best = 0;
    for (Node* c : candidates) {
        // Without a target each distance is 0, so all candidates tie and the fixed order decides.
        const float d = targetNode ? c->DistanceTo(targetNode) : 0;
        if (ties.empty() || d < best) {
            ties.assign(1, c);
            best = d;
        } else if (d == best) {
            ties.push_back(c);
        }
    }
    // nextNode and previousNode stay as they were, so the next step tries again.
    if (ties.empty()) {
        engine::Log::Info(NO_DIRECTION);
        return MoveDirection::Right;
    }
    Node* chosen = nullptr;
    // An eaten ghost at the door takes a house cell among equally close ones before the fixed
    // order applies.
    if (ghostState == GhostState::Eaten && !currentNode->isGhostHouse) {
        auto house = std::find_if(ties.begin(), ties.end(), [](const Node* n) { return n->isGhostHouse; });
        if (house != ties.end()) chosen = *house;
    }
    if (!chosen) {
        // Ties go up, left, down, right: not the neighbour order.
        const std::array<bool (Node::*)(const Node*) const, 4> checks{&Node::IsUpOf, &Node::IsLeftOf, &Node::IsDownOf, &Node::IsRightOf};
        for (auto check : checks) {
            auto it = std::find_if(ties.begin(), ties.end(), [&](const Node* n) { return (n->*check)(currentNode); });
            if (it != ties.end()) {
                chosen = *it;
                break;
            }
        }
    }
    if (!chosen) {
        engine::Log::Info(NO_DIRECTION);
        return MoveDirection::Right;
    }
    nextNode = chosen;
    previousNode = currentNode;
    return GetMoveDirectionFromNode(currentNode, chosen);
}

MoveDirection Ghost::CalculateNextFrightenedDirection() {
    std::vector<Node*> candidates = currentNode->GetPassableNeighbours();
    std::erase(candidates, previousNode);
    // Where a side is open the ghost gives up going straight on: moving right with cells open
    // above and ahead, it loses the one ahead and goes up.
    if (IsAtIntersection()) {
        std::erase(candidates, GetNodeAheadBasedOnDirection(currentNode, currentMoveDirection));
        Flash();
    }
    // In a dead end the only neighbour was previousNode; the full list lets the ghost turn back.
    if (candidates.empty()) candidates = currentNode->GetPassableNeighbours();
    DropHouseCells(candidates);
    if (candidates.empty()) {
        // Only house cells were left: turning back is better than stopping in the corridor.
        candidates = currentNode->GetPassableNeighbours();
        DropHouseCells(candidates);
    }
    if (candidates.empty()) return currentMoveDirection;  // nothing open: try again at the next step
    Node* chosen = Utils::GetRandomElement(candidates);
    nextNode = chosen;
    previousNode = currentNode;
    return GetMoveDirectionFromNode(currentNode, chosen);
}

// Looks only across the direction of travel: above and below when moving left or right, else left
// and right. Walls, house cells and cells off the grid count as closed.
bool Ghost::IsAtIntersection() const {
    Node::Grid* grid = Grid();
    if (!grid || !currentNode) return false;
    auto open = [&](int dx, int dy) {
        const Node* n = grid->GetCellValue(currentNode->x + dx, currentNode->y + dy);
        return n && n->passable && !n->isGhostHouse;
    };
    if (currentMoveDirection == MoveDirection::Left || currentMoveDirection == MoveDirection::Right) return open(0, 1) || open(0, -1);
    return open(1, 0) || open(-1, 0);
}

void Ghost::OnFrightenedStateEnter() {
    Node::Grid* grid = Grid();
    if (!grid || !currentNode) return;
    // A cell off the grid (just after a tunnel) is closed; the clamped cell would be the ghost's own.
    const DirectionStep back = StepOf(GetOppositeMoveDirection(currentMoveDirection));
    Node* behind = grid->GetCellValue(currentNode->x + back.dx, currentNode->y + back.dy);
    Node* chosen = behind;
    if (!behind || behind->isGhostHouse || !behind->passable) {
        std::vector<Node*> open = currentNode->GetPassableNeighbours();
        // The cell behind has just been refused, so it must not come back through the random pick.
        std::erase(open, behind);
        chosen = open.empty() ? nullptr : Utils::GetRandomElement(open);
    }
    if (!chosen) return;
    // As in the direction methods, previousNode becomes the current cell, so Step makes no new
    // choice until the ghost has left it.
    nextNode = chosen;
    previousNode = currentNode;
}

MoveDirection Ghost::GetOppositeMoveDirection(MoveDirection moveDirection) {
    switch (moveDirection) {
        case MoveDirection::Up: return MoveDirection::Down;
        case MoveDirection::Down: return MoveDirection::Up;
        case MoveDirection::Left: return MoveDirection::Right;
        case MoveDirection::Right: return MoveDirection::Left;
    }
    return MoveDirection::Up;
}

Node* Ghost::GetNodeAheadBasedOnDirection(Node* from, MoveDirection moveDirection) const {
    Node::Grid* grid = Grid();
    const DirectionStep step = StepOf(moveDirection);
    if (!grid || !from || (step.dx == 0 && step.dy == 0)) return nullptr;
    return grid->GetCellValueClamped(from->x + step.dx, from->y + step.dy);
}

// Works for two cells on one row or column, however far apart. Equal, diagonal or null cells give
// a warning and Up.
MoveDirection Ghost::GetMoveDirectionFromNode(const Node* from, const Node* to) {
    if (from && to) {
        if (from->x == to->x && to->y > from->y) return MoveDirection::Up;
        if (from->x == to->x && to->y < from->y) return MoveDirection::Down;
        if (from->y == to->y && to->x < from->x) return MoveDirection::Left;
        if (from->y == to->y && to->x > from->x) return MoveDirection::Right;
    }
    engine::Log::Warning("Invalid start node and end node to get move direction!\n Start node: " + (from ? from->ToString() : "") +
                         " \n End node: " + (to ? to->ToString() : ""));
    return MoveDirection::Up;
}

float Ghost::DistanceToNextNode() const {
    if (!nextNode) return 0;
    return (nextNode->GetWorldPosition() - transform()->position()).XY().Magnitude();
}

// Up and Down also shift four cells left: from (10, 10), Up gives (6, 14) and Down (6, 6). The
// point may lie off the grid, so the caller has to clamp it.
bool Ghost::AheadOfPlayer(const Node* p, MoveDirection direction, int& x, int& y) {
    switch (direction) {
        case MoveDirection::Up: x = p->x - 4; y = p->y + 4; return true;
        case MoveDirection::Down: x = p->x - 4; y = p->y - 4; return true;
        case MoveDirection::Left: x = p->x - 4; y = p->y; return true;
        case MoveDirection::Right: x = p->x + 4; y = p->y; return true;
    }
    return false;
}

void Ghost::Flash() {
    auto* renderer = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    engine::Handle<engine::SpriteRenderer> target(renderer);
    // The handle is a parameter, not a capture: the coroutine keeps its own copy of a parameter,
    // while a capture would be gone with the lambda once Flash returns. It is tested again after
    // the wait, as the renderer may be destroyed meanwhile.
    auto flash = [](engine::Handle<engine::SpriteRenderer> r) -> engine::Routine {
        r->color = engine::Color(1, 0, 0, 1);
        co_await engine::WaitForSecondsRealtime(0.1f);
        if (r) r->color = engine::Color::White();
    };
    StartCoroutine(flash(target));
}
