/*
 * Keeps one overlay across scene loads and shows it while its count of pending Show calls is above
 * zero.
 */
#include "game/core/ui/IAPLoadingOverlay.h"

#include "engine/core/GameObject.h"

void IAPLoadingOverlay::Awake() {
    if (!engine::ClaimSingleton(Instance, this)) return;
    if (count == 0) gameObject->SetActive(false);
}

void IAPLoadingOverlay::Start() {
    engine::GameObject* root = gameObject;
    while (root->parent()) root = root->parent();
    engine::DontDestroyOnLoad(root);
}

void IAPLoadingOverlay::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void IAPLoadingOverlay::Show() {
    if (!Instance) return;
    ++Instance->count;
    Instance->gameObject->SetActive(true);
}

void IAPLoadingOverlay::Hide() {
    // A surplus Hide is ignored, so the count cannot go negative and swallow a later Show.
    if (!Instance || Instance->count == 0) return;
    if (--Instance->count == 0) Instance->gameObject->SetActive(false);
}
