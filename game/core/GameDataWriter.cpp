#include "game/core/GameDataWriter.h"

#include <array>
#include <charconv>

#include <nlohmann/json.hpp>

namespace {

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07;
        else return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// Which bytes of a string need more than copying: control characters, quote and backslash are escaped;
// bytes past ASCII mean the text must be checked as UTF-8 first.
constexpr unsigned ESCAPE = 1, NON_ASCII = 2;
constexpr std::array<unsigned char, 256> BYTE_CLASS = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = ESCAPE;
    t['"'] = t['\\'] = ESCAPE;
    for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = NON_ASCII;
    return t;
}();

class Out {
public:
    explicit Out(std::string& s) : text(s) {}

    void Raw(std::string_view s) { text.append(s); }
    void Int(long long v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        text.append(buf, r.ptr);
    }
    void Bool(bool v) { text.append(v ? "true" : "false"); }
    void String(std::string_view s) {
        // One pass says what the text needs; most need nothing but the quotes.
        unsigned needs = 0;
        for (const char ch : s) needs |= BYTE_CLASS[static_cast<unsigned char>(ch)];
        if ((needs & NON_ASCII) && !ValidUtf8(s)) {
            // Rare: let the library replace what is broken, exactly as it always has.
            text.append(nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            return;
        }
        text.push_back('"');
        if (needs & ESCAPE) AppendEscaped(s);
        else text.append(s);
        text.push_back('"');
    }
    void Indent(int level) { text.append(static_cast<std::size_t>(level) * 2, ' '); }
    // "key": at the given depth, after the separator of the previous member.
    void Key(std::string_view key, int level, bool& first) {
        text.append(first ? "\n" : ",\n");
        first = false;
        Indent(level);
        String(key);
        text.append(": ");
    }
    template <typename List, typename Each>
    void Array(const List& list, int level, Each each) {
        if (list.empty()) {
            text.append("[]");
            return;
        }
        text.push_back('[');
        bool first = true;
        for (const auto& element : list) {
            text.append(first ? "\n" : ",\n");
            first = false;
            Indent(level + 1);
            each(element);
        }
        text.push_back('\n');
        Indent(level);
        text.push_back(']');
    }

private:
    void AppendEscaped(std::string_view s) {
        std::size_t run = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (!(BYTE_CLASS[c] & ESCAPE)) continue;
            text.append(s.substr(run, i - run));
            run = i + 1;
            const char* esc = nullptr;
            switch (c) {
                case '"': esc = "\\\""; break;
                case '\\': esc = "\\\\"; break;
                case '\b': esc = "\\b"; break;
                case '\f': esc = "\\f"; break;
                case '\n': esc = "\\n"; break;
                case '\r': esc = "\\r"; break;
                case '\t': esc = "\\t"; break;
                default: break;
            }
            if (esc) {
                text.append(esc);
            } else {
                static constexpr char HEX[] = "0123456789abcdef";
                const char u[6] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
                text.append(u, 6);
            }
        }
        text.append(s.substr(run));
    }

    std::string& text;
};

}  // namespace

std::string GameDataWriter::Write(const GameData& d) {
    std::string text;
    text.reserve(4096 + d.gachaHistory.size() * 110 + d.obtainedItems.size() * 90 + d.obtainedItemsDict.size() * 40 +
                 d.characterEquippedClothings.size() * 200);
    Out o(text);
    bool first = true;
    auto boolMember = [&](const char* key, bool v) {
        o.Key(key, 1, first);
        o.Bool(v);
    };
    auto intMember = [&](const char* key, long long v) {
        o.Key(key, 1, first);
        o.Int(v);
    };
    o.Raw("{");
    boolMember("isCreator", d.isCreator);
    boolMember("hasReceivedFirstTimeLoginReward", d.hasReceivedFirstTimeLoginReward);
    intMember("starRailPass", d.starRailPass);
    intMember("starRailSpecialPass", d.starRailSpecialPass);
    intMember("stellarJade", d.stellarJade);
    intMember("goldenTrash", d.goldenTrash);
    intMember("miniGameTicket", d.miniGameTicket);
    intMember("fiveStarPityCounter", d.fiveStarPityCounter);
    intMember("fourStarPityCounter", d.fourStarPityCounter);
    boolMember("guaranteedLimitedFiveStar", d.guaranteedLimitedFiveStar);
    boolMember("guaranteedLimitedFourStar", d.guaranteedLimitedFourStar);
    intMember("fiveStarLightconePityCounter", d.fiveStarLightconePityCounter);
    intMember("fourStarLightconePityCounter", d.fourStarLightconePityCounter);
    boolMember("guaranteedLightconeLimitedFiveStar", d.guaranteedLightconeLimitedFiveStar);
    boolMember("guaranteedLightconeLimitedFourStar", d.guaranteedLightconeLimitedFourStar);
    intMember("totalPulls", d.totalPulls);
    intMember("fiveStarsPulled", d.fiveStarsPulled);
    intMember("fourStarsPulled", d.fourStarsPulled);
    intMember("threeStarsPulled", d.threeStarsPulled);
    intMember("numberOfWins", d.numberOfWins);

    o.Key("obtainedItems", 1, first);
    o.Array(d.obtainedItems, 1, [&](const ObtainedItem& item) {
        bool f = true;
        o.Raw("{");
        o.Key("itemID", 3, f);
        o.String(item.itemID);
        o.Key("quantity", 3, f);
        o.Int(item.quantity);
        o.Key("itemType", 3, f);
        o.Int(static_cast<int>(item.itemType));
        o.Raw("\n");
        o.Indent(2);
        o.Raw("}");
    });
    o.Key("gachaHistory", 1, first);
    o.Array(d.gachaHistory, 1, [&](const GachaHistoryItem& h) {
        bool f = true;
        o.Raw("{");
        o.Key("itemName", 3, f);
        o.String(h.itemName);
        o.Key("rarity", 3, f);
        o.Int(h.rarity);
        o.Key("warpType", 3, f);
        o.Int(static_cast<int>(h.warpType));
        o.Raw("\n");
        o.Indent(2);
        o.Raw("}");
    });
    o.Key("characterEquippedClothings", 1, first);
    o.Array(d.characterEquippedClothings, 1, [&](const CharacterEquippedClothing& c) {
        bool f = true;
        o.Raw("{");
        o.Key("characterID", 3, f);
        o.String(c.characterID);
        o.Key("clotheIDs", 3, f);
        o.Array(c.clotheIDs, 3, [&](const std::string& id) { o.String(id); });
        o.Raw("\n");
        o.Indent(2);
        o.Raw("}");
    });
    o.Key("obtainedItemsDict", 1, first);
    if (d.obtainedItemsDict.empty()) {
        o.Raw("{}");
    } else {
        bool f = true;
        o.Raw("{");
        for (const auto& [id, owned] : d.obtainedItemsDict) {
            o.Key(id, 2, f);
            o.Bool(owned);
        }
        o.Raw("\n");
        o.Indent(1);
        o.Raw("}");
    }
    o.Key("suikaHighscores", 1, first);
    o.Array(d.suikaHighscores, 1, [&](int score) { o.Int(score); });
    intMember("flappyBirdHighscore", d.flappyBirdHighscore);
    o.Raw("\n}");
    return text;
}
