#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/FontAsset.h"

// Installs the text renderer's fallback font from the catalogue when it starts, so glyphs the main
// font lacks (a name in another script, a chat reply) are drawn from the fallback.
class FontLoader : public engine::Component {
public:
    std::shared_ptr<FontAsset> defaultFont;
    std::string fontLabel = "fonts";
    // The content folder to read from; empty means the shipped one.
    std::string contentRoot;

    void Start() override;

private:
    // Hands `defaultFont`'s fallbacks to the text renderer's default font, in order.
    void InstallFallbacks();
};
