/*
 * Builds the curves that fan a row: the height climbs from 0 to 1 at mid-row and back, the lean
 * falls evenly from 0.1 to -0.1.
 */
#include "game/cards/ui/CurveParameters.h"

CurveParameters CurveParameters::Hand(float positioningInfluence, float rotationInfluence) {
    CurveParameters c;
    c.positioning = engine::AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
    c.positioningInfluence = positioningInfluence;
    c.rotation = engine::AnimationCurve::Linear(0, 0.1f, 1, -0.1f);
    c.rotationInfluence = rotationInfluence;
    return c;
}
