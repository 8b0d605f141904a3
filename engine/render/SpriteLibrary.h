#pragma once
#include <map>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites by name: the generated art registers here, rich text and scene builders look names up.
// A missing name gives a visible stand-in and one warning naming it, never a crash.
// Added sprites stay for the run; shared ones are found only while something else holds them, so the
// art of a scene that has gone is freed with it.
class SpriteLibrary {
public:
    static void Add(const SpritePtr& sprite);
    static void Add(const std::string& name, const SpritePtr& sprite);
    static void Share(const std::string& name, const SpritePtr& sprite);
    static bool Has(const std::string& name);
    static SpritePtr Find(const std::string& name);  // null when absent, no warning
    static SpritePtr Get(const std::string& name);    // the stand-in when absent
    static void Clear();
    // A magenta and black checker, made once per renderer.
    static SpritePtr Placeholder();

private:
    struct Entry {
        SpritePtr kept;
        std::weak_ptr<Sprite> shared;
    };
    static std::map<std::string, Entry>& Map();
};

}  // namespace engine
