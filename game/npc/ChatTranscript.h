#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace QuillFramework::NPC {

// The conversation on screen: one bubble per line, the player's on the right, the character's on the
// left under its name, notices in the middle; stacked from the top inside a scroll view that follows the
// newest line. Lines are plain text (a reply is cleaned and escaped here).
class ChatTranscript : public engine::Component {
public:
    enum class Speaker { Player, Character, Notice };

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    // Shown while there is no line.
    engine::Text* hint = nullptr;
    float fontSize = 20;
    float nameSize = 15;
    engine::Color playerColor{0.36f, 0.42f, 0.86f, 1};
    engine::Color characterColor{0.2f, 0.23f, 0.36f, 1};
    engine::Color nameColor{0.72f, 0.78f, 1, 1};
    engine::Color noticeColor{0.75f, 0.77f, 0.85f, 1};

    void Clear();
    void Add(Speaker who, const std::string& name, const std::string& text);
    // The newest line shows `text` as `who` (a growing answer, or the notice that replaces it).
    void SetLast(Speaker who, const std::string& text);

    int Count() const { return static_cast<int>(lines.size()); }
    Speaker SpeakerOf(int i) const { return lines[static_cast<std::size_t>(i)].who; }
    // What line `i` shows, as drawn (escaped).
    std::string TextOf(int i) const;
    std::string NameOf(int i) const;
    engine::Text* BodyOf(int i) const { return lines[static_cast<std::size_t>(i)].body; }

    // A model's text as a player may read it: control characters left out (a tab becomes a space,
    // line breaks stay), blank edges trimmed.
    static std::string Printable(const std::string& text);

private:
    struct Line {
        Speaker who;
        engine::GameObject* bubble;
        engine::Text* name;
        engine::Text* body;
    };
    void Style(Line& line, Speaker who);
    void Layout();

    std::vector<Line> lines;
};

}  // namespace QuillFramework::NPC
