/*
 * Polls the target's own active flag, ignores a null target and never switches its object back on.
 */
#include "game/core/ui/HideWithTarget.h"

#include "engine/core/GameObject.h"

void HideWithTarget::LateUpdate() {
    if (engine::GameObject* bar = target.Get(); bar && !bar->activeSelf()) gameObject->SetActive(false);
}
