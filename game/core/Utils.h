#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include "engine/render/ReadableTexture.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
class Collider2D;
class RectTransform;
class Rigidbody2D;
class TextMesh;
class Transform;
enum class ForceMode2D;
}

// Static helpers shared by every subsystem: random rolls and picks, shuffling, string similarity, small conversions.
class Utils {
public:
    // Serves ShuffleList and GetRandomElements; seeded from the clock once. Tests may Seed it.
    static inline engine::SystemRandom systemRandom;

    // One draw from the shared generator in [0, 1]; a probability of 1 or more always succeeds.
    static bool RollChance(float probability);

    template <typename T>
    static T GetRandomElement(const std::vector<T>& list) {
        return engine::Random::Element(list);
    }
    template <typename T, std::size_t N>
    static T GetRandomElement(const std::array<T, N>& array) {
        if (array.empty()) {
            engine::Log::Warning("The array is null or empty.");
            return T{};
        }
        return array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
    }

    // n distinct positions in random order; none (with an error) when the list is too short.
    template <typename T>
    static std::optional<std::vector<T>> GetRandomElements(const std::vector<T>& list, int n) {
        if (static_cast<long long>(list.size()) < n) {
            engine::Log::Error("List does not contain enough elements.");
            return std::nullopt;
        }
        std::vector<T> copy = list;
        ShuffleList(copy);
        copy.resize(static_cast<std::size_t>(std::max(n, 0)));
        return copy;
    }

    // Fisher-Yates with systemRandom.
    template <typename T>
    static void ShuffleList(std::vector<T>& list) {
        for (int k = static_cast<int>(list.size()); k > 1; --k) {
            const int j = systemRandom.Next(0, k);
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k - 1)]);
        }
    }

    template <typename T>
    static void Swap(std::vector<T>& list, int index1, int index2) {
        std::swap(list.at(static_cast<std::size_t>(index1)), list.at(static_cast<std::size_t>(index2)));
    }
    // Swaps the first occurrences; nothing happens when either is missing. For a list of int, indices win.
    template <typename T>
        requires(!std::is_same_v<T, int>)
    static void Swap(std::vector<T>& list, const T& element1, const T& element2) {
        auto a = std::find(list.begin(), list.end(), element1);
        auto b = std::find(list.begin(), list.end(), element2);
        if (a == list.end() || b == list.end()) return;
        std::iter_swap(a, b);
    }

    // Edit distance over UTF-16 code units, case-sensitive. Strings are UTF-8.
    static int LevenshteinDistance(std::string_view a, std::string_view b);
    static bool AreStringsSimilar(std::string_view a, std::string_view b, double threshold);
    static std::string SplitStringByUpperCase(std::string_view input);
    // The order a reader expects of ids: ignoring ASCII case first ("beidou" before "Stelle"), then by
    // bytes, so the order stays total and the same on every device.
    static bool IdLess(std::string_view a, std::string_view b);
    // A whole 32-bit number as a player types one: blanks around it and a leading sign allowed.
    static bool TryParseInt(std::string_view text, int& out);

    template <typename E>
        requires std::is_enum_v<E>
    static std::string GetNameOfEnum(E value) {
        return std::string(NameOf(value));
    }

    // "#RRGGBB" or "#RRGGBBAA", the "#" optional; anything else gives opaque black.
    static engine::Color HexToColor(std::string_view hex);
    // A collapsed input range maps to outMin.
    static float MapNumber(float value, float inMin, float inMax, float outMin, float outMax);
    static bool Between(float val, float min, float max) { return min <= val && val <= max; }
    static bool Between(int val, int min, int max) { return min <= val && val <= max; }
    static engine::Vector3 CartToIso(engine::Vector3Int coord, engine::Vector3 offset);
    static bool CheckIfInMask(int mask, int layer);

    // Depth first, children in sibling order; the first object with that name, or null.
    static engine::Transform* FindDeepChild(engine::Transform* aParent, const std::string& aName);
    // Makes every descendant a root of its scene, deepest and last first; returns them in that order.
    static std::vector<engine::Transform*> DetachAllChildrenRecursively(engine::Transform* parent);

    // Copies placement from one rect to another; an error when either is missing.
    static void CopyValuesFrom(engine::RectTransform* target, const engine::RectTransform* source);
    // A "World_Text" object under `parent`, destroyed after `destroyAfter` seconds unless that is 0.
    static engine::TextMesh* CreateWorldText(const std::string& text, engine::Transform* parent, engine::Vector3 localPosition,
                                             int fontSize, engine::Color color, float destroyAfter);

    // Full force at the centre, linearly less to nothing at the radius; nothing at the exact centre.
    static void AddExplosionForce(engine::Rigidbody2D* rb, float explosionForce, engine::Vector2 explosionPosition,
                                  float explosionRadius, float upwardsModifier, engine::ForceMode2D mode);

    // The main camera, looked up again whenever the cached one is gone.
    static engine::Camera* mainCam();
    // The view in world units, computed once (while still (0, 0)) and kept.
    static engine::Vector2 camSize();
    static void ResetCameraCache();
    static bool IsInsideCamView(engine::Vector2 target, bool checkHor, bool checkVert);
    static engine::Vector3 GetMouseWorldPosition();
    // A point test under the pointer (a ray of zero length): the first collider hit, or null.
    static engine::Collider2D* RaycastCamera2D(engine::Camera* cam = nullptr);
    // The same at a screen position (pixels from the top left); every collider hit.
    static std::vector<engine::Collider2D*> RaycastAllCamera2D(engine::Vector3 position, engine::Camera* cam = nullptr);

    // The pivot normalised to the sprite's rectangle; a sprite without area gives its stored pivot.
    static engine::Vector2 GetSpritePivot(const engine::Sprite* sprite);
    // The centre of the opaque pixels' bounding box over the size (y from the bottom); (0.5, 0.5)
    // when nothing is opaque; (0, 0) with an error when there is no texture.
    static engine::Vector2 GetTexture2DPivot(const engine::ReadableTexture* texture);
    // A CPU-side copy of a texture's pixels, drawn through a temporary target.
    static engine::ReadableTexture RetrieveReadableTexture(const engine::Texture* originalTexture);
    // Aspect kept by rounding the free side half to even; an empty source or size gives an empty picture.
    static engine::ReadableTexture ResizeTexture(const engine::ReadableTexture& source, int newWidth, int newHeight,
                                                 bool preserveAspect);
    // The final size ResizeTexture uses.
    static engine::Vector2Int ResizedSize(int sourceWidth, int sourceHeight, int newWidth, int newHeight, bool preserveAspect);

    template <typename T>
    static std::map<T, int> GetCounts(const std::vector<T>& items) {
        std::map<T, int> counts;
        for (const auto& item : items) ++counts[item];
        return counts;
    }
};
