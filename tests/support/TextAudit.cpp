/*
 * Measures the texts and pictures of the loaded scenes and turns whatever misses a limit into a
 * readable line, so an empty result means the check passed. The checks share one pattern: ask
 * SceneManager for components, work out a size or ratio, compare it with the limit and name the
 * object through PathOf. Sizes are in canvas units, which is why font and picture sizes are
 * multiplied by the scales from ScaleAbove first. The checks keep nothing between calls except the
 * table of drawn words, which is read from the content folder once per process.
 */
#include "tests/support/TextAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace testsupport {

namespace {
// Starts at the object itself, so its own scale counts as well as its parents'. The absolute value
// keeps a mirrored object from giving a negative size; 0.5 under a parent of 0.8 gives 0.4, and
// null gives 1.
float ScaleAbove(const engine::GameObject* go) {
    float scale = 1;
    for (; go; go = go->parent()) scale *= std::abs(go->transform()->localScale.y);
    return scale;
}

// The smallest size a <size=N> tag asks for, or `fallback`.
float SmallestSizeTag(const std::string& text, float fallback) {
    // Starting from the fallback means a tag can only lower the result: at font size 20, tags of
    // 30 and 12 give 12, and a lone 30 leaves 20.
    float smallest = fallback;
    // The 6 is the length of "<size="; strtof stops by itself at the closing bracket, so
    // "<size=12>" reads as 12.
    for (std::size_t at = text.find("<size="); at != std::string::npos; at = text.find("<size=", at + 1))
        smallest = std::min(smallest, std::strtof(text.c_str() + at + 6, nullptr));
    return smallest;
}

std::string Quote(const engine::Text* t) { return " \"" + t->text.substr(0, 40) + "\""; }

// Undoes the sRGB curve, because the luminance weights hold for linear light and not for stored
// channel values; a stored 0.5 is only about 0.21 here.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(float r, float g, float b) { return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b); }
}  // namespace

// The cast is unchecked, so the pointer must really be a GameObject; null gives an empty path.
std::string TextAudit::PathOf(const void* gameObject) {
    std::vector<std::string> names;
    for (auto* go = static_cast<const engine::GameObject*>(gameObject); go; go = go->parent()) names.push_back(go->name);
    std::ostringstream out;
    // The names were collected from the object up to the root, so reading them backwards puts the
    // root first.
    for (auto it = names.rbegin(); it != names.rend(); ++it) out << (it == names.rbegin() ? "" : "/") << *it;
    return out.str();
}

float TextAudit::ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
    const float a = Luminance(r1, g1, b1), b = Luminance(r2, g2, b2);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

std::vector<std::string> TextAudit::TooSmall(float minSize) {
    std::vector<std::string> faults;
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(true)) {
        const float scale = ScaleAbove(t->gameObject);
        const float size = SmallestSizeTag(t->text, t->fontSize) * scale;
        // The 0.01 absorbs float rounding, so a size that should be exactly 14 but comes out as
        // 13.9999 is not reported.
        if (size + 0.01f < minSize) {
            std::ostringstream line;
            line << PathOf(t->gameObject) << Quote(t) << " is drawn at " << size << " units";
            faults.push_back(line.str());
        }
    }
    return faults;
}

std::vector<std::string> TextAudit::TooSmallInPictures(float minSize, const std::string& prefix) {
    struct Picture {
        float height = 0;
        std::vector<std::pair<std::string, float>> texts;
    };
    // Filled on the first call and kept afterwards, so the content path in force at that moment
    // decides what is read. If parsing throws, the static stays uninitialised and the next call
    // tries again.
    static std::map<std::string, Picture> pictures = [] {
        std::map<std::string, Picture> read;
        std::ifstream in(engine::Files::ContentPath() + "/art/drawn-text.json");
        if (!in) return read;
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& [name, entry] : doc.items()) {
            Picture& p = read[name];
            p.height = entry.at("height").get<float>();
            for (const auto& t : entry.at("texts")) p.texts.emplace_back(t.at("text").get<std::string>(), t.at("size").get<float>());
        }
        return read;
    }();
    std::vector<std::string> faults;
    // Missing data is itself a fault; otherwise the check would pass without having measured
    // anything.
    if (pictures.empty()) {
        faults.push_back("no art/drawn-text.json in " + engine::Files::ContentPath());
        return faults;
    }
    // Each word of picture `name` shown `shownHeight` canvas units high, named as `where` in a fault.
    const auto check = [&](const std::string& name, float shownHeight, const std::string& where) {
        auto it = pictures.find(name);
        // rfind at position 0 is a starts-with test, and an empty prefix matches all names. A
        // picture with no entry in the table has no known words and is skipped; a height of zero
        // would divide by zero below.
        if (name.rfind(prefix, 0) != 0 || it == pictures.end() || it->second.height <= 0) return;
        for (const auto& [text, pixels] : it->second.texts) {
            // A word 20 pixels high in a picture 200 pixels high, shown 100 units high, reads at
            // 10 units.
            const float size = pixels * shownHeight / it->second.height;
            if (size + 0.01f >= minSize) continue;
            std::ostringstream line;
            line << where << " \"" << text << "\" is drawn at " << size << " units";
            faults.push_back(line.str());
        }
    };
    for (engine::Image* image : engine::SceneManager::FindObjectsOfType<engine::Image>(true)) {
        auto* rt = image->rectTransform();
        if (!image->sprite || !rt) continue;
        check(image->sprite->name, rt->size().y * ScaleAbove(image->gameObject), PathOf(image->gameObject) + " " + image->sprite->name);
    }
    // A <sprite name=...> inside a text is drawn as high as the text's size there.
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(true)) {
        if (!t->richText || t->text.find("<sprite") == std::string::npos) continue;
        const float scale = ScaleAbove(t->gameObject);
        for (const engine::RichSpan& span : engine::RichText::Parse(t->text, t->color, t->fontSize))
            if (span.isSprite()) check(span.spriteName, span.size * scale, PathOf(t->gameObject) + " <sprite name=" + span.spriteName + ">");
    }
    return faults;
}

std::vector<std::string> TextAudit::LowContrastOnButtons(float minRatio) {
    std::vector<std::string> faults;
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(true)) {
        engine::Button* button = nullptr;
        // Climbs from the text's own object and stops at the nearest button, so a caption may sit
        // at any depth below it.
        for (engine::GameObject* go = t->gameObject; go && !button; go = go->parent()) button = go->GetComponent<engine::Button>();
        if (!button) continue;
        // The cast gives null when the graphic is missing or is not an Image, and such buttons are
        // skipped below.
        auto* face = dynamic_cast<engine::Image*>(button->targetGraphic ? button->targetGraphic : button->GetComponent<engine::Image>());
        // A sprite's own colours are not known here; a see-through face shows what lies under it.
        if (!face || face->sprite || face->color.a < 0.9f) continue;
        const engine::Color c = face->color, ink = t->color;
        const float ratio = ContrastRatio(ink.r, ink.g, ink.b, c.r, c.g, c.b);
        if (ratio < minRatio) {
            std::ostringstream line;
            line << PathOf(t->gameObject) << Quote(t) << " has a contrast of " << ratio << " on its button";
            faults.push_back(line.str());
        }
    }
    return faults;
}

std::vector<std::string> TextAudit::OutOfTheirBox(float slack) {
    std::vector<std::string> faults;
    // Unlike the other checks, this one asks for active objects only.
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(false)) {
        if (t->text.empty() || !t->enabled() || t->overflowMode == engine::Text::Overflow::Page) continue;
        auto* rt = t->rectTransform();
        if (!rt) continue;
        const engine::Vector2 box = rt->size();
        const float w = t->preferredWidth(), h = t->preferredHeight();
        // Width is compared only with wrapping off. With a slack of 1, an unwrapped text 102 wide
        // in a box of 100 is a fault and one of 101 is not; a wrapped text is judged by its
        // height.
        const bool wide = !t->enableWordWrapping && w > box.x + slack;
        // A wrapped line that cannot break still runs out sideways.
        const bool tall = h > box.y + slack;
        if (wide || tall) {
            std::ostringstream line;
            line << PathOf(t->gameObject) << Quote(t) << " needs " << w << " x " << h << " in a box of " << box.x << " x " << box.y;
            faults.push_back(line.str());
        }
    }
    return faults;
}

}  // namespace testsupport
