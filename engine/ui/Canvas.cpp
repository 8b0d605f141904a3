/*
 * Prepares a canvas when it wakes and decides, by walking up its parents, whether it draws as a
 * root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Awake() {
    if (auto* rt = RectTransform::Ensure(gameObject); rt && !gameObject->parent()) rt->Stretch();
    UISystem::EnsureBound();
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting) return true;
    // A disabled canvas above does not count, so the search goes on past it.
    for (GameObject* p = gameObject->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

}  // namespace engine
