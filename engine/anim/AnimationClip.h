#pragma once
#include <string>
#include <vector>

namespace engine {

// One key of a property track: a value at a time, with linear blending to the next key.
struct AnimationKey {
    float time = 0;
    float value = 0;
};

// What an animator state plays: sprite frames spread evenly over the clip, and property tracks.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<std::string> spriteFrames;
    struct Track {
        std::string property;
        std::vector<AnimationKey> keys;
    };
    std::vector<Track> tracks;

    // The sprite frame shown at `time` (clamped into the clip, or wrapped when it loops).
    const std::string* SpriteAt(float time) const;
    static float Evaluate(const std::vector<AnimationKey>& keys, float time);
};

// Implemented by what an animator drives (a sprite renderer, an image, a transform proxy).
class IAnimationTarget {
public:
    virtual ~IAnimationTarget() = default;
    virtual void SetAnimatedSprite(const std::string& /*spriteName*/) {}
    virtual void SetAnimatedProperty(const std::string& /*property*/, float /*value*/) {}
};

}  // namespace engine
