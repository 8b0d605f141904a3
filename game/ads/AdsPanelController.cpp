/*
 * Keeps a single controller across scene loads and points it at the current panel: a later copy
 * hands its panel and button to the kept one in Awake, then destroys itself. Showing and hiding go
 * through a handle, so both do nothing once that panel is gone.
 */
#include "game/ads/AdsPanelController.h"

#include "engine/core/GameObject.h"

void AdsPanelController::Awake() {
    if (Instance && Instance != this) {
        Instance->Adopt(adsForFreeJadePanel, closeButton);
        engine::Destroy(gameObject);
        return;
    }
    Instance = this;
    if (!gameObject->transform()->parent()) engine::DontDestroyOnLoad(gameObject);
    panelHandle = adsForFreeJadePanel;
}

void AdsPanelController::Start() { Adopt(adsForFreeJadePanel, closeButton); }

void AdsPanelController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsPanelController::Adopt(engine::GameObject* panel, engine::Button* close) {
    adsForFreeJadePanel = panel;
    panelHandle = panel;
    closeButton = close;
    // Each adopted button gets its own listener, since the earlier one belonged to another panel.
    if (close)
        close->onClick.AddListener([self = engine::Handle<AdsPanelController>(this)] {
            if (self) self->HideAdsPanel();
        });
}

void AdsPanelController::ShowAdsPanel() {
    if (engine::GameObject* panel = panelHandle.Get()) panel->SetActive(true);
}

void AdsPanelController::HideAdsPanel() {
    if (engine::GameObject* panel = panelHandle.Get()) panel->SetActive(false);
}
