#pragma once
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"

namespace engine {

// Tweens of a transform's placement; each dies with the transform's object.
class TransformTweens {
public:
    static std::shared_ptr<PropertyTween<Vector3>> Move(Transform* t, Vector3 end, float seconds);
    static std::shared_ptr<PropertyTween<Vector3>> LocalMove(Transform* t, Vector3 end, float seconds);
    static std::shared_ptr<PropertyTween<float>> LocalMoveX(Transform* t, float end, float seconds);
    static std::shared_ptr<PropertyTween<float>> LocalMoveY(Transform* t, float end, float seconds);
    static std::shared_ptr<PropertyTween<Vector3>> Scale(Transform* t, Vector3 end, float seconds);
    static std::shared_ptr<PropertyTween<Vector3>> Scale(Transform* t, float end, float seconds) {
        return Scale(t, Vector3{end, end, end}, seconds);
    }
    // Local Euler angles in degrees, straight from start to end (no shortest-way wrap).
    static std::shared_ptr<PropertyTween<Vector3>> Rotate(Transform* t, Vector3 end, float seconds);
    // Turns by `turn` degrees from wherever it stands when it begins; the angles stay in (-180, 180], so
    // whole turns leave it where it was and the next tween to an angle takes the short way.
    static std::shared_ptr<PropertyTween<float>> Spin(Transform* t, Vector3 turn, float seconds);
    static std::shared_ptr<OffsetTween> ShakePosition(Transform* t, float seconds, Vector3 strength, int vibrato = 10,
                                                      float randomness = 90, bool snapping = false, bool fadeOut = true);
    static std::shared_ptr<OffsetTween> ShakeRotation(Transform* t, float seconds, Vector3 strength, int vibrato = 10,
                                                      float randomness = 90, bool fadeOut = true);
    static std::shared_ptr<OffsetTween> PunchPosition(Transform* t, Vector3 punch, float seconds, int vibrato = 10,
                                                      float elasticity = 1, bool snapping = false);
    static std::shared_ptr<OffsetTween> PunchRotation(Transform* t, Vector3 punch, float seconds, int vibrato = 10,
                                                      float elasticity = 1);
    static std::shared_ptr<OffsetTween> PunchScale(Transform* t, Vector3 punch, float seconds, int vibrato = 10,
                                                   float elasticity = 1);
    // Kills every tween whose target is the transform's object.
    static int Kill(Transform* t, bool complete = false);
};

}  // namespace engine
