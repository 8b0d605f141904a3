#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

// The face's sheen: a look drawn at random when the view starts ("_EDITION_" REGULAR, POLYCHROME or
// NEGATIVE, plain half the time) and a "_Rotation" input from the tilt, shown as a tint over the face.
class ShaderCode : public engine::Component {
public:
    engine::Image* image = nullptr;  // the tint over the face
    std::string keyword;
    engine::Vector2 rotation{};

    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }

    void Start() override;
    void Update() override;
};
