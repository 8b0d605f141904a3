#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

// Shows and hides the panel that offers ads for free jade; one for the whole run, driving the panel of
// the main scene loaded now.
class AdsPanelController : public engine::Component {
public:
    static inline AdsPanelController* Instance = nullptr;
    engine::GameObject* adsForFreeJadePanel = nullptr;
    engine::Button* closeButton = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowAdsPanel();
    void HideAdsPanel();

private:
    // The main scene is built again after every minigame: the kept controller takes the new panel.
    void Adopt(engine::GameObject* panel, engine::Button* close);
    engine::Handle<engine::GameObject> panelHandle;
};
