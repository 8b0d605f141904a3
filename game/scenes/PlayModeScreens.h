#pragma once
#include <string>

#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}
namespace QuillFramework::GoogleAdmob {
class AdMobManager;
}
class PanelSwitcher;
class MinigameSelector;
class MiniGameTicketConverter;
class TicketAdPanel;

// Builds the main scene's way into the minigames and its front to ads: the ad manager with its consent
// and loading overlay, the ticket ad panel, the ticket converter and the play-mode panel, and the
// banner page's button that opens it.
class PlayModeScreens {
public:
    struct Built {
        QuillFramework::GoogleAdmob::AdMobManager* ads = nullptr;
        TicketAdPanel* ticketAds = nullptr;
        MiniGameTicketConverter* converter = nullptr;
        MinigameSelector* selector = nullptr;
    };
    static Built Build(engine::Scene& scene, PanelSwitcher* switcher, engine::GameObject* bannerPage);

    static QuillFramework::GoogleAdmob::AdMobManager* BuildAdManager(engine::Scene& scene);
    static TicketAdPanel* BuildTicketAdPanel(engine::Scene& scene);
    static MiniGameTicketConverter* BuildTicketConverter(engine::Scene& scene);
    static MinigameSelector* BuildPlayModePanel(engine::Scene& scene, engine::GameObject* converterPanel);
    // Points the minigames' ad calls at the long-lived ad manager.
    static void ConnectMinigameAds();
};
