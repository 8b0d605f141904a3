/*
 * Free-standing helpers for text, numbers, the object tree, the camera and textures. Names are
 * compared as UTF-16 units: ToUtf16 feeds the edit distance, the similarity test and the splitter.
 * View tests and pointer picking go through mainCam and camSize, which share a cached camera and
 * view size until ResetCameraCache clears both. Texture helpers read pixels back from the
 * renderer, measure them or scale them. Null or empty input mostly yields a neutral result such as
 * null, zero or an empty texture.
 */
#include "game/core/Utils.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <cstdint>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

// UTF-8 to UTF-16 code units; a malformed byte becomes U+FFFD.
std::u16string ToUtf16(std::string_view s) {
    // Each sequence is decoded into cp and checked as a whole before it is accepted. If it is
    // rejected, only its first byte is consumed, so any continuation bytes left behind are then
    // replaced one by one as well.
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            std::size_t need = 0;
            char32_t min = 0;
            // The lead byte gives the number of continuation bytes and its own payload bits; min
            // is the smallest code point that needs that length. For C3 A9, cp starts at 3 and
            // becomes (3 << 6) | 0x29 = 0xE9.
            if ((c & 0xE0) == 0xC0) { need = 1; cp = c & 0x1F; min = 0x80; }
            else if ((c & 0xF0) == 0xE0) { need = 2; cp = c & 0x0F; min = 0x800; }
            else if ((c & 0xF8) == 0xF0) { need = 3; cp = c & 0x07; min = 0x10000; }
            bool ok = need > 0;
            for (std::size_t k = 1; ok && k <= need; ++k) {
                if (i + k >= s.size()) { ok = false; break; }
                const auto cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) { ok = false; break; }
                cp = (cp << 6) | (cc & 0x3F);
            }
            // Rejects overlong forms, values past the Unicode range and lone surrogates: C0 80
            // decodes to 0, below its minimum of 0x80.
            if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                len = need + 1;
            } else {
                cp = 0xFFFD;
            }
        }
        // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives
        // D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// Upper-case letters of the Latin, Latin-1, Greek and Cyrillic blocks; enough for the names the app compares.
char16_t ToLower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    // 0xD7 is the multiplication sign and, below, 0x3A2 is unassigned; neither has a lower-case
    // partner at +32.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // This Cyrillic row lies 80 below its lower-case letters, not 32: 0x401 maps to 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

// A letter counts as upper case only if ToLower changes it, so letters outside those ranges never
// do.
bool IsUpper(char16_t c) { return ToLower(c) != c; }

int Distance(const std::u16string& a, const std::u16string& b) {
    // Two rows of the table are enough.
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    // Turning an empty prefix of a into the first j units of b takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The cheapest of deleting a unit, inserting one, or replacing one, where a match
            // costs nothing. "kitten" to "sitting" comes to 3.
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
        }
        std::swap(prev, cur);
    }
    // The last swap left the finished row in prev; with an empty a, this is still the starting row
    // and gives b's length.
    return prev[b.size()];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Utils::RollChance(float probability) {
    // Drawn even when the roll is certain, so each call uses up exactly one random number.
    const float draw = engine::Random::Range(0.0f, 1.0f);
    // The closed range can draw exactly 1, which would miss a certain roll (a five-star at hard pity).
    return probability >= 1.0f || draw < probability;
}

bool Utils::IdLess(std::string_view a, std::string_view b) {
    // Folds ASCII letters only and compares as unsigned bytes, so multi-byte characters sort after
    // ASCII.
    auto lower = [](char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const bool folded = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                     [&](char x, char y) { return lower(x) < lower(y); });
    const bool foldedBack = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                         [&](char x, char y) { return lower(x) < lower(y); });
    // If both directions are false, the IDs differ at most in case and the raw bytes decide.
    // "apple" thus sorts before "Banana", while "Abc" and "abc" still have a fixed order and do
    // not count as equal.
    if (folded != foldedBack) return folded;
    return a < b;
}

bool Utils::TryParseInt(std::string_view text, int& out) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up. The value is meaningful only on true: "12abc" stores 12 in
    // out but returns false.
    return error == std::errc() && end == text.data() + text.size();
}

int Utils::LevenshteinDistance(std::string_view a, std::string_view b) { return Distance(ToUtf16(a), ToUtf16(b)); }

bool Utils::AreStringsSimilar(std::string_view a, std::string_view b, double threshold) {
    // Equal strings pass whatever the threshold. This also takes out the case of two empty
    // strings, so m below is at least 1 and the division is defined.
    if (a == b) return true;
    std::u16string la = ToUtf16(a), lb = ToUtf16(b);
    for (auto& c : la) c = ToLower(c);
    for (auto& c : lb) c = ToLower(c);
    const int d = Distance(la, lb);
    const double m = static_cast<double>(std::max(la.size(), lb.size()));
    // The share of the longer string that needs no edit: "Kafka" and "Kafca" differ by 1 in 5
    // units, giving 0.8.
    return (m - d) / m >= threshold;
}

std::string Utils::SplitStringByUpperCase(std::string_view input) {
    std::string out;
    out.reserve(input.size() + input.size() / 4);
    std::size_t i = 0;
    while (i < input.size()) {
        // One code point at a time, so multi-byte letters are tested whole.
        std::size_t len = 1;
        while (i + len < input.size() && (static_cast<unsigned char>(input[i + len]) & 0xC0) == 0x80) ++len;
        const std::u16string unit = ToUtf16(input.substr(i, len));
        // "SilverWolf" becomes "Silver Wolf"; a capital at the very start gets no space. Runs of
        // capitals are split too, so "ABC" becomes "A B C".
        if (i > 0 && unit.size() == 1 && IsUpper(unit[0])) out.push_back(' ');
        out.append(input.substr(i, len));
        i += len;
    }
    return out;
}

engine::Color Utils::HexToColor(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) {
        engine::Log::Error("Invalid hex string length. Must be 6 or 8 characters.");
        return engine::Color::Black();
    }
    // Alpha starts at 1 and stays there for six digits. The length check above limits the loop to
    // these four channels.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t c = 0; c < hex.size() / 2; ++c) {
        const int hi = HexDigit(hex[2 * c]);
        const int lo = HexDigit(hex[2 * c + 1]);
        if (hi < 0 || lo < 0) {
            engine::Log::Error("Invalid hex string. Must hold only hexadecimal digits.");
            return engine::Color::Black();
        }
        // "FF8000" gives 255, 128 and 0, so about 1, 0.502 and 0.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

float Utils::MapNumber(float value, float inMin, float inMax, float outMin, float outMax) {
    // An empty input range would divide by zero, so it maps to outMin.
    if (inMax == inMin) return outMin;
    // The result is not clamped: from 0..10 to 0..100, 5 gives 50 and 15 gives 150.
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

engine::Vector3 Utils::CartToIso(engine::Vector3Int coord, engine::Vector3 offset) {
    // A step along x moves half a unit right and a quarter up, a step along y half a unit left and
    // a quarter up, and a step along z only a quarter up. Cell (2, 1, 0) with no offset lands at
    // (0.5, 1.5).
    const float x = offset.x + static_cast<float>(coord.x - coord.y) * 0.5f;
    const float y = offset.y + static_cast<float>(coord.z + 1) * 0.25f + static_cast<float>(coord.x + coord.y + 2) * 0.25f;
    return {x, y, offset.z};
}

bool Utils::CheckIfInMask(int mask, int layer) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<std::uint32_t>(mask) >> layer & 1u) != 0;
}

engine::Transform* Utils::FindDeepChild(engine::Transform* aParent, const std::string& aName) {
    if (!aParent) return nullptr;
    const engine::GameObject* go = aParent->gameObject;
    for (int i = 0; i < go->childCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        // Depth first: a child is tested before its descendants, and those before the next
        // sibling. The starting object's own name is not tested.
        if (child->name == aName) return child->transform();
        if (engine::Transform* found = FindDeepChild(child->transform(), aName)) return found;
    }
    return nullptr;
}

std::vector<engine::Transform*> Utils::DetachAllChildrenRecursively(engine::Transform* parent) {
    std::vector<engine::Transform*> detached;
    if (!parent) return detached;
    engine::GameObject* go = parent->gameObject;
    // Runs backwards so that detaching a child does not shift the indices still to be visited.
    // Each child's own subtree is taken apart first, so descendants come before their parent in
    // the result; the starting transform stays where it is.
    for (int i = go->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = go->GetChild(i);
        auto inner = DetachAllChildrenRecursively(child->transform());
        detached.insert(detached.end(), inner.begin(), inner.end());
        child->SetParent(nullptr);
        detached.push_back(child->transform());
    }
    return detached;
}

void Utils::CopyValuesFrom(engine::RectTransform* target, const engine::RectTransform* source) {
    if (!target || !source) {
        engine::Log::Error("RectTransform is null!");
        return;
    }
    target->anchoredPosition = source->anchoredPosition;
    target->sizeDelta = source->sizeDelta;
    target->localScale = source->localScale;
    target->localEulerAngles = source->localEulerAngles;
    target->anchorMin = source->anchorMin;
    target->anchorMax = source->anchorMax;
    target->pivot = source->pivot;
    target->SetOffsetMin(source->offsetMin());
    target->SetOffsetMax(source->offsetMax());
}

engine::TextMesh* Utils::CreateWorldText(const std::string& text, engine::Transform* parent, engine::Vector3 localPosition,
                                         int fontSize, engine::Color color, float destroyAfter) {
    // Without a parent the text becomes a root object, and localPosition is then its world
    // position.
    engine::GameObject* go = engine::CreateGameObject("World_Text", parent ? parent->gameObject : nullptr);
    go->transform()->localPosition = localPosition;
    go->SetActive(false);  // fields before it wakes
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->text = text;
    mesh->fontSize = fontSize;
    mesh->color = color;
    go->SetActive(true);
    // A delay of 0 means the text stays until someone else destroys it.
    if (destroyAfter != 0) engine::Destroy(go, destroyAfter);
    return mesh;
}

void Utils::AddExplosionForce(engine::Rigidbody2D* rb, float explosionForce, engine::Vector2 explosionPosition,
                              float explosionRadius, float upwardsModifier, engine::ForceMode2D mode) {
    if (rb) rb->AddExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier, mode);
}

namespace {
// Shared by the camera helpers below; the two are filled separately on first use and cleared
// together.
engine::Handle<engine::Camera> cachedCam;
engine::Vector2 cachedSize;
}  // namespace

engine::Camera* Utils::mainCam() {
    if (!cachedCam) cachedCam = engine::Handle<engine::Camera>(engine::Camera::main());
    return cachedCam.Get();
}

engine::Vector2 Utils::camSize() {
    // Zero marks the size as not yet computed, so without a camera the next call tries again. Once
    // set, it stays until ResetCameraCache, even if the camera's zoom or aspect changes.
    if (cachedSize == engine::Vector2{}) {
        if (engine::Camera* cam = mainCam())
            cachedSize = {cam->orthographicSize * cam->aspect() * 2, cam->orthographicSize * 2};
    }
    return cachedSize;
}

void Utils::ResetCameraCache() {
    cachedCam.Reset();
    cachedSize = {};
}

bool Utils::IsInsideCamView(engine::Vector2 target, bool checkHor, bool checkVert) {
    // World units added on every side: a view 10 high centred on 0 accepts y from -9 to 9. Without
    // a camera, centre and size are both zero and only this margin around the origin counts.
    constexpr float MARGIN = 4;
    engine::Camera* cam = mainCam();
    const engine::Vector2 c = cam ? cam->transform()->position().XY() : engine::Vector2{};
    const engine::Vector2 view = camSize();
    if (checkHor && !(c.x - view.x / 2 - MARGIN <= target.x && target.x <= c.x + view.x / 2 + MARGIN)) return false;
    if (checkVert && !(c.y - view.y / 2 - MARGIN <= target.y && target.y <= c.y + view.y / 2 + MARGIN)) return false;
    return true;
}

engine::Vector3 Utils::GetMouseWorldPosition() {
    engine::Camera* cam = mainCam();
    if (!cam) return {};
    // The pointer is kept in canvas coordinates and must become screen pixels before the camera
    // can project it.
    const SDL_FPoint px = engine::ReferenceCanvas::CanvasToScreen(engine::Input::pointerPosition);
    return cam->ScreenToWorldPoint({px.x, px.y});
}

engine::Collider2D* Utils::RaycastCamera2D(engine::Camera* cam) {
    const SDL_FPoint px = engine::ReferenceCanvas::CanvasToScreen(engine::Input::pointerPosition);
    // A null camera may be passed on as it is, since RaycastAllCamera2D falls back to the main
    // one.
    auto hits = RaycastAllCamera2D({px.x, px.y, 0}, cam);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<engine::Collider2D*> Utils::RaycastAllCamera2D(engine::Vector3 position, engine::Camera* cam) {
    if (!cam) cam = mainCam();
    auto* world = engine::PhysicsWorld::Find();
    if (!cam || !world) return {};
    return world->OverlapPointAll(cam->ScreenToWorldPoint(position.XY()).XY());
}

engine::Vector2 Utils::GetSpritePivot(const engine::Sprite* sprite) {
    if (!sprite) return {0.5f, 0.5f};
    // Bounds of the sprite around its pivot, in world units.
    const engine::Vector2 size = sprite->WorldSize();
    const engine::Vector2 extents = size / 2;
    const engine::Vector2 centre{(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y};
    // Guards the divisions below against a sprite without width or height.
    if (extents.x == 0 || extents.y == 0) return sprite->pivot;
    // Turns the centre's offset back into a fraction of the size: pivot 0.25 at width 4 puts the
    // centre at 1 with an extent of 2, which gives 0.25 again.
    return {0.5f - centre.x / extents.x * 0.5f, 0.5f - centre.y / extents.y * 0.5f};
}

engine::Vector2 Utils::GetTexture2DPivot(const engine::ReadableTexture* texture) {
    if (!texture) {
        engine::Log::Error("Texture is null.");
        return {};
    }
    const int w = texture->width(), h = texture->height();
    // The box starts inside out, so the first visible pixel sets all four edges; maxX still at -1
    // means that none was found.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (texture->GetPixel(x, y).a > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0.5f, 0.5f};
    // Box edges are pixel edges; rows count from the top here and from the bottom in the result.
    const float cx = (static_cast<float>(minX) + static_cast<float>(maxX) + 1) / 2;
    const float cyTop = (static_cast<float>(minY) + static_cast<float>(maxY) + 1) / 2;
    // In a 10 by 10 texture with visible columns 2 to 5 and rows 0 to 1, the centre is 4 across
    // and 1 down, giving (0.4, 0.9).
    return {cx / static_cast<float>(w), (static_cast<float>(h) - cyTop) / static_cast<float>(h)};
}

engine::ReadableTexture Utils::RetrieveReadableTexture(const engine::Texture* originalTexture) {
    SDL_Renderer* r = engine::Platform::renderer();
    if (!originalTexture || !r) return {};
    engine::RenderTarget temporary(originalTexture->width(), originalTexture->height());
    if (!temporary.valid()) return {};
    // Cleared to transparent so that see-through parts of the source do not show leftover pixels.
    temporary.Clear(engine::Color::Clear());
    {
        // The braces end this scope before ReadPixels runs.
        engine::TargetScope scope(temporary.GetTexture()->sdl());
        SDL_RenderCopy(r, originalTexture->sdl(), nullptr, nullptr);
    }
    return temporary.ReadPixels();
}

namespace {
// Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

engine::Vector2Int Utils::ResizedSize(int sourceWidth, int sourceHeight, int newWidth, int newHeight, bool preserveAspect) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || newWidth <= 0 || newHeight <= 0) return {0, 0};
    // The requested size acts as a box and one side shrinks to fit: 200 by 100 into 100 by 100
    // gives 100 by 50, and 100 by 200 gives 50 by 100.
    if (preserveAspect) {
        const double r = static_cast<double>(sourceWidth) / sourceHeight;
        // r > newWidth / newHeight, without dividing by the new height.
        if (static_cast<double>(sourceWidth) * newHeight > static_cast<double>(newWidth) * sourceHeight)
            newHeight = RoundHalfToEven(newWidth / r);
        else
            newWidth = RoundHalfToEven(r * newHeight);
    }
    return {newWidth, newHeight};
}

engine::ReadableTexture Utils::ResizeTexture(const engine::ReadableTexture& source, int newWidth, int newHeight,
                                             bool preserveAspect) {
    const auto size = ResizedSize(source.width(), source.height(), newWidth, newHeight, preserveAspect);
    // Also catches a side that rounded down to nothing: 1000 by 1 into 100 by 100 gives a height
    // of 0.1, hence 0.
    if (size.x <= 0 || size.y <= 0) {
        engine::Log::Warning("Cannot resize a texture to or from an empty size");
        return {};
    }
    return source.Resized(size.x, size.y);
}
