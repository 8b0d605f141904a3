#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "game/arcade/fruit/SuikaPlayerController.h"

// Holds one fruit at the drop point, drops it into the box, and holds the next one once it has landed.
class ThrowFruitController : public engine::Component {
public:
    static ThrowFruitController* Instance;
    static constexpr float EXTRA_WIDTH = 0.03f;

    engine::Transform* fruitTransform = nullptr;
    engine::GameObject* parentAfterThrow = nullptr;
    SuikaPlayerController* playerController = nullptr;
    engine::CircleCollider2D* circleCollider = nullptr;
    engine::Rect bounds;
    bool canThrow = true;
    engine::Handle<engine::GameObject> currentFruit;

    // Puts a held fruit of this size in the hand; nothing for -1.
    void SpawnFruit(int index);
    // Nothing without a held fruit.
    void DropFruit();
    // A dropped fruit touched something for the first time.
    void OnDroppedFruitLanded();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
