/*
 * Answers a cell's questions about its surroundings by asking the grid it points to. Without a
 * grid it falls back to its own x and y as its position, an empty neighbour list and a distance of
 * 0.
 */
#include "game/arcade/maze/Node.h"

engine::Vector3 Node::GetWorldPosition() const {
    return grid ? grid->GetWorldPosition(x, y) : engine::Vector3{static_cast<float>(x), static_cast<float>(y), 0};
}

std::vector<Node*> Node::GetNeighbours() const {
    if (!grid) return {};
    // The grid works with non-const pointers, hence the cast; the node itself is not changed here.
    return grid->GetNeighbours(const_cast<Node*>(this));
}

std::vector<Node*> Node::GetPassableNeighbours() const {
    std::vector<Node*> out;
    for (Node* n : GetNeighbours())
        if (n && n->passable) out.push_back(n);
    return out;
}

float Node::DistanceTo(const Node* destination) const {
    if (!grid || !destination) return 0;
    return grid->GetGridEuclideanDistance(const_cast<Node*>(this), const_cast<Node*>(destination));
}

engine::Vector2Int Node::PositionOf(const Node* otherNode) const {
    return grid ? grid->GetGridPosition(const_cast<Node*>(otherNode)) : engine::Vector2Int{};
}

// True only for the cell directly above: (3, 5) is up of (3, 4) but not of (3, 3). The three tests
// below work the same way.
bool Node::IsUpOf(const Node* otherNode) const {
    const engine::Vector2Int o = PositionOf(otherNode);
    return x == o.x && y == o.y + 1;
}
bool Node::IsDownOf(const Node* otherNode) const {
    const engine::Vector2Int o = PositionOf(otherNode);
    return x == o.x && y == o.y - 1;
}
bool Node::IsLeftOf(const Node* otherNode) const {
    const engine::Vector2Int o = PositionOf(otherNode);
    return y == o.y && x == o.x - 1;
}
bool Node::IsRightOf(const Node* otherNode) const {
    const engine::Vector2Int o = PositionOf(otherNode);
    return y == o.y && x == o.x + 1;
}

std::string Node::ToString() const {
    return "Node x: " + std::to_string(x) + ", y: " + std::to_string(y) + ", passable: " + (passable ? "True" : "False");
}
