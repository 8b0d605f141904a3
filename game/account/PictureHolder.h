#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace QuillFramework::Social {

// The preview card of a screenshot: the picture in a border with its share and cancel buttons.
class PictureHolder : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::Text* tmpRecordContent = nullptr;
    engine::Image* recordCover = nullptr;
    engine::SpritePtr emptySprite, borderSprite;
    engine::Image* border = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::Button* shareButton = nullptr;
    // The pixels behind the shown picture, which is what a share sends.
    engine::ReadableTexture picture;

    void InitPictureHolder(engine::SpritePtr sprite, const engine::ReadableTexture& pixels, const std::string& recordContent);
    void Clear();
    const engine::ReadableTexture& GetTexture2D() const { return picture; }

    void Awake() override;
    void OnEnable() override;
};

}  // namespace QuillFramework::Social
