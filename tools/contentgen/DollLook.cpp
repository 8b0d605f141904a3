/*
 * Gives each character a paper-doll look worked out from its id, element, path and body type, with
 * no random source. Assign walks the characters in order, takes starting choices from a hash of
 * the id, then steps past choices that earlier characters hold. The sets recording those choices
 * live for one call, so the result depends on the whole list and its order. HairEnd and ToJson
 * then read a finished look.
 */
#include "tools/contentgen/DollLook.h"

#include <map>
#include <set>
#include <tuple>

namespace {
// FNV-1a over the bytes. Unsigned 32-bit wrap-around is part of the algorithm, and std::hash would
// not do here because its values may differ between standard libraries.
uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Entries are picked by hash modulo list size, so adding, removing or reordering them changes the
// looks of existing characters. A new hair shape also needs a length in HairEnd.
const std::vector<std::string> FEMALE_HAIR = {"long", "bob", "twintails", "ponytail", "bun", "wavy", "pixie", "hime"};
const std::vector<std::string> MALE_HAIR = {"crop", "spiky", "swept", "messy", "tied"};
const std::vector<std::string> HEADWEAR = {"none", "hat", "tiara", "ribbon", "horns", "flower", "headband", "cap"};
const std::vector<std::string> CUTS = {"coat", "jacket", "dress", "robe", "armour"};

struct HairColour {
    const char* name;
    const char* hex;
};
const HairColour HAIR_COLOURS[] = {{"black", "#25222e"},  {"brown", "#5a3a28"}, {"chestnut", "#8a4a2a"}, {"blonde", "#e8c25a"},
                                   {"silver", "#c9d0dc"}, {"white", "#f2f0ea"}, {"pink", "#f08cb4"},     {"violet", "#8a5ad0"},
                                   {"blue", "#3c6ad8"},   {"teal", "#2fa89a"},  {"red", "#c8383a"},      {"ash", "#7c7f8a"}};
constexpr int HAIR_COLOUR_COUNT = static_cast<int>(sizeof HAIR_COLOURS / sizeof HAIR_COLOURS[0]);

Rgba ElementCloth(const std::string& element) {
    static const std::map<std::string, std::string> colours = {
        {"Electro", "#7a4fc8"}, {"Physical", "#6c6f7a"}, {"Pyro", "#c8462a"}, {"Cyro", "#4aa8d8"},
        {"Wind", "#2f9a6e"},    {"Imaginary", "#d0a830"}, {"Quantum", "#3c3494"}, {"Dendro", "#5e9a2a"},
        {"Anemo", "#3aa898"},   {"Geo", "#a8802e"},      {"Hydro", "#2a6ac8"}};
    auto it = colours.find(element);
    // An unlisted element gets neutral grey instead of failing.
    return Rgba::Hex(it == colours.end() ? "#707070" : it->second);
}

Rgba PathTrim(const std::string& path) {
    static const std::map<std::string, std::string> colours = {{"Destruction", "#ff7b6b"}, {"Hunt", "#7bd4ff"},     {"Erudition", "#e0b8ff"},
                                                               {"Nihility", "#c8a8ff"},    {"Preservation", "#c8dcf0"}, {"Abundance", "#8fe8a0"},
                                                               {"Harmony", "#ffd27b"}};
    auto it = colours.find(path);
    return Rgba::Hex(it == colours.end() ? "#e8e8e8" : it->second);
}
}  // namespace

// Returns one look per character, in input order. Earlier characters keep their hashed picks and
// later ones give way, so inserting a character can change those after it.
std::vector<DollLook> DollLook::Assign(const std::vector<nlohmann::json>& characters) {
    std::vector<DollLook> looks;
    std::set<std::tuple<std::string, std::string, int>> palettes;
    std::set<std::tuple<std::string, std::string, std::string>> silhouettes;
    std::set<std::string> hairs;
    for (const auto& ch : characters) {
        DollLook look;
        const std::string id = ch.value("itemID", "");
        const std::string body = ch.value("bodyType", "FemaleTall");
        // Matches only at position 0; a missing body type counts as female.
        const bool male = body.rfind("Male", 0) == 0;
        look.element = ch.value("elementalType", "");
        look.path = ch.value("path", "");
        look.outfit = ElementCloth(look.element);
        look.trim = PathTrim(look.path);
        const uint32_t h = Hash(id);
        // The palette: a hair colour no character of the same element and path wears.
        int hair = static_cast<int>(h % HAIR_COLOUR_COUNT);
        while (palettes.count({look.element, look.path, hair})) hair = (hair + 1) % HAIR_COLOUR_COUNT;
        // The search above wraps: if 11 (ash) is taken, it tries 0 (black) next.
        palettes.insert({look.element, look.path, hair});
        look.hairIndex = hair;
        look.hairColour = Rgba::Hex(HAIR_COLOURS[hair].hex);
        // The silhouette: a hair shape of its own while there are shapes left, then a new combination.
        const auto& shapes = male ? MALE_HAIR : FEMALE_HAIR;
        // Each choice starts from a different byte of the hash, so the three vary separately.
        std::size_t shape = (h >> 8) % shapes.size(), wear = (h >> 16) % HEADWEAR.size(), cut = (h >> 24) % CUTS.size();
        // Once every shape is used, the try limit ends the loop after a full circle, back on the
        // hashed shape.
        for (std::size_t tries = 0; tries < shapes.size() && hairs.count(shapes[shape]); ++tries) shape = (shape + 1) % shapes.size();
        // Headwear turns fastest and cut moves on when it wraps, so 8 * 5 = 40 tries cover every
        // pair for this hair. From cap with armour, the next is none with coat.
        for (std::size_t tries = 0; silhouettes.count({shapes[shape], HEADWEAR[wear], CUTS[cut]}) && tries < HEADWEAR.size() * CUTS.size(); ++tries) {
            wear = (wear + 1) % HEADWEAR.size();
            if (wear == 0) cut = (cut + 1) % CUTS.size();
        }
        look.hair = shapes[shape];
        look.headwear = HEADWEAR[wear];
        look.cut = CUTS[cut];
        hairs.insert(look.hair);
        silhouettes.insert({look.hair, look.headwear, look.cut});
        if (male) {
            look.legs = look.cut == "robe" ? "wide" : "trousers";
        } else {
            static const char* skirts[] = {"skirt", "longskirt", "shorts", "trousers"};
            // Skips the low four bits, so legs don't simply follow the hair colour's starting
            // pick.
            look.legs = skirts[(h >> 4) % 4];
        }
        looks.push_back(look);
    }
    return looks;
}

float DollLook::HairEnd() const {
    static const std::map<std::string, float> ends = {{"long", 330}, {"bob", 168}, {"twintails", 300}, {"ponytail", 280}, {"bun", 150},
                                                      {"wavy", 300}, {"pixie", 140}, {"hime", 250},     {"crop", 128},     {"spiky", 140},
                                                      {"swept", 140}, {"messy", 150}, {"tied", 260}};
    auto it = ends.find(hair);
    // Shapes without an entry end at 150, the same as a bun.
    return it == ends.end() ? 150 : it->second;
}

nlohmann::json DollLook::ToJson() const {
    auto hex = [](const Rgba& c) {
        // Room for '#', six hex digits and the terminator. Adding 0.5 rounds to nearest: a channel
        // of 0.5 gives 127.5, then 128, printed as 80.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                      static_cast<int>(c.b * 255 + 0.5f));
        return std::string(text);
    };
    return {{"hair", hair},
            {"hairLength", HairEnd()},
            {"headwear", headwear},
            {"cut", cut},
            {"legs", legs},
            {"palette", {{"outfit", hex(outfit)}, {"trim", hex(trim)}, {"hair", hex(hairColour)}, {"hairName", HAIR_COLOURS[hairIndex].name}}}};
}
