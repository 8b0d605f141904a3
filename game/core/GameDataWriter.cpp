/*
 * Writes the save record straight to indented JSON text without building a tree first. Write walks
 * the fields in the order GameDataJson::ToJson uses and hands each to Out, which owns the buffer,
 * the commas, the indentation and the escaping. Depth is passed as a number, two spaces per level:
 * record members sit at 1, list entries at 2, their members at 3. Take ends the work by cutting
 * the buffer to the written length and moving it out.
 */
#include "game/core/GameDataWriter.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>

namespace {

// The lead byte gives the number of following bytes, n, and the top bits of the code point; each
// following byte adds six more. For C3 A9, n is 1 and cp goes from 3 to (3 << 6) | 0x29 = 0xE9. An
// empty string is valid.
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
            // A sequence cut off by the end of the string is invalid, and the check also keeps the
            // next read in bounds.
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
// Built at compile time and indexed by byte value, so a char must be cast to unsigned char first
// or bytes past ASCII would give a negative index. Unlisted bytes are 0 and are copied as they
// are.
constexpr std::array<unsigned char, 256> BYTE_CLASS = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = ESCAPE;
    t['"'] = t['\\'] = ESCAPE;
    for (int c = 0x80; c < 0x100; ++c) t[static_cast<std::size_t>(c)] = NON_ASCII;
    return t;
}();

// Writes through a raw cursor into one buffer: each piece asks for room once, then is copied in, so
// the thousands of short pieces of a long-played record cost no append bookkeeping each.
class Out {
public:
    explicit Out(std::size_t expected) : text(expected, '\0'), at(text.data()), end(text.data() + text.size()) {}

    // The buffer is longer than the text, padded with zero bytes, so it is cut at the cursor. The
    // cursors are not reset, so nothing may be written afterwards.
    std::string Take() {
        text.resize(static_cast<std::size_t>(at - text.data()));
        return std::move(text);
    }

    void Raw(std::string_view s) {
        Room(s.size());
        Copy(s);
    }
    void Int(long long v) {
        // The longest long long, with its sign, takes 20 characters, so to_chars cannot run out of
        // room.
        Room(24);
        at = std::to_chars(at, end, v).ptr;
    }
    void Bool(bool v) { Raw(v ? std::string_view("true") : std::string_view("false")); }
    void String(std::string_view s) {
        // One pass says what the text needs; most need nothing but the quotes.
        unsigned needs = 0;
        // The classes are or-ed together, so one value tells whether any byte needs escaping and
        // whether any lies past ASCII.
        for (const char ch : s) needs |= BYTE_CLASS[static_cast<unsigned char>(ch)];
        if ((needs & NON_ASCII) && !ValidUtf8(s)) {
            // Rare: let the library replace what is broken, exactly as it always has.
            Raw(nlohmann::ordered_json(std::string(s)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            // The library's dump has already added the quotes and escapes.
            return;
        }
        // An escaped byte takes at most six.
        Room(((needs & ESCAPE) ? s.size() * 6 : s.size()) + 2);
        *at++ = '"';
        if (needs & ESCAPE) AppendEscaped(s);
        else Copy(s);
        *at++ = '"';
    }
    // A line break and the indent of `level`.
    void Line(int level) {
        const auto spaces = static_cast<std::size_t>(level) * 2;
        Room(spaces + 1);
        *at++ = '\n';
        std::memset(at, ' ', spaces);
        at += spaces;
    }
    // "key": at the given depth, after the separator of the previous member. Keys of the code's own are
    // plain ASCII; others (item ids) go through String.
    void Key(std::string_view key, int level, bool& first, bool plain = true) {
        // The caller keeps one `first` flag per object; it starts true and is cleared here, so the
        // comma goes before each member but the first and none trails the last.
        if (!first) Raw(",");
        first = false;
        Line(level);
        if (!plain) {
            String(key);
            Raw(": ");
            return;
        }
        // The four extra bytes are the two quotes, the colon and the space.
        Room(key.size() + 4);
        *at++ = '"';
        Copy(key);
        Copy("\": ");
    }
    // Commas, line breaks and brackets are handled here; `each` writes just the element's value,
    // and an object element must close its own brace at level + 1. An empty list stays on one line
    // as [].
    template <typename List, typename Each>
    void Array(const List& list, int level, Each each) {
        if (list.empty()) {
            Raw("[]");
            return;
        }
        Raw("[");
        bool first = true;
        for (const auto& element : list) {
            if (!first) Raw(",");
            first = false;
            Line(level + 1);
            each(element);
        }
        Line(level);
        Raw("]");
    }

private:
    // Ensures n free bytes at the cursor. Growth at least doubles the buffer: with 90 of 100 bytes
    // used and 30 wanted, it becomes max(200, 120) = 200.
    void Room(std::size_t n) {
        if (static_cast<std::size_t>(end - at) >= n) return;
        // Resizing may move the buffer, so the position is kept as an offset and both cursors are
        // rebuilt from it.
        const auto used = static_cast<std::size_t>(at - text.data());
        text.resize(std::max(text.size() * 2, used + n));
        at = text.data() + used;
        end = text.data() + text.size();
    }
    // Only after Room.
    void Copy(std::string_view s) {
        std::memcpy(at, s.data(), s.size());
        at += s.size();
    }
    // Copies ordinary bytes in runs and breaks only at an escaped one: for a"b it copies a, writes
    // \", then copies b as the tail. It asks for no room itself; String has already reserved six
    // bytes per input byte.
    void AppendEscaped(std::string_view s) {
        std::size_t run = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (!(BYTE_CLASS[c] & ESCAPE)) continue;
            Copy(s.substr(run, i - run));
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
                Copy(esc);
            } else {
                static constexpr char HEX[] = "0123456789abcdef";
                const char u[6] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
                Copy(std::string_view(u, 6));
            }
        }
        Copy(s.substr(run));
    }

    // Must stay declared before the two cursors, which are initialised from its data. They point
    // into this string, so a copied Out would still write to the original's buffer.
    std::string text;
    char* at;
    char* end;
};

}  // namespace

std::string GameDataWriter::Write(const GameData& d) {
    // A size estimate meant to avoid regrowth; Room covers any shortfall. A full history of 300
    // entries adds 33000 bytes to the base 4096.
    Out o(4096 + d.gachaHistory.size() * 110 + d.obtainedItems.size() * 90 + d.obtainedItemsDict.size() * 40 +
          d.characterEquippedClothings.size() * 200);
    bool first = true;
    auto boolMember = [&](std::string_view key, bool v) {
        o.Key(key, 1, first);
        o.Bool(v);
    };
    auto intMember = [&](std::string_view key, long long v) {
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
        // A fresh flag for each entry, separate from the record's own `first`, so that each object
        // starts without a comma.
        bool f = true;
        o.Raw("{");
        o.Key("itemID", 3, f);
        o.String(item.itemID);
        o.Key("quantity", 3, f);
        o.Int(item.quantity);
        o.Key("itemType", 3, f);
        o.Int(static_cast<int>(item.itemType));
        o.Line(2);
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
        o.Line(2);
        o.Raw("}");
    });
    o.Key("characterEquippedClothings", 1, first);
    o.Array(d.characterEquippedClothings, 1, [&](const CharacterEquippedClothing& c) {
        bool f = true;
        o.Raw("{");
        o.Key("characterID", 3, f);
        o.String(c.characterID);
        o.Key("clotheIDs", 3, f);
        // Nested one step deeper: the ids land at level 4 and the closing bracket lines up with
        // the clotheIDs key at 3.
        o.Array(c.clotheIDs, 3, [&](const std::string& id) { o.String(id); });
        o.Line(2);
        o.Raw("}");
    });
    o.Key("obtainedItemsDict", 1, first);
    // Handled apart so that an empty index is {} on one line, as an empty list is [].
    if (d.obtainedItemsDict.empty()) {
        o.Raw("{}");
    } else {
        bool f = true;
        o.Raw("{");
        for (const auto& [id, owned] : d.obtainedItemsDict) {
            // Ids are data and may hold quotes or bytes past ASCII, so plain is false and the key
            // is escaped like any string.
            o.Key(id, 2, f, false);
            o.Bool(owned);
        }
        o.Line(1);
        o.Raw("}");
    }
    o.Key("suikaHighscores", 1, first);
    o.Array(d.suikaHighscores, 1, [&](int score) { o.Int(score); });
    intMember("flappyBirdHighscore", d.flappyBirdHighscore);
    // Level 0 puts the closing brace at the start of its line; the text ends there without a final
    // line break.
    o.Line(0);
    o.Raw("}");
    return o.Take();
}
