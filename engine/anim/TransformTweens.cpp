/*
 * Builds tweens that read and write one transform through small lambdas. The factories choose the
 * property and hand getter, setter, time and end value or offsets to Tweens, which creates and
 * runs the tween. The lambdas hold a bare Transform pointer, so they rely on the target check in
 * Tween, which stops calling them once the owning object is gone. Two tweens on the same property
 * overwrite each other, since each setter writes its own value.
 */
#include "engine/anim/TransformTweens.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// The game object, not the transform, is the target, so the factories and Kill must all go through
// this to agree. The null case serves Kill: a null target matches no tween there, and the result
// is 0.
const Object* Owner(Transform* t) { return t ? static_cast<const Object*>(t->gameObject) : nullptr; }
}  // namespace

std::shared_ptr<PropertyTween<Vector3>> TransformTweens::Move(Transform* t, Vector3 end, float seconds) {
    return Tweens::To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, seconds, Owner(t));
}
std::shared_ptr<PropertyTween<Vector3>> TransformTweens::LocalMove(Transform* t, Vector3 end, float seconds) {
    return Tweens::To<Vector3>([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, end, seconds,
                               Owner(t));
}
// Writes x alone, so it can run together with LocalMoveY, whereas LocalMove sets the whole vector.
std::shared_ptr<PropertyTween<float>> TransformTweens::LocalMoveX(Transform* t, float end, float seconds) {
    return Tweens::To<float>([t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, end, seconds,
                             Owner(t));
}
std::shared_ptr<PropertyTween<float>> TransformTweens::LocalMoveY(Transform* t, float end, float seconds) {
    return Tweens::To<float>([t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, end, seconds,
                             Owner(t));
}
std::shared_ptr<PropertyTween<Vector3>> TransformTweens::Scale(Transform* t, Vector3 end, float seconds) {
    return Tweens::To<Vector3>([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, end, seconds, Owner(t));
}
std::shared_ptr<PropertyTween<Vector3>> TransformTweens::Rotate(Transform* t, Vector3 end, float seconds) {
    return Tweens::To<Vector3>([t] { return t->localEulerAngles; }, [t](Vector3 v) { t->localEulerAngles = v; }, end,
                               seconds, Owner(t));
}
namespace {
// Brings an angle into (-180, 180]: 270 becomes -90, 540 becomes 180, and -180 becomes 180. fmod
// keeps the sign of its input, hence a correction on both sides.
float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
}  // namespace

std::shared_ptr<PropertyTween<float>> TransformTweens::Spin(Transform* t, Vector3 turn, float seconds) {
    // Shared by both lambdas: the getter stores the starting angles here and the setter adds the
    // turn to them.
    auto from = std::make_shared<Vector3>();
    return Tweens::To<float>(
        [t, from] {
            *from = t->localEulerAngles;
            // The tween itself runs over progress from 0 to 1, not over angles.
            return 0.0f;
        },
        [t, from, turn](float progress) {
            // Counted from the stored start, not from the last frame, so wrapping never adds up:
            // from 90 with a turn of 360, halfway gives 270, stored as -90, and the end gives 450,
            // stored as 90.
            const Vector3 a = *from + turn * progress;
            t->localEulerAngles = {WrapDegrees(a.x), WrapDegrees(a.y), WrapDegrees(a.z)};
        },
        1, seconds, Owner(t));
}
std::shared_ptr<OffsetTween> TransformTweens::ShakePosition(Transform* t, float seconds, Vector3 strength, int vibrato,
                                                            float randomness, bool snapping, bool fadeOut) {
    return Tweens::Shake([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, seconds, strength,
                         vibrato, randomness, snapping, fadeOut, Owner(t));
}
std::shared_ptr<OffsetTween> TransformTweens::ShakeRotation(Transform* t, float seconds, Vector3 strength, int vibrato,
                                                            float randomness, bool fadeOut) {
    // The false is snapping, which would round the angles to whole degrees.
    return Tweens::Shake([t] { return t->localEulerAngles; }, [t](Vector3 v) { t->localEulerAngles = v; }, seconds,
                         strength, vibrato, randomness, false, fadeOut, Owner(t));
}
std::shared_ptr<OffsetTween> TransformTweens::PunchPosition(Transform* t, Vector3 punch, float seconds, int vibrato,
                                                            float elasticity, bool snapping) {
    return Tweens::Punch([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, seconds, punch,
                         vibrato, elasticity, snapping, Owner(t));
}
std::shared_ptr<OffsetTween> TransformTweens::PunchRotation(Transform* t, Vector3 punch, float seconds, int vibrato,
                                                            float elasticity) {
    return Tweens::Punch([t] { return t->localEulerAngles; }, [t](Vector3 v) { t->localEulerAngles = v; }, seconds, punch,
                         vibrato, elasticity, false, Owner(t));
}
std::shared_ptr<OffsetTween> TransformTweens::PunchScale(Transform* t, Vector3 punch, float seconds, int vibrato,
                                                         float elasticity) {
    return Tweens::Punch([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, seconds, punch, vibrato,
                         elasticity, false, Owner(t));
}
int TransformTweens::Kill(Transform* t, bool complete) { return Tweens::Kill(Owner(t), complete); }

}  // namespace engine
