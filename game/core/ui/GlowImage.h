#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

// Pulses its image's opacity between 0.6 and 1 for ever.
class GlowImage : public engine::Component {
public:
    float fadeDuration = 1;
    engine::Image* image = nullptr;
    void Awake() override;
    void Start() override;
};
