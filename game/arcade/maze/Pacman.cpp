/*
 * Steers the player in two rhythms: Update turns swipes and keys into a wished direction with a
 * time limit, and Step spends that wish on a turn and moves towards the next cell. CheckContacts
 * then finds ghosts and the current cell's pellet by the distance between centres and reports them
 * to the manager. Initialize has to find a cell first, since Step does nothing without one. The
 * current, previous and last frame's cells link these parts, and they also keep a teleport from
 * sending the player straight back.
 */
#include "game/arcade/maze/Pacman.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/arcade/maze/Ghost.h"
#include "game/arcade/maze/PacmanGameManager.h"

using engine::Input;

void Pacman::Awake() {
    if (gameObject->childCount() > 0) sprite = gameObject->GetChild(0);
}

void Pacman::Initialize() {
    PacmanGameManager* manager = PacmanGameManager::Instance;
    if (manager && manager->grid) currentNode = lastFrameNode = manager->grid->GetCellValue(transform()->position());
}

void Pacman::Update() { HandleInput(); }

void Pacman::HandleInput() {
    // Only the latest wish is kept: a new one replaces the direction and restarts the timer.
    auto wish = [this](MoveDirection direction) {
        newMoveDirection = direction;
        changeDirectionTimer = changeDirectionBufferDuration;
        swipedFirstTime = true;
    };
    const engine::Vector2 pointer = Input::pointerPosition;
    if (Input::GetMouseButtonDown(0)) {
        touchPosWhenChangingDirection = touchPosition = pointer;
    } else if (Input::GetMouseButton(0) && !(pointer == lastPointer)) {
        touchPosition = pointer;
        const engine::Vector2 delta = pointer - touchPosWhenChangingDirection;
        // Measured from the press or the last turn, not from the last frame. A drag from (0, 0) to
        // (70, 20) is about 72.8 long, over the threshold of 60, and asks for Right because 70 >
        // 20.
        if (delta.Magnitude() > SWIPE_THRESHOLD) {
            const float ax = std::abs(delta.x), ay = std::abs(delta.y);
            if (ax > ay)
                wish(delta.x > 0 ? MoveDirection::Right : MoveDirection::Left);
            else
                wish(delta.y > 0 ? MoveDirection::Up : MoveDirection::Down);
        }
    }
    lastPointer = pointer;
    if (Input::GetKeyDown(SDLK_w) || Input::GetKeyDown(SDLK_UP)) wish(MoveDirection::Up);
    if (Input::GetKeyDown(SDLK_s) || Input::GetKeyDown(SDLK_DOWN)) wish(MoveDirection::Down);
    if (Input::GetKeyDown(SDLK_a) || Input::GetKeyDown(SDLK_LEFT)) wish(MoveDirection::Left);
    if (Input::GetKeyDown(SDLK_d) || Input::GetKeyDown(SDLK_RIGHT)) wish(MoveDirection::Right);
}

void Pacman::Step(float dt) {
    PacmanGameManager* manager = PacmanGameManager::Instance;
    Node::Grid* grid = manager ? manager->grid : nullptr;
    if (!grid || !currentNode) return;
    changeDirectionTimer -= dt;
    const engine::Vector3 position = transform()->position();
    distanceFromCurrentNode = (position - currentNode->GetWorldPosition()).XY().Magnitude();

    // Walls and places off the grid are ignored here, so currentNode stays on the last passable
    // cell.
    if (Node* here = grid->GetCellValue(position); here && here->passable) {
        currentNode = here;
        // Changes only on entering another cell, so previousNode is the cell the player came from
        // and not merely last step's.
        if (here != lastFrameNode) previousNode = lastFrameNode;
        lastFrameNode = here;
    }
    auto neighbour = [&](MoveDirection direction) {
        const DirectionStep s = StepOf(direction);
        return grid->GetCellValue(currentNode->x + s.dx, currentNode->y + s.dy);
    };
    nodeAhead = neighbour(currentMoveDirection);

    if (changeDirectionTimer > 0) {
        Node* turn = neighbour(newMoveDirection);
        // A quarter turn waits for the centre: 0.15 away it is taken, 0.3 away the wish stays for
        // a later step. A reversal stays in the same lane and needs no centre. House cells are
        // passable but closed to the player.
        if (turn && turn->passable && !turn->isGhostHouse &&
            (IsReverse(newMoveDirection, currentMoveDirection) || distanceFromCurrentNode <= TURN_WINDOW)) {
            nodeAhead = turn;
            changeDirectionTimer = 0;
            currentMoveDirection = newMoveDirection;
            // The next swipe is measured from here, so one held drag can steer several turns.
            touchPosWhenChangingDirection = touchPosition;
        }
    }

    // Arrival leaves previousNode on the destination. If that is a teleport cell too, the player
    // can stand on it and walk off without being sent back; the jump works again once it comes
    // from an ordinary cell.
    if (currentNode->teleportDesination && !(previousNode && previousNode->teleportDesination)) {
        Node* destination = currentNode->teleportDesination;
        transform()->SetPosition(destination->GetWorldPosition());
        currentNode = lastFrameNode = previousNode = destination;
        return;
    }

    if (nodeAhead && nodeAhead->passable && !nodeAhead->isGhostHouse) {
        animatorSpeed = 1;
        MoveTowards(nodeAhead->GetWorldPosition(), dt);
    } else if (!nodeAhead || distanceFromCurrentNode <= REST_DISTANCE) {
        animatorSpeed = 0;
    } else {
        animatorSpeed = 1;
        MoveTowards(currentNode->GetWorldPosition(), dt);
    }
}

void Pacman::MoveTowards(engine::Vector3 target, float dt) {
    const engine::Vector2 from = transform()->position().XY(), delta = target.XY() - from;
    const float distance = delta.Magnitude(), reach = std::max(movementSpeed, 0.0f) * dt;
    // Lands exactly on a target within reach, which prevents overshooting and a division by zero.
    // At speed 5 and dt 0.02 the reach is 0.1: a target 0.05 away is hit, one 0.5 away is brought
    // a fifth nearer.
    const engine::Vector2 at = distance <= reach || distance <= 0 ? target.XY() : from + delta * (reach / distance);
    transform()->SetPosition({at.x, at.y, 0});
}

void Pacman::CheckContacts() {
    PacmanGameManager* manager = PacmanGameManager::Instance;
    if (!manager || manager->LifeOver()) return;
    const engine::Vector2 here = transform()->position().XY();
    for (const engine::Handle<Ghost>& handle : manager->ghosts) {
        Ghost* ghost = handle.Get();
        if (!ghost) continue;
        const bool touching = engine::Vector2::Distance(here, ghost->transform()->position().XY()) < GHOST_CONTACT;
        // Only the start of a touch counts, so a ghost that stays close is not eaten or met again
        // on each step.
        const bool began = touching && !touchingGhosts.contains(ghost->GetInstanceID());
        if (touching)
            touchingGhosts.insert(ghost->GetInstanceID());
        else
            touchingGhosts.erase(ghost->GetInstanceID());
        if (!began) continue;
        if (ghost->ghostState == GhostState::Frightened) {
            StartCoroutine(SlowMode(engine::Handle<Ghost>(ghost)));
            ghost->ghostState = GhostState::Eaten;
            manager->OnGhostEaten(ghost);
        } else if (ghost->ghostState != GhostState::Eaten) {
            manager->OnPacmanDied();
            return;  // the first end of a life holds: nothing else is eaten in this step
        }
    }
    engine::GameObject* pellet = manager->PelletAt(currentNode);
    if (!pellet || engine::Vector2::Distance(here, pellet->transform()->position().XY()) >= PELLET_CONTACT) return;
    pellet->SetActive(false);
    if (pellet->tag == PacmanGameManager::POWER_PELLET_TAG)
        manager->OnPowerUpPelletEaten(pellet);
    else
        manager->OnNormalPelletEaten(pellet);
}

// Freezes the game for one real second with both pictures hidden. The wait must use real time, as
// game time stands still at scale 0. The ghost's handle is tested again afterwards because the
// ghost may have gone by then.
engine::Routine Pacman::SlowMode(engine::Handle<Ghost> eatenGhost) {
    if (sprite) sprite->SetActive(false);
    if (eatenGhost && eatenGhost->sprite) eatenGhost->sprite->SetActive(false);
    engine::Time::timeScale = 0;
    co_await engine::WaitForSecondsRealtime(1);
    // A run that ended meanwhile keeps its stopped time.
    PacmanGameManager* manager = PacmanGameManager::Instance;
    if (!manager || !manager->LifeOver()) engine::Time::timeScale = 1;
    if (sprite) sprite->SetActive(true);
    if (eatenGhost && eatenGhost->sprite) eatenGhost->sprite->SetActive(true);
}
