#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;

// Text in the world (score pop-ups over a maze), drawn as a sprite on the object's sprite renderer,
// centred on the object. The picture is rebuilt only when the text, size or colour change.
class TextMesh : public Component {
public:
    std::string text;
    int fontSize = 36;
    Color color = Color::White();
    float pixelsPerUnit = 100;

    void Awake() override;
    void LateUpdate() override;
    // Rebuilds now if anything changed; false when there is no renderer or font.
    bool Refresh();

private:
    SpriteRenderer* renderer = nullptr;
    std::string builtText;
    int builtSize = -1;
    Color builtColor{-1, -1, -1, -1};
};

}  // namespace engine
