#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/ReadableTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The results panel: score, best score, the jade paid, the picture of the box, the ad double and the
// share with its one-time bonus.
class SuikaGameOverPanel : public engine::Component {
public:
    static constexpr const char* SHARE_TEXT = "Come and play this game with me\n\n#quillfen #zippytwirler";
    static constexpr const char* AD_FAILED_TEXT = "The video could not be shown.";

    engine::Text* currentScore = nullptr;
    engine::Text* bestScore = nullptr;
    engine::Text* bonusStellarJade = nullptr;
    engine::Text* currentStellarJade = nullptr;
    engine::Image* screenshotImage = nullptr;
    engine::GameObject* adsButton = nullptr;
    // In the ad button's place after an ad that could not be shown, until another is offered.
    engine::GameObject* adFailedNotice = nullptr;
    engine::GameObject* firstTimeShareBonusIcon = nullptr;
    int32_t firstTimeShareBonusStellarJade = 10000;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::ReadableTexture screenshotTexture;

    // The platform's share sheet for a picture and a text, until the share layer is in.
    static inline std::function<void(const engine::ReadableTexture&, const std::string&)> shareSheet;

    void Show();
    void Share();
    void HideAdsButton();

    void Awake() override;
    void Start() override;
    void Update() override;
};
