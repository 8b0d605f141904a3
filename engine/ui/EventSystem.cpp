/*
 * Turns a frame's SDL events into calls on UI handlers and into the polled Input state. Process
 * clears the one-frame input sets and passes each event to HandleEvent, which converts its
 * position to canvas units, picks the pointer record and runs Press, Move or Release. These
 * raycast for the object under the pointer, search upwards for a component of the wanted handler
 * type and keep what they found in the record for the later steps. The Inject functions build SDL
 * events and queue them on the Runtime, so simulated input takes the same path as real input.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Draw.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
struct State {
    // Keyed by pointer id: one entry for each mouse button or finger. A map keeps references to
    // its entries valid while others are added, which HandleEvent needs when it looks up pointer
    // -1 while holding another.
    std::map<long long, PointerEventData> pointers;
    Handle<GameObject> hover;  // the mouse's hover, kept between presses
    Handle<GameObject> selected;
};
State& S() {
    static State s;
    return s;
}

// The first object from `go` upwards with a component of handler type H.
template <typename H>
GameObject* HandlerObject(GameObject* go) {
    // Disabled or dying components are passed over, so a disabled handler lets the search carry on
    // to its ancestors.
    for (GameObject* g = go; g; g = g->parent())
        for (auto& c : g->Components())
            if (!c->IsDestroying() && c->enabled() && dynamic_cast<H*>(c.get())) return g;
    return nullptr;
}

template <typename H, typename F>
bool Execute(GameObject* go, F&& call) {
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) return false;
    // Handlers are gathered before the first call, so one that adds a component cannot upset the
    // loop over Components().
    std::vector<H*> handlers;
    for (auto& c : go->Components())
        if (!c->IsDestroying() && c->enabled())
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    for (H* h : handlers) call(*h);
    return !handlers.empty();
}

template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    // Only the nearest object with a handler is notified; the event does not bubble on to handlers
    // above it. That object is returned so the caller can remember who took the event.
    GameObject* target = HandlerObject<H>(go);
    if (target) Execute<H>(target, call);
    return target;
}

std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (GameObject* g = go; g; g = g->parent()) out.push_back(g);
    return out;
}

// Exits what the pointer left and enters what it reached, ancestors included, as the hover moves.
void UpdateHover(PointerEventData& e, GameObject* now) {
    // Only the difference between the two parent chains is notified. Moving from one child of a
    // panel to its sibling exits the first and enters the second, while the panel, being in both
    // chains, hears nothing.
    GameObject* before = e.pointerEnter.Get();
    if (before == now) return;
    const auto oldChain = Chain(before), newChain = Chain(now);
    for (GameObject* g : oldChain)
        if (std::find(newChain.begin(), newChain.end(), g) == newChain.end())
            Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    // Changed between the two loops: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    e.pointerEnter = now;
    for (GameObject* g : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), g) == oldChain.end())
            Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void Press(PointerEventData& e, Vector2 pos) {
    e.position = pos;
    e.pressPosition = pos;
    e.delta = {};
    e.pressed = true;
    e.dragging = false;
    e.eligibleForClick = true;
    e.pressTime = Time::unscaledTime;
    GameObject* hit = EventSystem::RaycastTop(pos);
    UpdateHover(e, hit);
    // Set before OnPointerDown runs, so those handlers can read the object that was actually hit,
    // which may be a child of theirs.
    e.rawPointerPress = hit;
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Without a down handler the nearest click handler counts as pressed, since Release clicks
    // only when a pressed object is on record.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.pointerDrag = HandlerObject<IDragHandler>(hit);
    // Hitting nothing selectable passes null, so a left press elsewhere takes the focus away.
    if (e.button == PointerEventData::Left) EventSystem::SetSelected(HandlerObject<ISelectHandler>(hit));
}

void Move(PointerEventData& e, Vector2 pos, bool hoverTracks) {
    e.delta = pos - e.position;
    e.position = pos;
    // The mouse hovers without a press; a finger hovers only while it is down.
    if (hoverTracks || e.pressed) {
        // While dragging, the hover still follows the pointer (cards listen for enter on drop targets).
        UpdateHover(e, EventSystem::RaycastTop(pos));
    }
    if (!e.pressed) return;
    GameObject* drag = e.pointerDrag.Get();
    // Measured from the press position, not from the last event, so many small steps add up to a
    // drag. Until then the movement leaves the press able to become a click.
    if (drag && !e.dragging && Vector2::Distance(pos, e.pressPosition) >= EventSystem::dragThreshold) {
        e.dragging = true;
        e.eligibleForClick = false;
        // The press ends for whatever was pressed when the drag belongs to something else (a button in a list).
        if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
            // The pressed object gets its up call here and is then forgotten, so Release does not
            // send it a second one.
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress = nullptr;
        }
        // Offered only to the object already chosen for its IDragHandler; a begin handler on an
        // ancestor is not called.
        Execute<IBeginDragHandler>(HandlerObject<IBeginDragHandler>(drag) ? drag : nullptr,
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // The handle is read again because the up and begin handlers above may have destroyed the
    // dragged object.
    if (e.dragging && (drag = e.pointerDrag.Get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void Release(PointerEventData& e, Vector2 pos, bool exitAfter) {
    // Ignores a release with no press on record, such as one that arrives after Reset.
    if (!e.pressed) return;
    e.delta = pos - e.position;
    e.position = pos;
    GameObject* hit = EventSystem::RaycastTop(pos);
    GameObject* press = e.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
    // The click handler under the pointer must be the object that was pressed. Releasing over a
    // different child of the same button still clicks; sliding off to another button does not.
    if (press && e.eligibleForClick && clickTarget == press) {
        ++e.clickCount;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging)
        if (GameObject* drag = e.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared after the up, click and end drag calls, so those handlers can still read the press
    // and drag fields.
    e.pressed = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    // A lifted finger is over nothing, so it exits everything it had entered; the mouse stays over
    // what it hit.
    UpdateHover(e, exitAfter ? nullptr : hit);
}

// Buttons other than right and middle share the left button's pointer, and ButtonIndex folds them
// the same way.
long long MouseId(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT: return -2;
        case SDL_BUTTON_MIDDLE: return -3;
        default: return -1;
    }
}

// Creates the record on first use. The identity fields are written every time, while hover and
// press state carry over between events.
PointerEventData& Pointer(long long id, bool touch) {
    auto& p = S().pointers[id];
    p.pointerId = id;
    p.isTouch = touch;
    p.button = id == -2 ? PointerEventData::Right : (id == -3 ? PointerEventData::Middle : PointerEventData::Left);
    return p;
}

int ButtonIndex(Uint8 b) { return b == SDL_BUTTON_RIGHT ? 1 : (b == SDL_BUTTON_MIDDLE ? 2 : 0); }

// SDL gives finger positions as fractions from 0 to 1, so they are scaled by the output size
// directly and need no PixelRatio.
Vector2 TouchToCanvas(float nx, float ny) {
    int w = 0, h = 0;
    Platform::OutputSize(&w, &h);
    return ReferenceCanvas::ScreenToCanvas(nx * static_cast<float>(w), ny * static_cast<float>(h));
}

// Pixels of the output per window coordinate (high-density displays differ).
Vector2 PixelRatio() {
    // An 800 wide window with a 1600 pixel output gives 2, so mouse x 100 is output pixel 200.
    // Without a usable window size the ratio is 1.
    int ow = 0, oh = 0, ww = 0, wh = 0;
    Platform::OutputSize(&ow, &oh);
    if (Platform::window()) SDL_GetWindowSize(Platform::window(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {1, 1};
    return {static_cast<float>(ow) / static_cast<float>(ww), static_cast<float>(oh) / static_cast<float>(wh)};
}
}  // namespace

Vector2 EventSystem::WindowToCanvas(float x, float y) {
    const Vector2 r = PixelRatio();
    return ReferenceCanvas::ScreenToCanvas(x * r.x, y * r.y);
}

Vector2 EventSystem::CanvasToWindow(Vector2 canvas) {
    const SDL_FPoint px = ReferenceCanvas::CanvasToScreen(canvas);
    const Vector2 r = PixelRatio();
    return {px.x / r.x, px.y / r.y};
}

GameObject* EventSystem::RaycastTop(Vector2 canvasPoint) {
    auto hits = UISystem::RaycastAll(canvasPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

GameObject* EventSystem::currentSelected() { return S().selected.Get(); }

void EventSystem::SetSelected(GameObject* go) {
    GameObject* old = S().selected.Get();
    if (old == go) return;
    // Stored before the callbacks, so currentSelected() inside OnDeselect already gives the new
    // object.
    S().selected = go;
    if (old) Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Reset() {
    // Pointers and focus are dropped silently: no exit, up or deselect handler is called.
    S() = State{};
    Input::keysDown.clear();
    Input::keysHeld.clear();
    Input::buttonsDown.clear();
    Input::buttonsUp.clear();
    Input::buttonsHeld.clear();
}

void EventSystem::Process() {
    // The down and up sets last for one pass; the held sets stay until the matching release.
    Input::keysDown.clear();
    Input::buttonsDown.clear();
    Input::buttonsUp.clear();
    Runtime* rt = Runtime::Instance();
    if (!rt) return;
    const auto events = rt->FrameEvents();  // handlers may push new events
    for (const SDL_Event& e : events) HandleEvent(e);
}

void EventSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the touch itself is handled
            const Vector2 p = WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Input::pointerPosition = p;
            bool anyPressed = false;
            // Each mouse button is a pointer with its own press and drag, so one motion may move
            // several. With none pressed, the left button's pointer alone carries the hover.
            for (long long id : {-1LL, -2LL, -3LL}) {
                auto it = S().pointers.find(id);
                if (it != S().pointers.end() && it->second.pressed) {
                    Move(it->second, p, id == -1);
                    anyPressed = true;
                }
            }
            if (!anyPressed) Move(Pointer(-1, false), p, true);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 p = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Input::pointerPosition = p;
            const int index = ButtonIndex(e.button.button);
            auto& ptr = Pointer(MouseId(e.button.button), false);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                Input::buttonsDown.insert(index);
                Input::buttonsHeld.insert(index);
                // The other buttons start from the left pointer's hover; otherwise Press would
                // send enter again to objects the mouse is already over.
                if (ptr.pointerId != -1) ptr.pointerEnter = S().pointers[-1].pointerEnter;
                Press(ptr, p);
            } else {
                Input::buttonsUp.insert(index);
                Input::buttonsHeld.erase(index);
                Release(ptr, p, false);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of a mouse press
            const Vector2 p = TouchToCanvas(e.tfinger.x, e.tfinger.y);
            Input::pointerPosition = p;
            auto& ptr = Pointer(static_cast<long long>(e.tfinger.fingerId), true);
            if (e.type == SDL_FINGERDOWN) {
                // A finger also counts as button 0, so code polling Input sees a touch as a left
                // press.
                Input::buttonsDown.insert(0);
                Input::buttonsHeld.insert(0);
                Press(ptr, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Move(ptr, p, false);
            } else {
                Input::buttonsUp.insert(0);
                Input::buttonsHeld.erase(0);
                Release(ptr, p, true);
                // Forgotten once lifted, so a later touch with the same id starts from a fresh
                // record.
                S().pointers.erase(ptr.pointerId);
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            auto& ptr = Pointer(-1, false);
            ptr.scrollDelta = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            // The scroll goes to whatever lies under the last known pointer position, as the
            // wheel's own event is read only for its amounts.
            ExecuteHierarchy<IScrollHandler>(RaycastTop(Input::pointerPosition), [&](IScrollHandler& h) { h.OnScroll(ptr); });
            return;
        }
        case SDL_KEYDOWN:
            Input::keysDown.insert(e.key.keysym.sym);
            Input::keysHeld.insert(e.key.keysym.sym);
            if (GameObject* sel = currentSelected())
                Execute<ISelectHandler>(sel, [&](ISelectHandler& h) { h.OnKeyDown(e.key.keysym.sym); });
            return;
        case SDL_KEYUP: Input::keysHeld.erase(e.key.keysym.sym); return;
        case SDL_TEXTINPUT:
            if (GameObject* sel = currentSelected())
                Execute<ISelectHandler>(sel, [&](ISelectHandler& h) { h.OnTextInput(e.text.text); });
            return;
        default: return;
    }
}

namespace {
void Push(const SDL_Event& e) {
    if (Runtime* rt = Runtime::Instance()) rt->PushEvent(e);
}
}  // namespace

void EventSystem::PushButton(Uint32 type, Vector2 canvas, int sdlButton) {
    const Vector2 w = CanvasToWindow(canvas);
    SDL_Event e{};
    e.type = type;
    e.button.button = static_cast<Uint8>(sdlButton);
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    // Rounded to whole window coordinates, so the handled position can differ slightly from the
    // canvas point asked for.
    e.button.x = static_cast<Sint32>(std::lround(w.x));
    e.button.y = static_cast<Sint32>(std::lround(w.y));
    Push(e);
}

void EventSystem::InjectPointerDown(Vector2 canvas, int sdlButton) { PushButton(SDL_MOUSEBUTTONDOWN, canvas, sdlButton); }

void EventSystem::InjectPointerMove(Vector2 canvas) {
    const Vector2 w = CanvasToWindow(canvas);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(std::lround(w.x));
    e.motion.y = static_cast<Sint32>(std::lround(w.y));
    Push(e);
}

void EventSystem::InjectPointerUp(Vector2 canvas, int sdlButton) { PushButton(SDL_MOUSEBUTTONUP, canvas, sdlButton); }

void EventSystem::InjectTouch(Uint32 type, Vector2 canvas, long long finger) {
    const SDL_FPoint px = ReferenceCanvas::CanvasToScreen(canvas);
    int w = 0, h = 0;
    Platform::OutputSize(&w, &h);
    SDL_Event e{};
    e.type = type;
    // Must differ from SDL_MOUSE_TOUCHID, or HandleEvent would drop the event as a copy of a mouse
    // press.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = px.x / static_cast<float>(w);
    e.tfinger.y = px.y / static_cast<float>(h);
    Push(e);
}

void EventSystem::InjectKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    // Down and up are queued together. When one Process handles both, the key ends up in keysDown
    // but no longer in keysHeld.
    Push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
}

void EventSystem::InjectText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event has a fixed buffer, so text longer than that is cut; send long text in several
    // calls.
    SDL_strlcpy(e.text.text, utf8.c_str(), sizeof(e.text.text));
    Push(e);
}

}  // namespace engine
