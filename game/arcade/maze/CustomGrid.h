#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

// A width x height grid of cell objects with world placement; GridObject is a value whose default is
// the empty cell (a pointer, for the maze).
template <typename GridObject>
class CustomGrid {
public:
    using Factory = std::function<GridObject(CustomGrid&, int, int)>;

    CustomGrid(int width, int height, engine::Vector3 originPosition, float cellSize, float cellGap, const Factory& gridObject)
        : width(width), height(height), originPosition(originPosition), cellSize(cellSize), cellGap(cellGap),
          gridArray(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0))) {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) gridArray[Index(x, y)] = gridObject ? gridObject(*this, x, y) : GridObject{};
    }

    int Width() const { return width; }
    int Height() const { return height; }
    engine::Vector3 OriginPosition() const { return originPosition; }
    float CellSize() const { return cellSize; }
    float CellGap() const { return cellGap; }

    // Raised with (x, y) when a cell is set.
    engine::Event<int, int> OnGridValueChanged;

    // Cells x outer, y inner; no notification.
    void SetGrid(std::vector<GridObject> cells) {
        if (cells.size() == gridArray.size()) gridArray = std::move(cells);
    }

    void SetCellValue(int x, int y, GridObject value) {
        if (!Inside(x, y)) {
            engine::Log::Info("Invalid x = " + std::to_string(x) + ", y = " + std::to_string(y) + " for grid of width = " +
                              std::to_string(width) + ", height = " + std::to_string(height));
            return;
        }
        gridArray[Index(x, y)] = value;
        OnGridValueChanged.Invoke(x, y);
    }
    void InvokeOnGridValueChanged(int x, int y) { OnGridValueChanged.Invoke(x, y); }

    GridObject GetCellValue(int x, int y) const { return Inside(x, y) ? gridArray[Index(x, y)] : GridObject{}; }
    GridObject GetCellValueClamped(int x, int y) const {
        return GetCellValue(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    }
    // The cell whose centre is nearest (halves to even); empty in a gap or outside.
    GridObject GetCellValue(engine::Vector3 worldPosition) const {
        const float dx = worldPosition.x - originPosition.x, dy = worldPosition.y - originPosition.y;
        const float step = cellSize + cellGap;
        const int x = static_cast<int>(std::nearbyint(dx / step)), y = static_cast<int>(std::nearbyint(dy / step));
        if (std::fmod(dx, step) > cellSize || std::fmod(dy, step) > cellSize) return GridObject{};
        return GetCellValue(x, y);
    }

    engine::Vector3 GetWorldPosition(int x, int y) const {
        return {static_cast<float>(x) * cellSize, static_cast<float>(y) * cellSize, 0};
    }
    engine::Vector3 GetWorldPosition(const GridObject& gridObject) const {
        const engine::Vector2Int p = GetGridPosition(gridObject);
        return GetWorldPosition(p.x, p.y);
    }

    // The first cell (x outer, y inner) holding the object; (0, 0) when it is in none.
    engine::Vector2Int GetGridPosition(const GridObject& gridObject) const {
        if (gridObject == GridObject{}) {
            engine::Log::Info("Can't find grid position of a null gridObject");
            return {};
        }
        if constexpr (requires { gridObject->x; gridObject->y; }) {
            // Maze cells know where they are: the same answer as the scan, without it.
            const int x = gridObject->x, y = gridObject->y;
            return Inside(x, y) && gridArray[Index(x, y)] == gridObject ? engine::Vector2Int{x, y} : engine::Vector2Int{};
        } else {
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y)
                    if (gridArray[Index(x, y)] == gridObject) return {x, y};
            return {};
        }
    }

    // Up, down, right, left of the object's cell, leaving out those outside the grid.
    std::vector<GridObject> GetNeighbours(const GridObject& gridObject) const {
        const engine::Vector2Int p = GetGridPosition(gridObject);
        std::vector<GridObject> out;
        const int offsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (const auto& o : offsets)
            if (Inside(p.x + o[0], p.y + o[1])) out.push_back(gridArray[Index(p.x + o[0], p.y + o[1])]);
        return out;
    }

    int GetGridDistance(const GridObject& start, const GridObject& end) const {
        const engine::Vector2Int a = GetGridPosition(start), b = GetGridPosition(end);
        return GetGridDistance(a.x, a.y, b.x, b.y);
    }
    static int GetGridDistance(int x1, int y1, int x2, int y2) { return std::abs(x2 - x1) + std::abs(y2 - y1); }
    // The square of the distance, not its root: ghosts only compare it.
    float GetGridEuclideanDistance(const GridObject& start, const GridObject& end) const {
        const engine::Vector2Int a = GetGridPosition(start), b = GetGridPosition(end);
        const float dx = static_cast<float>(b.x - a.x), dy = static_cast<float>(b.y - a.y);
        return dx * dx + dy * dy;
    }
    float GetWorldDistance(const GridObject& start, const GridObject& end) const {
        const engine::Vector3 a = GetWorldPosition(start), b = GetWorldPosition(end);
        return (b - a).Magnitude();
    }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * height + y); }

    int width, height;
    engine::Vector3 originPosition;
    float cellSize, cellGap;
    std::vector<GridObject> gridArray;
};
