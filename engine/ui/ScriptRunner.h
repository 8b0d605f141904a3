#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class GameObject;

// Plays a scripted run as a player would, one step a line: "wait SECONDS", "frames N", "tap NAME" (the
// topmost active object of that name that takes pointer input), "tap X Y" (reference-canvas units),
// "drag X1 Y1 X2 Y2 SECONDS", "key NAME" (an SDL key name), "type TEXT", "screenshot PATH", "scene NAME"
// (a direct load), "dump" (the live object tree), "resize W H" (the window, in pixels; takes RESIZE_FRAMES
// frames), "quit". Blank lines and lines starting with '#' are skipped. The loop calls
// BeginFrame before each tick; a step that cannot be done logs why and fails the run.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };
    static constexpr int RESIZE_FRAMES = 10;

    struct Step {
        int line = 0;
        std::string verb;
        std::string text;          // the rest of the line: a name, text or path
        std::vector<float> numbers;
        SDL_Keycode key = SDLK_UNKNOWN;
    };

    // Nothing, with `error` saying which line is wrong and why, for a script that cannot be run.
    static std::optional<ScriptRunner> Parse(const std::string& script, std::string& error);
    static std::optional<ScriptRunner> Load(const std::string& path, std::string& error);

    // Queues this frame's input (and checks the last frame's screenshot); `dt` is what the coming tick
    // will advance. Finished once every step is done or "quit" asked the runtime to quit.
    Status BeginFrame(Runtime& runtime, float dt);
    // The failure, as it was logged.
    const std::string& error() const { return failure; }
    // The line of the step being played (0 before the first).
    int currentLine() const { return line; }
    const std::vector<Step>& steps() const { return script; }

    // Where "dump" writes; standard output when not set.
    std::function<void(const std::string&)> print;

    // The live object tree, one object a line: name, active flag, canvas rect, text.
    static std::string DumpTree();
    // The object "tap NAME" taps and where; null with `why` set when there is none.
    static GameObject* FindTapTarget(const std::string& name, Vector2& point, std::string& why);

private:
    using FrameAction = std::function<bool(std::string& why)>;
    bool Start(const Step& step, Runtime& runtime, float dt, std::string& why);
    Status Fail(const std::string& why);
    std::vector<Step> script;
    size_t next = 0;
    int line = 0;
    std::vector<FrameAction> frames;  // one per coming tick, in order
    size_t frameAt = 0;
    FrameAction check;                // runs before the next frame (a screenshot's result)
    float waitLeft = 0;
    int framesLeft = 0;
    bool done = false;
    std::string failure;
};

}  // namespace engine
