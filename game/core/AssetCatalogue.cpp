/*
 * Turns the JSON files of the catalogue folder into shared records linked by id, and hands them
 * out by label and type. The first `Load` runs `Open`, which reads the files into entries, builds
 * and registers each entry, then resolves references, then checks the linked records. That order
 * matters, because a record may refer to one in a later file and the checks need filled lists. A
 * bad record does not stop the others: its problem stays with its entry, and a load gathers the
 * problems of what it reaches into one failure text. Records only name their sprites; the image
 * bytes are cached through `ReadImage` and decoded in `GetImage`.
 */
#include "game/core/AssetCatalogue.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/catalogue/MinigameData.h"
#include "game/catalogue/SuikaSkinPack.h"
#include "game/catalogue/TextAsset.h"
#include "game/core/FontAsset.h"
#include "game/catalogue/BannerData.h"
#include "game/catalogue/Character.h"
#include "game/catalogue/CharacterClothing.h"
#include "game/catalogue/ClothingGroup.h"
#include "game/catalogue/Lightcone.h"
#include "game/catalogue/OverloadGiftResponsesDialogue.h"
#include "game/core/ReturnJadeAction.h"

namespace fs = std::filesystem;
using engine::JsonRead;
using nlohmann::json;

// One asset of a catalogue file, from raw JSON to linked record. An entry is kept even when its
// record is refused, so that its problems can still be reported.
struct AssetCatalogue::Entry {
    std::string label, file, type, name;
    // Kept after `Build`, because `Resolve` and `Check` read the references and keys from it
    // again.
    json source;
    // Null until built and null again when refused. The pointer has no static type, so `type` must
    // be compared before it is cast back.
    std::shared_ptr<void> object;
    std::vector<std::string> problems;
    // Indexes into `entries` of the records this one refers to; `Collect` follows them. They stay
    // valid because entries are only appended, and all are read before the first reference is
    // resolved.
    std::vector<int> deps;
    std::vector<std::string> sprites;
};

namespace {
// A JSON enum value: the member's name or its integer.
template <typename E, int COUNT>
E ParseEnum(const json& value, int first = 0) {
    if (value.is_number()) {
        const auto v = JsonRead::As<int>(value);
        // COUNT must equal the number of enum members, and their values must run without gaps from
        // `first`. With COUNT 9 and `first` 0, the values 0 to 8 pass and 9 is refused.
        if (v && *v >= first && *v < first + COUNT) return static_cast<E>(*v);
        throw std::runtime_error("value " + value.dump() + " is out of range");
    }
    const auto text = JsonRead::As<std::string>(value);
    if (!text) throw std::runtime_error("expected a name or a whole number, not " + value.dump());
    // The name must match exactly, including case. A COUNT that is too small would also hide the
    // last names, as the search stops at `first + COUNT - 1`.
    for (int i = first; i < first + COUNT; ++i)
        if (NameOf(static_cast<E>(i)) == *text) return static_cast<E>(i);
    throw std::runtime_error("\"" + *text + "\" is not a known value");
}
template <typename E, int COUNT>
E EnumField(const json& j, const char* key, E fallback, int first = 0) {
    // The fallback covers only an absent value. A value that is present but bad throws, so a
    // misspelt name is reported and not silently replaced by the default.
    const json* v = JsonRead::Member(j, key);
    if (!v) return fallback;
    try {
        return ParseEnum<E, COUNT>(*v, first);
    } catch (const std::exception& e) {
        // Thrown again with the key in front, since `ParseEnum` does not know which field it was
        // given.
        throw std::runtime_error(std::string("field \"") + key + "\": " + e.what());
    }
}

std::string Str(const json& j, const char* key) { return JsonRead::Field<std::string>(j, key, {}); }

// A field the record cannot do without.
template <typename T>
T Required(const json& j, const char* key) {
    const json* v = JsonRead::Member(j, key);
    if (!v) throw JsonRead::Error(std::string("field \"") + key + "\" is missing");
    return JsonRead::Take<T>(*v, key);
}

// A list member: empty when absent or null.
const json& List(const json& j, const char* key) {
    // Static because a reference to it is returned; a local list would be gone by the time the
    // caller loops over it.
    static const json empty = json::array();
    const json* v = JsonRead::Member(j, key);
    if (!v) return empty;
    if (!v->is_array()) throw JsonRead::Error(JsonRead::Problem(key, "a list", *v));
    return *v;
}

// An object member (or an element of a list) that must be an object.
const json& Object(const json& v, const std::string& field) {
    if (!v.is_object()) throw JsonRead::Error(JsonRead::Problem(field, "an object", v));
    return v;
}

// These four types share `itemIndex`, so an itemID must be unique across all of them, not just
// within one type.
bool IsItemType(const std::string& type) {
    return type == "Item" || type == Character::ASSET_TYPE || type == CharacterClothing::ASSET_TYPE || type == Lightcone::ASSET_TYPE;
}

// Keep this in step with the branches of `Build`. `Load` treats a record of a type not listed here
// as one that might have been anything, and adds its problems to each load of its label.
bool IsKnownType(const std::string& type) {
    return IsItemType(type) || type == ClothingGroup::ASSET_TYPE || type == BannerData::ASSET_TYPE ||
           type == OverloadGiftResponsesDialogue::ASSET_TYPE || type == SuikaSkinPack::ASSET_TYPE || type == MinigameData::ASSET_TYPE ||
           type == TextAsset::ASSET_TYPE || type == FontAsset::ASSET_TYPE;
}

void FillItem(Item& item, const json& j) {
    // The id is the key `Register` files the item under, so an item without one is refused.
    item.itemID = Required<std::string>(j, "itemID");
    item.itemName = Str(j, "itemName");
    item.rarity = JsonRead::Field(j, "rarity", 0);
    item.splashArt = Str(j, "splashArt");
    // The item's present type is the fallback, so a caller that wants its own default must set it
    // before calling. A bad `itemType` throws even for the kinds that overwrite the field
    // afterwards.
    item.itemType = EnumField<ItemType, 6>(j, "itemType", item.itemType);
    item.itemDescription = Str(j, "itemDescription");
}

// The sprite fields an asset names, so its load can read them.
void AddSprite(std::vector<std::string>& out, const std::string& name) {
    // Keeps first-seen order and drops empty names and repeats, so one sprite shared by several
    // records of a load is listed once.
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}
}  // namespace

// Only stores the options; no file is read until `Open`. An empty root means the game's content
// folder.
AssetCatalogue::AssetCatalogue(Options options)
    : root(options.root.empty() ? engine::Files::ContentPath() : options.root), decodeImages(options.decodeImages) {}

// Defined here, where `Entry` is complete: destroying the `unique_ptr<Entry>` elements needs the
// full type.
AssetCatalogue::~AssetCatalogue() = default;

// Records the line twice: on the entry, where `Load` finds it through the references, and in the
// catalogue-wide list. It does not drop the record; `Build` does that itself.
void AssetCatalogue::Problem(Entry& entry, const std::string& what) {
    const std::string line = entry.file + ": " + entry.type + " \"" + entry.name + "\": " + what;
    entry.problems.push_back(line);
    problems.push_back(line);
}

void AssetCatalogue::Open() {
    if (opened) return;
    // Set before the work starts, so the files are read once and later loads share the same record
    // objects.
    opened = true;
    const fs::path dir = fs::path(root) / "catalogue";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // When the folder cannot be opened the loop above has nothing to visit, and the catalogue
    // stays empty with this one problem.
    if (ec) problems.push_back("catalogue: cannot read " + dir.string() + ": " + ec.message());
    // Directory order is unspecified. Sorting fixes which of two records with the same id counts
    // as the first, and the order in which a load returns its assets.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) ReadFile(f.string());
    // The index passed to `Register` is the entry's position, which the id tables and `deps` both
    // store.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Build(*entries[i]);
        Register(*entries[i], static_cast<int>(i));
    }
    // Resolving needs a loop of its own: a reference in the first file may name a record of the
    // last one, which must already be built and registered.
    for (auto& e : entries) Resolve(*e);
    // Checks come last because they compare lists that `Resolve` fills, also across records: a
    // character's gifts are looked up in the overload list.
    for (auto& e : entries) Check(*e);
}

void AssetCatalogue::ReadFile(const std::string& path) {
    const std::string file = "catalogue/" + fs::path(path).filename().string();
    const std::string stem = fs::path(path).stem().string();
    // Problems of a whole file have no entry to hang on, so they are filed by label for `Load` to
    // find.
    auto fileProblem = [&](const std::string& label, const std::string& what) {
        const std::string line = file + ": " + what;
        fileProblemsByLabel[label].push_back(line);
        problems.push_back(line);
    };
    const auto text = engine::Files::ReadText(path);
    json doc;
    try {
        // Thrown inside the try so that an unreadable file is reported and skipped in the same way
        // as one that fails to parse.
        if (!text) throw std::runtime_error("cannot be read");
        doc = json::parse(*text);
    } catch (const std::exception& e) {
        // The label cannot be read from a broken file, so its stem stands in for it. A broken
        // `banners.json` therefore shows up in loads of the label "banners".
        fileProblem(stem, std::string("not valid JSON: ") + e.what());
        return;
    }
    // Each `contains` test stands before the `[]` on the same key, which on a non-const object
    // would otherwise insert a null member.
    if (!doc.is_object() || !doc.contains("label") || !doc["label"].is_string() || !doc.contains("assets") || !doc["assets"].is_array()) {
        fileProblem(stem, "expected an object with a \"label\" text and an \"assets\" list");
        return;
    }
    const std::string label = doc["label"];
    int n = 0;
    for (const auto& asset : doc["assets"]) {
        auto entry = std::make_unique<Entry>();
        entry->label = label;
        entry->file = file;
        entry->source = asset;
        // Mistyped here, the record is refused when it is built.
        const json* type = JsonRead::Member(asset, "assetType");
        entry->type = type ? JsonRead::As<std::string>(*type).value_or("") : "";
        const json* name = JsonRead::Member(asset, "name");
        // A record without a usable name is called by its position in the file, counted from 0:
        // the third asset becomes "#2".
        entry->name = name ? JsonRead::As<std::string>(*name).value_or("#" + std::to_string(n)) : "#" + std::to_string(n);
        ++n;
        entries.push_back(std::move(entry));
    }
}

// Fills a record from its own fields only; references to other records wait for `Resolve`. Any
// exception refuses this one record and leaves the rest of the catalogue alone.
void AssetCatalogue::Build(Entry& e) {
    const json& j = e.source;
    try {
        if (!j.is_object()) throw std::runtime_error("an asset must be a JSON object");
        // Read only for its error: a mistyped `assetType` is reported as such here, before it
        // could end up as an unknown type in the last branch.
        if (const json* type = JsonRead::Member(j, "assetType")) JsonRead::Take<std::string>(*type, "assetType");
        if (e.type == Character::ASSET_TYPE) {
            auto c = std::make_shared<Character>();
            FillItem(*c, j);
            // Set after `FillItem`, so the record's kind decides and not an `itemType` in the
            // JSON. Costume pieces and light cones do the same.
            c->itemType = ItemType::Character;
            c->CharacterID = Str(j, "CharacterID");
            c->characterDescription = Str(j, "characterDescription");
            c->elementalType = EnumField<ElementalType, 11>(j, "elementalType", c->elementalType);
            c->path = EnumField<AeonPath, 8>(j, "path", c->path);
            c->bodyType = EnumField<BodyType, 9>(j, "bodyType", c->bodyType);
            if (const json* topics = JsonRead::Member(j, "topicDialogues"))
                for (const auto& t : List(Object(*topics, "topicDialogues"), "topics"))
                    c->topicDialogues.topics.push_back({Str(Object(t, "topics"), "topicName"), Str(t, "text")});
            c->name = e.name;
            AddSprite(e.sprites, c->splashArt);
            e.object = c;
        } else if (e.type == CharacterClothing::ASSET_TYPE) {
            auto c = std::make_shared<CharacterClothing>();
            FillItem(*c, j);
            c->itemType = ItemType::Costume;
            c->sprite = Str(j, "sprite");
            c->type = EnumField<ClotheType, 10>(j, "type", c->type);
            // A new piece starts with the default fitting table. A given list replaces that table
            // whole, so an empty list leaves no rows, while an absent one keeps the defaults.
            if (JsonRead::Member(j, "clothingSizeSettings")) {
                c->clothingSizeSettings.clear();
                for (const auto& r : List(j, "clothingSizeSettings")) {
                    Object(r, "clothingSizeSettings");
                    ClothingSizeSettings row;
                    row.bodyType = EnumField<BodyType, 9>(r, "bodyType", row.bodyType);
                    row.clotheType = EnumField<ClotheType, 10>(r, "clotheType", row.clotheType);
                    // Reads one number of a list field. An absent key gives the default, but a
                    // list that is present must be long enough: an `offset` of [3] yields 3 for
                    // index 0 and throws for index 1.
                    auto v = [&](const char* key, std::size_t i, float def) {
                        const auto numbers = JsonRead::Field<std::vector<float>>(r, key, {});
                        if (!JsonRead::Member(r, key)) return def;
                        if (i >= numbers.size()) throw JsonRead::Error(std::string("field \"") + key + "\": too few numbers");
                        return numbers[i];
                    };
                    row.scaleFactor = {v("scaleFactor", 0, 1), v("scaleFactor", 1, 1)};
                    row.offset = {v("offset", 0, 0), v("offset", 1, 0)};
                    row.rotation = {v("rotation", 0, 0), v("rotation", 1, 0), v("rotation", 2, 0)};
                    // Rows keep their file order, which matters because the lookup takes the first
                    // match.
                    c->clothingSizeSettings.push_back(row);
                }
            }
            c->name = e.name;
            AddSprite(e.sprites, c->sprite);
            AddSprite(e.sprites, c->splashArt);
            e.object = c;
        } else if (e.type == Lightcone::ASSET_TYPE) {
            auto c = std::make_shared<Lightcone>();
            FillItem(*c, j);
            c->itemType = ItemType::Lightcone;
            c->path = EnumField<AeonPath, 8>(j, "path", c->path);
            c->name = e.name;
            AddSprite(e.sprites, c->splashArt);
            e.object = c;
        } else if (e.type == "Item") {
            auto c = std::make_shared<Item>();
            // Set before `FillItem`, unlike the other kinds: a plain item may name another
            // `itemType` in its JSON, and this is only the default.
            c->itemType = ItemType::Item;
            FillItem(*c, j);
            c->name = e.name;
            AddSprite(e.sprites, c->splashArt);
            e.object = c;
        } else if (e.type == ClothingGroup::ASSET_TYPE) {
            auto g = std::make_shared<ClothingGroup>();
            g->name = e.name;
            g->packID = Required<std::string>(j, "packID");
            g->icon = Str(j, "icon");
            AddSprite(e.sprites, g->icon);
            e.object = g;
        } else if (e.type == BannerData::ASSET_TYPE) {
            auto b = std::make_shared<BannerData>();
            b->name = e.name;
            b->limitedBanner = JsonRead::Field(j, "limitedBanner", false);
            b->bannerName = Str(j, "bannerName");
            b->bannerCharacterIcon = Str(j, "bannerCharacterIcon");
            b->rateUpFiveStarImageScale = JsonRead::Field(j, "rateUpFiveStarImageScale", 1.0f);
            b->warpType = EnumField<WarpType, 3>(j, "warpType", b->warpType);
            b->pullCurrency = EnumField<CurrencyType, 5>(j, "pullCurrency", b->pullCurrency);
            // The colour may be left out, which keeps the default, but a given one needs all four
            // numbers, alpha included.
            if (JsonRead::Member(j, "bannerColorTheme")) {
                const auto c = JsonRead::Field<std::vector<float>>(j, "bannerColorTheme", {});
                if (c.size() != 4) throw std::runtime_error("field \"bannerColorTheme\": expected four numbers (RGBA)");
                b->bannerColorTheme = {c[0], c[1], c[2], c[3]};
            }
            AddSprite(e.sprites, b->bannerCharacterIcon);
            e.object = b;
        } else if (e.type == OverloadGiftResponsesDialogue::ASSET_TYPE) {
            // Only the name is set here. Each line of the list refers to an item, so `Resolve`
            // fills it.
            auto d = std::make_shared<OverloadGiftResponsesDialogue>();
            d->name = e.name;
            e.object = d;
        } else if (e.type == SuikaSkinPack::ASSET_TYPE) {
            auto p = std::make_shared<SuikaSkinPack>();
            p->name = e.name;
            p->skinPackID = Required<std::string>(j, "skinPackID");
            if (const json* price = JsonRead::Member(j, "price")) {
                p->price.currencyType = EnumField<CurrencyType, 5>(Object(*price, "price"), "currencyType", p->price.currencyType);
                if (const json* amount = JsonRead::Member(*price, "amount")) p->price.amount = JsonRead::Take<int>(*amount, "price.amount");
            }
            // A new pack already holds eleven empty skins. Without this, eleven skins from the
            // file would make 22 and `Check` would report the pack.
            p->fruitSkins.clear();
            for (const auto& s : List(j, "fruitSkins")) {
                SuikaFruitSkin skin{Required<int32_t>(Object(s, "fruitSkins"), "index"), Str(s, "normalSprite"), Str(s, "cuteSprite")};
                AddSprite(e.sprites, skin.normalSprite);
                AddSprite(e.sprites, skin.cuteSprite);
                p->fruitSkins.push_back(skin);
            }
            e.object = p;
        } else if (e.type == MinigameData::ASSET_TYPE) {
            auto m = std::make_shared<MinigameData>();
            m->name = e.name;
            m->minigameName = Str(j, "minigameName");
            m->minigameDescription = Str(j, "minigameDescription");
            m->MinigameIcon = Str(j, "MinigameIcon");
            m->MinigameReviewIcon = Str(j, "MinigameReviewIcon");
            m->SceneAssetReference = Str(j, "SceneAssetReference");
            AddSprite(e.sprites, m->MinigameIcon);
            AddSprite(e.sprites, m->MinigameReviewIcon);
            e.object = m;
        } else if (e.type == TextAsset::ASSET_TYPE) {
            auto t = std::make_shared<TextAsset>();
            t->name = e.name;
            t->file = Required<std::string>(j, "file");
            // The text is read along with the catalogue, so a missing file refuses the record at
            // once. The path is taken from the catalogue's root.
            const auto text = engine::Files::ReadText(engine::Files::Join(root, t->file));
            if (!text) throw std::runtime_error("file: cannot read \"" + t->file + "\"");
            t->text = *text;
            e.object = t;
        } else if (e.type == FontAsset::ASSET_TYPE) {
            auto f = std::make_shared<FontAsset>();
            f->name = e.name;
            f->file = Required<std::string>(j, "file");
            e.object = f;
        } else {
            throw std::runtime_error("unknown asset type \"" + e.type + "\"");
        }
    } catch (const std::exception& ex) {
        Problem(e, ex.what());
        // Drops a half-filled record. The null object is what `Register`, `Ref` and `Load` take as
        // the sign of refusal.
        e.object.reset();
    }
}

void AssetCatalogue::Register(Entry& e, int index) {
    // Files the entry under its id. If entry 3 was refused and entry 7 is built with the same id,
    // 7 takes its place; a built entry 9 then gets a duplicate problem and the id still leads to
    // 7.
    auto claim = [&](std::map<std::string, int>& table, const std::string& key, const char* what) {
        auto [it, fresh] = table.emplace(key, index);
        if (fresh) return;
        const Entry& first = *entries[static_cast<std::size_t>(it->second)];
        if (!first.object) {
            it->second = index;  // a refused record gives way to one that was built
            return;
        }
        Problem(e, std::string("duplicate ") + what + " \"" + key + "\" (first in " + first.file + ", " + first.type + " \"" + first.name + "\")");
    };
    if (!e.object) {
        // Still found by its id, so whatever refers to it carries its problem (the field) rather than "unknown id".
        auto keep = [&](std::map<std::string, int>& table, const char* key) {
            // `try_emplace` never displaces an earlier holder of the id, so a refused record
            // cannot hide a built one. The id is taken from the raw JSON because there is no
            // record to ask.
            if (const json* id = JsonRead::Member(e.source, key); id && id->is_string()) table.try_emplace(id->get<std::string>(), index);
        };
        if (IsItemType(e.type)) keep(itemIndex, "itemID");
        if (e.type == ClothingGroup::ASSET_TYPE) keep(groupIndex, "packID");
        if (e.type == SuikaSkinPack::ASSET_TYPE) keep(skinPackIndex, "skinPackID");
        return;
    }
    // The cast from an untyped pointer relies on each item type having `Item` as its only direct
    // base, which puts the `Item` part at the start of the object.
    if (IsItemType(e.type)) claim(itemIndex, std::static_pointer_cast<Item>(e.object)->itemID, "itemID");
    if (e.type == ClothingGroup::ASSET_TYPE) claim(groupIndex, std::static_pointer_cast<ClothingGroup>(e.object)->packID, "packID");
    if (e.type == SuikaSkinPack::ASSET_TYPE) claim(skinPackIndex, std::static_pointer_cast<SuikaSkinPack>(e.object)->skinPackID, "skinPackID");
    if (e.type == BannerData::ASSET_TYPE) claim(bannerIndex, e.name, "banner name");
}

template <typename T>
std::shared_ptr<T> AssetCatalogue::Ref(Entry& e, const std::map<std::string, int>& table, const json& id, const char* expectedType,
                                       const std::string& where) {
    // Null means no reference was given and is not a problem here. Callers that read an optional
    // key pass null for an absent one.
    if (id.is_null()) return nullptr;
    if (!id.is_string()) {
        Problem(e, where + ": expected an id");
        return nullptr;
    }
    auto it = table.find(id.get<std::string>());
    if (it == table.end()) {
        Problem(e, where + ": unknown id \"" + id.get<std::string>() + "\"");
        return nullptr;
    }
    // Noted before the two tests below, so a load that reaches this record also reports why the
    // target was refused, not just that it was.
    e.deps.push_back(it->second);
    Entry& target = *entries[static_cast<std::size_t>(it->second)];
    // Needed where a table mixes types: `itemIndex` also holds characters and light cones, which a
    // costume list must not accept. A null `expectedType` takes whatever the table holds.
    if (expectedType && target.type != expectedType) {
        Problem(e, where + ": \"" + id.get<std::string>() + "\" is a " + target.type + ", not a " + expectedType);
        return nullptr;
    }
    if (!target.object) {
        Problem(e, where + ": \"" + id.get<std::string>() + "\" was refused");
        return nullptr;
    }
    // A record naming itself (a character whose gift is the character) must not own itself: that cycle
    // would keep it and all it refers to alive for ever. It lives exactly as long as the reference.
    if (&target == &e) return std::shared_ptr<T>(std::shared_ptr<void>(), static_cast<T*>(target.object.get()));
    // Shares ownership, so a record in use keeps the records it refers to alive.
    return std::static_pointer_cast<T>(target.object);
}

// Turns the ids in the JSON into pointers. A failed list reference is left out after its problem
// is noted, so the costume, pack and banner lists hold no null elements.
void AssetCatalogue::Resolve(Entry& e) {
    if (!e.object) return;
    const json& j = e.source;
    try {
        if (e.type == Character::ASSET_TYPE) {
            auto c = std::static_pointer_cast<Character>(e.object);
            c->defaultClothes = Ref<ClothingGroup>(e, groupIndex, j.value("defaultClothes", json()), nullptr, "defaultClothes");
            for (const auto& p : List(j, "itemPreferences")) {
                Object(p, "itemPreferences");
                ItemPreference pref;
                pref.item = Ref<Item>(e, itemIndex, p.value("item", json()), nullptr, "itemPreferences.item");
                // This enum starts at 1: with seven members, 1 to 7 pass, and 0 and 8 are refused.
                pref.preferenceType = EnumField<CharacterReaction, 7>(p, "preferenceType", pref.preferenceType, 1);
                pref.responseDialogues = JsonRead::Field<std::vector<std::string>>(p, "responseDialogues", {});
                if (const json* giftAction = JsonRead::Member(p, "giftAction")) {
                    const auto& a = Object(*giftAction, "itemPreferences.giftAction");
                    const std::string type = JsonRead::Field<std::string>(a, "type", {});
                    if (type != ReturnJadeAction::ASSET_TYPE)
                        throw std::runtime_error("itemPreferences.giftAction: unknown gift action \"" + type + "\"");
                    auto action = std::make_shared<ReturnJadeAction>();
                    action->returnAmount = JsonRead::Field(a, "returnAmount", 0);
                    pref.giftAction = action;
                }
                // Added even when the gift did not resolve, so `item` may be null here; `Check`
                // skips such entries.
                c->itemPreferences.push_back(std::move(pref));
            }
        } else if (e.type == CharacterClothing::ASSET_TYPE) {
            auto c = std::static_pointer_cast<CharacterClothing>(e.object);
            for (const auto& id : List(j, "sideClothings"))
                if (auto side = Ref<CharacterClothing>(e, itemIndex, id, CharacterClothing::ASSET_TYPE, "sideClothings")) c->sideClothings.push_back(side);
        } else if (e.type == ClothingGroup::ASSET_TYPE) {
            auto g = std::static_pointer_cast<ClothingGroup>(e.object);
            for (const auto& id : List(j, "clothes"))
                if (auto piece = Ref<CharacterClothing>(e, itemIndex, id, CharacterClothing::ASSET_TYPE, "clothes")) g->clothes.push_back(piece);
        } else if (e.type == BannerData::ASSET_TYPE) {
            auto b = std::static_pointer_cast<BannerData>(e.object);
            b->rateUpFiveStar = Ref<Item>(e, itemIndex, j.value("rateUpFiveStar", json()), nullptr, "rateUpFiveStar");
            for (const auto& id : List(j, "rateUpFourStar"))
                if (auto item = Ref<Item>(e, itemIndex, id, nullptr, "rateUpFourStar")) b->rateUpFourStar.push_back(item);
            auto pool = [&](const char* key, BannerItemPool& out, PoolRarity rarity) {
                // Set first, so a pool missing from the JSON still has its label. It stays empty
                // and is reported by `Check`.
                out.rarity = rarity;
                const json* member = JsonRead::Member(j, key);
                if (!member) return;
                out.rarity = EnumField<PoolRarity, 3>(Object(*member, key), "rarity", rarity);
                for (const auto& id : List(*member, "pool"))
                    if (auto item = Ref<Item>(e, itemIndex, id, nullptr, std::string(key) + ".pool")) out.pool.push_back(item);
            };
            pool("fiveStarPool", b->fiveStarPool, PoolRarity::FiveStar);
            pool("fourStarPool", b->fourStarPool, PoolRarity::FourStar);
            pool("threeStarPool", b->threeStarPool, PoolRarity::ThreeStar);
        } else if (e.type == OverloadGiftResponsesDialogue::ASSET_TYPE) {
            auto d = std::static_pointer_cast<OverloadGiftResponsesDialogue>(e.object);
            for (const auto& r : List(j, "reponses")) {
                Object(r, "reponses");
                ItemResponseTooMuch entry;
                entry.item = Ref<Item>(e, itemIndex, r.value("item", json()), nullptr, "reponses.item");
                entry.responses = JsonRead::Field<std::vector<std::string>>(r, "responses", {});
                entry.threshold = JsonRead::Field(r, "threshold", 0);
                d->reponses.push_back(std::move(entry));
            }
        }
    } catch (const std::exception& ex) {
        // Unlike in `Build`, the object stays, filled up to the point of the error. Other records
        // may already point to it, and the stored problem reaches the loads that include it.
        Problem(e, ex.what());
    }
}

// Tests rules that need the linked record. A breach is added as a problem and the object is kept.
void AssetCatalogue::Check(Entry& e) {
    if (!e.object) return;
    if (e.type == BannerData::ASSET_TYPE) {
        const auto& b = *std::static_pointer_cast<BannerData>(e.object);
        // Every draw of a pull must find an item, or the pull would hand out nothing.
        const std::pair<const char*, const BannerItemPool*> pools[] = {
            {"fiveStarPool", &b.fiveStarPool}, {"fourStarPool", &b.fourStarPool}, {"threeStarPool", &b.threeStarPool}};
        for (const auto& [key, pool] : pools)
            if (pool->pool.empty()) Problem(e, std::string(key) + " is empty");
        if (b.limitedBanner) {
            if (!b.rateUpFiveStar) Problem(e, "a limited banner needs rateUpFiveStar");
            if (b.rateUpFourStar.empty()) Problem(e, "a limited banner needs at least one rateUpFourStar item");
            // Works on a copy and removes one occurrence, as the pool's own draw with an exception
            // does. A pool of [A] with A featured leaves nothing and is reported; [A, A] leaves
            // one A and passes.
            auto rest = b.fiveStarPool.pool;
            if (auto it = std::find(rest.begin(), rest.end(), b.rateUpFiveStar); it != rest.end()) rest.erase(it);
            // The first test keeps a pool that was empty from the start, already reported above,
            // from being reported twice.
            if (!b.fiveStarPool.pool.empty() && rest.empty()) Problem(e, "fiveStarPool holds nothing besides rateUpFiveStar (a lost 50/50 would draw from an empty pool)");
            rest = b.fourStarPool.pool;
            for (const auto& featured : b.rateUpFourStar)
                if (auto it = std::find(rest.begin(), rest.end(), featured); it != rest.end()) rest.erase(it);
            if (!b.fourStarPool.pool.empty() && rest.empty()) Problem(e, "fourStarPool holds nothing outside rateUpFourStar (a lost 50/50 would draw from an empty pool)");
        }
    } else if (e.type == SuikaSkinPack::ASSET_TYPE) {
        const auto& p = *std::static_pointer_cast<SuikaSkinPack>(e.object);
        if (p.fruitSkins.size() != SuikaSkinPack::FRUIT_COUNT) {
            Problem(e, "a fruit skin pack needs exactly 11 fruitSkins, found " + std::to_string(p.fruitSkins.size()));
        } else {
            // With the size known to be eleven, this makes each skin's index equal its place in
            // the list, so 0 to 10 each occur once.
            for (std::size_t i = 0; i < p.fruitSkins.size(); ++i)
                if (p.fruitSkins[i].index != static_cast<int>(i)) {
                    Problem(e, "fruitSkins[" + std::to_string(i) + "] has index " + std::to_string(p.fruitSkins[i].index) + ", expected " + std::to_string(i));
                    // One misplaced skin often shifts the ones after it, so only the first
                    // mismatch is reported.
                    break;
                }
        }
    } else if (e.type == Character::ASSET_TYPE) {
        const auto& c = *std::static_pointer_cast<Character>(e.object);
        // Looks for the key alone: an explicit null is accepted as a character without an outfit.
        if (!e.source.contains("defaultClothes")) Problem(e, "a character needs its defaultClothes");
        // The gift tracker holds exactly the overload list's items, so every preferred gift needs an entry.
        const Entry* dialogue = nullptr;
        for (const auto& other : entries)
            if (other->type == OverloadGiftResponsesDialogue::ASSET_TYPE && other->object) {
                dialogue = other.get();
                break;
            }
        // Without a built overload list there is nothing to compare the gifts with, so this check
        // is skipped.
        if (!dialogue) return;
        const auto& list = std::static_pointer_cast<OverloadGiftResponsesDialogue>(dialogue->object)->reponses;
        for (const auto& pref : c.itemPreferences) {
            if (!pref.item) continue;
            // Compares addresses, which works because `Ref` gives the same object for the same id.
            // A character that is its own gift matches too, although that pointer owns nothing.
            const bool listed = std::any_of(list.begin(), list.end(), [&](const ItemResponseTooMuch& r) { return r.item == pref.item; });
            if (!listed) Problem(e, "the gift \"" + pref.item->itemID + "\" has no entry in the overload list of " + dialogue->file);
        }
    }
}

// Gathers an entry and everything it refers to, directly or through others. The insert test ends
// the recursion when records refer to each other in a circle.
void AssetCatalogue::Collect(int index, std::set<int>& seen) const {
    if (!seen.insert(index).second) return;
    for (int d : entries[static_cast<std::size_t>(index)]->deps) Collect(d, seen);
}

// Finds the records of one type under a label and returns an operation in all cases; anything
// wrong travels in its failure text. A problem in a record reached only through references counts
// as well.
std::unique_ptr<AssetLoadOperation> AssetCatalogue::Load(const std::string& label, const std::string& type, bool firstOnly) {
    Open();
    std::vector<std::shared_ptr<void>> assets;
    std::vector<std::string> sprites;
    std::set<int> closure;
    // A label whose only file is broken still counts as known, so the load reports the file's
    // problem and not a missing label.
    bool labelKnown = fileProblemsByLabel.count(label) > 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = *entries[i];
        if (e.label != label) continue;
        labelKnown = true;
        // With `firstOnly` the search goes on until a built record is found. Refused ones passed
        // on the way are still collected, so their problems appear in the failure text.
        if (e.type != type || (firstOnly && !assets.empty())) {
            // A record whose type cannot be told may have been one of these: the label is not whole without it.
            if (!IsKnownType(e.type)) Collect(static_cast<int>(i), closure);
            continue;
        }
        Collect(static_cast<int>(i), closure);
        if (e.object) assets.push_back(e.object);
        // Only the sprites of the returned records are listed, not those of records they refer to.
        for (const auto& s : e.sprites) AddSprite(sprites, s);
    }
    std::string failure;
    auto add = [&](const std::string& line) { failure += (failure.empty() ? "" : "\n") + line; };
    if (auto it = fileProblemsByLabel.find(label); it != fileProblemsByLabel.end())
        for (const auto& p : it->second) add(p);
    // The closure is a set, so a record reached by several paths reports its problems once, in
    // catalogue order.
    for (int i : closure)
        for (const auto& p : entries[static_cast<std::size_t>(i)]->problems) add(p);
    // An empty result is a failure only for `firstOnly`; a list load of a known label may return
    // nothing. The second line appears only if no other problem explains the gap.
    if (!labelKnown) add("catalogue: no file has the label \"" + label + "\"");
    else if (failure.empty() && firstOnly && assets.empty()) add("catalogue: the label \"" + label + "\" has no " + type);
    if (!decodeImages) sprites.clear();
    // The callback holds `this`, so the catalogue must outlive the operation.
    return std::make_unique<AssetLoadOperation>(std::move(assets), std::move(sprites),
                                                [this](const std::string& name) { return ReadImage(name); }, failure);
}

// Caches the file's PNG bytes, not its pixels. A failed name is not cached, so a later call tries
// the file again.
bool AssetCatalogue::ReadImage(const std::string& spriteName) {
    if (images.count(spriteName)) return true;
    const auto bytes = engine::Files::ReadText(SpritePath(spriteName));
    int w = 0, h = 0;
    if (!bytes || !engine::Texture::PngSize(bytes->data(), bytes->size(), &w, &h)) {
        // `insert` reports whether the name is new, which limits the warning to one per sprite
        // however often it is asked for.
        if (missingImages.insert(spriteName).second)
            engine::Log::Warning("Missing sprite \"" + spriteName + "\": " + (bytes ? "not a PNG file" : "cannot read " + SpritePath(spriteName)));
        return false;
    }
    images[spriteName] = std::make_shared<const std::string>(std::move(*bytes));
    return true;
}

// Never reads from disk: null means `ReadImage` has not succeeded for this name. The shared
// pointer keeps the bytes valid for as long as the caller holds it.
std::shared_ptr<const std::string> AssetCatalogue::GetImageBytes(const std::string& spriteName) const {
    auto it = images.find(spriteName);
    return it == images.end() ? nullptr : it->second;
}

// Decodes afresh on each call, so every caller gets a surface of its own. Null when the bytes are
// not cached or cannot be decoded.
std::shared_ptr<SDL_Surface> AssetCatalogue::GetImage(const std::string& spriteName) const {
    const auto bytes = GetImageBytes(spriteName);
    // SDL reads straight from this memory without copying it, so `bytes` must live until the
    // decoding below is done.
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    // The 1 tells SDL_image to close the stream, whether or not the decoding succeeds.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    return surface ? std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface) : nullptr;
}

std::string AssetCatalogue::SpritePath(const std::string& spriteName) const {
    return engine::Files::Join(engine::Files::Join(root, "sprites"), spriteName + ".png");
}
