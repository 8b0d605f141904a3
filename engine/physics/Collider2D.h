#pragma once
#include <box2d/box2d.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;

// A shape on its object's body (or on a static body of its own when the object has none).
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger; }
    void SetTrigger(bool value);
    Vector2 offset() const { return offsetValue; }
    void SetOffset(Vector2 o);
    Rigidbody2D* attachedRigidbody() const { return rigidbody; }
    b2Fixture* fixture() const { return b2fixture; }
    // The world-space bounding box of the shape.
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;

    // Rebuilds the fixture, after a size or scale change.
    void Rebuild();
    // Physics world internals.
    void DropFixture();
    void PushOwnBody();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual std::unique_ptr<b2Shape> MakeShape(Vector2 scale, Vector2 center) const = 0;

private:
    void Build();
    void DestroyFixture();
    bool trigger = false;
    Vector2 offsetValue;
    Rigidbody2D* rigidbody = nullptr;
    b2Body* ownBody = nullptr;
    b2Fixture* b2fixture = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radiusValue; }
    void SetRadius(float r);
    // The radius in world units, with the object's scale.
    float worldRadius() const;

protected:
    std::unique_ptr<b2Shape> MakeShape(Vector2 scale, Vector2 center) const override;

private:
    float radiusValue = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return sizeValue; }
    void SetSize(Vector2 s);

protected:
    std::unique_ptr<b2Shape> MakeShape(Vector2 scale, Vector2 center) const override;

private:
    Vector2 sizeValue{1, 1};
};

}  // namespace engine
