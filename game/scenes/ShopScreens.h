#pragma once
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}
class ShopHandler;
class ShopProductPreviewPanel;

// Builds the main scene's shop for in-game currencies, its two tabs, the shared preview and reward
// panel, and the banner page's button that opens the shop.
class ShopScreens {
public:
    struct Built {
        ShopHandler* shop = nullptr;
        ShopProductPreviewPanel* preview = nullptr;
    };
    static Built Build(engine::Scene& scene, engine::GameObject* bannerPage);
    static ShopProductPreviewPanel* BuildPreviewPanel(engine::Scene& scene);
    static ShopHandler* BuildShop(engine::Scene& scene);
};
