/*
 * Splits marked-up text into spans that each carry a piece of text or a sprite name with the
 * colour and size in force there. Parse goes through the string once, gathers plain characters in
 * a run and keeps one stack for colours and one for sizes. A tag that changes either flushes the
 * run first, so the text before it keeps its old style. StripTags is built on Parse, and Escape
 * writes the entities that Parse turns back into characters.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, and a char of non-ASCII text can be
    // negative, hence the cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// Trims the outer spaces, then takes off one pair of matching quotes. A quote without its partner
// stays in the value.
std::string Unquote(std::string v) {
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.pop_back();
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.erase(v.begin());
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

// Takes a known name or '#' with 3, 4, 6 or 8 hex digits, in either case and with optional quotes.
// On failure `out` is left untouched; without alpha digits the colour is opaque.
bool RichText::ParseColor(const std::string& raw, Color* out) {
    const std::string v = Lower(Unquote(raw));
    static const std::map<std::string, Color> NAMED = {
        {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    if (auto it = NAMED.find(v); it != NAMED.end()) {
        *out = it->second;
        return true;
    }
    if (v.empty() || v[0] != '#') return false;
    const std::string h = v.substr(1);
    std::vector<int> d;
    for (char c : h) {
        const int x = Hex(c);
        if (x < 0) return false;
        d.push_back(x);
    }
    // Two digits form one byte: 80 is 8 * 16 + 0 = 128, about 0.5.
    auto pair = [&](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
    // A single digit counts as if doubled: 8 * 17 = 136 is hex 88, and f reaches the full 255.
    auto single = [&](int i) { return static_cast<float>(d[i] * 17) / 255.0f; };
    if (d.size() == 3 || d.size() == 4) {
        *out = {single(0), single(1), single(2), d.size() == 4 ? single(3) : 1.0f};
        return true;
    }
    if (d.size() == 6 || d.size() == 8) {
        *out = {pair(0), pair(2), pair(4), d.size() == 8 ? pair(6) : 1.0f};
        return true;
    }
    return false;
}

std::vector<RichSpan> RichText::Parse(const std::string& s, Color baseColor, float baseSize) {
    std::vector<RichSpan> out;
    // The base colour and size sit at the bottom of the stacks and are not popped, so back() is
    // valid throughout.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        out.push_back({run, "", colors.back(), sizes.back()});
        run.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '&') {
            static const std::pair<const char*, char> ENTITIES[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
            bool matched = false;
            for (auto [ent, ch] : ENTITIES)
                if (s.compare(i, std::char_traits<char>::length(ent), ent) == 0) {
                    run += ch;
                    i += std::char_traits<char>::length(ent);
                    matched = true;
                    break;
                }
            // An ampersand that starts none of these entities is ordinary text.
            if (!matched) run += s[i++];
            continue;
        }
        if (c != '<') {
            run += c;
            ++i;
            continue;
        }
        const size_t close = s.find('>', i + 1);
        // With no closing bracket left there can be no more tags, so the rest is taken as it
        // stands, entities included.
        if (close == std::string::npos) {
            run += s.substr(i);
            break;
        }
        const std::string body = s.substr(i + 1, close - i - 1);
        // Tag names are matched in lower case, but values are cut from `body`, so a sprite name
        // keeps its case.
        const std::string lower = Lower(body);
        bool known = true;
        if (lower == "/color") {
            // A closing tag with nothing open is dropped without ending the run.
            if (colors.size() > 1) {
                flush();
                colors.pop_back();
            }
        } else if (lower == "/size") {
            if (sizes.size() > 1) {
                flush();
                sizes.pop_back();
            }
        } else if (lower.rfind("color=", 0) == 0) {
            Color col;
            if (ParseColor(body.substr(6), &col)) {
                flush();
                colors.push_back(col);
            } else {
                known = false;
            }
        } else if (lower.rfind("size=", 0) == 0) {
            std::string v = Unquote(body.substr(5));
            if (v.empty()) {
                known = false;
            } else {
                float sz = baseSize;
                char* end = nullptr;
                const bool percent = v.back() == '%';
                if (percent) v.pop_back();
                const bool relative = v[0] == '+' || v[0] == '-';
                const float num = std::strtof(v.c_str(), &end);
                // No number at the start means the tag is shown as text. Characters after a number
                // are ignored, so 12px reads as 12.
                if (end == v.c_str()) {
                    known = false;
                } else {
                    // With base size 20 inside a size of 30, 150% gives 30, +4 gives 34 and 12
                    // gives 12. Percent is tested first, so +50% is half the base, 10.
                    if (percent) sz = baseSize * num / 100.0f;
                    else if (relative) sz = sizes.back() + num;
                    else sz = num;
                    flush();
                    sizes.push_back(std::max(1.0f, sz));
                }
            }
        } else if (lower.rfind("sprite", 0) == 0) {
            std::string rest = body.substr(6);
            std::string name;
            const std::string restLower = Lower(rest);
            if (const size_t p = restLower.find("name="); p != std::string::npos) {
                name = rest.substr(p + 5);
                const size_t sp = name.find(' ');
                // An unquoted name ends at the first space, which leaves out further attributes.
                if (sp != std::string::npos && name[0] != '"') name = name.substr(0, sp);
            } else if (!rest.empty() && rest[0] == '=') {
                name = rest.substr(1);
            }
            name = Unquote(name);
            if (name.empty()) {
                known = false;
            } else {
                // Text gathered so far goes out first, so that the sprite keeps its place in the
                // order.
                flush();
                out.push_back({"", name, colors.back(), sizes.back()});
            }
        } else if (lower.rfind("/", 0) == 0) {
            // Some other closing tag with nothing of ours open: tolerated, not shown.
            if (lower != "/sprite") known = lower.size() > 1 && std::all_of(lower.begin() + 1, lower.end(), [](char ch) {
                return std::isalpha(static_cast<unsigned char>(ch));
            });
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Only the bracket becomes text and the scan resumes right after it, so a real tag
            // that begins before the same closing bracket is still found.
            run += '<';
            ++i;
        }
    }
    flush();
    return out;
}

// Looks at each source character once, so the ampersands it adds are not escaped again.
std::string RichText::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::string RichText::StripTags(const std::string& text) {
    std::string out;
    // Colour and size are placeholders here, as only the text is read. Tags that Parse does not
    // recognise stay in the result.
    for (const auto& span : Parse(text, Color::White(), 1))
        if (!span.isSprite()) out += span.text;
    return out;
}

}  // namespace engine
