/*
 * Switches one button between picking a gallery picture and removing it, and shows the outcome in
 * an image. A tap runs PickImage, whose callback reaches OnPicked; that loads, resizes and shows
 * the picture, then gives the button its remove action. Removing puts emptySprite back and
 * restores the upload action. The callbacks hold a handle to the component and do nothing once it
 * is gone.
 */
#include "game/tailor/TailorReferenceImageHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/GalleryPicker.h"
#include "game/core/Utils.h"

void TailorReferenceImageHandler::Awake() {
    // The lookup only fills a label left unset, so one assigned beforehand is kept.
    if (uploadButton && !buttonText) buttonText = uploadButton->gameObject->GetComponentInChildren<engine::Text>(true);
    if (imageDisplay && !imageText) imageText = imageDisplay->gameObject->GetComponentInChildren<engine::Text>(true);
}

void TailorReferenceImageHandler::Start() { SetButtonToUpload(); }

void TailorReferenceImageHandler::Update() {
    // The label follows the sprite on each update, so code that changes the sprite need not touch
    // the label.
    if (imageText && imageDisplay) imageText->gameObject->SetActive(imageDisplay->sprite == emptySprite);
}

void TailorReferenceImageHandler::SetButtonToUpload() {
    if (buttonText) buttonText->text = "Upload";
    if (!uploadButton) return;
    // Old listeners go first; otherwise one tap would run both the remove and the upload action.
    uploadButton->onClick.RemoveAllListeners();
    engine::Handle<TailorReferenceImageHandler> self(this);
    uploadButton->onClick.AddListener([self] {
        if (self) self->PickImage(MAX_SIZE);
    });
}

void TailorReferenceImageHandler::SetButtonToClear() {
    if (buttonText) buttonText->text = "Remove";
    if (!uploadButton) return;
    uploadButton->onClick.RemoveAllListeners();
    engine::Handle<TailorReferenceImageHandler> self(this);
    uploadButton->onClick.AddListener([self] {
        if (!self) return;
        // The picked picture goes with its sprite.
        if (self->imageDisplay) self->imageDisplay->sprite = self->emptySprite;
        self->SetButtonToUpload();
    });
}

void TailorReferenceImageHandler::PickImage(int maxSize) {
    engine::Handle<TailorReferenceImageHandler> self(this);
    const auto permission = engine::GalleryPicker::GetImageFromGallery(
        [self, maxSize](const std::string& path) {
            if (self) self->OnPicked(path, maxSize);
        },
        "", "image/*");
    engine::Log::Info(std::string("Permission result: ") + engine::GalleryPicker::NameOf(permission));
}

void TailorReferenceImageHandler::OnPicked(const std::string& path, int maxSize) {
    engine::Log::Info("Image path: " + path);
    // An empty path ends here, leaving the picture and the button as they were.
    if (path.empty()) return;
    auto loaded = engine::GalleryPicker::LoadImageAtPath(path, maxSize);
    if (!loaded) {
        engine::Log::Info("Couldn't load texture from " + path);
        return;
    }
    const auto resized = Utils::ResizeTexture(*loaded, maxSize, maxSize, true);
    // The source picture is released before the texture is built, as only the resized copy is used
    // from here on.
    loaded.reset();
    auto texture = resized.ToTexture();
    if (!texture) {
        engine::Log::Info("Couldn't load texture from " + path);
        return;
    }
    if (imageDisplay) imageDisplay->sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()),
                                                                              static_cast<float>(texture->height())},
                                                                    {0.5f, 0.5f}, 100, PICKED_SPRITE_NAME);
    SetButtonToClear();
}
