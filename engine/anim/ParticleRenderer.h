#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;

// Draws the particle system on its object inside a canvas, in the canvas's order. Systems outside any
// canvas are drawn by the world pass through the main camera.
class ParticleRenderer : public Graphic {
public:
    ParticleRenderer() { raycastTarget = false; }
    void DrawUI(const UIDrawContext& ctx) override;
    bool HitTest(Vector2) override { return false; }

    static void EnsureWorldPass();
};

}  // namespace engine
