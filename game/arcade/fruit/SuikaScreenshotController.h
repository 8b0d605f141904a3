#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ReadableTexture.h"

// Renders the box through its own camera into a small picture for the results panel and the share.
class SuikaScreenshotController : public engine::Component {
public:
    static SuikaScreenshotController* Instance;

    engine::Camera* captureCamera = nullptr;
    int width = 256;
    int height = 256;
    // Pixels of the render, from the top left.
    engine::Rect captureArea{0, 0, 256, 256};

    // Empty without a renderer.
    engine::ReadableTexture Capture();

    void Awake() override;
    void OnDestroy() override;
};
