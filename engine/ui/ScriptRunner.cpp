/*
 * Turns script text into a list of steps and plays them across ticks by injecting pointer, key and
 * text events. Parsing rejects an unknown verb, a bad number or an unknown key before anything
 * runs; what depends on the live scene, such as a tap's target, is resolved only when its step
 * starts. BeginFrame takes the next step and Start either acts at once or leaves work behind:
 * queued frame actions, a wait, a frame count or a check. The next step starts only when that work
 * is used up. The first failure is kept and ends the run.
 */
#include "engine/ui/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Draw.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    // A line of blanks only becomes "", which Parse skips; without this return, substr would be
    // given npos as its start and throw.
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Whitespace-separated numbers; nothing unless every word is a finite number.
std::optional<std::vector<float>> Numbers(const std::string& s) {
    // An empty string gives an empty list, not nothing, and "dump" and "quit" rely on that to pass
    // with zero numbers.
    std::istringstream in(s);
    std::vector<float> out;
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const float v = std::strtof(word.c_str(), &end);
        // strtof must use up the whole word, so "12px" is refused although it starts with a
        // number. "inf" and "nan" do parse, and the finite test turns them away.
        if (end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

std::string Num(float v) {
    char buf[32];
    // Within 0.05 of a whole number the decimals are dropped: 3.96 prints as "4", while 3.26
    // prints as "3.3". For messages and dumps only, since it rounds.
    if (std::abs(v - std::round(v)) < 0.05f) std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    else std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

std::string Point(Vector2 p) { return "(" + Num(p.x) + ", " + Num(p.y) + ")"; }

// The edges count as inside, so a point at exactly the canvas width or height is accepted.
bool OnCanvas(Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x <= ReferenceCanvas::width && p.y <= ReferenceCanvas::height; }

// Walks up the parents starting at `go` itself, so an object is within itself; a null `go` gives
// false.
bool IsWithin(const GameObject* go, const GameObject* ancestor) {
    for (const GameObject* g = go; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// SDL carries at most 31 bytes of text an event; cut on character boundaries.
std::vector<std::string> TextChunks(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < s.size()) {
        size_t end = std::min(s.size(), at + 31);
        while (end < s.size() && end > at && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        // With plain ASCII, 40 bytes give chunks of 31 and 9. When a three-byte character starts
        // at byte 30, the cut steps back from 31 to 30 and the character goes whole into the next
        // chunk.
        out.push_back(s.substr(at, end - at));
        at = end;
    }
    return out;
}

void DumpObject(const GameObject& go, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + go.name + (go.activeSelf() ? " [active]" : " [inactive]");
    if (auto* rt = RectTransform::Of(&go)) {
        const Rect r = rt->CanvasBounds();
        out += " rect=(" + Num(r.x) + ", " + Num(r.y) + ", " + Num(r.width) + ", " + Num(r.height) + ")";
    }
    for (Text* t : go.GetComponents<Text>()) {
        // Tags are removed only when the text interprets them; otherwise they are part of what
        // shows and stay in the dump.
        std::string shown = t->richText ? RichText::StripTags(t->text) : t->text;
        std::string quoted;
        // Escaping line breaks and quotes keeps each text on its object's line and inside its
        // quotes.
        for (char c : shown) quoted += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
        out += " text=\"" + quoted + "\"";
    }
    out += "\n";
    for (int i = 0; i < go.childCount(); ++i) DumpObject(*go.GetChild(i), depth + 1, out);
}

const std::map<std::string, size_t>& Arity() {
    // Numbers each verb takes; SIZE_MAX: the rest of the line is text.
    static const std::map<std::string, size_t> A = {{"wait", 1},  {"frames", 1},        {"drag", 5},      {"dump", 0},
                                                    {"quit", 0},  {"resize", 2}, {"tap", SIZE_MAX},    {"key", SIZE_MAX}, {"type", SIZE_MAX},
                                                    {"screenshot", SIZE_MAX}, {"scene", SIZE_MAX}};
    return A;
}
}  // namespace

std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, std::string& error) {
    ScriptRunner r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Files with CRLF line ends leave a '\r' after getline. It has to go from `raw`, not just
        // from `trimmed`, because "type" takes its text from `raw`.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        Step s;
        s.line = lineNo;
        const auto sp = trimmed.find_first_of(" \t");
        s.verb = trimmed.substr(0, sp);
        // "type" keeps its text as written after the one separating space.
        const size_t restAt = raw.find(s.verb) + s.verb.size();
        // The verb is looked up in `raw`, so indentation shifts the cut correctly: in "  type  hi"
        // the verb ends at 6, one separator is skipped and " hi" remains, with its second space
        // kept.
        const std::string rest = restAt < raw.size() ? raw.substr(restAt + 1) : "";
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        const auto arity = Arity().find(s.verb);
        if (arity == Arity().end()) return bad("unknown step '" + s.verb + "'");
        if (arity->second != SIZE_MAX) {
            // Extra words are refused as well as missing ones: "dump now" fails because "now" is
            // no number, and "wait 1 2" because two numbers are not one.
            auto nums = Numbers(rest);
            if (!nums || nums->size() != arity->second)
                return bad("'" + s.verb + "' takes " + std::to_string(arity->second) + (arity->second == 1 ? " number" : " numbers"));
            s.numbers = *nums;
            if (s.verb == "wait" && s.numbers[0] < 0) return bad("'wait' needs seconds of at least 0");
            if (s.verb == "frames" && (s.numbers[0] < 0 || s.numbers[0] != std::floor(s.numbers[0])))
                return bad("'frames' needs a whole number of at least 0");
            if (s.verb == "drag" && s.numbers[4] < 0) return bad("'drag' needs seconds of at least 0");
            if (s.verb == "resize")
                for (float n : s.numbers)
                    if (n < 1 || n > 8192 || n != std::floor(n)) return bad("'resize' needs a width and a height in whole pixels, 1 to 8192");
        } else {
            // Every other text verb is trimmed, so stray blanks around a name or path do no harm;
            // for "type" they are part of the input.
            s.text = s.verb == "type" ? rest : Trim(rest);
            if (s.text.empty()) return bad("'" + s.verb + "' needs " + (s.verb == "tap" ? "a name or a point" : s.verb == "screenshot" ? "a path" : s.verb == "key" ? "a key name" : s.verb == "scene" ? "a scene name" : "text"));
            if (s.verb == "tap")
                if (auto nums = Numbers(s.text); nums && nums->size() == 2) s.numbers = *nums;
            // Resolving the key here makes a misspelt name fail the parse instead of stopping a
            // run halfway.
            if (s.verb == "key") {
                s.key = SDL_GetKeyFromName(s.text.c_str());
                if (s.key == SDLK_UNKNOWN) return bad("unknown key '" + s.text + "'");
            }
        }
        r.script.push_back(std::move(s));
    }
    return r;
}

std::optional<ScriptRunner> ScriptRunner::Load(const std::string& path, std::string& error) {
    auto text = Files::ReadText(path);
    if (!text) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::string why;
    auto r = Parse(*text, why);
    if (!r) error = path + ", " + why;
    return r;
}

ScriptRunner::Status ScriptRunner::Fail(const std::string& why) {
    // `next` already points past the step being played, so the step is at `next - 1`. This also
    // holds for a failed check, which runs before another step is fetched.
    const Step* s = line > 0 && next > 0 ? &script[next - 1] : nullptr;
    failure = "Script line " + std::to_string(line) + (s ? " (" + s->verb + (s->text.empty() ? "" : " " + s->text) + ")" : "") + ": " + why;
    Log::Error(Log::Escape(failure));
    // Drops the actions still queued. `failure` is never empty from here on, so each later
    // BeginFrame returns Failed at once.
    frames.clear();
    frameAt = 0;
    return Status::Failed;
}

// A call that returns Running has used one tick for a single thing: a queued action, a slice of a
// wait or one counted frame. Steps that leave nothing behind, such as "dump" and "scene", let the
// loop go straight on to the next step in the same call.
ScriptRunner::Status ScriptRunner::BeginFrame(Runtime& runtime, float dt) {
    if (!failure.empty()) return Status::Failed;
    if (done) return Status::Finished;
    if (check) {
        // The check is taken out and cleared before it runs, so it runs once. The explicit null is
        // needed because a moved-from std::function is not guaranteed to be empty. Coming before
        // the `done` and step logic below, it also covers a screenshot that is the last step or is
        // followed by "quit".
        const FrameAction c = std::move(check);
        check = nullptr;
        std::string why;
        if (!c(why)) return Fail(why);
    }
    while (true) {
        if (frameAt < frames.size()) {
            std::string why;
            if (!frames[frameAt++](why)) return Fail(why);
            return Status::Running;
        }
        // A wait of 1 second at a dt of 0.25 takes four ticks, the first in the call that starts
        // the step. The small threshold keeps a rounding remainder from costing an extra tick.
        if (waitLeft > 1e-6f) {
            waitLeft -= dt;
            return Status::Running;
        }
        if (framesLeft > 0) {
            --framesLeft;
            return Status::Running;
        }
        if (next >= script.size()) {
            done = true;
            return Status::Finished;
        }
        const Step& s = script[next++];
        // Set before Start so that Fail names this step's line.
        line = s.line;
        frames.clear();
        frameAt = 0;
        std::string why;
        if (!Start(s, runtime, dt, why)) return Fail(why);
        if (done) return Status::Finished;
    }
}

bool ScriptRunner::Start(const Step& s, Runtime& runtime, float dt, std::string& why) {
    // Press and release go on separate ticks, so a tap takes two and the pressed state lasts
    // through a tick. The point is captured by value because the actions run after Start has
    // returned.
    auto tapAt = [this](Vector2 p) {
        frames.push_back([p](std::string&) {
            EventSystem::InjectPointerMove(p);
            EventSystem::InjectPointerDown(p);
            return true;
        });
        frames.push_back([p](std::string&) {
            EventSystem::InjectPointerUp(p);
            return true;
        });
    };
    if (s.verb == "wait") {
        waitLeft = s.numbers[0];
    } else if (s.verb == "frames") {
        framesLeft = static_cast<int>(s.numbers[0]);
    } else if (s.verb == "tap") {
        Vector2 p;
        // Parse fills two numbers only when the text is exactly a pair: "tap 100 200" is a point,
        // "tap 3" looks for an object named "3".
        if (s.numbers.size() == 2) {
            p = {s.numbers[0], s.numbers[1]};
            if (!OnCanvas(p)) {
                why = Point(p) + " is outside the canvas (" + Num(ReferenceCanvas::width) + " x " + Num(ReferenceCanvas::height) + ")";
                return false;
            }
        } else if (!FindTapTarget(s.text, p, why)) {
            return false;
        }
        tapAt(p);
    } else if (s.verb == "drag") {
        const Vector2 a{s.numbers[0], s.numbers[1]}, b{s.numbers[2], s.numbers[3]};
        for (Vector2 p : {a, b})
            if (!OnCanvas(p)) {
                why = Point(p) + " is outside the canvas";
                return false;
            }
        // The move count is fixed from the dt of the starting tick: 0.5 seconds at 0.02 gives 25
        // moves, 27 ticks with press and release. At least one move remains for a duration of 0,
        // and a dt of 0 avoids the division.
        const int steps = dt > 0 ? std::max(1, static_cast<int>(std::lround(s.numbers[4] / dt))) : 1;
        frames.push_back([a](std::string&) {
            EventSystem::InjectPointerMove(a);
            EventSystem::InjectPointerDown(a);
            return true;
        });
        for (int i = 1; i <= steps; ++i) {
            // Counting from 1 to `steps` makes the last move land on `b`, where the release
            // follows.
            const Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps));
            frames.push_back([p](std::string&) {
                EventSystem::InjectPointerMove(p);
                return true;
            });
        }
        frames.push_back([b](std::string&) {
            EventSystem::InjectPointerUp(b);
            return true;
        });
    } else if (s.verb == "resize") {
        if (!Platform::window()) {
            why = "there is no window to resize";
            return false;
        }
        const int w = static_cast<int>(s.numbers[0]), h = static_cast<int>(s.numbers[1]);
        frames.push_back([w, h](std::string&) {
            SDL_SetWindowSize(Platform::window(), w, h);
            SDL_PumpEvents();
            return true;
        });
        // A real window takes its size when the display server answers: give it a fixed span of frames,
        // the same in every run, then check.
        for (int i = 2; i < RESIZE_FRAMES; ++i) frames.push_back([](std::string&) { return true; });
        // The size request, eight idle frames (i from 2 to 9) and this check add up to the 10 of
        // RESIZE_FRAMES.
        frames.push_back([w, h](std::string& failed) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(Platform::window(), &ww, &wh);
            if (ww == w && wh == h) return true;
            failed = "the window is " + std::to_string(ww) + " x " + std::to_string(wh) + ", not the size asked for";
            return false;
        });
    } else if (s.verb == "key") {
        const SDL_Keycode key = s.key;
        frames.push_back([key](std::string&) {
            EventSystem::InjectKey(key);
            return true;
        });
    } else if (s.verb == "type") {
        const auto chunks = TextChunks(s.text);
        // All chunks go in during one tick, in order, so the text arrives whole however long it
        // is.
        frames.push_back([chunks](std::string&) {
            for (const auto& c : chunks) EventSystem::InjectText(c);
            return true;
        });
    } else if (s.verb == "screenshot") {
        // -1 means no answer yet, 0 a failed write, 1 a written file. It is shared because the
        // capture callback and the check both outlive this call.
        auto result = std::make_shared<int>(-1);
        const std::string path = s.text;
        frames.push_back([path, result](std::string&) {
            Screenshot::CaptureToFile(path, [result](bool ok) { *result = ok ? 1 : 0; });
            return true;
        });
        // Kept apart from `frames` so that it takes no tick of its own: it runs at the start of
        // the next BeginFrame. A result still at -1 by then is reported as no frame drawn.
        check = [path, result](std::string& w) {
            if (*result == 1) return true;
            w = *result == 0 ? "could not write " + path : "no frame was drawn for the screenshot";
            return false;
        };
    } else if (s.verb == "dump") {
        const std::string tree = DumpTree();
        if (print) print(tree);
        else std::fputs(tree.c_str(), stdout);
    } else if (s.verb == "scene") {
        // Straight to the scene, as a direct load does: no fade and no save on the way.
        if (!SceneManager::LoadScene(s.text)) {
            why = "no scene named \"" + s.text + "\"";
            return false;
        }
    } else if (s.verb == "quit") {
        runtime.RequestQuit();
        // Makes BeginFrame return Finished in this same call, so steps after "quit" are not
        // played.
        done = true;
    }
    return true;
}

std::string ScriptRunner::DumpTree() {
    std::string out;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        out += "scene " + scene->name + "\n";
        for (GameObject* root : scene->GetRootGameObjects()) DumpObject(*root, 1, out);
    }
    return out;
}

GameObject* ScriptRunner::FindTapTarget(const std::string& name, Vector2& point, std::string& why) {
    // Candidates in draw order, so the last one is drawn on top.
    std::vector<GameObject*> candidates;
    // Only objects under root canvases that are active and have a rect can be tapped; the name
    // must match exactly.
    for (Canvas* c : UISystem::RootCanvases())
        c->gameObject->VisitTree([&](GameObject& go) {
            if (go.name == name && go.activeInHierarchy() && RectTransform::Of(&go)) candidates.push_back(&go);
        });
    if (candidates.empty()) {
        // This wider search through the loaded scenes only improves the message, telling a wrong
        // name from an object that exists but cannot be tapped now.
        bool inactive = false;
        for (Scene* scene : SceneManager::LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                root->VisitTree([&](const GameObject& go) { inactive = inactive || go.name == name; });
        why = "no active object named '" + name + "' on a canvas" + (inactive ? " (there is one, inactive or off the canvases)" : "");
        return nullptr;
    }
    // Goes from the topmost candidate down and takes the first whose centre really receives the
    // pointer, so a covered object gives way to a reachable one of the same name.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const Rect r = RectTransform::Of(*it)->CanvasBounds();
        const Vector2 centre = r.Center();
        GameObject* hit = OnCanvas(centre) ? EventSystem::RaycastTop(centre) : nullptr;
        // The hit may be a descendant, such as a label on a button, and still counts as the named
        // object.
        if (hit && IsWithin(hit, *it)) {
            point = centre;
            return *it;
        }
        // Only the topmost candidate's reason is kept. `why` can therefore be filled even when a
        // lower candidate is returned, so success is told by the return value.
        if (it == candidates.rbegin()) {
            if (!OnCanvas(centre)) why = "'" + name + "' has its centre " + Point(centre) + " off the canvas";
            else if (hit) why = "'" + name + "' is covered by '" + hit->name + "' at " + Point(centre);
            else why = "'" + name + "' takes no pointer input at " + Point(centre);
        }
    }
    return nullptr;
}

}  // namespace engine
