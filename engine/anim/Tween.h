#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// One running animation. Time is a position from the tween's start (delay included), so a step
// that ends mid-frame hands its leftover time to the next loop or sequence step.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease value);
    Tween& SetDelay(float seconds);
    // -1 loops for ever; 1 plays once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled time keeps running while the game's time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(int value);
    // Dies with this object (no completion) once it is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops it; with `complete` it first lands on its end state and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused = true; }
    void Play() { paused = false; }

    bool IsActive() const { return !killed; }
    bool IsPlaying() const { return !killed && !paused; }
    bool IsComplete() const { return completed; }
    // One loop, without the delay.
    virtual float Duration() const { return duration; }
    float Elapsed() const { return position; }
    int id = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;

    // Advances by dt; false once it has finished or was killed.
    bool Advance(float dt);
    // Moves to an absolute position (delay included); used by sequences.
    void Goto(float newPosition);
    bool TargetGone() const;
    bool HasTarget(const Object* target) const;
    bool inSequence = false;
    // Lands on the end value now, before the first frame (zero-duration tweens).
    void Snap();
    bool began = false;

protected:
    explicit Tween(float seconds) : duration(seconds < 0 ? 0 : seconds) {}
    // Called once, when the delay is over: capture start values here.
    virtual void Begin() {}
    // A new loop begins (index counts from 0); sequences rewind their steps here.
    virtual void LoopStarted(int /*previousLoop*/, int /*loop*/) {}
    // Progress 0..1 along one loop, already eased for property tweens.
    virtual void Apply(float loopTime) = 0;
    // For yoyo loops, the progress is mirrored before Apply.
    float EasedProgress(float loopTime) const;

    float duration;
    float position = 0;

private:
    void Finish();
    int lastLoop = -1;
    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool hasTarget = false;
    std::shared_ptr<ObjectAnchor> target;
    std::function<void()> onComplete, onUpdate, onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of one value through a getter and a setter; the start value is read when the delay ends.
template <typename T>
class PropertyTween : public Tween {
public:
    PropertyTween(std::function<T()> get, std::function<void(T)> set, T endValue, float seconds)
        : Tween(seconds), getter(std::move(get)), setter(std::move(set)), end(endValue) {}
    // Starts from this value instead of the current one.
    PropertyTween& From(T value) {
        start = value;
        hasFrom = true;
        return *this;
    }
    T startValue() const { return start; }
    T endValue() const { return end; }

protected:
    void Begin() override {
        if (!hasFrom) start = getter();
    }
    void Apply(float loopTime) override { setter(Lerp(start, end, EasedProgress(loopTime))); }

private:
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end;
    bool hasFrom = false;
};

// Shake and punch: an offset that visits precomputed way points and comes back to the start value.
class OffsetTween : public Tween {
public:
    OffsetTween(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> wayPoints,
                float seconds, bool snap);
    const std::vector<Vector3>& WayPoints() const { return points; }

protected:
    void Begin() override { origin = getter(); }
    void Apply(float loopTime) override;

private:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> points;  // ends at zero
    Vector3 origin{};
    bool snapping;
};

// Steps laid out on a time line: appended one after another, joined in parallel with the last one,
// inserted at a time, intervals and callbacks.
class Sequence : public Tween {
public:
    Sequence() : Tween(0) { ease = Ease::Linear; }
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    float Duration() const override { return duration; }

protected:
    void Apply(float loopTime) override;
    void LoopStarted(int previousLoop, int loop) override;

private:
    struct Step {
        float at;
        TweenPtr tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void Add(float at, const TweenPtr& tween);
    std::vector<Step> steps;
    float lastAppendAt = 0;
    float lastTime = -1;
};

// The tween engine: every live tween, advanced once per frame after the routines.
class Tweens {
public:
    template <typename T>
    static std::shared_ptr<PropertyTween<T>> To(std::function<T()> get, std::function<void(T)> set, T end, float seconds,
                                                const Object* target = nullptr) {
        auto t = std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end, seconds);
        if (target) t->SetTarget(target);
        Register(t);
        return t;
    }
    // Random directions around the start value, `vibrato` shakes a second, each turning back within
    // `randomness` degrees; with fadeOut the strength falls to zero over the tween.
    static std::shared_ptr<OffsetTween> Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float seconds,
                                              Vector3 strength, int vibrato = 10, float randomness = 90,
                                              bool snapping = false, bool fadeOut = true, const Object* target = nullptr);
    // Overshoots by `punch`, swings back `vibrato` times a second, each swing smaller; elasticity 0
    // never goes past the start value, 1 swings as far back as forward.
    static std::shared_ptr<OffsetTween> Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, float seconds,
                                              Vector3 punch, int vibrato = 10, float elasticity = 1,
                                              bool snapping = false, const Object* target = nullptr);
    static std::shared_ptr<Sequence> NewSequence();
    // Waits then calls back, as a tween (so it can be killed by id or target).
    static TweenPtr DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime = false);

    static void Update(float scaledDt, float unscaledDt);
    static int Kill(const Object* target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static void KillAll();
    static int ActiveCount();
    static void Register(const TweenPtr& tween);
    // Removes a tween from the top level (it now belongs to a sequence).
    static void Adopt(const TweenPtr& tween);

private:
    static void EnsureBound();
};

}  // namespace engine
