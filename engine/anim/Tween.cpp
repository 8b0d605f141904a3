/*
 * Drives values over time, alone or grouped in sequences. Once a frame Tweens::Update advances the
 * tweens in its registry; Advance adds the time to position, and Goto turns that position into a
 * loop and a time within it, which Apply writes out. A Sequence is itself a tween whose Apply
 * calls Goto on its children, so a child leaves the registry when added and follows the sequence's
 * time. Begin runs once, before the first Apply. A killed tween ignores Goto and is swept from the
 * registry later.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/FrameBinding.h"

namespace engine {

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    // Zero means a single run; a negative count never passes the end test in Goto and so loops for
    // ever.
    loops = count == 0 ? 1 : count;
    loopType = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetId(int value) {
    id = value;
    return *this;
}
Tween& Tween::SetTarget(const Object* t) {
    target = t ? t->Anchor() : nullptr;
    hasTarget = t != nullptr;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    onKill = std::move(callback);
    return *this;
}

bool Tween::TargetGone() const {
    // hasTarget tells a tween that was never given a target, which runs freely, from one whose
    // target has gone.
    if (!hasTarget) return false;
    return !target || target->object == nullptr || target->object->IsDestroying();
}

bool Tween::HasTarget(const Object* t) const { return hasTarget && target && target->object == t && t != nullptr; }

float Tween::EasedProgress(float loopTime) const {
    if (duration <= 0) return 1;
    return Easing::Evaluate(ease, std::clamp(loopTime / duration, 0.0f, 1.0f));
}

void Tween::Snap() {
    if (killed || delay > 0 || TargetGone()) return;
    if (!began) {
        began = true;
        Begin();
    }
    Apply(duration);
}

void Tween::Goto(float newPosition) {
    if (killed) return;
    if (TargetGone()) {
        // A child whose target is gone is merely passed over, so the rest of the sequence plays
        // on.
        if (!inSequence) {
            killed = true;  // dies with its target: no completion
            if (onKill) onKill();
        }
        return;
    }
    // position includes the delay, which is waited out once, before the first loop. With delay 1,
    // duration 2 and 3 loops, position 3.5 gives local 2.5, so loop 1 at t = 0.5 (1.5 when a yoyo
    // runs it backwards), and the end comes at position 7.
    position = newPosition;
    if (position < delay) return;
    if (!began) {
        began = true;
        Begin();
    }
    const float local = position - delay;
    if (loops > 0 && local >= duration * static_cast<float>(loops)) {
        // A long step can jump past the start of the last loop; the hook must still run, or a
        // sequence would not fire its callbacks again for that loop.
        if (duration > 0 && loops > 1 && lastLoop != loops - 1) LoopStarted(std::max(lastLoop, 0), loops - 1);
        lastLoop = loops - 1;
        const bool backAtStart = loopType == LoopType::Yoyo && loops % 2 == 0;
        Apply(backAtStart ? 0 : duration);
        if (onUpdate) onUpdate();
        // A sequence keeps calling its finished children, and this stops them from completing each
        // time. Going back into range clears the flag, so a child completes again in the next
        // loop.
        if (!completed) Finish();
        return;
    }
    completed = false;
    if (duration <= 0) {  // infinite loops of nothing: hold the end value
        Apply(0);
        if (onUpdate) onUpdate();
        return;
    }
    const int loop = static_cast<int>(std::floor(local / duration));
    if (loop != lastLoop) {
        if (lastLoop >= 0 || loop > 0) LoopStarted(std::max(lastLoop, 0), loop);
        lastLoop = loop;
    }
    float t = local - static_cast<float>(loop) * duration;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = duration - t;
    Apply(t);
    if (onUpdate) onUpdate();
}

void Tween::Finish() {
    completed = true;
    // A child stays alive, as its sequence may loop and need it again.
    if (!inSequence) killed = true;
    if (onComplete) {
        auto callback = onComplete;  // the callback may replace it
        callback();
    }
    if (killed && onKill) onKill();
}

bool Tween::Advance(float dt) {
    if (killed) return false;
    if (!paused) Goto(position + dt);
    return !killed;
}

void Tween::Kill(bool complete) {
    if (killed) return;
    if (complete && !TargetGone()) {
        if (!began) {
            began = true;
            Begin();
        }
        const bool backAtStart = loops > 0 && loopType == LoopType::Yoyo && loops % 2 == 0;
        Apply(backAtStart ? 0 : duration);
        // Clearing this makes Finish kill the tween even when it belongs to a sequence.
        inSequence = false;
        Finish();
        return;
    }
    killed = true;
    if (onKill) onKill();
}

// --- OffsetTween -------------------------------------------------------------------------------

OffsetTween::OffsetTween(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> wayPoints,
                         float seconds, bool snap)
    : Tween(seconds), getter(std::move(get)), setter(std::move(set)), points(std::move(wayPoints)), snapping(snap) {
    ease = Ease::Linear;
    if (points.empty()) points.push_back({});
}

void OffsetTween::Apply(float loopTime) {
    const float p = EasedProgress(loopTime);
    const float segments = static_cast<float>(points.size());
    // The path starts at offset zero and has one segment per point. With 4 points, p = 0.6 gives f
    // = 2.4: segment 2, 0.4 of the way from points[1] to points[2]. At p = 1, i stays on the last
    // segment and the last point is used exactly.
    const float f = std::clamp(p * segments, 0.0f, segments);
    const int i = std::min(static_cast<int>(f), static_cast<int>(points.size()) - 1);
    const Vector3 from = i == 0 ? Vector3{} : points[i - 1];
    const Vector3 to = p >= 1 ? points.back() : points[i];
    Vector3 offset = Vector3::Lerp(from, to, p >= 1 ? 1 : f - static_cast<float>(i));
    Vector3 v = origin + offset;
    if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    setter(v);
}

// --- Sequence ----------------------------------------------------------------------------------

void Sequence::Add(float at, const TweenPtr& tween) {
    if (!tween) return;
    Tweens::Adopt(tween);
    tween->inSequence = true;
    steps.push_back({at, tween, nullptr});
    // The length is read once, here, so delay and loops must be set before the tween is added.
    // Added at 2 with delay 0.5, duration 1 and 2 loops, it ends at 4.5; an endless tween counts
    // as one run.
    const float total = tween->loops < 0 ? tween->delay + tween->Duration()
                                         : tween->delay + tween->Duration() * static_cast<float>(tween->loops);
    duration = std::max(duration, at + total);
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // Noted before Add makes duration grow, so that Join starts with this tween and not after it.
    lastAppendAt = duration;
    Add(duration, tween);
    return *this;
}
Sequence& Sequence::Join(const TweenPtr& tween) {
    Add(lastAppendAt, tween);
    return *this;
}
Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
    Add(std::max(0.0f, at), tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    lastAppendAt = duration;
    duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) { return InsertCallback(duration, std::move(callback)); }
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    steps.push_back({std::max(0.0f, at), nullptr, std::move(callback)});
    duration = std::max(duration, at);
    return *this;
}

void Sequence::Apply(float t) {
    for (size_t i = 0; i < steps.size(); ++i) {
        Step& s = steps[i];
        if (s.callback) {
            if (!s.fired && t >= s.at) {
                s.fired = true;
                // The copy keeps the callback alive should it add steps and make the vector move
                // them.
                auto callback = s.callback;
                callback();
            }
            continue;
        }
        // A begun tween that lies ahead again, as after a restart, is sent back to position 0; one
        // that has not begun is left alone so that Begin does not run early.
        const float local = t - s.at;
        if (local >= 0)
            s.tween->Goto(local);
        else if (s.tween->began)
            s.tween->Goto(0);
    }
}

void Sequence::LoopStarted(int, int) {
    if (loopType == LoopType::Restart) Apply(duration);  // finish the last loop's steps first
    for (Step& s : steps) s.fired = false;
}

// --- Tweens ------------------------------------------------------------------------------------

namespace {
struct Registry {
    std::vector<TweenPtr> live;
    std::vector<TweenPtr> added;
    bool updating = false;
    FrameBinding binding;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void Tweens::EnsureBound() {
    if (R().binding.Ensure({{FramePhase::AfterRoutines, [] { Update(Time::deltaTime, Time::unscaledDeltaTime); }}})) {
        // A new runtime: tweens of the old one have no targets left to move.
        auto& r = R();
        r.live.clear();
        r.added.clear();
    }
}

void Tweens::Register(const TweenPtr& tween) {
    EnsureBound();
    auto& r = R();
    (r.updating ? r.added : r.live).push_back(tween);
    if (tween->Duration() <= 0) tween->Snap();
}

void Tweens::Adopt(const TweenPtr& tween) {
    auto& r = R();
    std::erase(r.live, tween);
    std::erase(r.added, tween);
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    EnsureBound();
    auto& r = R();
    (r.updating ? r.added : r.live).push_back(s);
    return s;
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime) {
    // A sequence holding only an interval serves as the timer, and Finish makes the call. Killing
    // it with complete set calls at once; killing it without drops the call.
    auto s = NewSequence();
    s->AppendInterval(seconds);
    s->OnComplete(std::move(callback));
    s->SetUpdate(unscaledTime);
    return s;
}

std::shared_ptr<OffsetTween> Tweens::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float seconds,
                                           Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut,
                                           const Object* target) {
    // A vibrato of 10 over 0.5 s gives 5 points: 4 offsets, scaled by 1, 0.75, 0.5 and 0.25 when
    // fading, and a final zero that returns to the start value.
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    std::vector<Vector3> points;
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // Swings to about the opposite side each time, off by at most randomness degrees.
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        const float k = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n - 1) : 1;
        const float c = std::cos(angle * Mathf::Deg2Rad), s = std::sin(angle * Mathf::Deg2Rad);
        points.push_back({strength.x * c * k, strength.y * s * k, strength.z * c * k});
    }
    points.push_back({});
    auto t = std::make_shared<OffsetTween>(std::move(get), std::move(set), std::move(points), seconds, snapping);
    if (target) t->SetTarget(target);
    Register(t);
    return t;
}

std::shared_ptr<OffsetTween> Tweens::Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, float seconds,
                                           Vector3 punch, int vibrato, float elasticity, bool snapping, const Object* target) {
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)) + 1);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> points;
    for (int i = 0; i < n - 1; ++i) {
        const float decay = 1 - static_cast<float>(i) / static_cast<float>(n - 1);
        // Odd points swing back, scaled by elasticity: 5 points at elasticity 1 give 1, -0.75,
        // 0.5, -0.25 and 0 times punch, while elasticity 0 never crosses to the other side.
        const float sign = i % 2 == 0 ? 1 : -elasticity;
        points.push_back(punch * (decay * sign));
    }
    points.push_back({});
    auto t = std::make_shared<OffsetTween>(std::move(get), std::move(set), std::move(points), seconds, snapping);
    if (target) t->SetTarget(target);
    Register(t);
    return t;
}

void Tweens::Update(float scaledDt, float unscaledDt) {
    auto& r = R();
    r.updating = true;
    // Index loop: callbacks may kill others or add new ones (those wait in `added` until next frame).
    for (size_t i = 0; i < r.live.size(); ++i) {
        TweenPtr t = r.live[i];
        t->Advance(t->unscaled ? unscaledDt : scaledDt);
    }
    r.updating = false;
    std::erase_if(r.live, [](const TweenPtr& t) { return !t->IsActive(); });
    for (auto& t : r.added)
        if (t->IsActive()) r.live.push_back(t);
    r.added.clear();
}

int Tweens::Kill(const Object* target, bool complete) {
    int n = 0;
    auto& r = R();
    // Kill runs callbacks that may change both lists, so the search goes over a copy; tweens they
    // create are not in it and survive. Children of a sequence left the lists in Adopt and are not
    // found either.
    auto snapshot = r.live;
    snapshot.insert(snapshot.end(), r.added.begin(), r.added.end());
    for (auto& t : snapshot)
        if (t->IsActive() && t->HasTarget(target)) {
            t->Kill(complete);
            ++n;
        }
    // During an update the dead stay listed until the loop in Update is done; erasing here would
    // shift the list and make that loop skip tweens.
    if (!r.updating) std::erase_if(r.live, [](const TweenPtr& t) { return !t->IsActive(); });
    return n;
}

int Tweens::KillById(int id, bool complete) {
    int n = 0;
    auto& r = R();
    auto snapshot = r.live;
    snapshot.insert(snapshot.end(), r.added.begin(), r.added.end());
    for (auto& t : snapshot)
        if (t->IsActive() && t->id == id) {
            t->Kill(complete);
            ++n;
        }
    if (!r.updating) std::erase_if(r.live, [](const TweenPtr& t) { return !t->IsActive(); });
    return n;
}

void Tweens::KillAll() {
    auto& r = R();
    auto snapshot = r.live;
    for (auto& t : snapshot) t->Kill(false);
    r.live.clear();
    r.added.clear();
}

int Tweens::ActiveCount() {
    int n = 0;
    // A sequence counts as one, whatever it holds.
    for (auto& t : R().live) n += t->IsActive();
    for (auto& t : R().added) n += t->IsActive();
    return n;
}

}  // namespace engine
