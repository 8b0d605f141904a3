/*
 * Renders captureCamera once into a temporary target, reads the pixels back and copies out
 * captureArea.
 */
#include "game/arcade/fruit/SuikaScreenshotController.h"

#include <algorithm>
#include <memory>

#include "engine/core/Platform.h"
#include "engine/render/RenderTarget.h"

SuikaScreenshotController* SuikaScreenshotController::Instance = nullptr;

void SuikaScreenshotController::Awake() { Instance = this; }

void SuikaScreenshotController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::ReadableTexture SuikaScreenshotController::Capture() {
    if (!captureCamera || !engine::Platform::renderer()) return {};
    captureArea.width = std::clamp(captureArea.width, 0.0f, static_cast<float>(width));
    captureArea.height = std::clamp(captureArea.height, 0.0f, static_cast<float>(height));
    auto target = std::make_shared<engine::RenderTarget>(width, height);
    if (!target->valid()) return {};
    captureCamera->targetTexture = target;
    captureCamera->Render();
    // Detached so that the camera's later renders don't go into this temporary target.
    captureCamera->targetTexture = nullptr;
    const engine::ReadableTexture all = target->ReadPixels();
    engine::ReadableTexture area(static_cast<int>(captureArea.width), static_cast<int>(captureArea.height));
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const int sx = x + static_cast<int>(captureArea.x), sy = y + static_cast<int>(captureArea.y);
            // The area's size is clamped but its offset isn't, so it can reach past the render: at
            // x 200 and width 100 in a render 256 wide, columns 56 to 99 are left unset.
            if (sx < all.width() && sy < all.height()) area.SetPixel(x, y, all.GetPixel(sx, sy));
        }
    return area;
}
