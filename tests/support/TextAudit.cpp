#include "tests/support/TextAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
float ScaleAbove(const engine::GameObject* go) {
    float scale = 1;
    for (; go; go = go->parent()) scale *= std::abs(go->transform()->localScale.y);
    return scale;
}

// The smallest size a <size=N> tag asks for, or `fallback`.
float SmallestSizeTag(const std::string& text, float fallback) {
    float smallest = fallback;
    for (std::size_t at = text.find("<size="); at != std::string::npos; at = text.find("<size=", at + 1))
        smallest = std::min(smallest, std::strtof(text.c_str() + at + 6, nullptr));
    return smallest;
}

std::string Quote(const engine::Text* t) { return " \"" + t->text.substr(0, 40) + "\""; }

}  // namespace

std::string TextAudit::PathOf(const void* gameObject) {
    std::vector<std::string> names;
    for (auto* go = static_cast<const engine::GameObject*>(gameObject); go; go = go->parent()) names.push_back(go->name);
    std::ostringstream out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out << (it == names.rbegin() ? "" : "/") << *it;
    return out.str();
}

float TextAudit::ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
    return engine::Color::ContrastRatio({r1, g1, b1}, {r2, g2, b2});
}

std::vector<std::string> TextAudit::TooSmall(float minSize) {
    std::vector<std::string> faults;
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(true)) {
        const float scale = ScaleAbove(t->gameObject);
        const float size = SmallestSizeTag(t->text, t->fontSize) * scale;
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
    static std::map<std::string, Picture> pictures = [] {
        std::map<std::string, Picture> read;
        const auto text = engine::Files::ReadResource("art/drawn-text.json");
        if (!text) return read;
        const nlohmann::json doc = nlohmann::json::parse(*text);
        for (const auto& [name, entry] : doc.items()) {
            Picture& p = read[name];
            p.height = entry.at("height").get<float>();
            for (const auto& t : entry.at("texts")) p.texts.emplace_back(t.at("text").get<std::string>(), t.at("size").get<float>());
        }
        return read;
    }();
    std::vector<std::string> faults;
    if (pictures.empty()) {
        faults.push_back("no art/drawn-text.json in " + engine::Files::ContentPath());
        return faults;
    }
    auto find = [&](const std::string& name) -> const Picture* {
        if (name.rfind(prefix, 0) != 0) return nullptr;
        auto it = pictures.find(name);
        return it == pictures.end() || it->second.height <= 0 ? nullptr : &it->second;
    };
    // `shownHeight` canvas units stand for the picture's height; `where` names the showing object, asked
    // only for a fault.
    auto check = [&](const Picture& picture, float shownHeight, const auto& where) {
        for (const auto& [text, pixels] : picture.texts) {
            const float size = pixels * shownHeight / picture.height;
            if (size + 0.01f >= minSize) continue;
            std::ostringstream line;
            line << where() << " \"" << text << "\" is drawn at " << size << " units";
            faults.push_back(line.str());
        }
    };
    for (engine::Image* image : engine::SceneManager::FindObjectsOfType<engine::Image>(true)) {
        const Picture* picture = image->sprite ? find(image->sprite->name) : nullptr;
        auto* rt = picture ? image->rectTransform() : nullptr;
        if (!rt) continue;
        check(*picture, rt->size().y * ScaleAbove(image->gameObject), [&] { return PathOf(image->gameObject) + " " + image->sprite->name; });
    }
    // A <sprite name=...> inside a text is drawn as high as the text's size there.
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(true)) {
        if (!t->richText || t->text.find("<sprite") == std::string::npos) continue;
        const float scale = ScaleAbove(t->gameObject);
        for (const engine::RichSpan& span : engine::RichText::Parse(t->text, t->color, t->fontSize))
            if (const Picture* picture = span.isSprite() ? find(span.spriteName) : nullptr)
                check(*picture, span.size * scale, [&] { return PathOf(t->gameObject) + " <sprite name=" + span.spriteName + ">"; });
    }
    return faults;
}

std::vector<std::string> TextAudit::LowContrastOnButtons(float minRatio) {
    std::vector<std::string> faults;
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(true)) {
        engine::Button* button = nullptr;
        for (engine::GameObject* go = t->gameObject; go && !button; go = go->parent()) button = go->GetComponent<engine::Button>();
        if (!button) continue;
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
    for (engine::Text* t : engine::SceneManager::FindObjectsOfType<engine::Text>(false)) {
        if (t->text.empty() || !t->enabled() || t->overflowMode == engine::Text::Overflow::Page) continue;
        auto* rt = t->rectTransform();
        if (!rt) continue;
        const engine::Vector2 box = rt->size();
        const float w = t->preferredWidth(), h = t->preferredHeight();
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
