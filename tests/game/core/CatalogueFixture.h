/*
 * Builds a set of catalogue documents in memory, keyed by file stem, and writes each as a JSON
 * file under content/catalogue in a temporary folder. A test constructs the fixture, changes a
 * record through File or Asset, may add literal text in rawFiles, and calls Write to get the
 * folder to load from. Records refer to each other by id across the files, so renaming or removing
 * one also breaks those that point at it. The fixture holds the temporary folder, so keep it alive
 * while the returned path is in use.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/TempDataDir.h"

// A small catalogue written into a temporary content folder: every kind of record, each rule kept,
// so a test can break one thing and see that exactly that is reported.
class CatalogueFixture {
public:
    using json = nlohmann::json;

    CatalogueFixture() {
        // The id doubles as name and itemID, which is why Asset can find these records by their
        // id.
        auto item = [](const std::string& type, const std::string& id, int rarity) {
            return json{{"assetType", type}, {"name", id}, {"itemID", id}, {"itemName", id + " name"}, {"rarity", rarity}, {"splashArt", "art/" + id}};
        };
        // Without a third argument sideClothings is written as an empty array, so the key is
        // present on every piece.
        auto piece = [&](const std::string& id, const std::string& slot, json sides = json::array()) {
            json p = item("CharacterClothing", id, 4);
            p["sprite"] = "doll/" + id;
            p["type"] = slot;
            p["sideClothings"] = sides;
            return p;
        };
        // The outfit reference is derived from the id: a_five gets defaultClothes outfit_a_five,
        // which must match a packID made in the loop below. The preference names Gift, which must
        // exist in the items file.
        auto character = [&](const std::string& id, int rarity) {
            json c = item("Character", id, rarity);
            c["CharacterID"] = "10" + id;
            c["elementalType"] = "Quantum";
            c["path"] = "Hunt";
            c["bodyType"] = "FemaleTall";
            c["defaultClothes"] = "outfit_" + id;
            c["itemPreferences"] = json::array({{{"item", "Gift"}, {"preferenceType", "Likes"}, {"responseDialogues", {"Thanks"}}}});
            return c;
        };
        // The four records are out of order by both name and rarity, so sorting by either one
        // changes the list.
        files["characters"] = {{"label", "characters"},
                               {"assets", {character("b_five", 5), character("c_four", 4), character("a_five", 5), character("a_four", 4)}}};
        json outfits = json::array();
        json clothes = json::array();
        // Gives each character one outfit with a single head piece: a_five gets outfit_a_five,
        // which holds a_five.head. An id added to the characters needs an entry here too.
        for (const char* id : {"a_five", "b_five", "c_four", "a_four"}) {
            const std::string pid = std::string(id) + ".head";
            outfits.push_back({{"assetType", "ClothingGroup"}, {"name", std::string("Outfit ") + id}, {"packID", std::string("outfit_") + id}, {"clothes", {pid}}});
            clothes.push_back(piece(pid, "Head"));
        }
        files["outfits"] = {{"label", "outfits"}, {"assets", outfits}};
        // This piece names the next one as its side, so the two must stay together. The back piece
        // is in no group and is reached only through this reference.
        clothes.push_back(piece("costume.body.1", "Body", {"costume.bodyback.1"}));
        clothes.push_back(piece("costume.bodyback.1", "BodyBack"));
        // The capital C sets this id apart from its neighbours: in byte order it sorts before
        // every id starting with a small c, and a case-sensitive match on "costume." misses it.
        clothes.push_back(piece("Costume.leg.capital", "Leg"));
        clothes.push_back(piece("costume.shop.1", "Head"));
        clothes.push_back(piece("costume.toothless.1", "Head"));
        clothes.push_back(piece("costume.offshop.1", "Shoes"));
        clothes.push_back(piece("costume.order.1", "Leg"));
        clothes.push_back(piece("costume.glasses.1", "Glasses"));
        files["clothes"] = {{"label", "clothes"}, {"assets", clothes}};
        // Same shape as an outfit, but with an icon, and the id serves as both name and packID.
        auto group = [](const std::string& id, json pieces) {
            return json{{"assetType", "ClothingGroup"}, {"name", id}, {"packID", id}, {"icon", "pack/" + id}, {"clothes", pieces}};
        };
        files["shop"] = {{"label", "shop"},
                         {"assets", {group("costume_pack_a", {"costume.shop.1", "costume.body.1", "costume.glasses.1"}),
                                     group("costume_pack_toothless", {"costume.toothless.1"})}}};
        files["orders"] = {{"label", "orders"}, {"assets", {group("order_1", {"costume.order.1"})}}};
        // Not loaded by any load; named by the exception rule only if it were a shop group.
        files["offshop"] = {{"label", "offshop"}, {"assets", {group("costume_pack_offshop", {"costume.offshop.1"})}}};
        json cones = json::array();
        // One light cone for each rarity from 5 down to 3. lc_5 is in no banner pool below, while
        // the other two are.
        for (auto [id, r] : {std::pair{"lc_5", 5}, {"lc_4", 4}, {"lc_3", 3}}) {
            json l = item("Lightcone", id, r);
            l["path"] = "Nihility";
            cones.push_back(l);
        }
        files["lightcones"] = {{"label", "lightcones"}, {"assets", cones}};
        auto pool = [](json ids) { return json{{"pool", ids}}; };
        // Each rate-up id is also a member of the matching pool of its banner. The first
        // three-star pool mixes a light cone with the item GoldenTrash, so its ids resolve across
        // two files. pullCurrency is a name in the first banner and the number 1 in the second,
        // and only the first has a colour theme, so a reader meets both forms and a missing key.
        files["banners"] = {
            {"label", "banners"},
            {"assets",
             {{{"assetType", "BannerData"}, {"name", "1.0_standard"}, {"rateUpFiveStar", "a_five"}, {"rateUpFourStar", {"c_four"}},
               {"fiveStarPool", pool({"a_five", "b_five"})}, {"fourStarPool", pool({"c_four"})}, {"threeStarPool", pool({"lc_3", "GoldenTrash"})},
               {"limitedBanner", false}, {"warpType", "RegularWarp"}, {"bannerColorTheme", {0.1, 0.2, 0.3, 1}}, {"pullCurrency", "StarRailPass"}},
              {{"assetType", "BannerData"}, {"name", "2.1_limited"}, {"rateUpFiveStar", "a_five"}, {"rateUpFourStar", {"c_four"}},
               {"fiveStarPool", pool({"a_five", "b_five"})}, {"fourStarPool", pool({"c_four", "a_four", "lc_4"})},
               {"threeStarPool", pool({"lc_3"})}, {"limitedBanner", true}, {"warpType", "CharacterWarp"}, {"pullCurrency", 1}}}}};
        json gift = item("Item", "Gift", 3);
        gift["itemType"] = "Item";
        json trash = item("Item", "GoldenTrash", 3);
        trash["itemType"] = "GoldenTrash";
        // The dialogue record refers to Gift just as the character preferences do, so taking Gift
        // out breaks both kinds of reference.
        files["items"] = {{"label", "items"},
                          {"assets",
                           {gift, trash,
                            {{"assetType", "OverloadGiftResponsesDialogue"}, {"name", "Overload"},
                             {"reponses", {{{"item", "Gift"}, {"responses", {"Too much"}}, {"threshold", 3}}}}}}}};
        json skins = json::array();
        // Eleven skins with index 0 to 10, each index equal to its position in the array.
        for (int i = 0; i < 11; ++i) skins.push_back({{"index", i}, {"normalSprite", "f/" + std::to_string(i)}, {"cuteSprite", "f/c" + std::to_string(i)}});
        files["suikaskins"] = {{"label", "suikaskins"},
                               {"assets", {{{"assetType", "SuikaSkinPack"}, {"name", "Default"}, {"skinPackID", "suika_skinpack_default"},
                                            {"price", {{"currencyType", "StellarJade"}, {"amount", 0}}}, {"fruitSkins", skins}}}}};
        files["minigames"] = {{"label", "minigames"},
                              {"assets", {{{"assetType", "MinigameData"}, {"name", "Suika"}, {"minigameName", "Fruit"}, {"SceneAssetReference", "Suika"}}}}};
    }

    // An unknown stem throws from at() instead of quietly adding an empty document.
    json& File(const std::string& stem) { return files.at(stem); }
    // The first asset of a file with that name.
    json& Asset(const std::string& stem, const std::string& name) {
        // Returns a reference into files, so an edit is what Write puts on disk. Adding to the
        // same assets array may invalidate it.
        for (auto& a : files.at(stem)["assets"])
            if (a.value("name", "") == name) return a;
        // A mistyped name stops the test here, where a silent miss would leave the catalogue
        // unbroken.
        throw std::runtime_error("fixture has no asset " + name);
    }

    // Writes the files (and any raw texts) and returns the content folder.
    std::string Write() {
        const auto cat = std::filesystem::path(dir.path()) / "content" / "catalogue";
        std::filesystem::create_directories(cat);
        for (const auto& [stem, doc] : files) std::ofstream(cat / (stem + ".json")) << doc.dump(2);
        // Raw texts are written last and truncate the file, so a stem found in both maps ends up
        // with the raw text. That is how a test supplies a file that is not valid JSON.
        for (const auto& [stem, text] : rawFiles) std::ofstream(cat / (stem + ".json")) << text;
        // The path returned is the parent of the catalogue folder, not the folder that holds the
        // files.
        return (std::filesystem::path(dir.path()) / "content").string();
    }

    std::map<std::string, json> files;
    std::map<std::string, std::string> rawFiles;

private:
    testsupport::TempDataDir dir;
};
