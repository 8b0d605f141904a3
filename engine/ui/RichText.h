#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One piece of parsed rich text: a run of characters in one colour and size, or an inline sprite.
struct RichSpan {
    std::string text;        // UTF-8
    std::string spriteName;  // set for a sprite
    Color color = Color::White();
    float size = 0;
    bool isSprite() const { return !spriteName.empty(); }
};

// The tags texts understand: <color=#RRGGBB[AA]> or a colour name, <size=N>, <size=N%>, <sprite name=X>
// (also <sprite="X"> and <sprite=X>), with their closing tags. A closing tag with nothing open is
// dropped; anything else in angle brackets is shown as written. "&lt;", "&gt;" and "&amp;" stand for
// the characters.
class RichText {
public:
    static std::vector<RichSpan> Parse(const std::string& text, Color baseColor, float baseSize);
    // Outside text (a player's name, a chat reply, a save) shown exactly as it is inside rich text.
    static std::string Escape(const std::string& text);
    // The characters without the tags, entities decoded (for logs and dumps).
    static std::string StripTags(const std::string& text);
    static bool ParseColor(const std::string& value, Color* out);
};

}  // namespace engine
