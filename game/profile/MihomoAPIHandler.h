#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class HttpClient;
}

// Client of the outside profile service: fetches one player's public profile by UID and reads it into
// PlayerHsrData. Keeps no state between calls, sends no credentials and never caches a reply.
class MihomoAPIHandler {
public:
    using Text = std::optional<std::string>;
    // Keeps the reply's order; the card reads some of these maps by position.
    template <typename V>
    using OrderedMap = std::vector<std::pair<std::string, V>>;

    static constexpr const char* RAW_FILE_NAME = "raw.json";

    enum class FightProp : int32_t {
        BaseHP = 1, HP = 2, HPPercent = 3, BaseATK = 4, ATK = 5, ATKPercent = 6, BaseDEF = 7, DEF = 8,
        DEFPercent = 9, BaseSPD = 10, SPDPercent = 11, CRITRate = 20, CRITDMG = 22, EnergyRecharge = 23,
        HealingBonus = 26, IncomingHealingBonus = 27, ElementalMastery = 28, PhysicalRES = 29,
        PhysicalDMGBonus = 30, PyroDMGBonus = 40, ElectroDMGBonus = 41, HydroDMGBonus = 42, DendroDMGBonus = 43,
        AnemoDMGBonus = 44, GeoDMGBonus = 45, CryoDMGBonus = 46, PyroRES = 50, ElectroRES = 51, HydroRES = 52,
        DendroRES = 53, AnemoRES = 54, GeoRES = 55, CryoRES = 56, PyroEnergyCost = 70, ElectroEnergyCost = 71,
        HydroEnergyCost = 72, DendroEnergyCost = 73, AnemoEnergyCost = 74, CryoEnergyCost = 75,
        GeoEnergyCost = 76, CooldownReduction = 80, ShieldStrength = 81, CurrentPyroEnergy = 1000,
        CurrentElectroEnergy = 1001, CurrentHydroEnergy = 1002, CurrentDendroEnergy = 1003,
        CurrentAnemoEnergy = 1004, CurrentCryoEnergy = 1005, CurrentGeoEnergy = 1006, CurrentHP = 1010,
        MaxHP = 2000, ATKTotal = 2001, DEFTotal = 2002, SPDTotal = 2003,
        ElementalReactionCRITRate = 3025, ElementalReactionCRITDMG = 3026, OverloadedCRITRate = 3027,
        OverloadedCRITDMG = 3028, SwirlCRITRate = 3029, SwirlCRITDMG = 3030, ElectroChargedCRITRate = 3031,
        ElectroChargedCRITDMG = 3032, SuperconductCRITRate = 3033, SuperconductCRITDMG = 3034,
        BurnCRITRate = 3035, BurnCRITDMG = 3036, FrozenShatteredCRITRate = 3037, FrozenShatteredCRITDMG = 3038,
        BloomCRITRate = 3039, BloomCRITDMG = 3040, BurgeonCRITRate = 3041, BurgeonCRITDMG = 3042,
        HyperbloomCRITRate = 3043, HyperbloomCRITDMG = 3044, BaseElementalReactionCRITRate = 3045,
        BaseElementalReactionCRITDMG = 3046,
    };

    // The handler's own item kinds, unrelated to the catalogue's.
    enum class ItemType : int32_t { weapon = 0, reliquary = 1 };

    // Property id to display text, in this order; the damage-bonus lookup walks it in order.
    static inline const std::vector<std::pair<int32_t, std::string>> FightPropDisplayNames = {
        {30, "Physical DMG Bonus"}, {40, "Pyro DMG Bonus"}, {41, "Electro DMG Bonus"}, {42, "Hydro DMG Bonus"},
        {43, "Dendro DMG Bonus"},   {44, "Anemo DMG Bonus"}, {45, "Geo DMG Bonus"},     {46, "Cryo DMG Bonus"},
    };

    // The reply's model.
    struct AvatarInfo {
        Text avatarId;
        int32_t Level = 0;
        int32_t EnergyType = 0;
    };
    struct PlayerInfo {
        Text Uid;
        Text Nickname;
        int32_t Level = 0;
        int32_t WorldLevel = 0;
        std::vector<AvatarInfo> showAvatarInfoList;
        int32_t FinishAchievementNum = 0;
        int32_t AbyssFloor = 0;
        int32_t TowerLevelIndex = 0;
        std::optional<AvatarInfo> ProfilePictureAvatar;
    };
    struct EquipmentStats {
        Text appendPropID;
        Text mainPropId;
        float statValue = 0;
    };
    struct Flat {
        Text nameTextHashMap;
        Text setNameTextMapHash;
        int32_t rankLevel = 0;
        Text itemType;
        Text equipType;
        Text icon;
        std::optional<std::vector<EquipmentStats>> weaponStats;
        std::optional<std::vector<EquipmentStats>> reliquarySubstats;
        std::optional<EquipmentStats> reliquaryMainstat;
    };
    struct Weapon {
        int32_t level = 0;
        int32_t promoteLevel = 0;
        OrderedMap<int32_t> affixMap;
    };
    struct Reliquary {
        int32_t level = 0;
    };
    struct EquipList {
        Text itemId;
        std::optional<Weapon> weapon;
        std::optional<Reliquary> reliquary;
        std::optional<Flat> flat;
    };

    // The second, snake-case model: declared with the records, not filled by the service's replies.
    struct PathInfo {
        Text Name;
    };
    struct ElementInfo {
        Text Name;
        Text Color;
    };
    struct SkillInfo {
        Text Id;
        Text Name;
        int32_t Level = 0;
        int32_t MaxLevel = 0;
        std::optional<ElementInfo> Element;
        Text Type;
        Text TypeText;
        Text Effect;
        Text EffectText;
        Text SimpleDesc;
        Text Desc;
    };
    struct SkillTreeInfo {
        Text Id;
        int32_t Level = 0;
        Text Anchor;
        int32_t MaxLevel = 0;
        Text Parent;
    };
    struct AttributeInfo {
        Text Name;
        float Value = 0;
        Text Display;
        bool Percent = false;
    };
    struct PropertyInfo {
        Text Type;
        Text Field;
        Text Name;
        float Value = 0;
        Text Display;
        bool Percent = false;
    };
    struct SubAffixInfo : PropertyInfo {
        int32_t Count = 0;
        int32_t Step = 0;
    };
    struct LightConeInfo {
        Text Name;
        int32_t Rarity = 0;
        int32_t Rank = 0;
        int32_t Level = 0;
        int32_t Promotion = 0;
        Text Preview;
        std::optional<PathInfo> Path;
        std::vector<AttributeInfo> Attributes;
        std::vector<PropertyInfo> Properties;
    };
    struct RelicInfo {
        Text Name;
        int32_t Type = 0;  // piece: 1 head, 2 hands, 3 body, 4 feet, 5 planar sphere, 6 link rope
        Text SetName;
        int32_t Rarity = 0;
        int32_t Level = 0;
        std::optional<PropertyInfo> MainAffix;
        std::vector<SubAffixInfo> SubAffix;
    };
    struct RelicSetInfo {
        Text Name;
        int32_t Num = 0;
        std::string Desc;
        std::vector<PropertyInfo> Properties;
    };
    struct LevelInfo {
        int32_t Level = 0;
    };
    struct MemoryInfo {
        int32_t Level = 0;
        std::optional<int32_t> ChaosId;
        std::optional<int32_t> ChaosLevel;
        std::optional<int32_t> ChaosStarCount;
    };
    struct SpaceInfo {
        std::optional<MemoryInfo> MemoryData;
        int32_t UniverseLevel = 0;
        int32_t AvatarCount = 0;
        int32_t LightConeCount = 0;
        int32_t RelicCount = 0;
        int32_t AchievementCount = 0;
        int32_t BookCount = 0;
        int32_t MusicCount = 0;
    };

    struct CharacterInfo {
        Text AvatarID;
        std::vector<std::string> TalentIdList;
        OrderedMap<float> FightPropMap;
        OrderedMap<int32_t> SkillLevelMap;
        OrderedMap<int32_t> ProudSkillExtraLevelMaps;
        std::vector<MihomoAPIHandler::EquipList> EquipList;

        Text Name;
        int32_t Rarity = 0;
        int32_t Rank = 0;
        int32_t Level = 0;
        int32_t Promotion = 0;
        Text Preview;
        Text Portrait;
        std::vector<std::string> RankIcons;
        std::optional<PathInfo> Path;
        std::optional<ElementInfo> Element;
        std::vector<SkillInfo> Skills;
        std::vector<SkillTreeInfo> SkillTrees;
        std::optional<LightConeInfo> LightCone;
        std::vector<RelicInfo> Relics;
        std::vector<RelicSetInfo> RelicSets;
        std::vector<AttributeInfo> Attributes;
        std::vector<AttributeInfo> Additions;
        std::vector<PropertyInfo> Properties;

        // A combat stat as the card shows it: crit rate, crit damage and energy recharge as a percentage
        // with one decimal, others as they are; "0" (logged) when the map lacks it.
        std::string FindFightProp(int32_t prop) const;
        struct BonusFightProp {
            std::string title;  // the display text, as "Pyro DMG Bonus"
            std::string value;  // as "47.0%"
        };
        // The first damage bonus above 0 in display-name order; none when there is none.
        std::optional<BonusFightProp> FindBonusFightProp() const;
    };

    struct PlayerHsrData {
        std::optional<PlayerInfo> Player;
        std::optional<std::vector<CharacterInfo>> Characters;
    };

    // `baseAddress` is the profile service's scheme and host; the client defaults to the app's shared one.
    explicit MihomoAPIHandler(std::string baseAddress, engine::HttpClient* client = nullptr);

    // The player's profile, or none on any failure (each logged). `OnTimedOut` runs when `timeout` seconds
    // pass from the start of the request before the reply is in.
    engine::Task<std::optional<PlayerHsrData>> GetPlayerInfo(std::string uid, float timeout,
                                                             std::function<void()> OnTimedOut = nullptr);

    // Writes UTF-8 text to a file of the persistent data folder, replacing it. The name must be a plain file name.
    static bool writeToFile(const std::string& filename, const std::string& content, std::string* error = nullptr);

    // Reads a reply with the key table: keys match ignoring letter case, unknown keys are skipped, a JSON null
    // leaves the default and a number read into a text field becomes its decimal text. None for the literal
    // null (with `error` left empty) and for anything unreadable (with the reason in `error`).
    static std::optional<PlayerHsrData> Deserialize(std::string_view text, std::string* error = nullptr);
    // Every field under its key, absent parts as null.
    static std::string Serialize(const PlayerHsrData& data, int indent = 2);

    // Exactly nine ASCII digits: the only UID that goes into the request path.
    static bool IsValidUid(std::string_view uid);

private:
    std::optional<PlayerHsrData> ReadReply(const std::string& body) const;

    std::string baseAddress;
    engine::HttpClient* client;
};
