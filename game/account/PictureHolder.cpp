/*
 * Shows a picture with its border and text, and keeps the pixels behind it for GetTexture2D.
 * InitPictureHolder fills the card and enables the buttons; Clear puts the empty sprite back and
 * disables them.
 */
#include "game/account/PictureHolder.h"

#include "engine/core/GameObject.h"

namespace QuillFramework::Social {

void PictureHolder::Awake() {
    if (!image) image = GetComponent<engine::Image>();
    rectTransform = engine::RectTransform::Of(gameObject);
}

void PictureHolder::OnEnable() {
    if (!image) image = GetComponent<engine::Image>();
}

// The pixels are kept even without an image component, but border, sprite and buttons change only
// when there is one to show the picture.
void PictureHolder::InitPictureHolder(engine::SpritePtr sprite, const engine::ReadableTexture& pixels, const std::string& recordContent) {
    picture = pixels;
    if (image) {
        if (border) border->sprite = borderSprite;
        image->sprite = std::move(sprite);
        if (cancelButton) cancelButton->interactable = true;
        if (shareButton) shareButton->interactable = true;
    }
    if (tmpRecordContent) tmpRecordContent->text = recordContent;
}

void PictureHolder::Clear() {
    if (image) image->sprite = emptySprite;
    if (border) border->sprite = emptySprite;
    picture = engine::ReadableTexture();
    if (cancelButton) cancelButton->interactable = false;
    if (shareButton) shareButton->interactable = false;
}

}  // namespace QuillFramework::Social
