#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

// Keeps a text inside its rectangle: it wraps, then shrinks from `maxSize` down to `minSize`
// whenever what it shows or its box changes. `Fit` does the same for any text at once.
class FitTextToBox : public engine::Component {
public:
    static constexpr float MIN_SIZE = 14;  // the smallest a player is asked to read on the canvas
    float maxSize = 24;
    float minSize = MIN_SIZE;

    void LateUpdate() override;
    // Whether the text's lines fit its rectangle at its current size.
    static bool Fits(engine::Text& text);
    static void Fit(engine::Text& text, float maxSize, float minSize);

private:
    std::string fittedText;
    engine::Vector2 fittedBox{-1, -1};
};
