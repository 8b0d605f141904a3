#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"

namespace QuillFramework::Social {

class PictureHolder;

// Takes screenshots and hands them to the share sheet with an invitation text: on the warp screen through
// a preview card, elsewhere as an immediate capture-and-share.
class ScreenShotController : public engine::Component {
public:
    static inline ScreenShotController* instance = nullptr;
    static constexpr const char* SHARE_TEXT_START = "Come and play this game with me\n\n#quillfen #";
    static constexpr const char* RECORD_TEXT = "Hi";
    static inline std::string productName = "Zippy Twirler";

    PictureHolder* pictureHolder = nullptr;
    engine::GameObject* gameNameUI = nullptr;
    engine::GameObject* shareButton = nullptr;
    engine::Animator* screenShotAnimator = nullptr;
    engine::CanvasGroup* screenShotCanvasGroup = nullptr;
    std::string gameName;

    void TakeGachaScreenShot();
    void Share();
    void Cancel();
    void TakePictureAndShare();
    void TakeScreenShotAndShare(const std::string& shareText);
    std::string ShareText() const;
    static std::string NormalizeGameName(const std::string& name);

    // Captures delivered so far (each with or without a picture).
    int capturesDelivered() const { return delivered; }

    void Start() override;
    void OnDestroy() override;

private:
    void ScreenshotCaptured(engine::SpritePtr sprite, const engine::ReadableTexture& pixels, const std::string& recordContent);
    engine::Routine PictureAndShareRoutine();
    int delivered = 0;
};

}  // namespace QuillFramework::Social
