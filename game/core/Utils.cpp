#include "game/core/Utils.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// UTF-8 to UTF-16 code units; a malformed byte becomes U+FFFD.
std::u16string ToUtf16(std::string_view s) {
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
            if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                len = need + 1;
            } else {
                cp = 0xFFFD;
            }
        }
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
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

bool IsUpper(char16_t c) { return ToLower(c) != c; }

int Distance(const std::u16string& a, const std::u16string& b) {
    // Two rows of the table are enough.
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
        }
        std::swap(prev, cur);
    }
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
    const float draw = engine::Random::Range(0.0f, 1.0f);
    // The closed range can draw exactly 1, which would miss a certain roll (a five-star at hard pity).
    return probability >= 1.0f || draw < probability;
}

int Utils::LevenshteinDistance(std::string_view a, std::string_view b) { return Distance(ToUtf16(a), ToUtf16(b)); }

bool Utils::AreStringsSimilar(std::string_view a, std::string_view b, double threshold) {
    if (a == b) return true;
    std::u16string la = ToUtf16(a), lb = ToUtf16(b);
    for (auto& c : la) c = ToLower(c);
    for (auto& c : lb) c = ToLower(c);
    const int d = Distance(la, lb);
    const double m = static_cast<double>(std::max(la.size(), lb.size()));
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
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t c = 0; c < hex.size() / 2; ++c) {
        const int hi = HexDigit(hex[2 * c]);
        const int lo = HexDigit(hex[2 * c + 1]);
        if (hi < 0 || lo < 0) {
            engine::Log::Error("Invalid hex string. Must hold only hexadecimal digits.");
            return engine::Color::Black();
        }
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

float Utils::MapNumber(float value, float inMin, float inMax, float outMin, float outMax) {
    if (inMax == inMin) return outMin;
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

engine::Vector3 Utils::CartToIso(engine::Vector3Int coord, engine::Vector3 offset) {
    const float x = offset.x + static_cast<float>(coord.x - coord.y) * 0.5f;
    const float y = offset.y + static_cast<float>(coord.z + 1) * 0.25f + static_cast<float>(coord.x + coord.y + 2) * 0.25f;
    return {x, y, offset.z};
}

bool Utils::CheckIfInMask(int mask, int layer) {
    if (layer < 0 || layer > 31) return false;
    return (static_cast<std::uint32_t>(mask) >> layer & 1u) != 0;
}

engine::Transform* Utils::FindDeepChild(engine::Transform* aParent, const std::string& aName) {
    if (!aParent) return nullptr;
    const engine::GameObject* go = aParent->gameObject;
    for (int i = 0; i < go->childCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        if (child->name == aName) return child->transform();
        if (engine::Transform* found = FindDeepChild(child->transform(), aName)) return found;
    }
    return nullptr;
}

std::vector<engine::Transform*> Utils::DetachAllChildrenRecursively(engine::Transform* parent) {
    std::vector<engine::Transform*> detached;
    if (!parent) return detached;
    engine::GameObject* go = parent->gameObject;
    for (int i = go->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = go->GetChild(i);
        auto inner = DetachAllChildrenRecursively(child->transform());
        detached.insert(detached.end(), inner.begin(), inner.end());
        child->SetParent(nullptr);
        detached.push_back(child->transform());
    }
    return detached;
}
