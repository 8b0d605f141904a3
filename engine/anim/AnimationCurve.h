#pragma once
#include <limits>
#include <vector>

namespace engine {

// A key of a curve: its time, value and the slopes going in and out (an infinite slope holds the value).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A value over time through keys joined by cubic Hermite pieces; before the first key and after the
// last it holds their values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keyList; }
    int length() const { return static_cast<int>(keyList.size()); }

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static constexpr float STEP = std::numeric_limits<float>::infinity();

private:
    std::vector<Keyframe> keyList;  // sorted by time
};

}  // namespace engine
