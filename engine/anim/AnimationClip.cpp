/*
 * Samples a clip at a given time: SpriteAt picks a sprite name from evenly spread frames, and
 * Evaluate blends linearly between keys, which must be in ascending time order.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

const std::string* AnimationClip::SpriteAt(float time) const {
    if (spriteFrames.empty()) return nullptr;
    const float len = length > 0 ? length : 1;
    float t = loop ? std::fmod(std::max(time, 0.0f), len) : std::min(std::max(time, 0.0f), len);
    // With 4 frames and length 1, time 0.6 gives 2.4, so frame 2.
    auto index = static_cast<std::size_t>(t / len * static_cast<float>(spriteFrames.size()));
    // A non-looping clip at its end has t equal to len, giving one index too many.
    if (index >= spriteFrames.size()) index = spriteFrames.size() - 1;
    return &spriteFrames[index];
}

float AnimationClip::Evaluate(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            const float u = span > 0 ? (time - a.time) / span : 1;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

}  // namespace engine
