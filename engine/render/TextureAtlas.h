#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class ReadableTexture;

// Small pictures (text) packed into a few large textures, so the quads that show them can share one
// draw call. Every page keeps a white corner, so flat-coloured quads can join a page's batch too.
class TextureAtlas {
public:
    // A power of two, so a texel edge divided by it and multiplied back is the same integer.
    static constexpr int PAGE_SIZE = 1024;
    // Pictures taller than this, or wider than a page, get a texture of their own.
    static constexpr int MAX_PACKED_HEIGHT = 256;

    struct Page;
    // Where one picture is; its place in the page is given back when the last holder lets go.
    class Region {
    public:
        Region(std::shared_ptr<Texture> texture, SDL_Rect rect, std::weak_ptr<Page> page, int shelf);
        ~Region();
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;
        SDL_Texture* sdl() const { return texture ? texture->sdl() : nullptr; }
        const SDL_Rect& rect() const { return area; }
        // Texture coordinates of the region's corners: top left, top right, bottom right, bottom left.
        void Uv(SDL_FPoint out[4]) const;
        bool packed() const { return !page.expired(); }

    private:
        std::shared_ptr<Texture> texture;
        SDL_Rect area;
        std::weak_ptr<Page> page;
        int shelf;
    };

    // Null when there is no renderer or the texture cannot be made.
    std::shared_ptr<Region> Add(const ReadableTexture& picture);
    // The texture coordinate of a white texel when `texture` is one of the pages.
    bool WhiteTexel(const SDL_Texture* texture, SDL_FPoint* uv) const;
    // A page for flat quads when the batch has none (made when there is none yet).
    SDL_Texture* FirstPage();
    int pageCount() const { return static_cast<int>(pages.size()); }

    // The atlas of the current renderer; a new renderer starts a fresh one.
    static TextureAtlas& Shared();

private:
    std::shared_ptr<Page> NewPage();
    std::vector<std::shared_ptr<Page>> pages;
};

}  // namespace engine
