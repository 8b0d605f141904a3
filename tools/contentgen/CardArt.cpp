/*
 * Paints the card pictures, badges and star background from JSON data onto canvases that the
 * `make` callback hands out by picture name. Generate drives it all: it builds each name, asks for
 * a canvas of the right size and passes it to the matching drawing method. Colours and positions
 * that look random come from hashes of names, so the same data gives the same pictures on each
 * run, and renaming an item changes its look. The fonts must be set before Generate runs, since
 * Canvas::Text draws nothing with a null font.
 */
#include "tools/contentgen/CardArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using nlohmann::json;

namespace {
uint32_t Hash(const std::string& s) { return Canvas::NameHash(s); }
// A repeatable value from 0 up to but not including 1. The salt is appended to the name before
// hashing, so one name can supply many unrelated values; two uses with the same salt would get the
// same number.
float Unit(const std::string& s, int salt = 0) { return static_cast<float>(Hash(s + std::to_string(salt)) % 10007) / 10007.0f; }

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Indexed by rank from 0; PlayingCard treats 10 and above (J, Q, K) as court cards.
const char* RANKS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// The order must match the cases in Suit and the test in PlayingCard that makes suits below 2 red.
const char SUIT_LETTERS[] = {'H', 'D', 'C', 'S'};
const char* ROMAN[] = {"0", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX", "XXI"};

// The tarot's number in the major arcana, by name.
int ArcanaNumber(const std::string& name) {
    // The position in this list is the number, and it also picks the entry in ROMAN: Death is at
    // 13 and shows XIII.
    static const char* ORDER[] = {"The Fool", "The Magician", "The High Priestess", "The Empress", "The Emperor", "The Hierophant",
                                  "The Lovers", "The Chariot", "Strength", "The Hermit", "The Wheel of Fortune", "Justice",
                                  "The Hanged Man", "Death", "Temperance", "The Devil", "The Tower", "The Star", "The Moon",
                                  "The Sun", "Judgement", "The World"};
    for (int i = 0; i < 22; ++i)
        if (name == ORDER[i]) return i;
    // An unknown name gets 0, the same as The Fool; the match is exact, including case.
    return 0;
}
}  // namespace

// The border is what remains of the full-size edge shape after the fill covers all but a 4-pixel
// rim. The area outside the rounded corners is not touched.
void CardArt::Frame(Canvas& c, const Rgba& fill, const Rgba& edge) {
    c.FillRoundedRect(0, 0, W, H, 12, edge);
    c.FillRoundedRect(4, 4, W - 8, H - 8, 9, fill);
}

// Draws the symbol around (cx, cy), with all offsets as fractions of `s` so that one set of shapes
// serves the small corner mark and the big pip alike.
void CardArt::Suit(Canvas& c, int suit, float cx, float cy, float s, const Rgba& col) {
    switch (suit) {
        case 0: {  // heart
            // Two round lobes, and a triangle whose top edge runs through them. At s = 100 the
            // lobes rise 39 above the centre and the tip lies 50 below it.
            c.FillEllipse(cx - s * 0.25f, cy - s * 0.12f, s * 0.27f, s * 0.27f, col);
            c.FillEllipse(cx + s * 0.25f, cy - s * 0.12f, s * 0.27f, s * 0.27f, col);
            const float tri[] = {cx - s * 0.5f, cy - s * 0.02f, cx + s * 0.5f, cy - s * 0.02f, cx, cy + s * 0.5f};
            c.FillPolygon(tri, 3, col);
            break;
        }
        case 1: {  // diamond
            const float d[] = {cx, cy - s * 0.5f, cx + s * 0.36f, cy, cx, cy + s * 0.5f, cx - s * 0.36f, cy};
            c.FillPolygon(d, 4, col);
            break;
        }
        case 2: {  // club
            c.FillEllipse(cx, cy - s * 0.24f, s * 0.22f, s * 0.22f, col);
            c.FillEllipse(cx - s * 0.25f, cy + s * 0.08f, s * 0.22f, s * 0.22f, col);
            c.FillEllipse(cx + s * 0.25f, cy + s * 0.08f, s * 0.22f, s * 0.22f, col);
            // A stem that widens towards the foot, from 0.12 to 0.36 of `s`.
            const float stem[] = {cx - s * 0.06f, cy, cx + s * 0.06f, cy, cx + s * 0.18f, cy + s * 0.5f, cx - s * 0.18f, cy + s * 0.5f};
            c.FillPolygon(stem, 4, col);
            break;
        }
        // Any suit other than 0 to 2 lands here.
        default: {  // spade
            c.FillEllipse(cx - s * 0.24f, cy + s * 0.1f, s * 0.26f, s * 0.24f, col);
            c.FillEllipse(cx + s * 0.24f, cy + s * 0.1f, s * 0.26f, s * 0.24f, col);
            const float tri[] = {cx - s * 0.49f, cy + s * 0.06f, cx + s * 0.49f, cy + s * 0.06f, cx, cy - s * 0.5f};
            c.FillPolygon(tri, 3, col);
            const float stem[] = {cx - s * 0.06f, cy + s * 0.1f, cx + s * 0.06f, cy + s * 0.1f, cx + s * 0.18f, cy + s * 0.5f, cx - s * 0.18f, cy + s * 0.5f};
            c.FillPolygon(stem, 4, col);
            break;
        }
    }
}

void CardArt::PlayingCard(Canvas& c, int suit, int rank) {
    const Rgba ink = suit < 2 ? Rgba::Hex("#d3303a") : Rgba::Hex("#22263a");
    Frame(c, Rgba::Hex("#fbf8f0"), Rgba::Hex("#c9c2b0"));
    c.Text(fontLarge, RANKS[rank], 28, 26, 46, ink, false);
    Suit(c, suit, 28, 56, 26, ink);
    // On court cards the pip is smaller and faint because the crown and the letter are drawn over
    // it afterwards.
    Suit(c, suit, W / 2.0f, H / 2.0f + 18, rank >= 10 ? 56 : 70, ink.WithAlpha(rank >= 10 ? 0.35f : 1));
    if (rank >= 10) {
        // Court cards: a crown over the big pip.
        const float crown[] = {44, 90, 44, 64, 58, 78, 72, 58, 86, 78, 100, 64, 100, 90};
        // FillPolygon counts points, not floats: 14 numbers make 7 points, so the two must change
        // together.
        c.FillPolygon(crown, 7, ink);
        c.Text(fontLarge, RANKS[rank], W / 2.0f, 118, 60, ink, false);
    }
    c.Text(fontLarge, RANKS[rank], W - 28, H - 26, 46, ink, false);
}

void CardArt::Joker(Canvas& c, const std::string& name, const std::string& rarity) {
    // A rarity that matches none of the names gets the blue of the last branch. The same colour
    // fills the pips at the foot of the card.
    const Rgba edge = rarity == "Rare" ? Rgba::Hex("#e5484d") : rarity == "Uncommon" ? Rgba::Hex("#38a169") : rarity == "Legendary" ? Rgba::Hex("#b05cff") : Rgba::Hex("#4f8cff");
    const Rgba back = Rgba::Hsv(Unit(name), 0.35f, 0.95f);
    Frame(c, back, edge);
    // Salts 1 and 2 give the hat halves hues independent of the background, which uses salt 0.
    const Rgba skin = Rgba::Hex("#ffe2c4"), hat = Rgba::Hsv(Unit(name, 1), 0.75f, 0.85f), hat2 = Rgba::Hsv(Unit(name, 2), 0.75f, 0.85f);
    const float cx = W / 2.0f, cy = 92;
    const float left[] = {cx - 40, cy - 14, cx - 4, cy - 22, cx - 58, cy - 64};
    const float right[] = {cx + 40, cy - 14, cx + 4, cy - 22, cx + 58, cy - 64};
    const float mid[] = {cx - 16, cy - 22, cx + 16, cy - 22, cx, cy - 74};
    c.FillPolygon(left, 3, hat);
    c.FillPolygon(right, 3, hat2);
    c.FillPolygon(mid, 3, hat.Mix(hat2, 0.5f));
    // The bells sit on the tips of the three hat triangles and repeat their coordinates, so moving
    // a tip means moving its bell.
    c.FillEllipse(cx - 58, cy - 64, 7, 7, Rgba::Hex("#ffd35c"));
    c.FillEllipse(cx + 58, cy - 64, 7, 7, Rgba::Hex("#ffd35c"));
    c.FillEllipse(cx, cy - 74, 7, 7, Rgba::Hex("#ffd35c"));
    // Drawn after the hat so that the head hides the base of the middle horn; the face then goes
    // on top.
    c.FillEllipse(cx, cy + 8, 36, 34, skin);
    const Rgba ink = Rgba::Hex("#2a2140");
    // One of three expressions: 1 flattens the left eye into a wink, 2 has a straight mouth, and 0
    // and 1 share the smile.
    const int mood = static_cast<int>(Hash(name) % 3);
    c.FillEllipse(cx - 13, cy + 2, 5, mood == 1 ? 2 : 6, ink);
    c.FillEllipse(cx + 13, cy + 2, 5, 6, ink);
    c.FillEllipse(cx, cy + 12, 6, 5, Rgba::Hex("#e5484d"));
    if (mood == 2) c.Line(cx - 14, cy + 24, cx + 14, cy + 24, 3, ink);
    else {
        // Two strokes meeting at a lower middle point make the smile, as y grows downwards.
        c.Line(cx - 14, cy + 22, cx, cy + 28, 3, ink);
        c.Line(cx, cy + 28, cx + 14, cy + 22, 3, ink);
    }
    // A ruff under the chin and a row of pips in the rarity's colour where a name would not fit.
    for (int i = 0; i < 6; ++i) {
        const float x = cx - 45 + i * 18.0f;
        const float ruff[] = {x, cy + 40, x + 18, cy + 40, x + 9, cy + 58};
        c.FillPolygon(ruff, 3, i % 2 ? hat : hat2);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = cx - 24 + i * 24.0f, y = H - 32.0f;
        const float pip[] = {x, y - 9, x + 7, y, x, y + 9, x - 7, y};
        c.FillPolygon(pip, 4, edge);
    }
}

void CardArt::Tarot(Canvas& c, const std::string& name, int index) {
    // The hue stays between 0.75 and 0.85, violet to magenta, so the tarots look like one family
    // while still differing by name.
    Frame(c, Rgba::Hsv(0.75f + 0.1f * Unit(name), 0.5f, 0.45f), Rgba::Hex("#e6c36a"));
    c.StrokeRoundedRect(12, 12, W - 24, H - 24, 8, 2, Rgba::Hex("#e6c36a"));
    // The remainder keeps a non-negative index inside ROMAN's 22 entries.
    c.Text(fontLarge, ROMAN[index % 22], W / 2.0f, 36, W - 40, Rgba::Hex("#ffe9a8"));
    c.FillStar(W / 2.0f, 100, 36, 15, Rgba::Hex("#ffe9a8"));
    c.FillEllipse(W / 2.0f, 100, 10, 10, Rgba::Hsv(Unit(name, 3), 0.6f, 1));
    c.FillStar(W / 2.0f, 160, 12, 5, Rgba::Hex("#e6c36a"));
}

void CardArt::Planet(Canvas& c, const std::string& name) {
    Frame(c, Rgba::Hex("#141a3a"), Rgba::Hex("#6fd3ff"));
    // Salts 10 to 23 place the stars across and 40 to 53 down; sharing salts would line them up on
    // a diagonal. The smaller vertical range keeps them out of the strip where the name goes.
    for (int i = 0; i < 14; ++i) c.FillEllipse(10 + Unit(name, 10 + i) * (W - 20), 10 + Unit(name, 40 + i) * (H - 60), 1.5f, 1.5f, {1, 1, 1, 0.8f});
    const Rgba body = Rgba::Hsv(Unit(name), 0.55f, 0.9f);
    // A bright centre fading to a dark rim makes the disc look round; it covers the stars drawn
    // before it.
    c.RadialGradient(W / 2.0f - 8, 84, 42, body.Scaled(1.3f), body.Scaled(0.5f));
    // Names with an odd hash get a ring, laid over the planet.
    if (Hash(name) % 2) c.StrokeEllipse(W / 2.0f, 92, 58, 14, 3, Rgba::Hex("#ffe9a8").WithAlpha(0.85f));
    // The hand it levels reads on its description ("Level up Two Pair ..."): too long for the card.
    c.Text(fontName, name, W / 2.0f, H - 38, W - 16, {1, 1, 1, 1});
}

void CardArt::Pack(Canvas& c, const std::string& name, const std::string& type) {
    // Any name other than the two listed gets orange.
    const Rgba colour = name == "Arcana" ? Rgba::Hex("#8d5bd6") : name == "Celestial" ? Rgba::Hex("#3d7bd9") : Rgba::Hex("#e07a2f");
    Frame(c, colour, colour.Scaled(0.6f));
    for (int i = 0; i < 5; ++i) c.Line(4, 40.0f + i * 30, W - 4, 20.0f + i * 30, 6, colour.Scaled(1.2f).WithAlpha(0.5f));
    // A dark see-through band over the stripes, so the white name drawn next stands out.
    c.FillRoundedRect(6, 58, W - 12, 48, 8, Rgba{0, 0, 0, 0.35f});
    c.Text(fontName, name, W / 2.0f, 82, W - 18, {1, 1, 1, 1});
    // "Jumbo Pack" is too long for the card at a readable size; the size word alone is not.
    if (type != "Normal") c.Text(fontName, type, W / 2.0f, 136, W - 18, Rgba::Hex("#ffe9a8"));
}

void CardArt::Enhancement(Canvas& c, const std::string& name) {
    // Starts from a fully transparent picture, and a name that matches no branch leaves it that
    // way.
    c.Clear();
    if (name == "BonusCard") {
        c.StrokeRoundedRect(2, 2, W - 4, H - 4, 11, 7, Rgba::Hex("#4f8cff"));
        c.Text(fontLarge, "+30", W / 2.0f, H - 26, W - 40, Rgba::Hex("#4f8cff"));
    } else if (name == "MultiCard") {
        c.StrokeRoundedRect(2, 2, W - 4, H - 4, 11, 7, Rgba::Hex("#e5484d"));
        c.Text(fontLarge, "+4", W / 2.0f, H - 26, W - 40, Rgba::Hex("#e5484d"));
    } else if (name == "WildCard") {
        // Six blocks with the hue moving on by a sixth, 60 degrees, each time; the next loop
        // repeats them along the bottom.
        for (int i = 0; i < 6; ++i) c.FillRect(4 + i * 23, 4, 23, 10, Rgba::Hsv(i / 6.0f, 0.7f, 1, 0.9f));
        for (int i = 0; i < 6; ++i) c.FillRect(4 + i * 23, H - 14, 23, 10, Rgba::Hsv(i / 6.0f, 0.7f, 1, 0.9f));
    } else if (name == "GlassCard") {
        c.FillRoundedRect(4, 4, W - 8, H - 8, 9, Rgba{0.75f, 0.9f, 1, 0.3f});
        c.Line(20, 40, 60, 10, 4, {1, 1, 1, 0.8f});
        c.Line(90, H - 20, 130, H - 60, 4, {1, 1, 1, 0.8f});
    } else if (name == "SteelCard") {
        // The alpha of 0.55 makes this a tint that lets whatever lies beneath show through, unlike
        // the opaque stone fill below.
        c.VerticalGradient(4, 4, W - 8, H - 8, Rgba{0.75f, 0.78f, 0.85f, 0.55f}, Rgba{0.4f, 0.42f, 0.5f, 0.55f});
    } else if (name == "StoneCard") {
        c.FillRoundedRect(4, 4, W - 8, H - 8, 9, Rgba::Hex("#7d7a74"));
        // Salts 0 to 8 set x and 20 to 28 set y. With more than 20 spots the two ranges would
        // start to share values.
        for (int i = 0; i < 9; ++i) c.FillEllipse(20 + Unit(name, i) * 104, 20 + Unit(name, 20 + i) * 160, 9, 6, Rgba::Hex("#5f5c57"));
    } else if (name == "GoldCard") {
        c.StrokeRoundedRect(2, 2, W - 4, H - 4, 11, 8, Rgba::Hex("#e6b422"));
        c.FillRoundedRect(4, 4, W - 8, H - 8, 9, Rgba{1, 0.85f, 0.3f, 0.25f});
    } else if (name == "LuckyCard") {
        c.StrokeRoundedRect(2, 2, W - 4, H - 4, 11, 6, Rgba::Hex("#38a169"));
        // The remainder picks left or right and the quotient up or down, so the four circles form
        // a two-by-two clover.
        for (int i = 0; i < 4; ++i) c.FillEllipse(W - 24 + (i % 2 ? 7.0f : -7.0f), 24 + (i / 2 ? 7.0f : -7.0f), 7, 7, Rgba::Hex("#38a169"));
    }
}

// Keys read with at() are required: a missing one throws and ends the run, with the pictures after
// it not drawn.
void CardArt::Generate(const json& faces, const json& bosses, const Maker& make) {
    // Gives 52 names, from "cards/H-A" to "cards/S-K".
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r) PlayingCard(make(std::string("cards/") + SUIT_LETTERS[s] + "-" + RANKS[r], W, H), s, r);
    Frame(make("cards/face-blank", W, H), Rgba::Hex("#fbf8f0"), Rgba::Hex("#c9c2b0"));
    for (const auto& j : faces.at("jokers")) {
        std::string key = j.at("name").get<std::string>();
        // Only the picture name loses its spaces and capitals, so "Blue Joker" goes to
        // "cards/joker/bluejoker". Drawing still gets the original name, which is what the colours
        // are hashed from.
        std::erase(key, ' ');
        Joker(make("cards/joker/" + Lower(key), W, H), j.at("name"), j.value("rarity", "Common"));
    }
    for (const auto& t : faces.at("tarots")) {
        std::string file = t.get<std::string>();
        // Tarots follow another naming rule: spaces become dashes and capitals stay, as in
        // "cards/tarot/The-Fool".
        std::replace(file.begin(), file.end(), ' ', '-');
        Tarot(make("cards/tarot/" + file, W, H), t, ArcanaNumber(t));
    }
    for (const auto& p : faces.at("planets")) Planet(make("cards/planet/" + Lower(p.at("name")), W, H), p.at("name"));
    // One picture for each pack and type pair, with both names joined and lowercased: "Arcana" and
    // "Jumbo" give "cards/pack/arcanajumbo".
    for (const auto& p : faces.at("packs"))
        for (const auto& t : faces.at("packTypes")) Pack(make("cards/pack/" + Lower(p.get<std::string>() + t.get<std::string>()), W, H), p, t);
    for (const auto& e : faces.at("enhancements")) Enhancement(make("cards/enhancement/" + e.get<std::string>(), W, H), e);

    // Badges are drawn at `size` pixels; the dollar is shown at about 38 units, so it is drawn small
    // enough that its sign still reads large.
    auto badge = [&](const std::string& name, const std::string& label, const Rgba& colour, int size = 128) {
        Canvas& c = make("cards/" + name, size, size);
        const float r = size / 2.0f;
        c.RadialGradient(r, r, r - 1, colour.Scaled(1.3f), colour.Scaled(0.55f));
        // The ring's thickness and the label's width limit are given for 128 pixels and scaled
        // from there; at 64 they are 2.5 and 50. The font itself is not scaled, so a short label
        // fills more of a small badge.
        c.StrokeEllipse(r, r, r - 4, r - 4, 5.0f * size / 128, {1, 1, 1, 0.85f});
        c.Text(fontLarge, label, r, r, 100 * size / 128, {1, 1, 1, 1});
    };
    for (const auto& b : faces.at("blinds")) badge(b.at("name"), b.at("label"), Rgba::Hex(b.at("color")));
    for (const auto& b : bosses.at("bosses")) {
        std::string name = b.at("blindName");
        // Removed before the label is cut, or such bosses would all read "Th"; "The Hook" becomes
        // "Ho". The hue is also hashed from the shortened name.
        if (name.rfind("The ", 0) == 0) name = name.substr(4);
        badge(b.at("bossSprite"), name.substr(0, 2), Rgba::Hsv(0.02f + 0.1f * Unit(name), 0.7f, 0.8f));
    }
    badge("dollar", "$", Rgba::Hex("#e6b422"), 64);

    Canvas& bg = make("cards/star-background", 300, 500);
    bg.VerticalGradient(0, 0, 300, 500, Rgba::Hex("#0b3a30"), Rgba::Hex("#06201c"));
    for (int i = 0; i < 90; ++i) {
        // The salts for x, y, radius and brightness start 200 apart, so with 90 stars no two
        // properties share a value. The radius runs from 0.6 to 2 pixels and the alpha below from
        // 0.25 to 0.75.
        const float x = Unit("star", i) * 300, y = Unit("star", 200 + i) * 500, r = 0.6f + Unit("star", 400 + i) * 1.4f;
        bg.FillEllipse(x, y, r, r, {1, 1, 0.9f, 0.25f + 0.5f * Unit("star", 600 + i)});
    }
}
