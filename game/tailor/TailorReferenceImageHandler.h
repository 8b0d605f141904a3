#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/os/PictureHeader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The reference picture slot of the tailor order form: "Upload" picks a picture from the gallery and
// shows it at the order size; "Remove" puts the empty sprite back.
class TailorReferenceImageHandler : public engine::Component {
public:
    static constexpr int MAX_SIZE = 512;
    static constexpr const char* PICKED_SPRITE_NAME = "reference-image";

    engine::Image* imageDisplay = nullptr;
    engine::SpritePtr emptySprite;
    engine::Button* uploadButton = nullptr;
    // Looked up among the children when the component wakes.
    engine::Text* buttonText = nullptr;
    engine::Text* imageText = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PickImage(int maxSize);
    void SetButtonToUpload();
    void SetButtonToClear();
    // What the player reads when a picked picture is turned away: the limit it broke.
    static std::string RefusalText(const engine::PictureRefusal& refusal);

private:
    void OnPicked(const std::string& path, int maxSize);
};
