/*
 * Builds a game's content folder: it copies the source files over, then draws pictures, cutscene
 * frames and sounds from the JSON descriptions and writes them beside the copies. Run fixes the
 * order, because later steps read what earlier ones left in shared members. The catalogue fills
 * the asset, look and owner tables, and the drawing steps put canvases into the sprites map by
 * name, where catalogue art picks up skins, eyes, doll layers and splash pictures already drawn.
 * PNG files are written from that map after the drawing is finished, while cutscene frames go
 * straight to disk from worker threads. Errors travel as exceptions up to Run, which prints them
 * and returns false.
 */
#include "tools/contentgen/ContentGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tools/contentgen/CardArt.h"
#include "tools/contentgen/CharacterArt.h"
#include "tools/contentgen/SceneArt.h"
#include "tools/contentgen/SoundSynth.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
uint32_t Hash(const std::string& s) { return Canvas::NameHash(s); }
// Turns a string into a number from 0 up to, but not including, 1, in steps of 1/10007. The
// remainder is at most 10006, so the result stays below 1. Hues and piece lengths come from it, so
// changing the hash or the divisor recolours and reshapes the generated art.
float Unit(const std::string& s) { return static_cast<float>(Hash(s) % 10007) / 10007.0f; }

// Rarities 2 to 5 have their own colour. The grey default serves rarity 1 and also any number
// outside the range, so odd data gives a dull frame instead of an error.
Rgba RarityColour(int rarity) {
    switch (rarity) {
        case 5: return Rgba::Hex("#ffb347");
        case 4: return Rgba::Hex("#b05cff");
        case 3: return Rgba::Hex("#4f8cff");
        case 2: return Rgba::Hex("#5fbf6f");
        default: return Rgba::Hex("#9a9a9a");
    }
}

// The name must match a key exactly, including its capital letter. An element without an entry
// gets mid grey and the run goes on.
Rgba ElementColour(const std::string& element) {
    static const std::map<std::string, std::string> colours = {
        {"Electro", "#b57bff"}, {"Physical", "#c8c8c8"}, {"Pyro", "#ff6a3d"}, {"Cyro", "#8fe3ff"},
        {"Wind", "#5fe0a8"},    {"Imaginary", "#ffe066"}, {"Quantum", "#6a5cff"}, {"Dendro", "#8cd13b"},
        {"Anemo", "#66e0c8"},   {"Geo", "#e0b34d"},      {"Hydro", "#3d9bff"}};
    auto it = colours.find(element);
    return it == colours.end() ? Rgba::Hex("#888888") : Rgba::Hex(it->second);
}

// Both kinds of failure end as a runtime_error that carries the path: a file that can't be opened,
// and a parse error whose own text doesn't say which file it came from. Run prints that message as
// it is.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// Doll layers share one frame so they stack on the doll's rectangle.
constexpr int DOLL_W = 256, DOLL_H = 512;

// The doll's layers are 160 x 320 canvas units.
constexpr float PIXELS_PER_UNIT = DOLL_W / 160.0f;

// Where the doll puts a layer drawn for the tall frame: scaled about the frame's middle, then moved by
// an offset in canvas units (y up). Rotation is left out: the one turned row turns by 2 degrees.
struct Fit {
    // The defaults leave a point where it is, which is what a slot without a table row relies on.
    // Offsets are in canvas units and become pixels at 256 / 160 = 1.6 pixels a unit.
    float sx = 1, sy = 1, ox = 0, oy = 0;
    float X(float px) const { return DOLL_W / 2.0f + sx * (px - DOLL_W / 2.0f) + ox * PIXELS_PER_UNIT; }
    // The offset is subtracted because canvas y grows upwards while picture y grows downwards, so
    // a negative oy moves the part down. The FemaleShort head (scale 0.8, offset -62) puts the
    // head centre at 256 - 0.8 * (256 - 118) + 62 * 1.6 = 244.8 instead of 118.
    float Y(float py) const { return DOLL_H / 2.0f - sy * (DOLL_H / 2.0f - py) - oy * PIXELS_PER_UNIT; }
};

// The costume pieces' default fitting table (scale x, y and offset x, y by body type and slot). Costume
// pieces are drawn once for the tall frame and fitted by the doll with it, so each body's skin and each
// character's own pieces (which the doll draws unfitted) are drawn where the table puts that body's parts.
Fit TableFit(const std::string& body, const std::string& slot) {
    // The key is the plain body shape and the slot, so tinted bodies have to go through BodyShape
    // first. The table has to agree with the fitting the doll applies to costume pieces: a row
    // changed in one place alone would shift skins and characters' own pieces against the
    // costumes.
    static const std::map<std::pair<std::string, std::string>, Fit> table = {
        {{"MaleTall", "Body"}, {1, 1, 0, 0}},         {{"FemaleTall", "Body"}, {1, 1, 0, -4}},
        {{"MaleMedium", "Body"}, {1, 0.85f, 0, -13.5f}}, {{"FemaleMedium", "Body"}, {1, 0.85f, 0, -19.5f}},
        {{"FemaleShort", "Body"}, {1, 0.75f, 0, -56}},
        {{"MaleTall", "BodyBack"}, {1, 1, 0, 0}},         {{"FemaleTall", "BodyBack"}, {1, 1, 0, -4}},
        {{"MaleMedium", "BodyBack"}, {1, 0.85f, 0, -13.5f}}, {{"FemaleMedium", "BodyBack"}, {1, 0.85f, 0, -19.5f}},
        {{"FemaleShort", "BodyBack"}, {1, 0.75f, 0, -56}},
        {{"MaleTall", "Leg"}, {1, 1, -2, 0}},         {{"FemaleTall", "Leg"}, {1, 1, -2, -7}},
        {{"MaleMedium", "Leg"}, {1, 0.9f, -2, -10}},  {{"FemaleMedium", "Leg"}, {1, 0.9f, -2, -20}},
        {{"FemaleShort", "Leg"}, {1, 0.75f, -2, -52}},
        {{"MaleTall", "Head"}, {1, 1, 0, 0}},         {{"FemaleTall", "Head"}, {1, 1, 0, -3}},
        {{"MaleMedium", "Head"}, {0.9f, 0.9f, 0, -25}}, {{"FemaleMedium", "Head"}, {0.9f, 0.9f, 0, -25}},
        {{"FemaleShort", "Head"}, {0.8f, 0.8f, 0, -62}},
    };
    auto it = table.find({body, slot});
    // A pair without a row gets the identity fit. Shoes depend on this: they have no row for any
    // body and stay on the frame's floor, where DrawSkin ends the legs.
    return it == table.end() ? Fit{} : it->second;
}

// The shape of a body: a dark or white skin has the shape of its plain one ("Arlan" wears the
// MaleMediumDark skin on a MaleMedium body).
std::string BodyShape(std::string body) {
    // Cuts the suffix by its length: "MaleMediumDark" has 14 letters and loses 4, leaving
    // "MaleMedium". A name without either ending passes through unchanged. A new skin tint needs
    // its suffix here, or its bodies find no table row and are drawn as if they were tall.
    for (const char* tint : {"Dark", "White"})
        if (body.ends_with(tint)) body.resize(body.size() - std::string(tint).size());
    return body;
}

// The part of the body a slot sits on, for a piece drawn in place.
Fit BodyFit(const std::string& body, const std::string& slot) {
    const std::string shape = BodyShape(body);
    // These slots have no rows of their own because they ride on the head, so they share its scale
    // and offset. Hair drawn behind the head therefore lines up with the hair in front on every
    // body in the table.
    if (slot == "Face" || slot == "FaceBack" || slot == "Glasses" || slot == "HeadBack") return TableFit(shape, "Head");
    if (slot == "LegBack") return TableFit(shape, "Leg");
    // BodyBack reaches the table under its own name, since it has its own rows. Shoes and unknown
    // slots come through here too and get the identity fit.
    return TableFit(shape, slot);
}
}  // namespace

// Only stores the paths. Fonts are opened in Run, so a bad font path shows up as Run returning
// false and not as a failure to construct.
ContentGenerator::ContentGenerator(std::string source, std::string out, std::string font)
    : sourceDir(std::move(source)), outDir(std::move(out)), fontPath(std::move(font)) {}

// Each font is tested on its own because Run can stop with only some of them open. TTF_CloseFont
// needs SDL_ttf still running, so this object has to be destroyed before TTF_Quit is called.
ContentGenerator::~ContentGenerator() {
    if (fontLarge) TTF_CloseFont(fontLarge);
    if (fontSmall) TTF_CloseFont(fontSmall);
    if (fontCardName) TTF_CloseFont(fontCardName);
}

// Returns false on any standard exception, after printing it. Files written before the failure
// stay in the output folder, so a failed run can leave a partial one. SDL_ttf must have been
// initialised before this is called, as TTF_OpenFont requires.
bool ContentGenerator::Run() {
    try {
        fontLarge = TTF_OpenFont(fontPath.c_str(), LARGE_FONT);
        fontSmall = TTF_OpenFont(fontPath.c_str(), SMALL_FONT);
        fontCardName = TTF_OpenFont(fontPath.c_str(), CardArt::NAME_FONT);
        // The three fonts come from the same file at different sizes, so one check after the last
        // open is enough. Those that did open are closed by the destructor.
        if (!fontLarge || !fontSmall || !fontCardName) throw std::runtime_error("cannot open font " + fontPath + ": " + TTF_GetError());
        Canvas::RegisterFont(fontLarge, LARGE_FONT);
        Canvas::RegisterFont(fontSmall, SMALL_FONT);
        Canvas::RegisterFont(fontCardName, CardArt::NAME_FONT);
        fs::create_directories(outDir);
        // Copying comes first so that a generated file with the same path as a source file
        // replaces the copy. Run later, the copy would overwrite the generated file.
        CopySources();
        CopyFont();
        LoadCatalogue();
        // Described art has to come before catalogue art, which looks up the "doll/skin/..." and
        // "doll/eye/normal" sprites made here and simply leaves them out when they don't exist. It
        // also lets a hand-described picture win, since the catalogue step skips names that are
        // already drawn.
        GenerateDescribedArt();
        GenerateCardArt();
        GenerateCatalogueArt();
        // Saving waits until the drawing steps are done, so an unknown style or a missing field
        // stops the run before any sprite PNG is written. The canvases stay in memory afterwards,
        // because the text index and the inline atlas still read them.
        for (const auto& [name, canvas] : sprites) Save(name);
        WriteDrawnText();
        WriteInlineAtlas();
        GenerateSequences();
        GenerateSounds();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return false;
    }
    // The total comes from the counter that the writing steps raise. Files copied by CopySources
    // don't add to it.
    std::printf("contentgen: %d files in %s\n", written, outDir.c_str());
    return true;
}

// Mirrors the source tree under the output folder and overwrites older copies. Files deleted from
// the source are not removed from the output. The output folder must lie outside the source
// folder, or the walk could run into its own copies.
void ContentGenerator::CopySources() {
    // The build's content folder is a superset of the source one, so one path serves every reader.
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), sourceDir);
        const fs::path target = fs::path(outDir) / rel;
        // Folders are made when a file needs them, since directory entries themselves are skipped
        // above. An empty source folder therefore doesn't appear in the output.
        fs::create_directories(target.parent_path());
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

void ContentGenerator::CopyFont() {
    fs::create_directories(fs::path(outDir) / "fonts");
    fs::copy_file(fontPath, fs::path(outDir) / "fonts" / fs::path(fontPath).filename(), fs::copy_options::overwrite_existing);
    ++written;
}

// Fills the tables the drawing steps read: assets by type, in file order, assets by key, a look
// for each character, and the owner of each default clothing piece. It has to run before
// GenerateCatalogueArt, which finds its work through them.
void ContentGenerator::LoadCatalogue() {
    const fs::path dir = fs::path(sourceDir) / "catalogue";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order. Sorting makes the result repeatable: the order
    // decides which of two assets with the same key remains, which character owns a shared piece
    // and in what sequence looks are assigned.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const json doc = ReadJson(f);
        for (const auto& asset : doc.at("assets")) {
            const std::string type = asset.value("assetType", "");
            assetsByType[type].push_back(asset);
            // Item and pack ids share one map, so an id must be unique across both kinds. With a
            // duplicate the later asset replaces the earlier one here, while the by-type list
            // keeps the two of them.
            if (asset.contains("itemID")) assetsByKey[asset["itemID"].get<std::string>()] = asset;
            if (asset.contains("packID")) assetsByKey[asset["packID"].get<std::string>()] = asset;
        }
    }
    const auto& characters = assetsByType["Character"];
    // Looks are assigned for the whole list in one call and matched back to the characters by
    // index below, so the result must keep the order and length of the list.
    const std::vector<DollLook> assigned = DollLook::Assign(characters);
    json dolls = json::object();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const json& character = characters[i];
        const std::string id = character.value("itemID", "");
        looks[id] = assigned[i];
        dolls[id] = assigned[i].ToJson();
        if (const json* outfit = FindAsset(character.value("defaultClothes", "")))
            for (const auto& piece : outfit->value("clothes", json::array())) {
                // emplace keeps the first entry, so a piece used in two default outfits belongs to
                // the first character that wears it and is drawn with that one's look and body.
                // The two maps are filled as a pair: DollLayer checks ownerBody and then calls
                // owner.at and looks.at without testing them.
                ownerBody.emplace(piece.get<std::string>(), character.value("bodyType", "FemaleTall"));
                owner.emplace(piece.get<std::string>(), id);
            }
    }
    // What each character's doll was drawn from, so its looks can be checked without the pictures.
    const fs::path dollsFile = fs::path(outDir) / "art" / "dolls.json";
    fs::create_directories(dollsFile.parent_path());
    std::ofstream(dollsFile.string()) << dolls.dump(2) << "\n";
    ++written;
}

// Looks an asset up by item or pack id and gives null for an unknown one. Callers test the result
// and leave out the outfit, piece or featured picture it would have supplied.
const json* ContentGenerator::FindAsset(const std::string& key) const {
    auto it = assetsByKey.find(key);
    return it == assetsByKey.end() ? nullptr : &it->second;
}

// Replaces any picture already stored under the name, which leaves older references to that canvas
// dangling; callers that want to keep the first one ask Has before calling. The canvas itself is
// held by pointer, so the returned reference stays good while other sprites are added. Drawing a
// pack icon relies on that, since DollLayer may create new layers halfway through.
Canvas& ContentGenerator::Make(const std::string& name, int w, int h) {
    auto& slot = sprites[name];
    slot = std::make_unique<Canvas>(w, h);
    return *slot;
}

// Slashes in a sprite name become folders, which is why the parent folder is created for each
// picture. A name that isn't in the map throws from at, and a failed write throws with SDL's own
// message.
void ContentGenerator::Save(const std::string& name) {
    const fs::path path = fs::path(outDir) / "sprites" / (name + ".png");
    fs::create_directories(path.parent_path());
    if (!sprites.at(name)->SavePng(path.string())) throw std::runtime_error("cannot write " + path.string() + ": " + SDL_GetError());
    ++written;
}

void ContentGenerator::WriteDrawnText() {
    // "art/drawn-text.json": for each picture with text in it, its pixel size and each text with the
    // pixel size it was drawn at, for the screen checks to scale to where the picture is shown.
    json index = json::object();
    for (const auto& [name, canvas] : sprites) {
        // Pictures without text are left out, so absence from the index means there is nothing to
        // check.
        if (canvas->Texts().empty()) continue;
        json texts = json::array();
        for (const auto& t : canvas->Texts()) texts.push_back({{"text", t.text}, {"size", std::round(t.size * 100) / 100}});
        index[name] = {{"width", canvas->Width()}, {"height", canvas->Height()}, {"texts", texts}};
    }
    const fs::path dir = fs::path(outDir) / "art";
    fs::create_directories(dir);
    std::ofstream((dir / "drawn-text.json").string()) << index.dump(1) << "\n";
}

// Centres a row of stars on the canvas. With width 200, rarity 5 and size 10 the gap is 21 and the
// first star sits at 100 - 21 * 4 / 2 = 58, so the row runs 58, 79, 100, 121, 142. A rarity of
// zero or less draws nothing.
void ContentGenerator::Stars(Canvas& c, int rarity, float cy, float size) {
    const float gap = size * 2.1f;
    const float x0 = c.Width() / 2.0f - gap * (static_cast<float>(rarity) - 1) / 2.0f;
    for (int i = 0; i < rarity; ++i) {
        // The dark star is 1.5 pixels larger and goes down first, so its rim shows round the gold
        // one as an outline.
        c.FillStar(x0 + gap * static_cast<float>(i), cy, size + 1.5f, (size + 1.5f) * 0.45f, {0.1f, 0.08f, 0.05f, 0.7f});
        c.FillStar(x0 + gap * static_cast<float>(i), cy, size, size * 0.45f, Rgba::Hex("#ffd35c"));
    }
}

// Expects a square canvas, because the radius and both centre coordinates come from the width
// alone. The label may take up to 1.5 radii, which is 48 pixels on a 64-pixel badge, and canvases
// from 96 pixels up use the large font.
void ContentGenerator::Badge(Canvas& c, const Rgba& colour, const std::string& label) {
    const float r = c.Width() / 2.0f;
    c.RadialGradient(r, r, r - 1, colour.Scaled(1.35f), colour.Scaled(0.55f));
    c.StrokeEllipse(r, r, r - 3, r - 3, std::max(2.0f, r / 12), {1, 1, 1, 0.85f});
    c.Text(c.Width() >= 96 ? fontLarge : fontSmall, label, r, r, static_cast<int>(r * 1.5f), {1, 1, 1, 1});
}

// Draws the same disc as Badge with a symbol in place of the label. Emblem shapes are written in
// units of k, 0.62 of the radius, so one set of numbers serves any size: on a 64-pixel badge r is
// 32, k is 19.84, and u = 1 lands at x = 51.84. The canvas must be square.
void ContentGenerator::EmblemBadge(Canvas& c, const Rgba& colour, const std::string& emblem, bool percent) {
    const float r = c.Width() / 2.0f, k = r * 0.62f;
    c.RadialGradient(r, r, r - 1, colour.Scaled(1.35f), colour.Scaled(0.55f));
    c.StrokeEllipse(r, r, r - 3, r - 3, std::max(2.0f, r / 12), {1, 1, 1, 0.85f});
    // Shapes in units of k about the centre, y down; a dark copy a little lower stands them off the disc.
    const Rgba ink{1, 1, 1, 0.95f}, shade{0.05f, 0.05f, 0.1f, 0.45f}, cut = colour.Scaled(0.8f);
    // The shadow's drop is in pixels, not in units of k, and is at least one pixel so that small
    // badges still show it. A 64-pixel badge gets 2.
    const float lift = std::max(1.0f, r / 16);
    auto X = [&](float u) { return r + u * k; };
    auto Y = [&](float v) { return r + v * k; };
    // Takes a flat list of u, v pairs and converts it in place. The list must hold an even count,
    // because the loop reads two values at a time.
    auto poly = [&](std::initializer_list<float> uv, const Rgba& col) {
        std::vector<float> xy(uv);
        for (std::size_t i = 0; i < xy.size(); i += 2) xy[i] = X(xy[i]), xy[i + 1] = Y(xy[i + 1]);
        c.FillPolygon(xy.data(), static_cast<int>(xy.size() / 2), col);
    };
    // Draws the shape twice, the dark copy first and lower by the lift, then the light one over
    // it. The other order would darken the symbol.
    auto shadowed = [&](std::initializer_list<float> uv) {
        std::vector<float> xy(uv);
        for (std::size_t i = 0; i < xy.size(); i += 2) xy[i] = X(xy[i]), xy[i + 1] = Y(xy[i + 1]) + lift;
        c.FillPolygon(xy.data(), static_cast<int>(xy.size() / 2), shade);
        poly(uv, ink);
    };
    auto disc = [&](float u, float v, float ru, float rv, const Rgba& col) { c.FillEllipse(X(u), Y(v), ru * k, rv * k, col); };
    auto ring = [&](float u, float v, float ru, float t, const Rgba& col) { c.StrokeEllipse(X(u), Y(v), ru * k, ru * k, t * k, col); };
    auto line = [&](float u0, float v0, float u1, float v1, float t, const Rgba& col) { c.Line(X(u0), Y(v0), X(u1), Y(v1), t * k, col); };
    // Corners alternate between the outer and inner radius, so five points make ten corners 36
    // degrees apart. Starting at minus a quarter turn puts the first point straight up, since y
    // grows downwards.
    auto star = [&](float u, float v, float outer, int points, float inner, const Rgba& col) {
        std::vector<float> xy;
        for (int i = 0; i < points * 2; ++i) {
            const float a = static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(points) - static_cast<float>(M_PI) / 2;
            const float rr = (i % 2 ? inner : outer) * k;
            xy.push_back(X(u) + rr * std::cos(a));
            xy.push_back(Y(v) + rr * std::sin(a));
        }
        c.FillPolygon(xy.data(), points * 2, col);
    };
    // Each branch is one emblem name from the JSON. A new emblem needs a branch of its own, since
    // a name that matches nothing ends in the throw at the bottom and stops the run.
    if (emblem == "gem") {
        shadowed({-0.9f, -0.3f, -0.45f, -0.8f, 0.45f, -0.8f, 0.9f, -0.3f, 0, 0.95f});
        poly({-0.9f, -0.3f, 0.9f, -0.3f, 0, 0.95f}, cut.WithAlpha(0.35f));
        line(-0.45f, -0.8f, -0.2f, -0.3f, 0.08f, cut);
        line(0.45f, -0.8f, 0.2f, -0.3f, 0.08f, cut);
    } else if (emblem == "coin") {
        // The disc helper multiplies by k, so the pixel lift is divided by k first. At 64 pixels 2
        // / 19.84 is about 0.1 unit, which comes back out as 2 pixels.
        disc(0, lift / k, 0.95f, 0.95f, shade);
        disc(0, 0, 0.95f, 0.95f, ink);
        ring(0, 0, 0.72f, 0.1f, cut);
        // A quill across the coin.
        line(-0.45f, 0.5f, 0.45f, -0.5f, 0.1f, cut);
        disc(0.18f, -0.2f, 0.16f, 0.16f, cut);
        disc(0.32f, -0.36f, 0.12f, 0.12f, cut);
    } else if (emblem == "pass" || emblem == "special-pass") {
        shadowed({-1, -0.62f, 1, -0.62f, 1, 0.62f, -1, 0.62f});
        if (emblem == "pass") star(0, 0.02f, 0.5f, 5, 0.22f, cut);
        else star(0, 0, 0.5f, 4, 0.2f, cut);
        line(-0.72f, -0.62f, -0.72f, 0.62f, 0.06f, cut);
    } else if (emblem == "ticket") {
        shadowed({-1, -0.55f, 1, -0.55f, 1, 0.55f, -1, 0.55f});
        // Notches on both ends, in the disc's colour, and the tear line.
        disc(-1, 0, 0.24f, 0.24f, colour.Scaled(0.9f));
        disc(1, 0, 0.24f, 0.24f, colour.Scaled(0.9f));
        // Four dashes, each 0.12 long and starting 0.26 apart: -0.42 to -0.30, then -0.16 to
        // -0.04, 0.10 to 0.22 and 0.36 to 0.48. They stay within the ticket's half height of 0.55.
        for (int i = 0; i < 4; ++i) line(0.35f, -0.42f + 0.26f * static_cast<float>(i), 0.35f, -0.3f + 0.26f * static_cast<float>(i), 0.07f, cut);
    } else if (emblem == "bin") {
        shadowed({-0.62f, -0.45f, 0.62f, -0.45f, 0.48f, 0.95f, -0.48f, 0.95f});
        shadowed({-0.8f, -0.72f, 0.8f, -0.72f, 0.8f, -0.52f, -0.8f, -0.52f});
        poly({-0.2f, -0.95f, 0.2f, -0.95f, 0.2f, -0.72f, -0.2f, -0.72f}, ink);
        // The lower ends are pulled in by 0.85 so that the outer ribs lean with the bin's tapering
        // sides.
        for (float u : {-0.28f, 0.0f, 0.28f}) line(u, -0.25f, u * 0.85f, 0.75f, 0.08f, cut);
    } else if (emblem == "star") {
        star(0, lift / k, 0.95f, 5, 0.42f, shade);
        star(0, 0, 0.95f, 5, 0.42f, ink);
    } else if (emblem == "heart") {
        disc(-0.42f, -0.3f, 0.45f, 0.45f, ink);
        disc(0.42f, -0.3f, 0.45f, 0.45f, ink);
        poly({-0.86f, -0.18f, 0.86f, -0.18f, 0, 0.9f}, ink);
    } else if (emblem == "sword") {
        shadowed({-0.12f, -1, 0.12f, -1, 0.12f, 0.4f, -0.12f, 0.4f});
        poly({-0.12f, -1, 0.12f, -1, 0, -1.15f}, ink);
        line(-0.5f, 0.45f, 0.5f, 0.45f, 0.16f, ink);
        line(0, 0.5f, 0, 0.95f, 0.16f, ink);
    } else if (emblem == "shield" || emblem == "shield-ring") {
        shadowed({-0.8f, -0.85f, 0.8f, -0.85f, 0.8f, 0.05f, 0, 0.95f, -0.8f, 0.05f});
        if (emblem == "shield-ring") ring(0, -0.05f, 0.38f, 0.12f, cut);
        else line(0, -0.7f, 0, 0.7f, 0.1f, cut);
    } else if (emblem == "chevrons") {
        // Both chevrons are the same six-cornered arrow started at two places, covering -0.45 to
        // 0.30 and 0.25 to 1.0 across.
        for (float u : {-0.45f, 0.25f}) shadowed({u, -0.8f, u + 0.3f, -0.8f, u + 0.75f, 0, u + 0.3f, 0.8f, u, 0.8f, u + 0.45f, 0});
    } else if (emblem == "crosshair" || emblem == "target") {
        ring(0, 0, 0.7f, 0.14f, ink);
        if (emblem == "target") {
            ring(0, 0, 0.35f, 0.14f, ink);
            disc(0, 0, 0.1f, 0.1f, ink);
        } else {
            // Each direction gives one tick from 0.45 to 1 unit out, so the ticks cross the ring
            // at 0.7.
            for (const auto& [u, v] : {std::pair{0.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}}) line(u * 0.45f, v * 0.45f, u, v, 0.14f, ink);
        }
    } else if (emblem == "burst") {
        star(0, lift / k, 1, 8, 0.45f, shade);
        star(0, 0, 1, 8, 0.45f, ink);
    } else if (emblem == "bolt") {
        shadowed({0.25f, -1, -0.55f, 0.1f, -0.05f, 0.1f, -0.25f, 1, 0.55f, -0.15f, 0.05f, -0.15f});
    } else if (emblem == "cross") {
        shadowed({-0.28f, -0.85f, 0.28f, -0.85f, 0.28f, -0.28f, 0.85f, -0.28f, 0.85f, 0.28f, 0.28f, 0.28f, 0.28f, 0.85f, -0.28f, 0.85f,
                  -0.28f, 0.28f, -0.85f, 0.28f, -0.85f, -0.28f, -0.28f, -0.28f});
    } else if (emblem == "diamond") {
        shadowed({0, -1, 0.7f, 0, 0, 1, -0.7f, 0});
        poly({0, -0.55f, 0.38f, 0, 0, 0.55f, -0.38f, 0}, cut.WithAlpha(0.6f));
    } else if (emblem == "shatter") {
        shadowed({-0.1f, -1, -0.75f, 0, -0.1f, 1, 0.05f, 0.3f, -0.2f, 0, 0.05f, -0.35f});
        shadowed({0.2f, -1, 0.85f, 0, 0.2f, 1, 0.35f, 0.3f, 0.1f, 0, 0.35f, -0.35f});
    } else if (emblem == "ring") {
        ring(0, 0, 0.72f, 0.28f, ink);
    } else if (emblem == "drop" || emblem == "flame") {
        disc(0, 0.35f, 0.6f, 0.6f, ink);
        // Drop and flame share the round base. The flame's tip is moved 0.2 to the right and it
        // gets a darker core below, which is what tells the two apart.
        poly({-0.56f, 0.15f, 0.56f, 0.15f, emblem == "flame" ? 0.2f : 0.0f, -1}, ink);
        if (emblem == "flame") disc(0, 0.45f, 0.3f, 0.32f, cut);
    } else if (emblem == "snow") {
        // Three full diameters 60 degrees apart make the six arms, so the loop stops at half a
        // turn.
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(M_PI) * static_cast<float>(i) / 3;
            line(-std::cos(a), -std::sin(a), std::cos(a), std::sin(a), 0.16f, ink);
        }
        disc(0, 0, 0.2f, 0.2f, ink);
    } else if (emblem == "swirl") {
        // Three arms start 120 degrees apart. Along each one 12 dots turn through 2.2 radians
        // while their distance grows from 0.2 to 0.95 and their radius from 0.08 to 0.14, which
        // makes the arms widen outwards.
        for (int i = 0; i < 3; ++i) {
            const float a = 2 * static_cast<float>(M_PI) * static_cast<float>(i) / 3;
            for (int j = 0; j < 12; ++j) {
                const float t = static_cast<float>(j) / 11, aa = a + t * 2.2f, rr = 0.2f + 0.75f * t;
                disc(rr * std::cos(aa), rr * std::sin(aa), 0.08f + 0.06f * t, 0.08f + 0.06f * t, ink);
            }
        }
    } else if (emblem == "leaf") {
        c.FillEllipse(X(0), Y(0), 0.5f * k, 0.95f * k, ink);
        line(0, -0.8f, 0, 0.95f, 0.08f, cut);
        line(0, 0.1f, 0.32f, -0.25f, 0.07f, cut);
        line(0, 0.45f, -0.32f, 0.1f, 0.07f, cut);
    } else if (emblem == "cube") {
        shadowed({0, -1, 0.87f, -0.5f, 0.87f, 0.5f, 0, 1, -0.87f, 0.5f, -0.87f, -0.5f});
        line(0, 0, 0, 0.95f, 0.08f, cut);
        line(0, 0, 0.82f, -0.47f, 0.08f, cut);
        line(0, 0, -0.82f, -0.47f, 0.08f, cut);
    } else if (emblem == "rock") {
        shadowed({-0.5f, -0.85f, 0.45f, -0.8f, 0.95f, 0.1f, 0.5f, 0.85f, -0.55f, 0.85f, -0.95f, 0});
        line(-0.5f, -0.85f, 0.1f, 0.1f, 0.08f, cut);
        line(0.1f, 0.1f, 0.95f, 0.1f, 0.08f, cut);
    } else if (emblem == "crown") {
        shadowed({-0.9f, 0.6f, -0.9f, -0.6f, -0.45f, -0.05f, 0, -0.8f, 0.45f, -0.05f, 0.9f, -0.6f, 0.9f, 0.6f});
    } else if (emblem == "glove") {
        shadowed({-0.55f, -0.25f, 0.55f, -0.25f, 0.55f, 0.95f, -0.55f, 0.95f});
        for (int i = 0; i < 4; ++i) {
            const float u = -0.42f + 0.28f * static_cast<float>(i);
            c.FillEllipse(X(u), Y(-0.45f), 0.13f * k, 0.45f * k, ink);
        }
        c.FillEllipse(X(0.75f), Y(0.1f), 0.14f * k, 0.35f * k, ink);
    } else if (emblem == "shirt") {
        shadowed({-0.35f, -0.85f, 0.35f, -0.85f, 1, -0.4f, 0.75f, 0.05f, 0.5f, -0.15f, 0.5f, 0.9f, -0.5f, 0.9f, -0.5f, -0.15f, -0.75f, 0.05f,
                  -1, -0.4f});
        poly({-0.22f, -0.85f, 0.22f, -0.85f, 0, -0.55f}, cut);
    } else if (emblem == "boot") {
        shadowed({-0.55f, -0.95f, 0.15f, -0.95f, 0.15f, 0.3f, 0.95f, 0.45f, 0.95f, 0.9f, -0.55f, 0.9f});
    } else if (emblem == "orb") {
        disc(0, lift / k, 0.72f, 0.72f, shade);
        disc(0, 0, 0.72f, 0.72f, ink);
        c.StrokeEllipse(X(0), Y(0), 1.05f * k, 0.35f * k, 0.12f * k, ink);
        disc(-0.25f, -0.28f, 0.18f, 0.14f, cut.WithAlpha(0.5f));
    } else if (emblem == "rope") {
        // The links are 0.4 apart and reach 0.26 to either side, so neighbours overlap and read as
        // a chain. The sine moves them up and down by at most 0.3.
        for (int i = 0; i < 5; ++i) {
            const float u = -0.8f + 0.4f * static_cast<float>(i);
            c.StrokeEllipse(X(u), Y(0.3f * std::sin(static_cast<float>(i) * 1.4f)), 0.26f * k, 0.38f * k, 0.13f * k, ink);
        }
    } else {
        throw std::runtime_error("art/sprites.json: unknown emblem \"" + emblem + "\"");
    }
    if (percent) {
        // A percentage property: a small mark of its own at the lower right, not a drawn "%".
        disc(0.78f, 0.78f, 0.42f, 0.42f, colour.Scaled(0.45f));
        ring(0.64f, 0.62f, 0.09f, 0.07f, ink);
        ring(0.92f, 0.94f, 0.09f, 0.07f, ink);
        line(0.95f, 0.55f, 0.6f, 1.0f, 0.07f, ink);
    }
}

// Draws one maze piece on a square canvas and throws on a variant it doesn't know. The two player
// variants differ only in the mouth, and the three ghost ones share their outline or their eyes,
// so a change of proportions carries over to its siblings.
void ContentGenerator::MazePiece(Canvas& c, const std::string& variant, const Rgba& colour) {
    const float w = static_cast<float>(c.Width()), r = w / 2;
    if (variant == "wall") {
        c.FillRoundedRect(0, 0, c.Width(), c.Height(), c.Width() / 5, colour.Scaled(0.45f));
        c.StrokeRoundedRect(2, 2, c.Width() - 4, c.Height() - 4, c.Width() / 5, std::max(2, c.Width() / 12), colour);
    } else if (variant == "door") {
        // A band one fifth of the height, starting two fifths down: on a 100-pixel piece it covers
        // rows 40 to 59, the middle of the cell.
        c.FillRect(0, c.Height() * 2 / 5, c.Width(), c.Height() / 5, colour);
    } else if (variant == "dot") {
        c.FillEllipse(r, r, r - 1, r - 1, colour);
    } else if (variant == "player" || variant == "player-closed") {
        c.FillEllipse(r, r, r - 2, r - 2, colour);
        c.StrokeEllipse(r, r, r - 2, r - 2, std::max(2.0f, w / 30), colour.Scaled(0.6f));
        if (variant == "player") {
            // The mouth opens to the left: the picture faces left until it turns. A wedge cleared to clear.
            SDL_Surface* surface = c.Surface();
            // The corner of the mouth lies a little past the centre. On a 100-pixel piece it is at
            // x = 56, and the opening grows from nothing there to 30 pixels above and below the
            // middle at the left edge.
            const float tip = r + w * 0.06f;
            for (int y = 0; y < c.Height(); ++y)
                for (int x = 0; x < c.Width(); ++x) {
                    // Half a pixel is added to test the pixel's centre, which keeps the upper and
                    // lower edges of the mouth symmetrical.
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    // The pixel's four bytes are set to zero directly, because blending a
                    // transparent colour over the disc would leave it as it was. This counts on a
                    // surface with 4 bytes a pixel, and uses the pitch because a row may be longer
                    // than its visible pixels.
                    if (px <= tip && std::abs(py - r) <= (tip - px) / tip * w * 0.3f)
                        SDL_memset(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 0, 4);
                }
        }
        c.FillEllipse(r - w * 0.05f, r - w * 0.22f, w * 0.06f, w * 0.06f, {0.1f, 0.1f, 0.12f, 1});
    } else if (variant == "ghost" || variant == "frightened" || variant == "eaten") {
        // The eaten variant skips the body and keeps only the eyes drawn further down.
        if (variant != "eaten") {
            c.FillEllipse(r, r * 0.9f, r - 3, r * 0.8f, colour);
            c.FillRect(3, static_cast<int>(r * 0.9f), c.Width() - 6, static_cast<int>(r * 0.75f), colour);
            // Four feet share the body's width. At 100 pixels they are centred on 14.75, 38.25,
            // 61.75 and 85.25 with a half width of 11.75, so each touches the next without a gap.
            for (int i = 0; i < 4; ++i) {
                const float cx = 3 + (w - 6) * (static_cast<float>(i) + 0.5f) / 4;
                c.FillEllipse(cx, r * 1.65f, (w - 6) / 8, w * 0.09f, colour);
            }
        }
        if (variant == "frightened") {
            // Odd and even strokes slope in opposite ways and each begins where the last one
            // ended, which makes one zigzag from 0.2 to 0.8 of the width.
            for (int i = 0; i < 5; ++i)
                c.Line(w * 0.2f + w * 0.12f * static_cast<float>(i), r * 1.25f + (i % 2 ? 4 : -4), w * 0.32f + w * 0.12f * static_cast<float>(i),
                       r * 1.25f + (i % 2 ? -4 : 4), 3, {1, 0.85f, 0.75f, 1});
            c.FillEllipse(r - w * 0.15f, r * 0.8f, w * 0.07f, w * 0.07f, {1, 0.85f, 0.75f, 1});
            c.FillEllipse(r + w * 0.15f, r * 0.8f, w * 0.07f, w * 0.07f, {1, 0.85f, 0.75f, 1});
        } else {
            // Eyes looking left, the way the picture faces.
            for (float side : {-1.0f, 1.0f}) {
                const float ex = r + side * w * 0.17f;
                c.FillEllipse(ex, r * 0.8f, w * 0.12f, w * 0.15f, {1, 1, 1, 1});
                c.FillEllipse(ex - w * 0.05f, r * 0.82f, w * 0.06f, w * 0.07f, {0.15f, 0.25f, 0.8f, 1});
            }
        }
    } else {
        throw std::runtime_error("art/sprites.json: maze piece has unknown variant \"" + variant + "\"");
    }
}

// Draws the bare body with each part placed by its own fit, so clothes fitted with the same table
// land on it. Later shapes cover earlier ones: the neck goes first, so the head and torso hide its
// ends.
void ContentGenerator::DrawSkin(Canvas& c, const std::string& body, const Rgba& tone) {
    const Fit head = BodyFit(body, "Head"), torso = BodyFit(body, "Body"), legs = BodyFit(body, "Leg");
    const bool female = body.rfind("Female", 0) == 0;
    const Rgba shade = tone.Scaled(0.82f);
    // From under the chin to the shoulders, wherever the head and the torso sit.
    const float neckTop = head.Y(170), neckBottom = std::max(neckTop + 4, torso.Y(192));
    c.FillRect(static_cast<int>(torso.X(116)), static_cast<int>(neckTop), 24, static_cast<int>(neckBottom - neckTop), shade);
    c.FillEllipse(head.X(128), head.Y(118), 52 * head.sx, 58 * head.sy, tone);
    const float shoulder = female ? 46 : 56;
    const float torsoShape[] = {torso.X(128 - shoulder), torso.Y(190), torso.X(128 + shoulder), torso.Y(190),
                                torso.X(128 + shoulder * 0.8f), torso.Y(320), torso.X(128 - shoulder * 0.8f), torso.Y(320)};
    c.FillPolygon(torsoShape, 4, tone);
    c.FillEllipse(torso.X(128 - shoulder - 6), torso.Y(255), 11, 68 * torso.sy, shade);  // arms
    c.FillEllipse(torso.X(128 + shoulder + 6), torso.Y(255), 11, 68 * torso.sy, shade);
    // The feet stay on the frame's floor, where the (unfitted) shoes are.
    const float legTop = legs.Y(305), legBottom = std::min(legs.Y(495), 500.0f);
    const float legMiddle = (legTop + legBottom) / 2, legRadius = (legBottom - legTop) / 2;
    c.FillEllipse(legs.X(108), legMiddle, 17, legRadius, tone);
    c.FillEllipse(legs.X(148), legMiddle, 17, legRadius, tone);
}

// Draws a costume piece in the tall frame without any fit, as the doll applies that itself. The
// seed gives v from 0 to just under 1, which varies hair length and skirt flare between pieces. A
// slot it doesn't know draws nothing and raises no error.
void ContentGenerator::DrawPiece(Canvas& c, const std::string& slot, const Rgba& col, const std::string& seed) {
    const Rgba dark = col.Scaled(0.6f), light = col.Scaled(1.3f);
    const float v = Unit(seed);
    if (slot == "Head") {
        // Over the crown and down the temples, clear of the eyes.
        c.FillEllipse(128, 70, 64, 36, col);
        c.FillEllipse(128, 60, 50, 22, light.WithAlpha(0.5f));
        // The side locks are 60 to 89 pixels long depending on v, and both use the same v so that
        // they match.
        c.FillRoundedRect(64, 66, 20, 60 + static_cast<int>(30 * v), 10, col);
        c.FillRoundedRect(172, 66, 20, 60 + static_cast<int>(30 * v), 10, col);
        for (int i = 0; i < 4; ++i) c.FillEllipse(88 + 26.0f * static_cast<float>(i), 88, 15, 8 + 4 * v, col);
    } else if (slot == "HeadBack") {
        c.FillRoundedRect(62, 80, 132, static_cast<int>(150 + 90 * v), 50, dark);
    } else if (slot == "Face") {
        c.Line(100, 100, 118, 97, 4, dark);
        c.Line(138, 97, 156, 100, 4, dark);
        c.FillEllipse(102, 140, 9, 5, Rgba::Hex("#ff8fa0").WithAlpha(0.55f));
        c.FillEllipse(154, 140, 9, 5, Rgba::Hex("#ff8fa0").WithAlpha(0.55f));
    } else if (slot == "FaceBack") {
        c.FillEllipse(74, 124, 9, 15, col.WithAlpha(0.8f));
        c.FillEllipse(182, 124, 9, 15, col.WithAlpha(0.8f));
    } else if (slot == "Glasses") {
        c.StrokeEllipse(106, 122, 19, 15, 4, dark);
        c.StrokeEllipse(150, 122, 19, 15, 4, dark);
        c.Line(125, 120, 131, 120, 3, dark);
    } else if (slot == "Body") {
        const float torso[] = {70, 188, 186, 188, 178, 330, 78, 330};
        c.FillPolygon(torso, 4, col);
        const float collar[] = {108, 188, 148, 188, 128, 222};
        c.FillPolygon(collar, 3, light);
        c.FillRect(124, 222, 8, 100, dark.WithAlpha(0.6f));
        c.FillEllipse(64, 240, 13, 52, col);
        c.FillEllipse(192, 240, 13, 52, col);
    } else if (slot == "BodyBack") {
        const float cape[] = {76, 190, 180, 190, 206, 400, 50, 400};
        c.FillPolygon(cape, 4, dark);
    } else if (slot == "Leg") {
        // The hem widens on both sides with v, from 124 pixels across at 0 to nearly 164 close to
        // 1, while the waist stays 96 wide.
        const float skirt[] = {80, 310, 176, 310, static_cast<float>(190 + 20 * v), 420, static_cast<float>(66 - 20 * v), 420};
        c.FillPolygon(skirt, 4, col);
        c.Line(100, 320, 92, 415, 3, dark.WithAlpha(0.5f));
        c.Line(156, 320, 164, 415, 3, dark.WithAlpha(0.5f));
    } else if (slot == "LegBack") {
        c.FillEllipse(128, 360, 78, 40, dark.WithAlpha(0.85f));
    } else if (slot == "Shoes") {
        c.FillEllipse(104, 488, 24, 13, col);
        c.FillEllipse(152, 488, 24, 13, col);
        c.FillEllipse(100, 484, 12, 5, light.WithAlpha(0.6f));
        c.FillEllipse(148, 484, 12, 5, light.WithAlpha(0.6f));
    }
}

// Returns the layer for a clothing piece and draws it on first use. The sprite name is the cache
// key, so two pieces naming the same sprite share whichever was drawn first. The reference points
// into the sprites map and must not outlive it.
Canvas& ContentGenerator::DollLayer(const json& piece) {
    const std::string name = piece.at("sprite");
    if (Has(name)) return *sprites.at(name);
    Canvas& c = Make(name, DOLL_W, DOLL_H);
    // Pieces of one character share a hue; costume pieces take theirs from their own id.
    const std::string id = piece.at("itemID"), slot = piece.at("type");
    // The part of the id before its first dot seeds the hue, so "abc.hair" and "abc.shoes" match
    // in colour. An id containing "costume", or one without a dot, is used whole.
    const std::string family = id.find("costume") == std::string::npos ? id.substr(0, id.find('.')) : id;
    const Rgba colour = Rgba::Hsv(Unit(family), 0.55f, 0.85f);
    // A piece counts as a character's own when it is in that character's default outfit. The
    // others are costume pieces, which the doll fits to the body itself and which therefore stay
    // in the tall frame here.
    auto body = ownerBody.find(id);
    if (body == ownerBody.end()) {
        DrawPiece(c, slot, colour, id);
        return c;
    }
    // A character's own piece is drawn unfitted on its doll, so it is drawn where its body has that part.
    Canvas tall(DOLL_W, DOLL_H);
    CharacterArt::DrawPiece(tall, slot, looks.at(owner.at(id)), body->second);
    const Fit fit = BodyFit(body->second, slot);
    // Applies the fit to the whole picture at once by drawing the tall layer into the rectangle
    // its corners map to. For a FemaleShort head the rectangle starts at 26, 150 and measures 205
    // x 410. Fitting a costume piece here as well would make the doll scale it twice.
    c.Draw(tall, static_cast<int>(std::lround(fit.X(0))), static_cast<int>(std::lround(fit.Y(0))), static_cast<int>(std::lround(DOLL_W * fit.sx)),
           static_cast<int>(std::lround(DOLL_H * fit.sy)));
    return c;
}

// Draws each entry of art/sprites.json by its style. A field read with at is required and its
// absence stops the run; one read with value has a default. A repeated name replaces the earlier
// picture, as Make does.
void ContentGenerator::GenerateDescribedArt() {
    const json doc = ReadJson(fs::path(sourceDir) / "art" / "sprites.json");
    for (const auto& s : doc.at("sprites")) {
        const std::string name = s.at("name"), style = s.at("style");
        const Rgba colour = s.contains("color") ? Rgba::Hex(s["color"]) : Rgba{1, 1, 1, 1};
        if (style == "empty") {
            Make(name, 4, 4);
        } else if (style == "badge") {
            const int size = s.value("size", 64);
            // An emblem takes precedence, so a label beside it is ignored.
            if (s.contains("emblem")) EmblemBadge(Make(name, size, size), colour, s["emblem"], s.value("percent", false));
            else Badge(Make(name, size, size), colour, s.value("label", ""));
            // Puts the sprite on the list for the inline atlas. Badges and stars are the two
            // styles that look at this flag; on any other style it has no effect.
            if (s.value("inline", false)) inlineSprites.insert(name);
        } else if (style == "star") {
            const int size = s.value("size", 64);
            SceneArt::Star(Make(name, size, size));
            if (s.value("inline", false)) inlineSprites.insert(name);
        } else if (style == "glowstar") {
            const int size = s.value("size", 128);
            SceneArt::GlowingStar(Make(name, size, size), colour);
        } else if (style == "beam") {
            SceneArt::Beam(Make(name, s.value("width", 48), s.value("height", 512)), colour);
        } else if (style == "gradient") {
            const int w = s.value("width", 16), h = s.value("height", 256);
            Make(name, w, h).VerticalGradient(0, 0, w, h, {1, 1, 1, 0.95f}, {1, 1, 1, 0.2f});
        } else if (style == "knob") {
            const int size = s.value("size", 48);
            SceneArt::Knob(Make(name, size, size), colour);
        } else if (style == "scene") {
            Canvas& c = Make(name, s.at("width"), s.at("height"));
            const std::string part = s.at("part");
            if (part == "sky") SceneArt::LoadingSky(c);
            else if (part == "cloud") SceneArt::LoadingCloud(c);
            else if (part == "gate") SceneArt::LoadingGate(c);
            else throw std::runtime_error("art/sprites.json: scene \"" + name + "\" has unknown part \"" + part + "\"");
        } else if (style == "skin") {
            Canvas& c = Make(name, DOLL_W, DOLL_H);
            DrawSkin(c, s.at("body"), colour);
        } else if (style == "eye") {
            Canvas& c = Make(name, 130, 52);
            const std::string v = s.at("variant");
            const Rgba ink = Rgba::Hex("#2a2140"), iris = Rgba::Hex("#5a7bd8");
            for (int side = 0; side < 2; ++side) {
                const float cx = side == 0 ? 34 : 96;
                // "left" and "right" variants keep that eye open and close the other.
                const bool wink = (v == "left" && side == 1) || (v == "right" && side == 0) ||
                                  (v.ends_with("-left") && side == 1) || (v.ends_with("-right") && side == 0);
                // The mood is the part before the first hyphen, or the whole variant when it has
                // none. A mood with no branch of its own, such as "normal", draws the plain open
                // eye, so a misspelt one doesn't raise an error.
                const std::string base = v.substr(0, v.find('-'));
                if (wink || base == "happy") {
                    c.Line(cx - 16, 28, cx, 18, 5, ink);
                    c.Line(cx, 18, cx + 16, 28, 5, ink);
                } else if (base == "full") {
                    c.Line(cx - 14, 14, cx + 14, 38, 5, ink);
                    c.Line(cx - 14, 38, cx + 14, 14, 5, ink);
                } else {
                    c.FillEllipse(cx, 27, 17, 21, {1, 1, 1, 1});
                    c.FillEllipse(cx, 29, 11, 15, iris);
                    c.FillEllipse(cx, 30, 5, 7, ink);
                    if (base == "serious") c.FillRect(static_cast<int>(cx - 19), 4, 38, 12, ink);
                    // The brow's slope is mirrored between the eyes: for "angry" both drop from y
                    // = 4 at the outer end to 14 by the nose, and "sad" swaps the two heights.
                    if (base == "angry") c.Line(cx - 17, side == 0 ? 4 : 14, cx + 17, side == 0 ? 14 : 4, 5, ink);
                    if (base == "sad") c.Line(cx - 17, side == 0 ? 14 : 4, cx + 17, side == 0 ? 4 : 14, 5, ink);
                }
            }
        } else if (style == "mouth") {
            Canvas& c = Make(name, 60, 36);
            // Any variant other than "smile", or none at all, gives the zigzag mouth.
            if (s.value("variant", "") == "smile") {
                const float lip[] = {6, 6, 54, 6, 30, 32};
                c.FillPolygon(lip, 3, Rgba::Hex("#b03a48"));
                c.FillEllipse(30, 22, 10, 5, Rgba::Hex("#ff8fa0"));
            } else {
                for (int i = 0; i < 5; ++i) c.Line(6 + 12.0f * static_cast<float>(i), i % 2 ? 24 : 12, 18 + 12.0f * static_cast<float>(i), i % 2 ? 12 : 24, 4, Rgba::Hex("#6a2a3a"));
            }
        } else if (style == "aura") {
            Canvas& c = Make(name, 256, 256);
            c.RadialGradient(128, 128, 127, colour.WithAlpha(0.9f), colour.WithAlpha(0));
        } else if (style == "line") {
            Canvas& c = Make(name, 24, 256);
            c.VerticalGradient(0, 0, 24, 256, colour.WithAlpha(0), colour.Scaled(1.4f));
        } else if (style == "card") {
            Canvas& c = Make(name, 200, 300);
            const int rarity = s.value("rarity", 3);
            c.FillRoundedRect(0, 0, 200, 300, 18, colour.Scaled(s.value("back", false) ? 0.4f : 0.25f));
            c.VerticalGradient(6, 6, 188, 288, colour.WithAlpha(0.5f), colour.Scaled(0.3f).WithAlpha(0.2f));
            c.StrokeRoundedRect(0, 0, 200, 300, 18, 6, colour);
            Stars(c, rarity, 270, 10);
        } else if (style == "maze") {
            const int size = s.value("size", 100);
            MazePiece(Make(name, size, size), s.at("variant"), colour);
        } else {
            throw std::runtime_error("art/sprites.json: sprite \"" + name + "\" has unknown style \"" + style + "\"");
        }
    }
}

// Passes Make to CardArt as a callback, so the card pictures land in the shared sprites map and
// are saved, indexed and named alongside the others. Card names must therefore not clash with
// names in art/sprites.json, or they would replace those pictures.
void ContentGenerator::GenerateCardArt() {
    const fs::path dir = fs::path(sourceDir) / "cards";
    CardArt art(fontLarge, fontCardName);
    art.Generate(ReadJson(dir / "faces.json"), ReadJson(dir / "bosses.json"),
                 [this](const std::string& name, int w, int h) -> Canvas& { return Make(name, w, h); });
}

// Draws the pictures the catalogue names, skipping those that already exist, so a picture named by
// several assets takes its look from the first. The groups build on each other: characters use
// doll layers, and banners use character and lightcone pictures.
void ContentGenerator::GenerateCatalogueArt() {
    // Costume pieces first: the splash art and pack icons are drawn from them.
    for (const auto& piece : assetsByType["CharacterClothing"]) {
        // Runs before the icon test on purpose: a piece without an icon still needs its doll layer
        // in the output.
        Canvas& layer = DollLayer(piece);
        const std::string icon = piece.value("splashArt", "");
        if (icon.empty() || Has(icon)) continue;
        Canvas& c = Make(icon, 160, 160);
        const Rgba rc = RarityColour(piece.value("rarity", 3));
        c.FillRoundedRect(0, 0, 160, 160, 20, rc.Scaled(0.3f));
        c.VerticalGradient(4, 4, 152, 152, rc.WithAlpha(0.55f), rc.Scaled(0.2f).WithAlpha(0.1f));
        // An 80 x 160 target keeps the layer's 1:2 shape and centres it in the 160-pixel icon.
        c.Draw(layer, 40, 0, 80, 160);
    }
    for (const auto& ch : assetsByType["Character"]) {
        const std::string name = ch.at("splashArt");
        if (Has(name)) continue;
        Canvas& c = Make(name, 512, 512);
        const Rgba el = ElementColour(ch.value("elementalType", ""));
        const int rarity = ch.value("rarity", 4);
        c.VerticalGradient(0, 0, 512, 512, el.Scaled(0.9f), el.Scaled(0.2f));
        c.RadialGradient(256, 210, 230, {1, 1, 1, 0.35f}, {1, 1, 1, 0});
        // The doll in its own outfit, so the splash art and the doll agree.
        Canvas doll(DOLL_W, DOLL_H);
        const std::string body = ch.value("bodyType", "FemaleTall");
        std::string skinName = "doll/skin/" + body;
        if (Has(skinName)) doll.Draw(*sprites.at(skinName), 0, 0, DOLL_W, DOLL_H);
        if (const json* outfit = FindAsset(ch.value("defaultClothes", ""))) {
            static const char* order[] = {"HeadBack", "BodyBack", "LegBack", "Leg", "Shoes", "Body", "FaceBack", "Face", "Glasses", "Head"};
            // The slot order goes from back to front and drives the outer loop, so layers stack
            // properly whatever order the outfit lists its pieces in. A piece whose type isn't in
            // the list is left out of the splash art.
            for (const char* slot : order)
                for (const auto& id : outfit->at("clothes"))
                    if (const json* piece = FindAsset(id); piece && piece->value("type", "") == slot) doll.Draw(DollLayer(*piece), 0, 0, DOLL_W, DOLL_H);
        }
        if (Has("doll/eye/normal")) {
            // The eyes aren't part of the outfit, so they are added last, at the place the head
            // takes on this body. The 70 x 28 target has the eye picture's own proportions (130 x
            // 52) and is centred on x = 128 before the fit.
            const Fit head = BodyFit(body, "Head");
            doll.Draw(*sprites.at("doll/eye/normal"), static_cast<int>(head.X(93)), static_cast<int>(head.Y(96)), static_cast<int>(70 * head.sx),
                      static_cast<int>(28 * head.sy));
        }
        c.Draw(doll, 128, 20, 256, 512);
        // No name or stars in the picture: it is shown small too, and the screens write them.
        c.StrokeRoundedRect(0, 0, 512, 512, 24, 8, RarityColour(rarity));
    }
    for (const auto& lc : assetsByType["Lightcone"]) {
        const std::string name = lc.at("splashArt");
        if (Has(name)) continue;
        Canvas& c = Make(name, 256, 360);
        const int rarity = lc.value("rarity", 3);
        const Rgba rc = RarityColour(rarity), hue = Rgba::Hsv(Unit(lc.at("itemID")), 0.5f, 0.9f);
        // The frame colour follows the rarity, while the hue inside comes from the item id, so two
        // lightcones of one rarity can still be told apart.
        c.FillRoundedRect(0, 0, 256, 360, 16, rc.Scaled(0.25f));
        c.VerticalGradient(8, 8, 240, 344, hue.WithAlpha(0.9f), rc.Scaled(0.35f));
        const float cone[] = {128, 40, 208, 170, 128, 300, 48, 170};
        c.FillPolygon(cone, 4, {1, 1, 1, 0.25f});
        c.RadialGradient(128, 170, 70, rc.Scaled(1.3f).WithAlpha(0.9f), rc.WithAlpha(0));
        c.StrokeRoundedRect(0, 0, 256, 360, 16, 6, rc);
    }
    for (const auto& item : assetsByType["Item"]) {
        const std::string name = item.at("splashArt");
        if (Has(name)) continue;
        Canvas& c = Make(name, 160, 160);
        const Rgba rc = RarityColour(item.value("rarity", 3)), hue = Rgba::Hsv(Unit(item.at("itemID")), 0.6f, 0.95f);
        c.RadialGradient(80, 80, 78, hue.Scaled(1.2f), rc.Scaled(0.5f));
        c.StrokeEllipse(80, 80, 74, 74, 5, rc);
        c.FillStar(80, 80, 40, 18, hue.Mix({1, 1, 1, 1}, 0.5f).WithAlpha(0.8f));
    }
    for (const auto& group : assetsByType["ClothingGroup"]) {
        const std::string name = group.value("icon", "");
        if (name.empty() || Has(name)) continue;
        Canvas& c = Make(name, 160, 160);
        const Rgba hue = Rgba::Hsv(Unit(group.at("packID")), 0.45f, 0.8f);
        c.FillRoundedRect(0, 0, 160, 160, 24, hue.Scaled(0.5f));
        // The pieces are drawn in the order the pack lists them, without the slot sorting used for
        // splash art, so the list has to run from back to front. Ids that aren't in the catalogue
        // are skipped.
        for (const auto& id : group.at("clothes"))
            if (const json* piece = FindAsset(id)) c.Draw(DollLayer(*piece), 40, 0, 80, 160);
        c.StrokeRoundedRect(0, 0, 160, 160, 24, 5, hue.Scaled(1.3f));
    }
    for (const auto& banner : assetsByType["BannerData"]) {
        const std::string name = banner.at("bannerCharacterIcon");
        if (Has(name)) continue;
        // Portrait, as the list's cells are; no banner name: the banner page names it in text.
        Canvas& c = Make(name, 184, 224);
        // The theme must hold at least three numbers for red, green and blue, or at throws.
        // Further numbers are ignored and the colour is made opaque.
        const auto theme = banner.at("bannerColorTheme").get<std::vector<float>>();
        const Rgba tc{theme.at(0), theme.at(1), theme.at(2), 1};
        c.FillRoundedRect(0, 0, 184, 224, 14, tc.Scaled(0.35f));
        c.VerticalGradient(3, 3, 178, 218, tc.Scaled(1.2f), tc.Scaled(0.3f));
        c.RadialGradient(92, 90, 110, tc.Scaled(1.6f).WithAlpha(0.6f), tc.WithAlpha(0));
        // Searches the sprites already drawn, which is why banners come after characters and
        // lightcones. Without a featured asset or its picture the banner keeps its plain coloured
        // background.
        if (const json* featured = FindAsset(banner.value("rateUpFiveStar", "")))
            if (auto it = sprites.find(featured->value("splashArt", "")); it != sprites.end()) {
                if (featured->value("assetType", "") == "Lightcone") {
                    c.Draw(*it->second, 37, 24, 110, 156);
                } else {
                    // The square splash art is drawn larger than the 184-pixel banner and centred
                    // on it, since -68 + 320 / 2 = 92. The sides hang over the edge, and the frame
                    // drawn afterwards covers the seam.
                    c.Draw(*it->second, -68, 4, 320, 320);
                }
            }
        c.StrokeRoundedRect(0, 0, 184, 224, 14, 3, tc.Scaled(1.4f));
    }
    for (const auto& pack : assetsByType["SuikaSkinPack"]) {
        const std::string id = pack.at("skinPackID");
        for (const auto& skin : pack.at("fruitSkins")) {
            const int i = skin.at("index");
            // The size grows by a fixed step with the index: index 0 has radius 14 on a 32-pixel
            // canvas, index 10 has radius 104 on 212. The 4 extra pixels leave a margin of 2 on
            // each side.
            const float radius = 14.0f + 9.0f * static_cast<float>(i);
            const int size = static_cast<int>(radius * 2 + 4);
            // The pack's id picks the palette, and "trash" is tested before "stars". Other packs
            // spread their hues over eleven steps, so indexes 0 to 10 get different ones and 11
            // would come round to the first.
            const Rgba col = id.find("trash") != std::string::npos ? Rgba::Hsv(0.2f + 0.03f * static_cast<float>(i), 0.35f, 0.55f + 0.03f * static_cast<float>(i))
                           : id.find("stars") != std::string::npos ? Rgba::Hsv(0.55f + 0.04f * static_cast<float>(i), 0.55f, 0.95f)
                                                                   : Rgba::Hsv(static_cast<float>(i) / 11.0f, 0.75f, 0.95f);
            for (int cute = 0; cute < 2; ++cute) {
                const std::string name = skin.at(cute ? "cuteSprite" : "normalSprite");
                if (Has(name)) continue;
                Canvas& c = Make(name, size, size);
                const float m = size / 2.0f;
                if (id.find("stars") != std::string::npos) {
                    c.FillStar(m, m, radius, radius * 0.6f, col);
                } else {
                    c.RadialGradient(m, m, radius, col.Scaled(1.3f), col.Scaled(0.7f));
                }
                c.FillEllipse(m - radius * 0.35f, m - radius * 0.4f, radius * 0.22f, radius * 0.14f, {1, 1, 1, 0.55f});
                const Rgba ink{0.15f, 0.1f, 0.15f, 1};
                if (cute) {
                    // The extra pixel keeps the features visible on the smallest fruits, where a
                    // tenth of the radius is only 1.4 pixels.
                    c.FillEllipse(m - radius * 0.3f, m, radius * 0.1f + 1, radius * 0.12f + 1, ink);
                    c.FillEllipse(m + radius * 0.3f, m, radius * 0.1f + 1, radius * 0.12f + 1, ink);
                    c.FillEllipse(m, m + radius * 0.3f, radius * 0.16f + 1, radius * 0.1f + 1, Rgba::Hex("#b03a48"));
                } else {
                    c.FillEllipse(m - radius * 0.25f, m, radius * 0.05f + 1, radius * 0.05f + 1, ink);
                    c.FillEllipse(m + radius * 0.25f, m, radius * 0.05f + 1, radius * 0.05f + 1, ink);
                }
            }
        }
    }
    for (const auto& game : assetsByType["MinigameData"]) {
        // The hue is seeded by "name" while the letter and title come from "minigameName", so
        // changing the displayed name doesn't recolour the game's pictures.
        const Rgba hue = Rgba::Hsv(Unit(game.value("name", "")), 0.6f, 0.9f);
        const std::string icon = game.at("MinigameIcon"), preview = game.at("MinigameReviewIcon");
        if (!Has(icon)) Badge(Make(icon, 160, 160), hue, game.value("minigameName", "").substr(0, 1));
        if (!Has(preview)) {
            Canvas& c = Make(preview, 320, 180);
            c.FillRoundedRect(0, 0, 320, 180, 16, hue.Scaled(0.4f));
            c.VerticalGradient(4, 4, 312, 172, hue.Scaled(1.2f), hue.Scaled(0.3f));
            c.Text(fontLarge, game.value("minigameName", ""), 160, 90, 290, {1, 1, 1, 1});
        }
    }
}

// Needs the pictures still in memory and the list GenerateDescribedArt filled. Each sprite is
// scaled to a 64-pixel cell whatever its own size, so the third one sits at x = 128.
void ContentGenerator::WriteInlineAtlas() {
    // One strip of the rich-text sprites plus an index of where each sits.
    const int cell = 64;
    // With no inline sprites the strip is still one cell wide, as a canvas of width 0 would have
    // nothing to save.
    Canvas atlas(cell * static_cast<int>(std::max<std::size_t>(1, inlineSprites.size())), cell);
    json index = json::object();
    int x = 0;
    for (const auto& name : inlineSprites) {
        atlas.Draw(*sprites.at(name), x, 0, cell, cell);
        index[name] = {{"x", x}, {"y", 0}, {"w", cell}, {"h", cell}};
        x += cell;
    }
    const fs::path dir = fs::path(outDir) / "sprites";
    if (!atlas.SavePng((dir / "inline-atlas.png").string())) throw std::runtime_error("cannot write the inline atlas");
    std::ofstream((dir / "inline-atlas.json").string()) << index.dump(2) << "\n";
    written += 2;
}

void ContentGenerator::GenerateSequences() {
    const json doc = ReadJson(fs::path(sourceDir) / "art" / "sprites.json");
    const json sequences = doc.value("sequences", json::array());
    // The frames are many and large: each clip is drawn on a thread of its own; every frame depends
    // only on its clip and number, so the bytes stay the same.
    std::vector<std::thread> workers;
    // Both vectors get their full length before the first thread starts, and each worker writes
    // only to its own index. That makes a lock unnecessary, but neither vector may be resized
    // while workers run.
    std::vector<std::string> failures(sequences.size());
    std::vector<int> counts(sequences.size(), 0);
    for (std::size_t k = 0; k < sequences.size(); ++k) {
        const json& s = sequences[k];
        const std::string name = s.at("name");
        const int frames = s.at("frames"), w = s.at("width"), h = s.at("height"), rarity = s.value("rarity", 3);
        const double fps = s.value("fps", 24.0);
        const Rgba col = Rgba::Hex(s.at("color"));
        const fs::path dir = fs::path(outDir) / "video" / name;
        fs::create_directories(dir);
        std::ofstream((dir / "sequence.json").string()) << json{{"frames", frames}, {"fps", fps}, {"width", w}, {"height", h}}.dump(2) << "\n";
        ++written;
        // The values of this loop pass are captured by copy because they are gone when the next
        // pass begins, while the thread may still be running. The two result vectors outlive the
        // threads and are taken by reference.
        workers.emplace_back([&, k, frames, w, h, rarity, col, dir] {
            for (int f = 0; f < frames; ++f) {
                Canvas c(w, h);
                // Progress runs from 0 on the first frame to exactly 1 on the last, so 25 frames
                // divide by 24. A clip of one frame divides by 1 and shows progress 0, which
                // avoids dividing zero by zero.
                SceneArt::CutsceneFrame(c, static_cast<float>(f) / static_cast<float>(std::max(1, frames - 1)), col, rarity);
                char file[32];
                std::snprintf(file, sizeof file, "%03d.png", f);
                if (!c.SavePng((dir / file).string())) {
                    // The failure is noted instead of thrown, because an exception leaving a
                    // std::thread's function ends the whole program. The worker stops there and
                    // the main thread raises the error after joining.
                    failures[k] = "cannot write " + (dir / file).string();
                    return;
                }
                ++counts[k];
            }
        });
    }
    // The results may be read only after all workers have finished. The shared file counter is
    // also raised on the main thread alone, from the per-clip counts, so it needs no protection.
    for (auto& t : workers) t.join();
    for (std::size_t k = 0; k < sequences.size(); ++k) {
        if (!failures[k].empty()) throw std::runtime_error(failures[k]);
        written += counts[k];
    }
}

// Renders each event in audio/events.json to a WAV file. The file path in the event is relative to
// the output folder itself, not to an audio folder below it.
void ContentGenerator::GenerateSounds() {
    const json doc = ReadJson(fs::path(sourceDir) / "audio" / "events.json");
    for (const auto& e : doc.at("events")) {
        const fs::path path = fs::path(outDir) / e.at("file").get<std::string>();
        fs::create_directories(path.parent_path());
        std::vector<int16_t> samples;
        try {
            samples = SoundSynth::Render(e.at("synth"), e.value("loop", false));
        } catch (const std::exception& ex) {
            // Adds the event's name to whatever went wrong, including a missing "synth" entry,
            // since the inner message alone wouldn't show which of the events has to be corrected.
            throw std::runtime_error("audio/events.json: event \"" + e.value("name", "") + "\": " + ex.what());
        }
        if (!SoundSynth::WriteWav(path.string(), samples)) throw std::runtime_error("cannot write " + path.string());
        ++written;
    }
}
