/*
 * Converts between local and world coordinates by walking up the parents on each call, with
 * nothing cached. At each level a point is scaled, turned about z and then moved; the inverse
 * undoes this in the opposite order. Depth is handled apart from that, as a plain sum of local z
 * values.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    auto* p = gameObject ? gameObject->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

// Multiplies axis by axis and ignores rotation, so a turned child of an unevenly scaled parent
// gets only an approximate world scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

float Transform::worldRotationZ() const {
    float r = localEulerAngles.z;
    for (Transform* p = parent(); p; p = p->parent()) r += p->localEulerAngles.z;
    return r;
}

namespace {
Vector2 Apply(const Transform& t, Vector2 p) {
    // Most objects are not turned; cos 0 and sin 0 are exactly 1 and 0, so skipping them changes nothing.
    const float rad = t.localEulerAngles.z * Mathf::Deg2Rad;
    const float c = rad == 0 ? 1.0f : std::cos(rad), s = rad == 0 ? 0.0f : std::sin(rad);
    // Scale comes before the turn. With scale 2, a turn of 90 degrees and position (5, 0), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    const float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
    return {t.localPosition.x + x * c - y * s, t.localPosition.y + x * s + y * c};
}
// Reverses Apply step by step: (5, 2) from the example there goes to (0, 2), (2, 0) and back to
// (1, 0). An axis with scale 0 cannot be inverted and gives 0 instead of a division by zero.
Vector2 Unapply(const Transform& t, Vector2 p) {
    const float rad = -t.localEulerAngles.z * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float dx = p.x - t.localPosition.x, dy = p.y - t.localPosition.y;
    const float x = dx * c - dy * s, y = dx * s + dy * c;
    return {t.localScale.x != 0 ? x / t.localScale.x : 0, t.localScale.y != 0 ? y / t.localScale.y : 0};
}
}  // namespace

Vector2 Transform::TransformPoint(Vector2 local) const {
    Vector2 p = local;
    for (const Transform* t = this; t; t = t->parent()) p = Apply(*t, p);
    return p;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent()) chain.push_back(t);
    Vector2 p = world;
    // The chain runs from this object to the root, but a world point must be undone from the root
    // inwards, hence the reverse walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = Unapply(**it, p);
    return p;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    // Starts at the parent, since an object's own scale and turn do not move its origin.
    const Vector2 xy = p ? p->TransformPoint(localPosition.XY()) : localPosition.XY();
    float z = localPosition.z;
    for (Transform* q = p; q; q = q->parent()) z += q->localPosition.z;
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    const Vector2 xy = p ? p->InverseTransformPoint(world.XY()) : world.XY();
    float z = world.z;
    // Removes the ancestors' depth: world z 10 under a parent at z 3 is stored as 7.
    for (Transform* q = p; q; q = q->parent()) z -= q->localPosition.z;
    localPosition = {xy.x, xy.y, z};
}

}  // namespace engine
