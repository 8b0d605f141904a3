/*
 * Colours a maze marker's sprite to show what the marker says about its cell, and can flash it red
 * for a moment. The sprite is looked up at each use, and a marker without one is quietly left
 * alone.
 */
#include "game/arcade/maze/NodeInfo.h"

#include <optional>

namespace {
std::optional<engine::Color> OwnerColor(GhostName owner) {
    switch (owner) {
        case GhostName::Blinky: return NodeInfo::BLINKY_COLOR;
        case GhostName::Pinky: return NodeInfo::PINKY_COLOR;
        case GhostName::Inky: return NodeInfo::INKY_COLOR;
        case GhostName::Clyde: return NodeInfo::CLYDE_COLOR;
        case GhostName::None: break;
    }
    return std::nullopt;
}
}  // namespace

// The marker's own renderer wins over one on a child.
engine::SpriteRenderer* NodeInfo::Sprite() const {
    if (!gameObject) return nullptr;
    if (auto* own = gameObject->GetComponent<engine::SpriteRenderer>()) return own;
    return gameObject->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void NodeInfo::OnValidate() {
    engine::SpriteRenderer* sprite = Sprite();
    if (!sprite) return;
    // The first match decides: a teleport that also has a power pellet gets the teleport colour.
    if (teleportDesination)
        sprite->color = TELEPORT_COLOR;
    else if (auto owner = OwnerColor(ghostHouseOwner))
        sprite->color = *owner;
    else if (hasPowerUpPellet)
        sprite->color = PELLET_COLOR;
}

void NodeInfo::Flash() { StartCoroutine(FlashRoutine()); }

engine::Routine NodeInfo::FlashRoutine() {
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->color = engine::Color(1, 0, 0, 1);
    co_await engine::WaitForSecondsRealtime(0.1f);
    // Looked up again because the sprite may have gone during the wait.
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->color = engine::Color::White();
}
