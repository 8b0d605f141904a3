#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale relative to the parent object; every scene object has one.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    virtual ~Transform() = default;

    Vector3 localPosition{};
    Vector3 localEulerAngles{};  // degrees; z turns in the plane
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject;

    Transform* parent() const;
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float worldRotationZ() const;
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
};

}  // namespace engine
