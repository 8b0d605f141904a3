#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Text on the canvas: a font and size in canvas units, colour, alignment, word wrapping, rich text,
// upper-casing and paging. The laid-out picture is cached and redrawn only when what it shows changes.
class Text : public Graphic, public ILayoutElement {
public:
    enum class Overflow { Overflow, Truncate, Page };

    std::string text;
    std::shared_ptr<Font> font;  // the default font when null
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool enableWordWrapping = true;
    bool richText = true;
    bool upperCase = false;
    float lineSpacing = 1;
    Overflow overflowMode = Overflow::Overflow;
    int pageToDisplay = 1;  // from 1

    void SetText(const std::string& value) { text = value; }
    void DrawUI(const UIDrawContext& ctx) override;

    // Natural size: the widest line without wrapping, and the height of all lines at the current width.
    float preferredWidth() override;
    float preferredHeight() override;
    int pageCount();
    int lineCount();
    // How many times the picture was rebuilt (benchmarks and caching tests read it).
    int rebuilds = 0;

    struct PlacedSprite {
        SpritePtr sprite;
        float x, y, w, h;  // pixels in the picture, from its top left
    };

private:
    struct Glyph {
        uint32_t cp;
        Font* face;
        int px;
        SDL_Color color;
        float advance;
        SpritePtr sprite;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0, height = 0, ascent = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float width = 0;
    };
    // What the picture depends on besides the text itself.
    struct Key {
        const Font* font;
        float fontSize, w, h, scale, lineSpacing;
        int align, page, mode;
        bool wrap, rich, upper;
        uint32_t rgb;
        bool operator==(const Key&) const = default;
    };
    Layout BuildLayout(float maxWidthPx, float scale);
    std::vector<std::vector<int>> Pages(const Layout& l, float heightPx) const;
    void Rebuild(const Key& key, float scale, Vector2 size);
    Font* Face();

    Key cachedKey{};
    std::string cachedText;
    bool hasCache = false;
    // In the shared atlas, so texts batch with each other and the flat quads around them.
    std::shared_ptr<TextureAtlas::Region> picture;
    float pictureW = 0, pictureH = 0;  // pixels
    std::vector<PlacedSprite> sprites;
    int pages = 1, lines = 0;
};

}  // namespace engine
