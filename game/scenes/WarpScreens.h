#pragma once
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
}
class BannerHandler;
class GachaManager;
class GachaRewardUI;
class RewardCard;
class StarRailPassConverter;

// Builds the warp's screens of the main scene: the banner page, the pull reveal and the history.
// The warp engine may be null (screen tests without it).
class WarpScreens {
public:
    struct Page {
        engine::GameObject* canvas;
        BannerHandler* handler;
        engine::GameObject* historyButton;
    };
    // The banner page's canvas, inactive until the intro shows it.
    static Page BuildBannerPage(engine::Scene& scene, GachaManager* gm);
    // The reveal's handler (on the "GachaAnimation" object) and its reward card; returns the card.
    static GachaRewardUI* BuildReveal(engine::Scene& scene, GachaManager* gm);
    // The history panel's canvas, inactive until opened.
    static engine::GameObject* BuildHistory(engine::Scene& scene);
    static RewardCard* MakeRewardCard(engine::GameObject* parent);
    static constexpr float SUMMARY_CARD_WIDTH = 48;
    static constexpr float SUMMARY_CARD_HEIGHT = 640;
    // The pass converter's dialog (a slider with its fill and handle), inactive until opened.
    static StarRailPassConverter* BuildPassConverter(engine::Scene& scene);
};
