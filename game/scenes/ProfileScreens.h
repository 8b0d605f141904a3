#pragma once
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}
class GachaRewardUI;

// Builds the profile viewer of the main scene (the UID bar, the character buttons, the character card
// with its showcase and share bar) and the warp screen's screenshot preview, and puts their buttons on the
// banner page.
class ProfileScreens {
public:
    struct Links {
        engine::GameObject* bannerPage = nullptr;      // the warp screen's canvas
        engine::GameObject* charactersPanel = nullptr;  // the collection's canvas, which holds the doll
        GachaRewardUI* rewardUI = nullptr;              // the source of the element icons
    };
    // The profile screen's canvas, inactive until its button opens it.
    static engine::GameObject* Build(engine::Scene& scene, const Links& links);
    // The profile screen alone on a canvas of its own (screen tests).
    static engine::GameObject* BuildProfileScreen(engine::Scene& scene, const Links& links);
    // The screenshot controller with its preview card; returns the overlay's canvas.
    static engine::GameObject* BuildScreenshotPreview(engine::Scene& scene, engine::GameObject* bannerPage);
};
