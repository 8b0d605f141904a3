/*
 * Picks a look once in Start, then on each Update turns the parent's tilt into a rotation value
 * and tints the image by it.
 */
#include "game/cards/ui/ShaderCode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

namespace {
// Brings an angle into the range above -180 up to 180, so 350 becomes -10 and a slight backward
// tilt isn't clamped to 90.
float Wrap(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}
}  // namespace

void ShaderCode::Start() {
    static const char* LOOKS[] = {"REGULAR", "POLYCHROME", "REGULAR", "NEGATIVE"};
    keyword = std::string("_EDITION_") + LOOKS[engine::Random::Range(0, 4)];
}

void ShaderCode::Update() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    const float x = std::clamp(Wrap(parent->localEulerAngles.x), -90.0f, 90.0f);
    const float y = std::clamp(Wrap(parent->localEulerAngles.y), -90.0f, 90.0f);
    // A tilt of 10 degrees gives 0.25; Remap doesn't clamp, so 90 gives 2.25.
    rotation = {Remap(x, -20, 20, -0.5f, 0.5f), Remap(y, -20, 20, -0.5f, 0.5f)};
    if (!image) return;
    if (keyword == "_EDITION_POLYCHROME") {
        const float hue = rotation.x + rotation.y;
        // The 2.1 and 4.2 offsets put the channels about a third of a cycle apart.
        image->color = {0.5f + 0.5f * std::sin(hue * 6.0f), 0.5f + 0.5f * std::sin(hue * 6.0f + 2.1f), 0.5f + 0.5f * std::sin(hue * 6.0f + 4.2f), 0.18f};
    } else if (keyword == "_EDITION_NEGATIVE") {
        image->color = {0.1f, 0.05f, 0.3f, 0.16f + 0.08f * std::fabs(rotation.x)};
    } else {
        image->color = {1, 1, 1, 0};
    }
}
