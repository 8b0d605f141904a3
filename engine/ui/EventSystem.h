#pragma once
#include <SDL.h>

#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;

// The one event system: reads the frame's SDL events, hit-tests the topmost graphic and sends enter,
// exit, down, up, click and drag. A touch and the mouse event SDL makes from it are one press, never two.
class EventSystem {
public:
    // Canvas units a pointer moves before a press becomes a drag (and stops being a click).
    static inline float dragThreshold = 10;

    static void Process();
    static void HandleEvent(const SDL_Event& e);
    static GameObject* RaycastTop(Vector2 canvasPoint);
    static GameObject* currentSelected();
    static void SetSelected(GameObject* go);
    static void Reset();
    // Window coordinates of a canvas point and back.
    static Vector2 CanvasToWindow(Vector2 canvas);
    static Vector2 WindowToCanvas(float x, float y);

    // Pushes real SDL events into the runtime's input queue (tests, scripted runs).
    static void InjectPointerDown(Vector2 canvas, int sdlButton = SDL_BUTTON_LEFT);
    static void InjectPointerMove(Vector2 canvas);
    static void InjectPointerUp(Vector2 canvas, int sdlButton = SDL_BUTTON_LEFT);
    static void InjectTouch(Uint32 type, Vector2 canvas, long long finger = 0);
    static void InjectKey(SDL_Keycode key);
    static void InjectText(const std::string& utf8);

private:
    static void PushButton(Uint32 type, Vector2 canvas, int sdlButton);
};

// Keys and buttons of this frame, for code that polls instead of handling events.
class Input {
public:
    static bool GetKeyDown(SDL_Keycode key) { return keysDown.count(key) > 0; }
    static bool GetKey(SDL_Keycode key) { return keysHeld.count(key) > 0; }
    // 0 primary, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button) { return buttonsDown.count(button) > 0; }
    static bool GetMouseButtonUp(int button) { return buttonsUp.count(button) > 0; }
    static bool GetMouseButton(int button) { return buttonsHeld.count(button) > 0; }
    // Canvas units.
    static inline Vector2 pointerPosition{};

    static inline std::set<SDL_Keycode> keysDown, keysHeld;
    static inline std::set<int> buttonsDown, buttonsUp, buttonsHeld;
};

}  // namespace engine
