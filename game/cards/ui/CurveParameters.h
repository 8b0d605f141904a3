#pragma once
#include "engine/anim/AnimationCurve.h"

// How a full row fans out: the height along the row and the lean, both over the position 0..1.
struct CurveParameters {
    engine::AnimationCurve positioning;
    float positioningInfluence = 0.1f;
    engine::AnimationCurve rotation;
    float rotationInfluence = 10;

    // The row's arc: highest in the middle, leaning outwards at both ends.
    static CurveParameters Hand(float positioningInfluence, float rotationInfluence);
};
