#pragma once
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}
class GachaManager;
class WatchAdsPanel;

// Builds the free-pulls panel (a free claim every 12 hours, else a rewarded ad), its long-lived
// controller, the banner page's button that opens it, and the warp's way to it when a pull is unpaid.
class FreePullsScreens {
public:
    static WatchAdsPanel* Build(engine::Scene& scene, engine::GameObject* bannerPage, GachaManager* gm);
};
