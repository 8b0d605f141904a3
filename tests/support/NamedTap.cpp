/*
 * Turns an object into a pointer press and release at its centre, running a frame after each.
 */
#include "tests/support/NamedTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

bool TapNamed(const std::string& name, const std::function<void()>& tick) {
    engine::GameObject* go = engine::SceneManager::Find(name);
    if (!go || !go->activeInHierarchy()) return false;
    TapObject(go, tick);
    return true;
}

void TapObject(engine::GameObject* go, const std::function<void()>& tick) {
    engine::Vector2 corners[4];
    engine::RectTransform::Of(go)->GetWorldCorners(corners);
    // Worked out before the first tick, so the release uses the same point even if the press moves
    // or destroys the object.
    const engine::Vector2 at = engine::Vector2::Lerp(corners[0], corners[2], 0.5f);
    engine::EventSystem::InjectPointerDown(at);
    tick();
    engine::EventSystem::InjectPointerUp(at);
    tick();
}

}  // namespace testsupport
