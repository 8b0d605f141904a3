#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// A picture on the renderer. Shared by the sprites cut from it; freed with the last of them.
class Texture {
public:
    Texture(SDL_Texture* handle, int w, int h, bool isTarget = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* sdl() const { return tex; }
    int width() const { return w; }
    int height() const { return h; }
    bool renderTarget() const { return target; }
    std::string name;

    // Null (with the reason logged) when there is no renderer or the file cannot be read.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> CreateTarget(int w, int h);

private:
    SDL_Texture* tex;
    SDL_Renderer* owner;
    int w, h;
    bool target;
};

}  // namespace engine
