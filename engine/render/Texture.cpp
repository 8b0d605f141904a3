#include "engine/render/Texture.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace engine {

Texture::Texture(SDL_Texture* handle, int width, int height, bool isTarget)
    : tex(handle), owner(Platform::renderer()), w(width), h(height), target(isTarget) {
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

Texture::~Texture() {
    // The renderer may already be gone at shut-down; it freed its textures then.
    if (tex && owner && owner == Platform::renderer()) SDL_DestroyTexture(tex);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Renderer* r = Platform::renderer();
    if (!r || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    if (!t) {
        Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(t, surface->w, surface->h);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Warning("Could not read the image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s);
    SDL_FreeSurface(s);
    if (t) t->name = path;
    return t;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
    SDL_Renderer* r = Platform::renderer();
    if (!r || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error(std::string("Could not create a render target: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(t, width, height, true);
}

}  // namespace engine
