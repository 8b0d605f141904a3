/*
 * Switches a fruit between its two sprites through three paths that share the renderer. ShowCute
 * uses a timer to go back to the normal face, IdleRoutine repeats the change for held fruits, and
 * Freeze ends both and keeps the cute face. The frozen flag is never cleared, and each path checks
 * it before restoring the normal sprite. Setup must come first, as it supplies the sprites.
 */
#include "game/arcade/fruit/FruitAnimation.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/Random.h"
#include "game/arcade/fruit/FruitSelector.h"
#include "game/arcade/fruit/SuikaGameManager.h"

using engine::Tweens;

void FruitAnimation::Awake() { spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void FruitAnimation::Setup(int index, bool held, bool blink) {
    if (FruitSelector* selector = FruitSelector::Instance) {
        normalSprite = selector->GetNormalSprite(index);
        cuteSprite = selector->GetCuteSprite(index);
    }
    isNonPhysicsFruit = held;
    if (spriteRenderer && !frozen) spriteRenderer->sprite = normalSprite;
    if (blink) {
        transform()->localScale = {0.8f, 0.8f, 1};
        engine::TransformTweens::Scale(transform(), 1.0f, 0.15f)->SetEase(engine::Ease::OutBack);
    }
    // Setup can run again on the same held fruit; the check keeps a second idle routine from
    // starting beside the first.
    if (held && !idle.Running()) idle = StartCoroutine(IdleRoutine());
}

void FruitAnimation::ShowCute(float seconds) {
    if (!spriteRenderer || frozen) return;
    spriteRenderer->sprite = cuteSprite;
    // Drops the pending switch back, so a new call gets its full time: 0.5 seconds asked for at 0
    // and again at 0.3 ends at 0.8, not 0.5.
    if (sequence) sequence->Kill();
    sequence = Tweens::DelayedCall(seconds, [this] {
        if (!frozen) spriteRenderer->sprite = normalSprite;
    });
    sequence->SetTarget(gameObject);
}

void FruitAnimation::Freeze() {
    frozen = true;
    StopCoroutine(idle);
    if (sequence) sequence->Kill();
    if (spriteRenderer) spriteRenderer->sprite = cuteSprite;
    engine::Transform* t = transform();
    const float x = t->localPosition.x;
    auto shake = engine::TransformTweens::LocalMoveX(t, x + 0.025f, 0.1f);
    shake->SetLoops(5, engine::LoopType::Yoyo).SetUpdate(true);
}

engine::Routine FruitAnimation::IdleRoutine() {
    co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 3.0f));
    while (!frozen && !(SuikaGameManager::Instance && SuikaGameManager::Instance->gameOver)) {
        if (spriteRenderer) spriteRenderer->sprite = cuteSprite;
        engine::Transform* t = transform();
        auto seq = Tweens::NewSequence();
        seq->SetTarget(gameObject);
        // These are absolute local positions ending at 0, so the held fruit is expected to sit at
        // x 0 under its parent. The five steps take 0.5 seconds and finish within the one-second
        // wait below.
        for (float x : {-0.025f, 0.025f, -0.025f, 0.025f, 0.0f}) seq->Append(engine::TransformTweens::LocalMoveX(t, x, 0.1f));
        co_await engine::WaitForSeconds(1);
        if (spriteRenderer && !frozen) spriteRenderer->sprite = normalSprite;
        co_await engine::WaitForSeconds(engine::Random::Range(5.0f, 7.0f));
    }
}
