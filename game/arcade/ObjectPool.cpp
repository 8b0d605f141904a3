/*
 * Lends out objects and takes them back by switching them inactive, calling the factory only when
 * no idle one is left.
 */
#include "game/arcade/ObjectPool.h"

#include "engine/anim/Tween.h"

engine::GameObject* ObjectPool::Get(engine::Vector3 position) {
    engine::GameObject* object = nullptr;
    // An idle object may have been destroyed meanwhile; its handle then yields null and is
    // dropped.
    while (!object && !idle.empty()) {
        object = idle.back().Get();
        idle.pop_back();
    }
    if (!object) {
        object = factory();
        ++made;
    }
    // Placed before it is activated, so it never shows at its old spot.
    object->transform()->localPosition = position;
    object->transform()->localEulerAngles = {};
    object->SetActive(true);
    return object;
}

void ObjectPool::Return(engine::GameObject* object) {
    // An inactive object counts as already returned; listing it twice would lend it to two users.
    if (!object || !object->activeSelf()) return;
    object->SetActive(false);
    idle.emplace_back(object);
}

void ObjectPool::ReturnAfter(engine::GameObject* object, float seconds) {
    engine::Handle<engine::GameObject> handle(object);
    // The call captures the pool, which must outlive the delay.
    engine::Tweens::DelayedCall(seconds, [this, handle] { Return(handle.Get()); })->SetTarget(object);
}
