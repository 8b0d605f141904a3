#pragma once
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

// Lets an animator move its object's rectangle: properties "x" and "y" are the anchored position.
class AnchoredPositionTarget : public engine::Component, public engine::IAnimationTarget {
public:
    void SetAnimatedProperty(const std::string& property, float value) override;
};
