#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class GeometryBatcher;
class Graphic;

// Walks the canvases: lays them out, draws them (a draw pass after the cameras) and hit-tests them
// for the event system, all in one order: canvases by sorting order, then depth first.
class UISystem {
public:
    static void EnsureBound();
    static std::vector<Canvas*> RootCanvases();
    // Runs every layout group, parents before children.
    static void Layout();
    // The draw pass: BuildFrame, then Submit.
    static void Draw(SDL_Renderer* r);
    // The UI's own share of a frame: layout, the tree walk, text pictures and batching; nothing is
    // handed to the renderer yet.
    static void BuildFrame();
    // Hands the batches BuildFrame made to the renderer.
    static void Submit(SDL_Renderer* r);
    static const GeometryBatcher& batcher();
    struct Hit {
        Graphic* graphic;
        GameObject* gameObject;
    };
    // Graphics under a canvas point that take hits, topmost first.
    static std::vector<Hit> RaycastAll(Vector2 canvasPoint);
    // Whether every canvas group above lets the object be used.
    static bool GroupsAllowInteraction(const GameObject* go);
    // Geometry calls of the last frame built.
    static int drawCalls();
};

}  // namespace engine
