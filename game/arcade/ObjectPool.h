#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// Reuses inactive copies of one kind of object (effects, walls) instead of making and destroying them.
class ObjectPool {
public:
    explicit ObjectPool(std::function<engine::GameObject*()> make) : factory(std::move(make)) {}

    // An active object at `position`: a returned one when there is one, else a new one.
    engine::GameObject* Get(engine::Vector3 position);
    void Return(engine::GameObject* object);
    // Returns it after `seconds` of game time, unless it is already gone.
    void ReturnAfter(engine::GameObject* object, float seconds);
    int madeCount() const { return made; }

private:
    std::function<engine::GameObject*()> factory;
    std::vector<engine::Handle<engine::GameObject>> idle;
    int made = 0;
};
