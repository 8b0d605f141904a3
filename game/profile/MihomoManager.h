#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/profile/MihomoAPIHandler.h"

namespace engine {
class GameObject;
class HttpClient;
class Text;
}  // namespace engine
class CharacterCard;
class MihomoInputHandler;
class MihomoUIDCache;

// The profile screen's controller: checks the typed UID, fetches the profile, makes one button per
// character and sets up the character card; holds the fetched profile and the icon and name tables.
class MihomoManager : public engine::Component {
public:
    static inline MihomoManager* Instance = nullptr;
    // The settings key of the profile service's base address; empty means offline.
    static constexpr const char* PROFILE_ADDRESS_KEY = "ProfileServiceAddress";
    static constexpr const char* LOC_RESOURCE = "enkaConfig/loc.json";
    static constexpr const char* SERIALIZE_FILE_NAME = "serialize.json";
    static constexpr float FETCH_TIMEOUT = 10;
    static constexpr const char* INVALID_UID_TEXT = "Invalid UID\n A valid UID must be 9 numbers";
    static constexpr const char* FETCH_FAILED_TEXT = "Something went wrong...\nPlease try again later!";
    static constexpr const char* OFFLINE_TEXT = "The profile service is offline.\nPlease try again later!";
    static constexpr const char* NO_CHARACTERS_TEXT = "This profile shows no characters.";
    static constexpr const char* HINT_TEXT = "Type a nine-digit UID and press Search.";

    enum class Stat {
        ATK = 0, DEF = 1, SPD = 2, CRITRate = 3, CRITDMG = 4, EffectRES = 5, BreakEffect = 6, EffectHitRate = 7,
        LightningDMGBonus = 8, FireDMGBonus = 9, PhysicalDMGBonus = 10, QuantumDMGBonus = 11, ImaginaryDMGBonus = 12,
        WindDMGBonus = 13, IceDMGBonus = 14,
    };

    std::optional<MihomoAPIHandler> apiHandler;
    MihomoInputHandler* inputHandler = nullptr;
    MihomoUIDCache* cacheHandler = nullptr;
    // The last profile fetched successfully.
    std::optional<MihomoAPIHandler::PlayerHsrData> playerHsrData;
    // Equipment name hash to display name; absent when the table could not be read.
    std::optional<std::map<std::string, std::string>> equipmentNameDictionary;

    // Scene values.
    engine::GameObject* characterCardPanel = nullptr;
    CharacterCard* characterCard = nullptr;
    // Makes one character button under the holder; its first child holds the character's image.
    std::function<engine::GameObject*(engine::GameObject* holder)> characterButtonPrefab;
    engine::GameObject* characterButtonsHolder = nullptr;
    // The hint before the first profile; shown instead of the buttons and the card for a profile without characters.
    engine::Text* emptyProfileNotice = nullptr;
    std::string debugUID;
    // Null: the app's shared client.
    engine::HttpClient* httpClient = nullptr;

    engine::SpritePtr swordIcon, claymoreIcon, polearmIcon, bowIcon, catalystIcon;
    engine::SpritePtr BracerIcon, NecklaceIcon, ShoesIcon, RingIcon, DressIcon;
    engine::SpritePtr BaseAtkIcon, FlatHpIcon, FlatAtkIcon, FlatDefIcon, HpPercentIcon, AtkPercentIcon, DefPercentIcon,
        CritRateIcon, CritDmgIcon, EnergyRechargeIcon, HealingBonusIcon, ElementalMasteryIcon, PhysicalDmgBonusIcon,
        PyroDmgBonusIcon, ElectroDmgBonusIcon, HydroDmgBonusIcon, AnemoDmgBonusIcon, CryoDmgBonusIcon, GeoDmgBonusIcon,
        DendroDmgBonusIcon;
    engine::SpritePtr relicHeadIcon, relicHandsIcon, relicBodyIcon, relicFeetIcon, relicSphereIcon, relicRopeIcon;
    engine::SpritePtr hpIcon, atkIcon, defIcon, spdIcon, critRateIcon, critDMGIcon, breakEffectIcon, effectHitIcon,
        effectRESIcon, energyRegenIcon, outGoingHealingIcon, physicalBonusIcon, fireBonusIcon, iceBonusIcon,
        lightningBonusIcon, windBonusIcon, quantumBonusIcon, imaginaryBonusIcon;

    void EnterUID();
    void FetchPlayerData(const std::string& uid);
    void SetCharacterCard(const MihomoAPIHandler::CharacterInfo& characterInfo, const MihomoAPIHandler::PlayerInfo& playerInfo);
    // True from the start of a fetch until it is handled.
    bool IsFetching() const { return fetching; }
    // The player's setting "ProfileServiceAddress", else the deployment's PROFILE_URL; empty means offline.
    static std::string ProfileAddress();
    // Reads the equipment-name table from its text (absent: the resource is missing).
    void LoadEquipmentNames(const std::optional<std::string>& text);
    // The display name of a name hash; none when the table lacks it.
    std::optional<std::string> EquipmentName(const std::string& hash) const;

    engine::SpritePtr GetWeaponIcon(const std::string& WeaponType) const;
    engine::SpritePtr GetArtifactIcon(const std::string& ArtifactType) const;
    engine::SpritePtr SpriteGetFightPropIcon(const std::string& FightPropId, const std::string& where) const;
    engine::SpritePtr GetRelicPieceIcon(int type) const;
    std::string GetRelicPieceName(int type) const;
    engine::SpritePtr GetStatIcon(const std::string& statName) const;
    engine::SpritePtr GetStatIcon(Stat stat) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> FetchRoutine(std::string uid);
    void ShowProfile(const std::string& uid);
    bool fetching = false;
};
