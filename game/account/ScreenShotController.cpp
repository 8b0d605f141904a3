/*
 * Captures the screen and sends the picture with an invitation text to the share sheet. On the
 * preview path TakeGachaScreenShot starts an asynchronous capture, ScreenshotCaptured puts the
 * result into pictureHolder, and Share or Cancel follows. TakePictureAndShare joins these steps in
 * a routine that watches the delivered counter. TakeScreenShotAndShare goes straight from capture
 * to share sheet and uses none of that state.
 */
#include "game/account/ScreenShotController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Analytics.h"
#include "engine/os/ShareSheet.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "game/account/PictureHolder.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundEvents.h"

namespace QuillFramework::Social {

namespace {
// References left unassigned on the scene are skipped, so callers need no null checks of their
// own.
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// The platform capture: the screen at the end of this frame as a sprite with its pixels; no sprite
// when nothing could be read.
void CaptureScreen(const std::string& recordContent, std::function<void(engine::SpritePtr, const engine::ReadableTexture&, const std::string&)> done) {
    // The text and the callback are copied into the lambda because the capture finishes after this
    // function has returned.
    engine::Screenshot::Capture([recordContent, done](const engine::ReadableTexture& pixels) {
        // The sprite stays null for empty pixels or a texture that could not be made. The callback
        // below runs in those cases too, and callers depend on that to restore the screen.
        engine::SpritePtr sprite;
        if (!pixels.empty())
            if (auto texture = pixels.ToTexture()) sprite = engine::Sprite::FromTexture(texture, "screenshot");
        done(sprite, pixels, recordContent);
    });
}
}  // namespace

// The first component to start keeps the instance; a later one removes just itself, not its game
// object. The product name replaces any gameName set on the scene, and a missing canvas group is
// looked up on the animator's object.
void ScreenShotController::Start() {
    if (instance && instance != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    gameName = productName;
    if (pictureHolder) pictureHolder->gameObject->SetActive(false);
    if (screenShotAnimator && !screenShotCanvasGroup) screenShotCanvasGroup = screenShotAnimator->gameObject->GetComponent<engine::CanvasGroup>();
}

void ScreenShotController::OnDestroy() {
    // A duplicate destroyed by Start must not clear the pointer to the surviving instance.
    if (instance == this) instance = nullptr;
}

// Makes the name usable as one hashtag: "Zippy Twirler" becomes "zippytwirler". Spaces alone are
// dropped; tabs and punctuation stay. The cast to unsigned char is needed because std::tolower is
// undefined for negative values.
std::string ScreenShotController::NormalizeGameName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// The start text ends in an open "#", so the normalized name must follow it directly: "#quillfen
// #" becomes "#quillfen #zippytwirler".
std::string ScreenShotController::ShareText() const { return SHARE_TEXT_START + NormalizeGameName(gameName); }

void ScreenShotController::TakeGachaScreenShot() {
    // The name must be visible and the share button hidden before the capture starts, since the
    // picture shows the screen as it is then. ScreenshotCaptured reverses both.
    SetActive(gameNameUI, true);
    SetActive(shareButton, false);
    // The handle turns false if this component is destroyed before the picture arrives, and the
    // result is then dropped.
    engine::Handle<ScreenShotController> self(this);
    CaptureScreen(RECORD_TEXT, [self](engine::SpritePtr sprite, const engine::ReadableTexture& pixels, const std::string& record) {
        if (self) self->ScreenshotCaptured(std::move(sprite), pixels, record);
    });
    if (AudioManager::Instance && SoundEvents::Instance) AudioManager::Instance->PlayOneShot(SoundEvents::Instance->screenShotTaken);
    engine::Analytics::LogEvent("gacha_screenshot_taken", 1);
}

void ScreenShotController::ScreenshotCaptured(engine::SpritePtr sprite, const engine::ReadableTexture& pixels, const std::string& recordContent) {
    // Counted before the failure check, so that a routine waiting on the counter also wakes after
    // a failed capture.
    ++delivered;
    // A failed capture still gives the screen back its name text and share button.
    SetActive(gameNameUI, false);
    SetActive(shareButton, true);
    if (!sprite) {
        engine::Log::Warning("The screenshot could not be taken");
        return;
    }
    if (pictureHolder) {
        // The holder is filled before it is shown, so the card does not appear with the previous
        // picture.
        pictureHolder->InitPictureHolder(sprite, pixels, recordContent);
        pictureHolder->gameObject->SetActive(true);
    }
    if (screenShotAnimator) screenShotAnimator->SetTrigger("TakeScreenshot");
    if (screenShotCanvasGroup) {
        screenShotCanvasGroup->interactable = true;
        screenShotCanvasGroup->blocksRaycasts = true;
    }
}

// Undoes what ScreenshotCaptured did to the card, its animation and its input. The captured
// picture itself is left in the holder.
void ScreenShotController::Cancel() {
    if (pictureHolder) pictureHolder->gameObject->SetActive(false);
    if (screenShotAnimator) screenShotAnimator->SetTrigger("CancelScreenshot");
    if (screenShotCanvasGroup) {
        screenShotCanvasGroup->interactable = false;
        screenShotCanvasGroup->blocksRaycasts = false;
    }
}

void ScreenShotController::Share() {
    if (!pictureHolder) return;
    engine::ShareSheet::ShareImage(pictureHolder->GetTexture2D(), ShareText());
}

void ScreenShotController::TakePictureAndShare() { StartCoroutine(PictureAndShareRoutine()); }

engine::Routine ScreenShotController::PictureAndShareRoutine() {
    // Read before the capture is requested: with 3 deliveries so far, the wait ends when the
    // counter reaches 4.
    const int before = delivered;
    // Emptied first, so that a failed capture leaves no earlier picture behind for the check at
    // the end to accept.
    if (pictureHolder) pictureHolder->picture = engine::ReadableTexture();
    TakeGachaScreenShot();
    // The share waits for this capture, so it never sends an older picture.
    auto captured = engine::WaitUntil([this, before] { return delivered > before; });
    co_await captured;
    if (pictureHolder && !pictureHolder->GetTexture2D().empty()) Share();
}

void ScreenShotController::TakeScreenShotAndShare(const std::string& shareText) {
    // Captures the text but not this component, so the share still goes out if the component is
    // destroyed meanwhile.
    engine::Screenshot::Capture([shareText](const engine::ReadableTexture& pixels) {
        if (pixels.empty()) {
            engine::Log::Warning("The screenshot could not be taken; nothing was shared");
            return;
        }
        engine::ShareSheet::ShareImage(pixels, shareText);
    });
}

}  // namespace QuillFramework::Social
