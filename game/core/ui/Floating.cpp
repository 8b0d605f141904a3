/*
 * Starts one endlessly repeated position shake on its own transform.
 */
#include "game/core/ui/Floating.h"

#include "engine/anim/TransformTweens.h"

void Floating::Start() {
    engine::TransformTweens::ShakePosition(transform(), 1, {0.5f, 0.5f, 0}, 10, 90, false, true)
        ->SetLoops(-1, engine::LoopType::Restart);
}
