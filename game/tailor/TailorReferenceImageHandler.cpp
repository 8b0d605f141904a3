/*
 * Lets the player attach one reference picture through a single button that switches between
 * "Upload" and "Remove". Upload opens the gallery, whose callback leads to OnPicked; that loads,
 * shrinks and shows the picture, then turns the button to "Remove". Removing puts emptySprite back
 * and returns the button to "Upload". The displayed sprite is the only record of the choice, and
 * the order form reads the picture from its image.
 */
#include "game/tailor/TailorReferenceImageHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/GalleryPicker.h"
#include "game/core/Utils.h"
#include "game/core/ui/UIPopup.h"

void TailorReferenceImageHandler::Awake() {
    // Labels assigned beforehand are kept; only missing ones are looked up among the children.
    if (uploadButton && !buttonText) buttonText = uploadButton->gameObject->GetComponentInChildren<engine::Text>(true);
    if (imageDisplay && !imageText) imageText = imageDisplay->gameObject->GetComponentInChildren<engine::Text>(true);
}

void TailorReferenceImageHandler::Start() { SetButtonToUpload(); }

void TailorReferenceImageHandler::Update() {
    // Compares with emptySprite itself, so the hint shows only while the placeholder is displayed,
    // and clearing must restore that same sprite.
    if (imageText && imageDisplay) imageText->gameObject->SetActive(imageDisplay->sprite == emptySprite);
}

void TailorReferenceImageHandler::SetButtonToUpload() {
    if (buttonText) buttonText->text = "Upload";
    if (!uploadButton) return;
    // The old action has to go first, or one press would both remove the picture and open the
    // gallery.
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
        // Comes last because it clears the listener list that holds this very lambda.
        self->SetButtonToUpload();
    });
}

void TailorReferenceImageHandler::PickImage(int maxSize) {
    // The pick may come back after the component is gone; the handle then tests false and the
    // result is dropped.
    engine::Handle<TailorReferenceImageHandler> self(this);
    const auto permission = engine::GalleryPicker::GetImageFromGallery(
        [self, maxSize](const std::string& path) {
            if (self) self->OnPicked(path, maxSize);
        },
        "", "image/*");
    engine::Log::Info(std::string("Permission result: ") + engine::GalleryPicker::NameOf(permission));
}

void TailorReferenceImageHandler::OnPicked(const std::string& path, int maxSize) {
    engine::Log::Info("Image path: " + engine::Log::Escape(path));
    // No path means no picture to load: the slot and button stay as they are.
    if (path.empty()) return;
    engine::PictureRefusal refusal;
    auto loaded = engine::GalleryPicker::LoadImageAtPath(path, maxSize, &refusal);
    if (!loaded) {
        engine::Log::Info("Couldn't load texture from " + engine::Log::Escape(path));
        // The slot keeps what it showed; the player learns why nothing changed.
        if (UIPopup::Instance) UIPopup::Instance->OpenPopup(RefusalText(refusal), nullptr, nullptr, true, false);
        return;
    }
    // Both sides get the same limit, so the picture sent with an order is the reduced one.
    const auto resized = Utils::ResizeTexture(*loaded, maxSize, maxSize, true);
    // Frees the full-size pixels before the texture is made, so the two are not held in memory
    // together.
    loaded.reset();
    auto texture = resized.ToTexture();
    if (!texture) {
        engine::Log::Info("Couldn't load texture from " + engine::Log::Escape(path));
        return;
    }
    // The rectangle covers the whole texture. TailorFormHandler::ValidImage goes by the sprite's
    // name, so the name given here must differ from its EMPTY_SPRITE_NAME.
    if (imageDisplay) imageDisplay->sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()),
                                                                              static_cast<float>(texture->height())},
                                                                    {0.5f, 0.5f}, 100, PICKED_SPRITE_NAME);
    // Reached only once a texture exists; after a failed pick the button keeps its current action.
    SetButtonToClear();
}

// Turns the loader's reason into a sentence for the player. The limits come from PictureHeader, so
// the texts follow when those change, but integer division rounds down: a limit of 2,500,000
// pixels would read as 2 megapixels.
std::string TailorReferenceImageHandler::RefusalText(const engine::PictureRefusal& refusal) {
    using Problem = engine::PictureRefusal::Problem;
    using engine::PictureHeader;
    const std::string size = std::to_string(refusal.width) + " x " + std::to_string(refusal.height) + " pixels";
    switch (refusal.problem) {
        case Problem::NoFile:
            return "This picture could not be found.";
        case Problem::FileTooLarge:
            return "This picture's file is over the limit of " + std::to_string(PictureHeader::MAX_FILE_BYTES / (1024 * 1024)) + " MB.";
        case Problem::NotAPicture:
            return "This file is not a PNG, JPEG, BMP or GIF picture.";
        case Problem::SideTooLong:
            return "This picture is " + size + ", over the limit of " + std::to_string(PictureHeader::MAX_SIDE) + " pixels a side.";
        case Problem::TooManyPixels:
            return "This picture is " + size + ", over the limit of " + std::to_string(PictureHeader::MAX_PIXELS / 1'000'000) + " megapixels.";
        case Problem::Unreadable:
            return "This picture could not be read.";
        case Problem::NoSize:
        // Both leave the switch for the general sentence at the end, which also serves a value
        // with no case of its own.
        case Problem::Damaged:
            break;
    }
    return "This picture's file is damaged or incomplete.";
}
