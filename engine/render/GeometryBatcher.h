#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

class TextureAtlas;

// Shapes collected in draw order and handed to the renderer as one geometry call per run of shapes
// that share a texture and a clip. Flat rectangles borrow the white texel of an atlas page, so they
// join the batch of the text around them.
class GeometryBatcher {
public:
    // Off, every shape is a call of its own: the same pixels, for tests and benchmarks to compare.
    static inline bool batching = true;

    explicit GeometryBatcher(TextureAtlas* atlas = nullptr) : atlas(atlas) {}
    void Clear();
    // A change of clip ends the batch; null is no clip.
    void SetClip(const SDL_Rect* clip);
    // Corners top left, top right, bottom right, bottom left; uv null draws a flat colour.
    void Quad(SDL_Texture* texture, const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color);
    // A convex polygon drawn as a fan from its first point.
    void Polygon(SDL_Texture* texture, const SDL_FPoint* points, const SDL_FPoint* uv, int count, SDL_Color color);
    // Draws everything collected, then leaves the renderer without a clip.
    void Submit(SDL_Renderer* r);

    int batchCount() const { return static_cast<int>(batches.size()); }
    int vertexCount() const { return static_cast<int>(vertices.size()); }

private:
    struct Batch {
        SDL_Texture* texture;
        bool clipped;
        SDL_Rect clip;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    // The batch a shape of this texture goes into: the last one, unless something in between differs.
    Batch& Open(SDL_Texture* texture);
    void Add(SDL_Texture* texture, const SDL_FPoint* points, const SDL_FPoint* uv, int count, SDL_Color color);

    TextureAtlas* atlas;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    bool clipped = false;
    SDL_Rect clip{};
    bool clipChanged = true;
};

}  // namespace engine
