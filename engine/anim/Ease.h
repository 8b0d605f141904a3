#pragma once

namespace engine {

// The easing curves of the tween engine, as Robert Penner wrote them.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Maps progress t in [0, 1] to eased progress; 0 and 1 map to themselves.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
    static constexpr float BACK_OVERSHOOT = 1.70158f;
    // Elastic period as a fraction of the duration; the amplitude is 1.
    static constexpr float ELASTIC_PERIOD = 0.3f;
};

}  // namespace engine
