#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

// Slides its raw image's texture by (x, y) a second.
class ScrollingBackground : public engine::Component {
public:
    float x = 0, y = 0;
    engine::RawImage* image = nullptr;
    void Awake() override;
    void Update() override;
};
