/*
 * Lays out a string as lines of glyphs, paints them into one picture in the shared atlas, and
 * draws that picture as a quad. DrawUI compares the current settings and text with those of the
 * last build and calls Rebuild only when they differ. Rebuild takes lines from BuildLayout, picks
 * the ones to show (by page or by height), and blends each run of like glyphs into the image;
 * inline sprites are kept aside and drawn over it. Layout works in pixels, at canvas units times
 * the scale, and results are divided by the scale on the way out. The measuring methods run
 * BuildLayout afresh and do not touch the cached picture.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/ReadableTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {
// Decodes one UTF-8 character at s[i]; a broken byte reads as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte matches nothing and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        // Moves on by a single byte, so decoding picks up again at the next good lead byte, and a
        // character cut off by the end of the string is never read past it.
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Each further byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    return cp;
}

// The inverse of NextCodepoint, used to rebuild a run for SDL_ttf after upper-casing and wrapping.
// Broken input has become U+FFFD by then, so it is written out as a valid three-byte character.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

uint32_t Upper(uint32_t cp) {
    // In ASCII and Latin-1 a capital sits 32 below its small letter. 0xF7 is the division sign and
    // has no case; 0xFF is left out because its capital lies outside Latin-1. Other characters
    // pass through unchanged.
    if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 32;
    return cp;
}

// "Over" compositing of a glyph run onto the picture, in straight alpha. Onto a clear texel, or with
// an opaque one, "over" is a plain copy, which is most texels of a line.
void BlendOnto(ReadableTexture& dst, SDL_Surface* src, int ox, int oy) {
    SDL_Surface* s = src;
    const bool argb = src->format->format == SDL_PIXELFORMAT_ARGB8888;
    // From here s may be a new surface owned by this function, which is why the end frees it only
    // when it differs from src.
    if (!argb) s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    // Texel order in memory: red, green, blue, alpha for RGBA32; ARGB8888 as a 32-bit word. (A
    // conversion ignores the surface's alpha modulation, so reading it directly does too.)
    SDL_LockSurface(s);
    uint8_t* out = dst.data().data();
    const int dw = dst.width(), dh = dst.height();
    // The run's part inside the picture, found once rather than tested per texel.
    const int x0 = std::max(0, -ox), x1 = std::min(s->w, dw - ox);
    // With oy = -3, a run 10 high and a picture 5 high, rows 3 to 7 are copied. A run wholly
    // outside gives y1 <= y0 and the loop does not start.
    const int y0 = std::max(0, -oy), y1 = std::min(s->h, dh - oy);
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        uint8_t* line = out + static_cast<size_t>(oy + y) * static_cast<size_t>(dw) * 4;
        for (int x = x0; x < x1; ++x) {
            uint8_t p[4];
            if (argb) {
                Uint32 v;
                std::memcpy(&v, row + x * 4, 4);
                if ((v >> 24) == 0) continue;
                p[0] = static_cast<uint8_t>(v >> 16);
                p[1] = static_cast<uint8_t>(v >> 8);
                p[2] = static_cast<uint8_t>(v);
                p[3] = static_cast<uint8_t>(v >> 24);
            } else {
                std::memcpy(p, row + x * 4, 4);
                if (p[3] == 0) continue;
            }
            uint8_t* d = line + static_cast<size_t>(ox + x) * 4;
            if (d[3] == 0 || p[3] == 255) {
                std::memcpy(d, p, 4);
                continue;
            }
            const float sa = static_cast<float>(p[3]) / 255, da = static_cast<float>(d[3]) / 255;
            // Colours are weighted by alpha and divided by the combined alpha to stay straight.
            // Red 200 at alpha 51 (0.2) over opaque red 100 gives (200 * 0.2 + 100 * 0.8) / 1 =
            // 120. The divisor cannot be zero, as clear source texels were skipped above.
            const float oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, uint8_t dc) {
                return static_cast<uint8_t>(std::lround((static_cast<float>(sc) * sa + static_cast<float>(dc) * da * (1 - sa)) / oa));
            };
            d[0] = mix(p[0], d[0]);
            d[1] = mix(p[1], d[1]);
            d[2] = mix(p[2], d[2]);
            d[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(s);
    if (s != src) SDL_FreeSurface(s);
}
}  // namespace

Font* Text::Face() {
    // The default is stored in the public field, so later calls reuse it and DrawUI's key holds
    // the font really used.
    if (!font) font = Font::Default();
    return font.get();
}

// Works in three steps: text to styled spans, spans to glyphs with pixel advances, glyphs to
// lines. A maxWidthPx of 0 turns wrapping off, leaving only newlines to break lines. Without a
// font the layout has no lines at all.
Text::Layout Text::BuildLayout(float maxWidthPx, float scale) {
    Layout out;
    Font* primary = Face();
    if (!primary) return out;
    std::vector<RichSpan> spans;
    // Opaque on purpose: the text's own alpha is applied when the picture is drawn, so a fade
    // needs no rebuild.
    const Color base{color.r, color.g, color.b, 1};
    if (richText) spans = RichText::Parse(text, base, fontSize);
    else spans.push_back({text, "", base, fontSize});

    std::vector<Glyph> glyphs;
    for (const RichSpan& span : spans) {
        const int px = std::max(1, static_cast<int>(std::lround(span.size * scale)));
        const SDL_Color c = Draw::ToSdl(span.color);
        if (span.isSprite()) {
            // An inline sprite takes a square as wide as the span's pixel size and wraps like any
            // other character; U+FFFC is Unicode's object replacement character.
            glyphs.push_back({0xFFFC, primary, px, c, static_cast<float>(px), SpriteLibrary::Get(span.spriteName)});
            continue;
        }
        for (size_t i = 0; i < span.text.size();) {
            uint32_t cp = NextCodepoint(span.text, i);
            if (upperCase) cp = Upper(cp);
            // Dropped so that a CR LF pair breaks the line once and no glyph is drawn for the CR.
            if (cp == '\r') continue;
            Font* face = primary->FaceFor(cp);
            int adv = 0;
            if (cp != '\n') {
                TTF_Font* f = face->At(px);
                // A character whose metrics cannot be read takes no width but stays in the line.
                if (f && TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
            }
            glyphs.push_back({cp, face, px, c, static_cast<float>(adv), nullptr});
        }
    }

    Line line;
    auto lineMetrics = [&](Line& l) {
        l.width = 0;
        l.height = 0;
        l.ascent = 0;
        for (const Glyph& g : l.glyphs) l.width += g.advance;
        // An empty line keeps the height of the base size.
        if (l.glyphs.empty()) {
            TTF_Font* f = primary->At(std::max(1, static_cast<int>(std::lround(fontSize * scale))));
            l.height = f ? static_cast<float>(TTF_FontLineSkip(f)) * lineSpacing : fontSize * scale;
            l.ascent = f ? static_cast<float>(TTF_FontAscent(f)) : fontSize * scale;
        }
        // The tallest glyph sets the line's height and ascent, so mixed sizes share one baseline
        // without overlapping the line above.
        for (const Glyph& g : l.glyphs) {
            TTF_Font* f = g.face->At(g.px);
            if (!f) continue;
            l.height = std::max(l.height, static_cast<float>(TTF_FontLineSkip(f)) * lineSpacing);
            l.ascent = std::max(l.ascent, static_cast<float>(TTF_FontAscent(f)));
        }
    };
    // Closes a line. Trailing spaces go before measuring, so they do not shift centred or
    // right-aligned text. The line is then moved out and replaced by an empty one, ready for the
    // caller to go on filling.
    auto finish = [&](Line& l) {
        while (!l.glyphs.empty() && l.glyphs.back().cp == ' ') l.glyphs.pop_back();
        lineMetrics(l);
        out.width = std::max(out.width, l.width);
        out.lines.push_back(std::move(l));
        l = Line{};
    };
    float width = 0;
    for (const Glyph& g : glyphs) {
        if (g.cp == '\n') {
            finish(line);
            width = 0;
            continue;
        }
        // A space never causes a break; it may hang past the edge and is trimmed by finish. The
        // test for a non-empty line lets a glyph wider than the limit stand alone instead of
        // breaking forever. The 0.01 absorbs float error.
        if (maxWidthPx > 0 && width + g.advance > maxWidthPx + 0.01f && !line.glyphs.empty() && g.cp != ' ') {
            // Break after the last space; a word longer than the line breaks where it is.
            int space = -1;
            for (int k = static_cast<int>(line.glyphs.size()) - 1; k >= 0; --k)
                if (line.glyphs[k].cp == ' ') {
                    space = k;
                    break;
                }
            Line next;
            if (space >= 0) {
                // With 10-pixel glyphs and a limit of 60, "one two" overflows at the last "o". The
                // line keeps "one", the space is dropped, and "tw" starts the next line, where the
                // "o" joins it.
                next.glyphs.assign(line.glyphs.begin() + space + 1, line.glyphs.end());
                line.glyphs.resize(static_cast<size_t>(space));
            }
            finish(line);
            line = std::move(next);
            width = 0;
            // The carried-over glyphs already take up room, so the running width restarts from
            // their sum and not from 0.
            for (const Glyph& k : line.glyphs) width += k.advance;
        }
        if (g.cp == ' ' && line.glyphs.empty() && !out.lines.empty() && maxWidthPx > 0) continue;  // no leading space after a wrap
        line.glyphs.push_back(g);
        width += g.advance;
    }
    // Empty text still yields one empty line, and a final newline opens one more: "a\n" has two
    // lines.
    if (!line.glyphs.empty() || out.lines.empty() || (!glyphs.empty() && glyphs.back().cp == '\n')) finish(line);
    return out;
}

std::vector<std::vector<int>> Text::Pages(const Layout& l, float heightPx) const {
    std::vector<std::vector<int>> out;
    std::vector<int> page;
    float h = 0;
    for (int i = 0; i < static_cast<int>(l.lines.size()); ++i) {
        const float lh = l.lines[i].height;
        if (!page.empty() && h + lh > heightPx + 0.5f) {
            out.push_back(page);
            page.clear();
            h = 0;
        }
        page.push_back(i);
        h += lh;
    }
    if (!page.empty() || out.empty()) out.push_back(page);
    return out;
}

void Text::Rebuild(const Key& key, float scale, Vector2 size) {
    ++rebuilds;
    // Recorded before any early return, so text that yields no picture is remembered too and is
    // not laid out again every frame.
    cachedKey = key;
    cachedText = text;
    hasCache = true;
    picture.reset();
    sprites.clear();
    pictureW = pictureH = 0;
    const float wpx = size.x * scale, hpx = size.y * scale;
    Layout layout = BuildLayout(enableWordWrapping ? wpx : 0, scale);
    lines = static_cast<int>(layout.lines.size());
    std::vector<int> shown;
    if (overflowMode == Overflow::Page) {
        auto p = Pages(layout, hpx);
        pages = static_cast<int>(p.size());
        // pageToDisplay counts from 1; values below the range show the first page and values above
        // it the last.
        shown = p[static_cast<size_t>(std::clamp(pageToDisplay, 1, pages) - 1)];
    } else {
        pages = 1;
        float h = 0;
        for (int i = 0; i < lines; ++i) {
            // The first line is kept even when it is taller than the rect, so truncated text does
            // not vanish entirely.
            if (overflowMode == Overflow::Truncate && i > 0 && h + layout.lines[i].height > hpx + 0.5f) break;
            h += layout.lines[i].height;
            shown.push_back(i);
        }
    }
    float contentH = 0;
    for (int i : shown) contentH += layout.lines[i].height;
    // At least as wide as the rect, so lines can be aligned inside the picture; wider when an
    // unwrapped line sticks out.
    const float picW = std::ceil(std::max(wpx, layout.width));
    const float picH = std::ceil(contentH);
    if (picW < 1 || picH < 1) return;
    ReadableTexture img(static_cast<int>(picW), static_cast<int>(picH));
    // The anchor is read as row * 3 + column. A value of 5 has column 2, giving 1.0 (right), and
    // row 1, which DrawUI turns into 0.5 (middle).
    const float alignX = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
    float y = 0;
    for (int li : shown) {
        const Line& line = layout.lines[li];
        float x = (picW - line.width) * alignX;
        const float baseline = y + line.ascent;
        size_t k = 0;
        while (k < line.glyphs.size()) {
            const Glyph& g = line.glyphs[k];
            if (g.sprite) {
                const float h = static_cast<float>(g.px);
                // Places 85% of the sprite above the baseline: one of 20 pixels rises 17 above it
                // and hangs 3 below.
                sprites.push_back({g.sprite, x, baseline - h * 0.85f, g.advance, h});
                x += g.advance;
                ++k;
                continue;
            }
            // A run of characters that share face, size and colour draws in one go.
            std::string run;
            float runWidth = 0;
            size_t e = k;
            // The first glyph always matches itself, so a run holds at least one glyph and the
            // outer loop moves forward.
            while (e < line.glyphs.size() && !line.glyphs[e].sprite && line.glyphs[e].face == g.face &&
                   line.glyphs[e].px == g.px && std::memcmp(&line.glyphs[e].color, &g.color, sizeof(SDL_Color)) == 0) {
                AppendUtf8(run, line.glyphs[e].cp);
                runWidth += line.glyphs[e].advance;
                ++e;
            }
            TTF_Font* f = g.face->At(g.px);
            if (f && !run.empty()) {
                SDL_Color c = g.color;
                const Uint8 alpha = c.a;
                c.a = 255;
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.c_str(), c)) {
                    if (alpha < 255) SDL_SetSurfaceAlphaMod(s, alpha);
                    // SDL_ttf puts the baseline one ascent below the surface's top, so subtracting
                    // the ascent lines up runs of different sizes.
                    BlendOnto(img, s, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(baseline)) - TTF_FontAscent(f));
                    SDL_FreeSurface(s);
                }
            }
            // Moves by the measured advances and not the surface's width, so drawing agrees with
            // the wrapping and alignment. It also happens when the run could not be rendered.
            x += runWidth;
            k = e;
        }
        y += line.height;
    }
    picture = TextureAtlas::Shared().Add(img);
    pictureW = picW;
    pictureH = picH;
}

void Text::DrawUI(const UIDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt || !Face()) return;
    const float scale = ctx.Scale();
    const Rect r = rt->rect();
    const Vector2 size{r.width, r.height};
    const SDL_Color rgb = Draw::ToSdl(color);
    // Alpha is left out because it only tints the quad. The page counts as 1 outside Page mode, so
    // changing pageToDisplay there costs no rebuild.
    const Key key{font.get(), fontSize, size.x, size.y, scale, lineSpacing,
                  static_cast<int>(alignment), overflowMode == Overflow::Page ? pageToDisplay : 1,
                  static_cast<int>(overflowMode), enableWordWrapping, richText, upperCase,
                  (static_cast<uint32_t>(rgb.r) << 16) | (static_cast<uint32_t>(rgb.g) << 8) | rgb.b};
    if (!hasCache || !(key == cachedKey) || text != cachedText) Rebuild(key, scale, size);
    if (!picture) return;
    const float alignX = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
    const float alignY = static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
    const float w = pictureW / scale, h = pictureH / scale;
    // A picture wider than the rect spills over according to the alignment: 120 in 100 starts 10
    // further left when centred, 20 when right-aligned.
    const float left = r.x - (w - r.width) * alignX;
    // Canvas y points up, so this is the upper edge. A height of 40 in 100, aligned to the middle,
    // starts 30 below the rect's top.
    const float top = r.y + r.height - (r.height - h) * alignY;
    SDL_FPoint uv[4];
    picture->Uv(uv);
    // White, because the glyph colours are already in the picture; only the alpha is still to be
    // applied.
    DrawLocalQuad(ctx, {left, top - h, w, h}, picture->sdl(), uv, {1, 1, 1, color.a});
    for (const PlacedSprite& s : sprites) {
        if (!s.sprite || !s.sprite->texture) continue;
        const float tw = static_cast<float>(s.sprite->texture->width()), th = static_cast<float>(s.sprite->texture->height());
        const Rect sr = s.sprite->rect;
        const SDL_FPoint suv[4] = {{sr.x / tw, sr.y / th},
                                   {(sr.x + sr.width) / tw, sr.y / th},
                                   {(sr.x + sr.width) / tw, (sr.y + sr.height) / th},
                                   {sr.x / tw, (sr.y + sr.height) / th}};
        // Sprite positions count downwards from the picture's top in pixels, so they are scaled
        // back and flipped to find the lower edge. Sprites keep their own colours and take only
        // the text's alpha.
        const Rect local{left + s.x / scale, top - (s.y + s.h) / scale, s.w / scale, s.h / scale};
        DrawLocalQuad(ctx, local, s.sprite->texture->sdl(), suv, {1, 1, 1, color.a});
    }
}

// Measured at the drawing scale, so what is measured is what is shown.
float Text::preferredWidth() {
    if (!Face()) return 0;
    const float scale = ReferenceCanvas::Scale();
    return BuildLayout(0, scale).width / scale;
}

float Text::preferredHeight() {
    if (!Face()) return 0;
    auto* rt = rectTransform();
    const float scale = ReferenceCanvas::Scale();
    // A width of 0, for no rect or no wrapping, measures the text with only its own line breaks.
    const float w = rt && enableWordWrapping ? rt->size().x * scale : 0;
    float h = 0;
    for (const Line& l : BuildLayout(w, scale).lines) h += l.height;
    return h / scale;
}

int Text::pageCount() {
    auto* rt = rectTransform();
    if (!rt || !Face() || overflowMode != Overflow::Page) return 1;
    const float scale = ReferenceCanvas::Scale();
    // Laid out afresh, so the count is right even before the first draw or after a change not yet
    // drawn.
    Layout l = BuildLayout(enableWordWrapping ? rt->size().x * scale : 0, scale);
    return static_cast<int>(Pages(l, rt->size().y * scale).size());
}

int Text::lineCount() {
    auto* rt = rectTransform();
    if (!rt || !Face()) return 0;
    const float scale = ReferenceCanvas::Scale();
    // Counts the lines of the whole text, including those that truncation or paging hides.
    return static_cast<int>(BuildLayout(enableWordWrapping ? rt->size().x * scale : 0, scale).lines.size());
}

}  // namespace engine
