#include "engine/render/TextureAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/render/ReadableTexture.h"

namespace engine {
namespace {
// The white corner; texture coordinates point at its middle so filtering never reaches a neighbour.
constexpr int WHITE = 4;
// A blank texel row and column between neighbours, for renderers that filter.
constexpr int GUTTER = 1;
// Shelf heights go in steps, so pictures of nearly one height share shelves.
constexpr int STEP = 4;

struct Span {
    int x, w;
};
struct Shelf {
    int y, h;
    std::vector<Span> free;  // by x, never touching
};
}  // namespace

struct TextureAtlas::Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int top = WHITE;  // rows below it are not on any shelf yet

    bool Take(Shelf& s, int index, int w, SDL_Rect* out, int* shelfIndex) {
        for (size_t i = 0; i < s.free.size(); ++i) {
            Span& span = s.free[i];
            if (span.w < w) continue;
            *out = {span.x, s.y, w, s.h};
            *shelfIndex = index;
            span.x += w;
            span.w -= w;
            if (span.w == 0) s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    }

    // A place of w x h texels (gutter included): a shelf of about that height first, then a new shelf,
    // then any taller shelf with room.
    bool Allocate(int w, int h, SDL_Rect* out, int* shelfIndex) {
        const int height = (h + STEP - 1) / STEP * STEP;
        for (size_t i = 0; i < shelves.size(); ++i)
            if (shelves[i].h >= height && shelves[i].h <= height + height / 4 + STEP &&
                Take(shelves[i], static_cast<int>(i), w, out, shelfIndex))
                return true;
        if (top + height <= PAGE_SIZE) {
            shelves.push_back({top, height, {{0, PAGE_SIZE}}});
            top += height;
            return Take(shelves.back(), static_cast<int>(shelves.size()) - 1, w, out, shelfIndex);
        }
        for (size_t i = 0; i < shelves.size(); ++i)
            if (shelves[i].h >= height && Take(shelves[i], static_cast<int>(i), w, out, shelfIndex)) return true;
        return false;
    }

    void Release(int index, int x, int w) {
        if (index < 0 || index >= static_cast<int>(shelves.size())) return;
        auto& spans = shelves[static_cast<size_t>(index)].free;
        auto it = std::lower_bound(spans.begin(), spans.end(), x, [](const Span& s, int v) { return s.x < v; });
        it = spans.insert(it, {x, w});
        if (it + 1 != spans.end() && it->x + it->w == (it + 1)->x) {
            it->w += (it + 1)->w;
            spans.erase(it + 1);
        }
        if (it != spans.begin() && (it - 1)->x + (it - 1)->w == it->x) {
            (it - 1)->w += it->w;
            spans.erase(it);
        }
        // Empty shelves at the top go back to the unshelved rows, so a later height can use them.
        while (!shelves.empty() && shelves.back().free.size() == 1 && shelves.back().free[0].w == PAGE_SIZE) {
            top = shelves.back().y;
            shelves.pop_back();
        }
    }
};

TextureAtlas::Region::Region(std::shared_ptr<Texture> t, SDL_Rect rect, std::weak_ptr<Page> p, int s)
    : texture(std::move(t)), area(rect), page(std::move(p)), shelf(s) {}

TextureAtlas::Region::~Region() {
    if (auto p = page.lock()) p->Release(shelf, area.x, area.w + GUTTER);
}

void TextureAtlas::Region::Uv(SDL_FPoint out[4]) const {
    const float tw = texture ? static_cast<float>(texture->width()) : 1, th = texture ? static_cast<float>(texture->height()) : 1;
    const float u0 = static_cast<float>(area.x) / tw, u1 = static_cast<float>(area.x + area.w) / tw;
    const float v0 = static_cast<float>(area.y) / th, v1 = static_cast<float>(area.y + area.h) / th;
    out[0] = {u0, v0};
    out[1] = {u1, v0};
    out[2] = {u1, v1};
    out[3] = {u0, v1};
}

std::shared_ptr<TextureAtlas::Page> TextureAtlas::NewPage() {
    SDL_Renderer* r = Platform::renderer();
    if (!r) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_SIZE, PAGE_SIZE);
    if (!t) {
        Log::Error(std::string("Could not create an atlas page: ") + SDL_GetError());
        return nullptr;
    }
    auto page = std::make_shared<Page>();
    page->texture = std::make_shared<Texture>(t, PAGE_SIZE, PAGE_SIZE);
    page->texture->name = "atlas";
    // The whole page starts clear (renderers may hand out any old memory), the white corner white;
    // cleared a band at a time, so making a page needs no second page of memory.
    constexpr int BAND = 64;
    std::vector<Uint32> band(static_cast<size_t>(PAGE_SIZE) * BAND, 0);
    for (int y = 0; y < WHITE; ++y)
        for (int x = 0; x < WHITE; ++x) band[static_cast<size_t>(y) * PAGE_SIZE + static_cast<size_t>(x)] = 0xFFFFFFFFu;
    for (int y = 0; y < PAGE_SIZE; y += BAND) {
        const SDL_Rect rows{0, y, PAGE_SIZE, BAND};
        SDL_UpdateTexture(t, &rows, band.data(), PAGE_SIZE * 4);
        if (y == 0) std::fill(band.begin(), band.begin() + PAGE_SIZE * WHITE, 0u);
    }
    pages.push_back(page);
    return page;
}

std::shared_ptr<TextureAtlas::Region> TextureAtlas::Add(const ReadableTexture& picture) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return nullptr;
    if (w + GUTTER > PAGE_SIZE || h > MAX_PACKED_HEIGHT) {
        auto own = picture.ToTexture();
        return own ? std::make_shared<Region>(own, SDL_Rect{0, 0, w, h}, std::weak_ptr<Page>{}, -1) : nullptr;
    }
    SDL_Rect place{};
    int shelf = -1;
    std::shared_ptr<Page> page;
    for (auto& p : pages)
        if (p->Allocate(w + GUTTER, h + GUTTER, &place, &shelf)) {
            page = p;
            break;
        }
    if (!page) {
        page = NewPage();
        if (!page || !page->Allocate(w + GUTTER, h + GUTTER, &place, &shelf)) return nullptr;
    }
    // The page keeps ARGB texels, the format the renderers take pictures in (SDL's general converter
    // was a fifth of a text rebuild).
    std::vector<Uint32> texels(static_cast<size_t>(w + GUTTER) * static_cast<size_t>(h + GUTTER), 0);
    const uint8_t* from = picture.data().data();
    for (int y = 0; y < h; ++y) {
        Uint32* row = texels.data() + static_cast<size_t>(y) * static_cast<size_t>(w + GUTTER);
        for (int x = 0; x < w; ++x, from += 4)
            row[x] = (Uint32{from[3]} << 24) | (Uint32{from[0]} << 16) | (Uint32{from[1]} << 8) | Uint32{from[2]};
    }
    const SDL_Rect upload{place.x, place.y, w + GUTTER, h + GUTTER};
    SDL_UpdateTexture(page->texture->sdl(), &upload, texels.data(), (w + GUTTER) * 4);
    return std::make_shared<Region>(page->texture, SDL_Rect{place.x, place.y, w, h}, page, shelf);
}

bool TextureAtlas::WhiteTexel(const SDL_Texture* texture, SDL_FPoint* uv) const {
    if (!texture) return false;
    for (const auto& p : pages)
        if (p->texture->sdl() == texture) {
            *uv = {WHITE * 0.5f / PAGE_SIZE, WHITE * 0.5f / PAGE_SIZE};
            return true;
        }
    return false;
}

SDL_Texture* TextureAtlas::FirstPage() {
    if (pages.empty() && !NewPage()) return nullptr;
    return pages.front()->texture->sdl();
}

TextureAtlas& TextureAtlas::Shared() {
    static TextureAtlas atlas;
    static SDL_Renderer* madeFor = nullptr;
    if (madeFor != Platform::renderer()) {
        atlas.pages.clear();
        madeFor = Platform::renderer();
    }
    return atlas;
}

}  // namespace engine
