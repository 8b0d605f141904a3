/*
 * Converts the save record to and from an ordered JSON document, and judges whether a record that
 * was read is fit to use. Writing sets the members in a fixed order; reading starts from a fresh
 * GameData and overwrites only what is present and not null. A value of the wrong type throws out
 * of the whole read, so no half-filled record is returned. FromJson checks types and does not call
 * Problem, which checks values, so a caller that needs both has to run both.
 */
#include "game/core/GameDataJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/JsonRead.h"

using nlohmann::ordered_json;

namespace {

// Builds the message from the JSON value's own type name: isCreator holding 1 gives "isCreator
// must be a boolean, not number". Since it does not return, the readers can go on to get()
// straight after their check.
[[noreturn]] void WrongType(const std::string& what, const char* expected, const ordered_json& value) {
    throw std::runtime_error(what + " must be " + expected + ", not " + value.type_name());
}

// Quotes the offending value rather than its type, because a number can fail here too, and "not
// number" would explain nothing.
int ReadInt(const ordered_json& value, const std::string& what) {
    if (const auto i = engine::JsonRead::As<int>(value)) return *i;
    throw std::runtime_error(what + " must be a whole number in range, not " + value.dump());
}

bool ReadBool(const ordered_json& value, const std::string& what) {
    if (!value.is_boolean()) WrongType(what, "a boolean", value);
    return value.get<bool>();
}

std::string ReadString(const ordered_json& value, const std::string& what) {
    if (value.is_null()) return {};
    if (!value.is_string()) WrongType(what, "a string", value);
    return value.get<std::string>();
}

// Enumerations are stored as their numeric values, matching the casts in ToJson, so renumbering an
// enumerator changes what existing saves mean.
template <typename Enum>
Enum ReadEnum(const ordered_json& value, const std::string& what) {
    return static_cast<Enum>(ReadInt(value, what));
}

// Calls read(element) for every non-null element; a null list reads as empty.
template <typename Read>
void ReadList(const ordered_json& value, const std::string& what, Read read) {
    if (value.is_null()) return;
    if (!value.is_array()) WrongType(what, "a list", value);
    for (const auto& element : value)
        if (!element.is_null()) read(element);
}

// Gives null both for an absent key and for a null value, which is how the two cases come to leave
// a field at its default. The pointer refers into `object` and must not outlive it.
const ordered_json* Member(const ordered_json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

void RequireObject(const ordered_json& value, const std::string& what) {
    if (!value.is_object()) WrongType(what, "an object", value);
}

}  // namespace

ordered_json GameDataJson::ToJson(const GameData& d) {
    // ordered_json keeps insertion order, so the order of the assignments below is the order of
    // members in the text. GameDataWriter is declared to produce the same form without this
    // document, so a member added or moved here has to be changed there too.
    ordered_json j = ordered_json::object();
    j["isCreator"] = d.isCreator;
    j["hasReceivedFirstTimeLoginReward"] = d.hasReceivedFirstTimeLoginReward;
    j["starRailPass"] = d.starRailPass;
    j["starRailSpecialPass"] = d.starRailSpecialPass;
    j["stellarJade"] = d.stellarJade;
    j["goldenTrash"] = d.goldenTrash;
    j["miniGameTicket"] = d.miniGameTicket;
    j["fiveStarPityCounter"] = d.fiveStarPityCounter;
    j["fourStarPityCounter"] = d.fourStarPityCounter;
    j["guaranteedLimitedFiveStar"] = d.guaranteedLimitedFiveStar;
    j["guaranteedLimitedFourStar"] = d.guaranteedLimitedFourStar;
    j["fiveStarLightconePityCounter"] = d.fiveStarLightconePityCounter;
    j["fourStarLightconePityCounter"] = d.fourStarLightconePityCounter;
    j["guaranteedLightconeLimitedFiveStar"] = d.guaranteedLightconeLimitedFiveStar;
    j["guaranteedLightconeLimitedFourStar"] = d.guaranteedLightconeLimitedFourStar;
    j["totalPulls"] = d.totalPulls;
    j["fiveStarsPulled"] = d.fiveStarsPulled;
    j["fourStarsPulled"] = d.fourStarsPulled;
    j["threeStarsPulled"] = d.threeStarsPulled;
    j["numberOfWins"] = d.numberOfWins;

    // Starting from array() makes an empty list come out as [], where a default-constructed value
    // would come out as null. The history and outfit lists below do the same.
    ordered_json items = ordered_json::array();
    for (const auto& o : d.obtainedItems)
        items.push_back(ordered_json{{"itemID", o.itemID}, {"quantity", o.quantity}, {"itemType", static_cast<int>(o.itemType)}});
    j["obtainedItems"] = std::move(items);

    ordered_json history = ordered_json::array();
    for (const auto& h : d.gachaHistory)
        history.push_back(ordered_json{{"itemName", h.itemName}, {"rarity", h.rarity}, {"warpType", static_cast<int>(h.warpType)}});
    j["gachaHistory"] = std::move(history);

    ordered_json outfits = ordered_json::array();
    for (const auto& c : d.characterEquippedClothings) {
        // Members are assigned one at a time, characterID first, and clotheIDs becomes an array
        // even when the outfit has no pieces.
        ordered_json outfit = ordered_json::object();
        outfit["characterID"] = c.characterID;
        outfit["clotheIDs"] = c.clotheIDs;
        outfits.push_back(std::move(outfit));
    }
    j["characterEquippedClothings"] = std::move(outfits);

    // An empty index is written as {}. The source is a std::map, so the IDs come out in sorted
    // order and equal records give equal text.
    ordered_json dict = ordered_json::object();
    for (const auto& [id, owned] : d.obtainedItemsDict) dict[id] = owned;
    j["obtainedItemsDict"] = std::move(dict);

    j["suikaHighscores"] = d.suikaHighscores;
    j["flappyBirdHighscore"] = d.flappyBirdHighscore;
    return j;
}

GameData GameDataJson::FromJson(const ordered_json& j) {
    // Looking up a key in a JSON value that is not an object simply finds nothing, so without this
    // check a list or a number would load as a brand-new record instead of failing.
    RequireObject(j, "The save record");
    // The member initialisers supply the new-record values: a document without stellarJade leaves
    // 10000, while one that stores 0 gives 0.
    GameData d;
    // The key serves both for the lookup and as the name in the error message.
    auto readInt = [&](const char* key, int& field) {
        if (const auto* v = Member(j, key)) field = ReadInt(*v, key);
    };
    auto readBool = [&](const char* key, bool& field) {
        if (const auto* v = Member(j, key)) field = ReadBool(*v, key);
    };
    readBool("isCreator", d.isCreator);
    readBool("hasReceivedFirstTimeLoginReward", d.hasReceivedFirstTimeLoginReward);
    readInt("starRailPass", d.starRailPass);
    readInt("starRailSpecialPass", d.starRailSpecialPass);
    readInt("stellarJade", d.stellarJade);
    readInt("goldenTrash", d.goldenTrash);
    readInt("miniGameTicket", d.miniGameTicket);
    readInt("fiveStarPityCounter", d.fiveStarPityCounter);
    readInt("fourStarPityCounter", d.fourStarPityCounter);
    readBool("guaranteedLimitedFiveStar", d.guaranteedLimitedFiveStar);
    readBool("guaranteedLimitedFourStar", d.guaranteedLimitedFourStar);
    readInt("fiveStarLightconePityCounter", d.fiveStarLightconePityCounter);
    readInt("fourStarLightconePityCounter", d.fourStarLightconePityCounter);
    readBool("guaranteedLightconeLimitedFiveStar", d.guaranteedLightconeLimitedFiveStar);
    readBool("guaranteedLightconeLimitedFourStar", d.guaranteedLightconeLimitedFourStar);
    readInt("totalPulls", d.totalPulls);
    readInt("fiveStarsPulled", d.fiveStarsPulled);
    readInt("fourStarsPulled", d.fourStarsPulled);
    readInt("threeStarsPulled", d.threeStarsPulled);
    readInt("numberOfWins", d.numberOfWins);

    if (const auto* v = Member(j, "obtainedItems")) {
        ReadList(*v, "obtainedItems", [&](const ordered_json& e) {
            RequireObject(e, "An entry of obtainedItems");
            // The empty ID and the Character type stand until the members below replace them, so
            // an entry without itemType loads as a character. One without quantity keeps what the
            // constructor set.
            ObtainedItem item("", ItemType::Character);
            if (const auto* m = Member(e, "itemID")) item.itemID = ReadString(*m, "itemID");
            if (const auto* m = Member(e, "quantity")) item.quantity = ReadInt(*m, "quantity");
            if (const auto* m = Member(e, "itemType")) item.itemType = ReadEnum<ItemType>(*m, "itemType");
            d.obtainedItems.push_back(std::move(item));
        });
    }
    // A history over the cap is kept whole here; Problem is what reports it.
    if (const auto* v = Member(j, "gachaHistory")) {
        ReadList(*v, "gachaHistory", [&](const ordered_json& e) {
            RequireObject(e, "An entry of gachaHistory");
            GachaHistoryItem item;
            if (const auto* m = Member(e, "itemName")) item.itemName = ReadString(*m, "itemName");
            if (const auto* m = Member(e, "rarity")) item.rarity = ReadInt(*m, "rarity");
            if (const auto* m = Member(e, "warpType")) item.warpType = ReadEnum<WarpType>(*m, "warpType");
            d.gachaHistory.push_back(std::move(item));
        });
    }
    if (const auto* v = Member(j, "characterEquippedClothings")) {
        ReadList(*v, "characterEquippedClothings", [&](const ordered_json& e) {
            RequireObject(e, "An entry of characterEquippedClothings");
            CharacterEquippedClothing outfit;
            if (const auto* m = Member(e, "characterID")) outfit.characterID = ReadString(*m, "characterID");
            // A missing or null clotheIDs leaves an outfit with no pieces, and null IDs inside the
            // list are dropped.
            if (const auto* m = Member(e, "clotheIDs"))
                ReadList(*m, "clotheIDs", [&](const ordered_json& id) { outfit.clotheIDs.push_back(ReadString(id, "clotheIDs")); });
            d.characterEquippedClothings.push_back(std::move(outfit));
        });
    }
    if (const auto* v = Member(j, "suikaHighscores"))
        ReadList(*v, "suikaHighscores", [&](const ordered_json& e) { d.suikaHighscores.push_back(ReadInt(e, "suikaHighscores")); });
    readInt("flappyBirdHighscore", d.flappyBirdHighscore);

    // The index is derived data: the stored copy is not trusted, so it can never disagree with the list.
    for (const auto& o : d.obtainedItems) d.obtainedItemsDict[o.itemID] = true;
    // The index now holds exactly the IDs in the list: an entry that existed only in the stored
    // index is gone, and an ID listed twice gives one key.
    return d;
}

// Reports only the first problem met, testing balances, then item quantities, then the history's
// length.
std::string GameDataJson::Problem(const GameData& data) {
    // Spelling out the first pair's type lets the braced list deduce its element type for the
    // pairs after it. Zero is a valid balance.
    for (const auto& [name, value] : {std::pair<const char*, int>{"starRailPass", data.starRailPass},
                                      {"starRailSpecialPass", data.starRailSpecialPass},
                                      {"stellarJade", data.stellarJade},
                                      {"goldenTrash", data.goldenTrash},
                                      {"miniGameTicket", data.miniGameTicket}})
        if (value < 0) return std::string("the record has a negative ") + name;
    // RemoveItemObtained erases an entry once its quantity falls to 0, so a listed item must have
    // at least 1.
    for (const auto& item : data.obtainedItems)
        if (item.quantity < 1) return "the record owns " + std::to_string(item.quantity) + " of " + item.itemID;
    // Exactly 300 entries pass and 301 do not, the same limit AddItemToGachaHistory keeps.
    if (data.gachaHistory.size() > static_cast<std::size_t>(GameData::GACHA_HISTORY_MAX)) return "the record's warp history is over its cap";
    return "";
}
