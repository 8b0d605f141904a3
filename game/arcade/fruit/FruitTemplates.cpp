/*
 * Builds fruit objects in code from the size table. Both kinds share a base with tag, layer and
 * renderer; the physics fruit then gets a body, a solid collider, a lose sensor and the merge,
 * face and landing components. The held fruit gets only a trigger collider, its info and the face,
 * so it cannot merge or report a landing. Components are added in dependency order, because
 * several look up a neighbour when they wake.
 */
#include "game/arcade/fruit/FruitTemplates.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/fruit/ColliderInformer.h"
#include "game/arcade/fruit/FruitAnimation.h"
#include "game/arcade/fruit/FruitCombiner.h"
#include "game/arcade/fruit/FruitInfo.h"

namespace {
engine::GameObject* MakeBase(int index, engine::GameObject* parent, const char* kind) {
    auto* go = engine::CreateGameObject(std::string(kind) + " " + std::to_string(index), parent);
    go->tag = FruitTemplates::FRUIT_TAG;
    go->layer = FruitTemplates::FRUIT_LAYER;
    // Larger fruits draw over smaller ones, with orders from 10 to 20 for the eleven sizes.
    go->AddComponent<engine::SpriteRenderer>()->sortingOrder = 10 + index;
    return go;
}
}  // namespace

engine::GameObject* FruitTemplates::MakePhysicsFruit(int index, engine::GameObject* parent, engine::Vector3 worldPosition) {
    // The checked access throws for an index outside the table; a negative one becomes a huge
    // unsigned value and throws as well.
    const Size& size = sizes.at(static_cast<std::size_t>(index));
    auto* go = MakeBase(index, parent, "Fruit");
    // Placed before the body wakes, so it starts where it was made.
    go->transform()->SetPosition(worldPosition);
    go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(size.radius);
    // The lose zone only sees this sensor, riding on the fruit's body.
    auto* sensor = go->CreateChild("LoseSensor");
    sensor->tag = LOSE_TAG;
    auto* sensorShape = sensor->AddComponent<engine::CircleCollider2D>();
    // Slightly smaller than the fruit: size 4 has radius 0.50 and a sensor of 0.45, so the fruit
    // must reach 0.05 into the lose zone before it is noticed.
    sensorShape->SetRadius(size.radius * 0.9f);
    sensorShape->SetTrigger(true);
    auto* info = go->AddComponent<FruitInfo>();
    info->fruitIndex = index;
    info->pointWhenDestroyed = size.points;
    info->fruitMass = size.mass;
    // When rb is already set, Awake has run with the default mass of 1, so the size's own mass has
    // to be passed on here.
    if (info->rb) info->rb->SetMass(size.mass);
    // Added after FruitInfo, which the combiner looks up in Awake and without which it ignores
    // every contact.
    go->AddComponent<FruitCombiner>();
    go->AddComponent<FruitAnimation>();
    go->AddComponent<ColliderInformer>();
    return go;
}

engine::GameObject* FruitTemplates::MakeHeldFruit(int index, engine::GameObject* parent) {
    const Size& size = sizes.at(static_cast<std::size_t>(index));
    auto* go = MakeBase(index, parent, "HeldFruit");
    auto* shape = go->AddComponent<engine::CircleCollider2D>();
    shape->SetRadius(size.radius);
    shape->SetTrigger(true);
    auto* info = go->AddComponent<FruitInfo>();
    info->fruitIndex = index;
    info->pointWhenDestroyed = size.points;
    info->fruitMass = size.mass;
    go->AddComponent<FruitAnimation>()->isNonPhysicsFruit = true;
    return go;
}
