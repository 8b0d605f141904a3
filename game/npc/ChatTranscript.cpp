/*
 * Builds one bubble per conversation line and places the whole stack. Add creates the objects of a
 * line, Style applies what depends on the speaker, and Layout derives sizes and positions from the
 * current texts; Clear, Add and SetLast all end in Layout, so a change made past them leaves the
 * stack unmeasured. Each Line points into its bubble's objects, so a bubble and its entry in the
 * list must go together.
 */
#include "game/npc/ChatTranscript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace QuillFramework::NPC {
namespace {
constexpr float PAD = 10;
constexpr float SPACING = 10;
constexpr float NAME_HEIGHT = 20;
// Of the content's width.
constexpr float BUBBLE_SHARE = 0.84f;

// Anchors and pivot share the parent's top left corner, so an anchoredPosition is an offset from
// there and going down means a negative y. Layout's arithmetic depends on this.
engine::RectTransform* TopLeftRect(engine::GameObject* go) {
    auto* rt = engine::RectTransform::Ensure(go);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    return rt;
}

engine::Text* MakeText(engine::GameObject* parent, const char* name, float size, engine::TextAnchor align) {
    engine::GameObject* go = parent->CreateChild(name);
    TopLeftRect(go);
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = align;
    text->raycastTarget = false;
    return text;
}
}  // namespace

// Goes byte by byte, yet other multi-byte UTF-8 characters pass whole, as their bytes are 0x80 or
// above and match none of the control tests. For example, a tab, "Hi", a 0x07 byte and a line feed
// become " Hi" plus the line feed, then "Hi" after trimming. NpcManager takes an empty result as
// nothing to show.
std::string ChatTranscript::Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') out += '\n';
        else if (c == '\t') out += ' ';
        else if (c < 0x20 || c == 0x7F) continue;
        // U+0080..U+009F, the second set of control characters, are 0xC2 0x80..0x9F in UTF-8.
        else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            ++i;
        else
            out += static_cast<char>(c);
    }
    const auto blank = [](char c) { return c == ' ' || c == '\n'; };
    const auto first = std::find_if_not(out.begin(), out.end(), blank);
    // base() turns the reverse iterator into the position just after the last character kept. In
    // all-blank text `first` is the end and `last` the beginning, so the comparison below yields
    // an empty string rather than a reversed range.
    const auto last = std::find_if_not(out.rbegin(), out.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

void ChatTranscript::Clear() {
    for (Line& line : lines) engine::Destroy(line.bubble);
    lines.clear();
    Layout();
}

void ChatTranscript::Add(Speaker who, const std::string& name, const std::string& text) {
    // Without a content rect no line is stored, so SetLast finds an empty list and does nothing
    // either.
    if (!content) return;
    Line line{who, content->gameObject->CreateChild("Line" + std::to_string(lines.size())), nullptr, nullptr};
    TopLeftRect(line.bubble);
    line.bubble->AddComponent<engine::Image>()->raycastTarget = false;
    line.name = MakeText(line.bubble, "Name", nameSize, engine::TextAnchor::MiddleLeft);
    line.name->color = nameColor;
    line.name->enableWordWrapping = false;
    line.name->SetText(engine::RichText::Escape(name));
    line.body = MakeText(line.bubble, "Body", fontSize, engine::TextAnchor::UpperLeft);
    // Comes after the image, name and body exist, since Style touches all three.
    Style(line, who);
    line.body->SetText(engine::RichText::Escape(text));
    lines.push_back(line);
    Layout();
}

// The speaker may change with the text: a character's typing bubble turned into a notice loses its
// backdrop and name. The name text itself is kept, so turning the line back shows it again.
void ChatTranscript::SetLast(Speaker who, const std::string& text) {
    if (lines.empty()) return;
    Line& line = lines.back();
    Style(line, who);
    line.body->SetText(engine::RichText::Escape(text));
    Layout();
}

std::string ChatTranscript::TextOf(int i) const { return lines[static_cast<std::size_t>(i)].body->text; }
std::string ChatTranscript::NameOf(int i) const {
    const Line& line = lines[static_cast<std::size_t>(i)];
    return line.name->gameObject->activeSelf() ? line.name->text : std::string();
}

void ChatTranscript::Style(Line& line, Speaker who) {
    line.who = who;
    auto* back = line.bubble->GetComponent<engine::Image>();
    // A notice gets a fully transparent backdrop, so its text seems to stand free.
    back->color = who == Speaker::Player ? playerColor : who == Speaker::Character ? characterColor : engine::Color(0, 0, 0, 0);
    line.name->gameObject->SetActive(who == Speaker::Character);
    line.body->color = who == Speaker::Notice ? noticeColor : engine::Color::White();
    line.body->alignment = who == Speaker::Notice ? engine::TextAnchor::UpperCenter : engine::TextAnchor::UpperLeft;
}

void ChatTranscript::Layout() {
    // Done before the content check, so the hint follows the list even without a content rect.
    if (hint) hint->gameObject->SetActive(lines.empty());
    if (!content) return;
    const float width = content->size().x;
    float y = 0;
    for (Line& line : lines) {
        const bool notice = line.who == Speaker::Notice;
        const float nameHeight = line.who == Speaker::Character ? NAME_HEIGHT : 0;
        // A short line gets a bubble to its size, a long one wraps at the widest.
        const float widest = std::floor(width * BUBBLE_SHARE);
        const float natural = std::max(line.body->preferredWidth(), nameHeight > 0 ? line.name->preferredWidth() : 0.0f);
        // With a content width of 510 the widest bubble is 428. A natural width of 99.5 gives 100
        // + 20 + 2 = 122; one of 600 would give 622 and is cut to 428, leaving 408 for the wrapped
        // text. A notice takes the full 510.
        const float bubbleWidth = notice ? width : std::min(widest, std::ceil(natural) + 2 * PAD + 2);
        auto* body = line.body->rectTransform();
        // The width has to be set before the height is asked for, as wrapping decides the number
        // of lines; the height of 1 only stands in until then.
        body->sizeDelta = {bubbleWidth - 2 * PAD, 1};
        // The lower bound keeps an empty text one line high: 24 at a font size of 20.
        const float bodyHeight = std::max(std::ceil(line.body->preferredHeight()), fontSize * 1.2f);
        body->sizeDelta = {bubbleWidth - 2 * PAD, bodyHeight};
        body->anchoredPosition = {PAD, -(PAD + nameHeight)};
        auto* name = line.name->rectTransform();
        name->sizeDelta = {bubbleWidth - 2 * PAD, NAME_HEIGHT};
        name->anchoredPosition = {PAD, -PAD + 2};
        auto* bubble = engine::RectTransform::Of(line.bubble);
        // A character's line with a body 24 high makes a bubble of 24 + 20 + 20 = 64, so the next
        // one starts 74 further down.
        bubble->sizeDelta = {bubbleWidth, bodyHeight + nameHeight + 2 * PAD};
        bubble->anchoredPosition = {line.who == Speaker::Player ? width - bubbleWidth : 0, -y};
        y += bubble->sizeDelta.y + SPACING;
    }
    // The content sits a pad below the view's top; the same pad stays under the newest line.
    content->sizeDelta = {content->sizeDelta.x, lines.empty() ? 0 : y - SPACING + PAD};
    // The newest line is the one to read.
    if (scroll) {
        // Needs the new content height set above; leftover scrolling is stopped first so that it
        // cannot carry the view off the newest line.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(0);
    }
}

}  // namespace QuillFramework::NPC
