/*
 * Draws shapes, gradients and text pixel by pixel into an SDL surface held in memory. Apart from
 * Clear, which overwrites, all drawing ends in Blend, which clips to the surface and mixes the
 * colours, so the shapes may run over the edges without checks of their own. Larger shapes are
 * made of simpler ones: a star is a polygon, a line is a row of discs and a rounded outline is the
 * difference of two masks. Text also notes what it wrote and how large, and Draw carries those
 * notes over to the receiving canvas; the sizes depend on RegisterFont having been called for the
 * font first.
 */
#include "tools/contentgen/Canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {
// The clamp comes first because converting an out-of-range float to a byte is undefined. Adding
// 0.5 rounds to nearest, so 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Takes RRGGBB or RRGGBBAA, with or without '#'; without an alpha pair the colour is opaque. Any
// other length gives opaque magenta, while a pair that starts with a non-hex character makes stoi
// throw.
Rgba Rgba::Hex(const std::string& hex) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    auto part = [&](std::size_t i) { return i + 2 <= h.size() ? std::stoi(h.substr(i, 2), nullptr, 16) / 255.0f : 1.0f; };
    if (h.size() != 6 && h.size() != 8) return {1, 0, 1, 1};
    return {part(0), part(2), part(4), h.size() == 8 ? part(6) : 1.0f};
}

Rgba Rgba::Hsv(float hue, float s, float v, float alpha) {
    // The double fmod wraps negative hues too: -0.25 becomes 0.75, and times 6 that is 4.5,
    // halfway through sector 4.
    hue = std::fmod(std::fmod(hue, 1.0f) + 1.0f, 1.0f) * 6.0f;
    const int i = static_cast<int>(hue);
    const float f = hue - static_cast<float>(i);
    // Within a sector one channel stays at v and one at the low value p, while the third falls (q)
    // or rises (t) with f.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
        case 0: return {v, t, p, alpha};
        case 1: return {q, v, p, alpha};
        case 2: return {p, v, t, alpha};
        case 3: return {p, q, v, alpha};
        case 4: return {t, p, v, alpha};
        default: return {v, p, q, alpha};
    }
}

// Alpha is mixed like the other channels, and t is not clamped: 0 gives this colour, 1 the other.
Rgba Rgba::Mix(const Rgba& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Brightening stops at 1 per channel, so 0.9 scaled by 1.3 is 1; alpha is left alone.
Rgba Rgba::Scaled(float k) const { return {std::min(1.0f, r * k), std::min(1.0f, g * k), std::min(1.0f, b * k), a}; }

// RGBA32 names a byte order, not a packed integer layout, so the bytes are R, G, B, A on any
// machine. The direct p[0] to p[3] accesses in this class rely on that.
Canvas::Canvas(int width, int height)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    Clear();
}

Canvas::~Canvas() { SDL_FreeSurface(surface); }

// Replaces the pixels, alpha included, rather than blending over them. The list of drawn texts is
// not emptied.
void Canvas::Clear(Rgba c) {
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
}

void Canvas::Blend(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h || c.a <= 0) return;
    // Rows are pitch bytes apart, which may be more than width times 4.
    auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    const float da = p[3] / 255.0f;
    const float sa = std::clamp(c.a, 0.0f, 1.0f);
    // Source-over mixing with straight alpha: the weighted colours are divided by the resulting
    // alpha. Half-transparent white on an empty pixel therefore stays white with alpha 0.5 instead
    // of turning grey, and on opaque black it gives 128.
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](float s, uint8_t d) { return ToByte((s * sa + (d / 255.0f) * da * (1 - sa)) / oa); };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = ToByte(oa);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, const Rgba& top, const Rgba& bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 makes the last row exactly the bottom colour; a single row would
        // divide by zero, so it takes the top colour.
        const Rgba c = top.Mix(bottom, h > 1 ? static_cast<float>(j) / static_cast<float>(h - 1) : 0.0f);
        for (int i = 0; i < w; ++i) Blend(x + i, y + j, c);
    }
}

void Canvas::RadialGradient(float cx, float cy, float radius, const Rgba& inner, const Rgba& outer) {
    const int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius);
    const int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured from the pixel's centre as a share of the radius: 0 is the inner colour, 1
            // the outer, and pixels beyond stay untouched.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d <= 1) Blend(x, y, inner.Mix(outer, d));
        }
}

void Canvas::FillRect(int x, int y, int w, int h, const Rgba& c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) Blend(x + i, y + j, c);
}

void Canvas::FillRoundedRect(int x, int y, int w, int h, int r, const Rgba& c) {
    // A radius over half the shorter side would make opposite corners overlap.
    r = std::min({r, w / 2, h / 2});
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // How far the pixel reaches into a corner zone, 0 in the straight middle. With w 10
            // and r 3, columns 0 to 2 give 3, 2, 1 and columns 7 to 9 give 1, 2, 3, so both sides
            // match.
            const int dx = i < r ? r - i : (i >= w - r ? i - (w - r - 1) : 0);
            const int dy = j < r ? r - j : (j >= h - r ? j - (h - r - 1) : 0);
            const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            if (d <= r || (dx == 0 || dy == 0)) {
                // Softens the corner: full colour up to half a pixel inside the arc, falling to
                // half on it. Straight edges skip this and stay sharp.
                const float edge = std::clamp(static_cast<float>(r) - d + 0.5f, 0.0f, 1.0f);
                Blend(x + i, y + j, (dx && dy) ? c.WithAlpha(c.a * edge) : c);
            }
        }
}

// Keeps what the outer shape covers and the inner one does not. Both masks are drawn in white on
// canvases of their own, so the colour's alpha is applied once, at the end. If the thickness
// leaves no inner area, the whole shape is filled.
void Canvas::StrokeRoundedRect(int x, int y, int w, int h, int r, int t, const Rgba& c) {
    Canvas mask(w, h);
    mask.FillRoundedRect(0, 0, w, h, r, {1, 1, 1, 1});
    Canvas inner(w, h);
    inner.FillRoundedRect(t, t, w - 2 * t, h - 2 * t, std::max(0, r - t), {1, 1, 1, 1});
    auto alphaAt = [](const Canvas& cv, int i, int j) {
        return static_cast<const uint8_t*>(cv.surface->pixels)[j * cv.surface->pitch + i * 4 + 3] / 255.0f;
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const float a = alphaAt(mask, i, j) * (1 - alphaAt(inner, i, j));
            if (a > 0) Blend(x + i, y + j, c.WithAlpha(c.a * a));
        }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Rgba& c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
        for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // (1 - d) times the smaller radius is roughly the distance inside the rim in pixels,
            // giving a soft edge one pixel wide. For a circle of radius 10, a pixel at 9.5 is
            // fully covered, one at 10 half and one at 10.5 not at all.
            const float edge = std::clamp((1 - d) * std::min(rx, ry) + 0.5f, 0.0f, 1.0f);
            if (edge > 0) Blend(x, y, c.WithAlpha(c.a * edge));
        }
}

void Canvas::StrokeEllipse(float cx, float cy, float rx, float ry, float t, const Rgba& c) {
    for (int y = static_cast<int>(cy - ry - t); y <= static_cast<int>(cy + ry + t); ++y)
        for (int x = static_cast<int>(cx - rx - t); x <= static_cast<int>(cx + rx + t); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // The thickness straddles the rim, half inside and half outside. Both radii must be
            // above zero, as they are divisors here.
            const float dist = std::abs(std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
            const float edge = std::clamp(t / 2 - dist + 0.5f, 0.0f, 1.0f);
            if (edge > 0) Blend(x, y, c.WithAlpha(c.a * edge));
        }
}

// Scans row by row: finds where the edges cross the row's centre line, sorts the crossings and
// fills between pairs. xy holds n points as x, y pairs, and the last point joins back to the
// first.
void Canvas::FillPolygon(const float* xy, int n, const Rgba& c) {
    if (n < 3) return;
    float minY = xy[1], maxY = xy[1];
    for (int i = 1; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    std::vector<float> xs;
    for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
        const float sy = y + 0.5f;
        xs.clear();
        for (int i = 0; i < n; ++i) {
            const float x0 = xy[2 * i], y0 = xy[2 * i + 1];
            const float x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
            // Each edge includes its upper end and excludes its lower one, so a corner lying on
            // the scan line is not counted twice and crossings come in pairs. Horizontal edges
            // match neither case, which also keeps y1 - y0 from being zero.
            if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy)) xs.push_back(x0 + (sy - y0) / (y1 - y0) * (x1 - x0));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = static_cast<int>(std::lround(xs[k])); x < static_cast<int>(std::lround(xs[k + 1])); ++x) Blend(x, y, c);
    }
}

void Canvas::FillStar(float cx, float cy, float outer, float inner, const Rgba& c) {
    float pts[20];
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, taking the outer and inner radius in turn. Starting at -90
        // degrees puts the first tip at the top, since y grows downwards.
        const float a = static_cast<float>(M_PI) * (static_cast<float>(i) / 5.0f) - static_cast<float>(M_PI) / 2;
        const float r = (i % 2) ? inner : outer;
        pts[2 * i] = cx + r * std::cos(a);
        pts[2 * i + 1] = cy + r * std::sin(a);
    }
    FillPolygon(pts, 10, c);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float t, const Rgba& c) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    // About one disc per pixel of length, which gives round ends. Neighbouring discs overlap and
    // blend over each other, so a translucent colour comes out denser than its alpha. The minimum
    // of 1 keeps a zero-length line from dividing by zero.
    const int steps = std::max(1, static_cast<int>(len));
    for (int i = 0; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        FillEllipse(x0 + (x1 - x0) * k, y0 + (y1 - y0) * k, t / 2, t / 2, c);
    }
}

namespace {
// One table for all canvases, keyed by the font pointer. Looking up an unregistered font adds it
// with size 0, and its texts are then noted with size 0.
std::map<TTF_Font*, int>& FontSizes() {
    static std::map<TTF_Font*, int> sizes;
    return sizes;
}
}  // namespace

void Canvas::Text(TTF_Font* font, const std::string& text, float cx, float cy, int maxWidth, const Rgba& c, bool outline) {
    if (!font || text.empty()) return;
    auto render = [&](const Rgba& colour) -> SDL_Surface* {
        // Rendered opaque, so the surface's alpha holds only the glyph coverage; the colour's own
        // alpha is applied when blitting.
        SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 255});
        if (!raw) return nullptr;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        return converted;
    };
    SDL_Surface* fgc = render(c);
    if (!fgc) return;
    SDL_Surface* bg = outline ? render({0.05f, 0.05f, 0.1f, 1}) : nullptr;
    // Only ever shrinks: a text 200 wide with maxWidth 100 is drawn at half size, in height too,
    // and a 32 font is then noted as 16.
    const float scale = fgc->w > maxWidth ? static_cast<float>(maxWidth) / static_cast<float>(fgc->w) : 1.0f;
    texts.push_back({text, static_cast<float>(FontSizes()[font]) * scale});
    const int w = static_cast<int>(fgc->w * scale), h = static_cast<int>(fgc->h * scale);
    const int x0 = static_cast<int>(cx - w / 2.0f), y0 = static_cast<int>(cy - h / 2.0f);
    auto blit = [&](SDL_Surface* s, int ox, int oy, float alpha) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Nearest-pixel sampling; the min guards against rounding past the last column.
                const int si = std::min(s->w - 1, static_cast<int>(i / scale));
                const int sj = std::min(s->h - 1, static_cast<int>(j / scale));
                const auto* p = static_cast<const uint8_t*>(s->pixels) + sj * s->pitch + si * 4;
                if (p[3]) Blend(x0 + i + ox, y0 + j + oy, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f * alpha});
            }
    };
    // Eight dark copies, shifted by 2 pixels in each direction, go down before the text so that it
    // lies on top. If the outline failed to render, the text is drawn without it.
    if (bg) {
        for (int oy = -2; oy <= 2; oy += 2)
            for (int ox = -2; ox <= 2; ox += 2)
                if (ox || oy) blit(bg, ox, oy, 0.55f);
        SDL_FreeSurface(bg);
    }
    blit(fgc, 0, 0, c.a);
    SDL_FreeSurface(fgc);
}

void Canvas::RegisterFont(TTF_Font* font, int size) { FontSizes()[font] = size; }

void Canvas::Draw(const Canvas& src, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    // A text of size 30 in a source 200 high, drawn 100 high, is noted as 15. The source must be
    // another canvas, because this loop reads its list while growing ours.
    for (const DrawnText& t : src.texts) texts.push_back({t.text, t.size * static_cast<float>(h) / static_cast<float>(src.Height())});
    const auto* s = src.surface;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int si = std::min(s->w - 1, i * s->w / w);
            const int sj = std::min(s->h - 1, j * s->h / h);
            const auto* p = static_cast<const uint8_t*>(s->pixels) + sj * s->pitch + si * 4;
            if (p[3]) Blend(x + i, y + j, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
}

bool Canvas::SavePng(const std::string& path) const { return IMG_SavePNG(surface, path.c_str()) == 0; }
