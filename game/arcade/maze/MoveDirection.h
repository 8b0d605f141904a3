#pragma once
#include <string_view>

// Which way a maze mover heads; up is +y, right is +x.
enum class MoveDirection : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

constexpr std::string_view NameOf(MoveDirection value) {
    switch (value) {
        case MoveDirection::Up: return "Up";
        case MoveDirection::Down: return "Down";
        case MoveDirection::Left: return "Left";
        case MoveDirection::Right: return "Right";
    }
    return {};
}

// Up and Down, Left and Right: the pairs that reverse each other.
constexpr bool IsReverse(MoveDirection a, MoveDirection b) {
    switch (a) {
        case MoveDirection::Up: return b == MoveDirection::Down;
        case MoveDirection::Down: return b == MoveDirection::Up;
        case MoveDirection::Left: return b == MoveDirection::Right;
        case MoveDirection::Right: return b == MoveDirection::Left;
    }
    return false;
}

// The cell step of a direction: (0, 1) for Up; (0, 0) for a value outside the four.
struct DirectionStep {
    int dx = 0, dy = 0;
};
constexpr DirectionStep StepOf(MoveDirection value) {
    switch (value) {
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Down: return {0, -1};
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
    }
    return {};
}
