/*
 * Fetches a player's profile over HTTP and turns its JSON into typed records and back.
 * GetPlayerInfo checks the UID, awaits the reply and hands the body to ReadReply, which saves the
 * raw text and then parses it through Deserialize. Reading and writing both walk Schema, whose
 * functions call a visitor with a key and a field: the reader's visitor looks the key up, the
 * writer's stores it. A mismatch in the JSON is thrown, gathers the enclosing keys on its way up
 * and ends in Deserialize as a message. The two stat lookups of CharacterInfo then turn raw
 * numbers into display text.
 */
#include "game/profile/MihomoAPIHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace {

using Json = nlohmann::ordered_json;
using H = MihomoAPIHandler;

// These traits let JsonReader and JsonWriter choose a branch at compile time from the field's type
// alone.
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
// An ordered map is itself a vector of pairs, so IsVector is true for it as well. Code that
// branches on both must test this one first.
template <typename T>
struct IsOrderedMap : std::false_type {};
template <typename V>
struct IsOrderedMap<std::vector<std::pair<std::string, V>>> : std::true_type {};
// True for plain structs; std::string, std::vector and std::optional are no aggregates. Giving a
// record a constructor or a private member takes it out of this group, and the reader's
// static_assert then stops the build.
template <typename T>
constexpr bool IS_RECORD = std::is_class_v<T> && std::is_aggregate_v<T>;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal with three iterators would read past a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold for
               // non-ASCII bytes, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The key table, one function per record, shared by the reader and the writer.
struct Schema {
    // The order of the v calls is the key order of the written JSON; reading looks each key up, so
    // the reply may come in another order. A member without a call here is neither read nor
    // written.
    template <typename V> static void Fields(H::PlayerHsrData& r, V& v) {
        v("playerInfo", r.Player);
        v("avatarInfoList", r.Characters);
    }
    template <typename V> static void Fields(H::PlayerInfo& r, V& v) {
        v("uid", r.Uid);
        v("nickname", r.Nickname);
        v("level", r.Level);
        v("worldLevel", r.WorldLevel);
        v("showAvatarInfoList", r.showAvatarInfoList);
        v("finishAchievementNum", r.FinishAchievementNum);
        v("Abyss Floor", r.AbyssFloor);
        v("towerLevelIndex", r.TowerLevelIndex);
        v("profilePicture", r.ProfilePictureAvatar);
    }
    template <typename V> static void Fields(H::AvatarInfo& r, V& v) {
        v("avatarId", r.avatarId);
        v("level", r.Level);
        v("energyType", r.EnergyType);
    }
    template <typename V> static void Fields(H::CharacterInfo& r, V& v) {
        v("avatarID", r.AvatarID);
        v("talentIdList", r.TalentIdList);
        v("fightPropMap", r.FightPropMap);
        v("skillLevelMap", r.SkillLevelMap);
        v("proudSkillExtraLevelMap", r.ProudSkillExtraLevelMaps);
        v("equipList", r.EquipList);
        v("name", r.Name);
        v("rarity", r.Rarity);
        v("rank", r.Rank);
        v("level", r.Level);
        v("promotion", r.Promotion);
        v("preview", r.Preview);
        v("portrait", r.Portrait);
        v("rank_icons", r.RankIcons);
        v("path", r.Path);
        v("element", r.Element);
        v("skills", r.Skills);
        v("skill_trees", r.SkillTrees);
        v("light_cone", r.LightCone);
        v("relics", r.Relics);
        v("relic_sets", r.RelicSets);
        v("attributes", r.Attributes);
        v("additions", r.Additions);
        v("properties", r.Properties);
    }
    template <typename V> static void Fields(H::EquipList& r, V& v) {
        v("itemId", r.itemId);
        v("weapon", r.weapon);
        v("reliquary", r.reliquary);
        v("flat", r.flat);
    }
    template <typename V> static void Fields(H::Weapon& r, V& v) {
        v("level", r.level);
        v("promoteLevel", r.promoteLevel);
        v("affixMap", r.affixMap);
    }
    template <typename V> static void Fields(H::Reliquary& r, V& v) { v("level", r.level); }
    template <typename V> static void Fields(H::Flat& r, V& v) {
        // The quoted key is what the JSON must carry; the member's own name plays no part in the
        // match.
        v("nameTextMapHash", r.nameTextHashMap);
        v("setNameTextMapHash", r.setNameTextMapHash);
        v("rankLevel", r.rankLevel);
        v("itemType", r.itemType);
        v("equipType", r.equipType);
        v("icon", r.icon);
        v("weaponStats", r.weaponStats);
        v("reliquarySubstats", r.reliquarySubstats);
        v("reliquaryMainstat", r.reliquaryMainstat);
    }
    template <typename V> static void Fields(H::EquipmentStats& r, V& v) {
        v("appendPropID", r.appendPropID);
        v("mainPropId", r.mainPropId);
        v("statValue", r.statValue);
    }
    template <typename V> static void Fields(H::PathInfo& r, V& v) { v("name", r.Name); }
    template <typename V> static void Fields(H::ElementInfo& r, V& v) {
        v("name", r.Name);
        v("color", r.Color);
    }
    template <typename V> static void Fields(H::SkillInfo& r, V& v) {
        v("id", r.Id);
        v("name", r.Name);
        v("level", r.Level);
        v("max_level", r.MaxLevel);
        v("element", r.Element);
        v("type", r.Type);
        v("type_text", r.TypeText);
        v("effect", r.Effect);
        v("effect_text", r.EffectText);
        v("simple_desc", r.SimpleDesc);
        v("desc", r.Desc);
    }
    template <typename V> static void Fields(H::SkillTreeInfo& r, V& v) {
        v("id", r.Id);
        v("level", r.Level);
        v("anchor", r.Anchor);
        v("max_level", r.MaxLevel);
        v("parent", r.Parent);
    }
    template <typename V> static void Fields(H::AttributeInfo& r, V& v) {
        v("name", r.Name);
        v("value", r.Value);
        v("display", r.Display);
        v("percent", r.Percent);
    }
    template <typename V> static void Fields(H::PropertyInfo& r, V& v) {
        v("type", r.Type);
        v("field", r.Field);
        v("name", r.Name);
        v("value", r.Value);
        v("display", r.Display);
        v("percent", r.Percent);
    }
    template <typename V> static void Fields(H::SubAffixInfo& r, V& v) {
        // The base record's keys go into the same JSON object, ahead of the two added ones, so
        // nothing is nested. The cast selects the PropertyInfo overload; without it this function
        // would call itself.
        Fields(static_cast<H::PropertyInfo&>(r), v);
        v("count", r.Count);
        v("step", r.Step);
    }
    template <typename V> static void Fields(H::LightConeInfo& r, V& v) {
        v("name", r.Name);
        v("rarity", r.Rarity);
        v("rank", r.Rank);
        v("level", r.Level);
        v("promotion", r.Promotion);
        v("preview", r.Preview);
        v("path", r.Path);
        v("attributes", r.Attributes);
        v("properties", r.Properties);
    }
    template <typename V> static void Fields(H::RelicInfo& r, V& v) {
        v("name", r.Name);
        v("type", r.Type);
        v("set_name", r.SetName);
        v("rarity", r.Rarity);
        v("level", r.Level);
        v("main_affix", r.MainAffix);
        v("sub_affix", r.SubAffix);
    }
    template <typename V> static void Fields(H::RelicSetInfo& r, V& v) {
        v("name", r.Name);
        v("num", r.Num);
        v("desc", r.Desc);
        v("properties", r.Properties);
    }
};

const char* KindOf(const Json& j) { return j.type_name(); }

// Being noreturn, it can stand as the last statement of ReadInt, which has no value to return
// there.
[[noreturn]] void Mistyped(const Json& j, const char* wanted) {
    throw std::runtime_error(std::string("expected ") + wanted + ", found " + KindOf(j));
}

// The exact key wins; otherwise the first key equal to it ignoring letter case.
const Json* FindKey(const Json& object, std::string_view key) {
    // The returned pointer points into the parsed document and is valid only as long as that
    // document lives.
    if (const auto it = object.find(std::string(key)); it != object.end()) return &*it;
    for (const auto& [name, value] : object.items())
        if (EqualsIgnoringCase(name, key)) return &value;
    return nullptr;
}

struct JsonReader {
    // Fills out from j by the type of out, calling itself for nested values, and throws when the
    // JSON kind does not fit.
    template <typename T>
    static void Read(const Json& j, T& out) {
        // Null leaves out as it was: an optional stays empty and a number keeps its default.
        // Inside an array the element is still added with its default value, so [5, null, 7] read
        // into integers gives 5, 0, 7 and positions hold.
        if (j.is_null()) return;
        if constexpr (IsOptional<T>::value) {
            // Reached only for a value that is not null, so an empty array gives an optional that
            // is set and holds an empty vector, which differs from an absent one.
            typename T::value_type value{};
            Read(j, value);
            out = std::move(value);
        } else if constexpr (IsOrderedMap<T>::value) {
            // Must come before the vector branch, which would also accept this type and then
            // demand a JSON array.
            if (!j.is_object()) Mistyped(j, "an object");
            out.clear();
            for (const auto& [key, item] : j.items()) {
                typename T::value_type::second_type value{};
                Read(item, value);
                out.emplace_back(key, std::move(value));
            }
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) Mistyped(j, "an array");
            out.clear();
            for (const auto& item : j) {
                typename T::value_type value{};
                Read(item, value);
                out.push_back(std::move(value));
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) out = j.get<std::string>();
            else if (j.is_number()) out = j.dump();  // the service writes ids and hashes as numbers
            else Mistyped(j, "text");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Mistyped(j, "true or false");
            out = j.get<bool>();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            out = ReadInt(j);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) Mistyped(j, "a number");
            out = j.get<float>();
        } else if constexpr (IS_RECORD<T>) {
            if (!j.is_object()) Mistyped(j, "an object");
            const auto visit = [&j](std::string_view key, auto& field) {
                const Json* value = FindKey(j, key);
                // A missing key is no error; the field keeps its default.
                if (!value) return;
                try {
                    Read(*value, field);
                } catch (const std::exception& e) {
                    // Each level puts its key in front, so the message reads as a path. A text
                    // level inside a character gives "avatarInfoList": "level": expected a 32-bit
                    // integer, found string. Array positions are not part of it.
                    throw std::runtime_error("\"" + std::string(key) + "\": " + e.what());
                }
            };
            Schema::Fields(out, visit);
        } else {
            // The condition depends on T, so it fails only when a field type that no branch
            // handles is actually used.
            static_assert(IS_RECORD<T>, "no reader for this field type");
        }
    }

    // Accepts whole numbers in the 32-bit range, however they are written: 80 and 80.0 both give
    // 80. 80.5 and 3000000000 match no return and fall through to the error instead of being cut
    // or wrapped.
    static int32_t ReadInt(const Json& j) {
        constexpr double LOW = std::numeric_limits<int32_t>::min();
        constexpr double HIGH = std::numeric_limits<int32_t>::max();
        // Unsigned first: an unsigned number is an integer too, and above the signed range it would read as negative.
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v <= static_cast<uint64_t>(HIGH)) return static_cast<int32_t>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (v >= LOW && v <= HIGH) return static_cast<int32_t>(v);
        } else if (j.is_number_float()) {
            const double v = j.get<double>();
            if (std::floor(v) == v && v >= LOW && v <= HIGH) return static_cast<int32_t>(v);
        }
        Mistyped(j, "a 32-bit integer");
    }
};

struct JsonWriter {
    // Mirrors JsonReader::Read: an empty optional becomes null, which reads back as an empty
    // optional.
    template <typename T>
    static Json Write(const T& in) {
        if constexpr (IsOptional<T>::value) {
            return in ? Write(*in) : Json(nullptr);
        } else if constexpr (IsOrderedMap<T>::value) {
            Json object = Json::object();
            // Json is the ordered variant, so the entries keep the vector's order. Should a key
            // occur twice, the later value replaces the earlier one in its place.
            for (const auto& [key, value] : in) object[key] = Write(value);
            return object;
        } else if constexpr (IsVector<T>::value) {
            Json array = Json::array();
            for (const auto& value : in) array.push_back(Write(value));
            return array;
        } else if constexpr (std::is_same_v<T, float>) {
            // The shortest text that reads back as the same float, not the widened double's digits.
            char buffer[32];
            // For 0.1f the text is 0.1, and parsing it as a double makes the JSON show 0.1; a
            // direct conversion would show 0.10000000149011612.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, in).ptr;
            return Json(std::stod(std::string(buffer, end)));
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, int32_t>) {
            return Json(in);
        } else {
            Json object = Json::object();
            const auto visit = [&object](std::string_view key, const auto& field) {
                object[std::string(key)] = Write(field);
            };
            // The key table is written against mutable records; writing only reads them.
            Schema::Fields(const_cast<T&>(in), visit);
            return object;
        }
    }
};

}  // namespace

// Trailing slashes are dropped because GetPlayerInfo appends a path that starts with one. The
// client is borrowed, not owned, and has to outlive the handler.
MihomoAPIHandler::MihomoAPIHandler(std::string baseAddress_, engine::HttpClient* client_)
    : baseAddress(std::move(baseAddress_)), client(client_ ? client_ : &engine::HttpClient::Shared()) {
    while (!baseAddress.empty() && baseAddress.back() == '/') baseAddress.pop_back();
}

// The length test also rejects the empty string, for which all_of alone would be true.
bool MihomoAPIHandler::IsValidUid(std::string_view uid) {
    return uid.size() == 9 && std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The UID is taken by value because a coroutine may resume after the caller's string is gone. The
// handler is reached through this and is not copied, so it must outlive the task.
engine::Task<std::optional<MihomoAPIHandler::PlayerHsrData>> MihomoAPIHandler::GetPlayerInfo(
    std::string uid, float timeout, std::function<void()> OnTimedOut) {
    // The UID goes into the request path and a header; only the kind the profile screen sends is let through.
    if (!IsValidUid(uid)) {
        engine::Log::Error("Error: a UID is exactly nine digits");
        co_return std::nullopt;
    }
    engine::HttpRequest request;
    request.method = "GET";
    request.url = baseAddress + "/api/uid/" + uid;
    request.headers = {{"User-Agent", "ZippyTwirler-" + uid}};
    request.timeoutSeconds = timeout;

    auto fetch = client->Fetch(std::move(request));
    engine::HttpResponse response = co_await fetch;
    // Tested ahead of the general error check so that a timeout reaches the callback, which may be
    // empty.
    if (response.result == engine::HttpResult::TimedOut) {
        if (OnTimedOut) OnTimedOut();
        co_return std::nullopt;
    }
    if (response.IsConnectionOrProtocolError()) {
        engine::Log::Error("Error: " + engine::Log::Escape(response.error));
        co_return std::nullopt;
    }
    co_return ReadReply(response.body);
}

std::optional<MihomoAPIHandler::PlayerHsrData> MihomoAPIHandler::ReadReply(const std::string& body) const {
    // The client's reply cap bounds what reaches the file and the log.
    std::string writeError;
    // Saving comes before any check, so raw.json holds the latest reply even when it is empty or
    // cannot be parsed. If the write fails, the call ends without a profile, whatever the body
    // holds.
    if (!writeToFile(RAW_FILE_NAME, body, &writeError)) {
        engine::Log::Error("Exception: " + engine::Log::Escape(writeError));
        return std::nullopt;
    }
    engine::Log::Info(engine::Log::Escape(body));
    if (body.empty()) {
        engine::Log::Error("Error: Response is empty");
        return std::nullopt;
    }
    std::string error;
    auto data = Deserialize(body, &error);
    if (!data) {
        // An empty error means the body was the literal null, the one case where Deserialize
        // returns nothing without a reason.
        engine::Log::Error(error.empty() ? std::string("Error: Failed to deserialize response") : "Exception: " + engine::Log::Escape(error));
        return std::nullopt;
    }
    return data;
}

bool MihomoAPIHandler::writeToFile(const std::string& filename, const std::string& content, std::string* error) {
    // Both kinds of slash are refused on every platform, and so are the two dot names, so the
    // joined path names an entry directly in the data folder.
    const bool plain = !filename.empty() && filename.find_first_of("/\\") == std::string::npos && filename != "." &&
                       filename != "..";
    if (!plain) {
        if (error) *error = "not a plain file name: " + filename;
        return false;
    }
    std::string why;
    if (engine::Files::WriteAtomic(engine::Files::Join(engine::Files::DataPath(), filename), content, &why)) return true;
    if (error) *error = "could not write " + filename + ": " + why;
    return false;
}

// Parse errors and type mismatches both arrive as exceptions and are caught here, so a half-filled
// record is never returned. An empty object is valid and gives a record with both parts absent.
std::optional<MihomoAPIHandler::PlayerHsrData> MihomoAPIHandler::Deserialize(std::string_view text, std::string* error) {
    if (error) error->clear();
    try {
        const Json json = Json::parse(text.begin(), text.end());
        if (json.is_null()) return std::nullopt;
        if (!json.is_object()) Mistyped(json, "an object");
        PlayerHsrData data;
        JsonReader::Read(json, data);
        return data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string MihomoAPIHandler::Serialize(const PlayerHsrData& data, int indent) {
    // A negative indent writes everything on one line. The library throws on text that is not
    // valid UTF-8, which matters for records filled by hand rather than by Deserialize.
    return JsonWriter::Write(data).dump(indent);
}

std::string MihomoAPIHandler::CharacterInfo::FindFightProp(int32_t prop) const {
    // The map's keys are the ids as decimal text, so the number is converted before the search.
    const std::string key = std::to_string(prop);
    const auto it = std::find_if(FightPropMap.begin(), FightPropMap.end(), [&key](const auto& e) { return e.first == key; });
    if (it == FightPropMap.end()) {
        engine::Log::Info("Did not find " + key + " in FightPropMap");
        return "0";
    }
    // These are the ids of CRITRate, CRITDMG and EnergyRecharge in FightProp. Their values are
    // fractions: 0.466 becomes "46.6%".
    if (prop == 20 || prop == 22 || prop == 23) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(it->second * 100));
        return buffer;
    }
    char buffer[32];
    // Gives the shortest digits that read back as the same float, with no padding: 1234.5 stays
    // "1234.5" and 80 has no decimal point.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, it->second).ptr;
    return std::string(buffer, end);
}

std::optional<MihomoAPIHandler::CharacterInfo::BonusFightProp> MihomoAPIHandler::CharacterInfo::FindBonusFightProp() const {
    // The loop runs over the display table and not the character's map, so table order decides
    // when several bonuses are present: with ids 46 and 40 both above 0, 40 is returned even if 46
    // is larger.
    for (const auto& [id, title] : FightPropDisplayNames) {
        const std::string key = std::to_string(id);
        const auto it = std::find_if(FightPropMap.begin(), FightPropMap.end(), [&key](const auto& e) { return e.first == key; });
        if (it == FightPropMap.end() || !(it->second > 0)) continue;
        // Whole percent, a tie going to the even neighbour, written with one decimal.
        const double whole = std::nearbyint(static_cast<double>(it->second * 100));
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.1f%%", whole);
        return BonusFightProp{title, buffer};
    }
    return std::nullopt;
}
