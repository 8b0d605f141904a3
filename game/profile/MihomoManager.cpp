/*
 * Runs the profile screen from typed UID to character card, and looks up the icons and names that
 * go with a profile. EnterUID checks the text and hands it to FetchPlayerData, which starts
 * FetchRoutine; that coroutine waits for the assets, requests the profile, stores it in
 * playerHsrData and calls ShowProfile to rebuild the buttons, the card and the list of earlier
 * UIDs. The fetching flag lets one fetch run at a time, and the button listeners read the stored
 * profile again when tapped. Awake has to run before the other methods, as it finds the input and
 * cache components and sets Instance.
 */
#include "game/profile/MihomoManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSettings.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AssetsManager.h"
#include "game/core/Utils.h"
#include "game/core/ui/IAPLoadingOverlay.h"
#include "game/core/ui/UIPopup.h"
#include "game/profile/MihomoInputHandler.h"
#include "game/profile/MihomoUIDCache.h"
#include "game/profile/ProfileCharacters.h"
#include "game/profile/ui/CharacterCard.h"
#include "game/catalogue/Character.h"
#include "game/core/ui/ContentSprites.h"

namespace {
// Does nothing while no UIPopup exists, so the callers need no check of their own.
void Popup(const std::string& text) {
    if (UIPopup::Instance) UIPopup::Instance->OpenPopup(text, nullptr, nullptr, true, false);
}

// Case-sensitive substring test: "Sword" is found in "OneHandedSword" but not in "SWORD".
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

// httpClient has to be set by now to reach this first handler, though FetchPlayerData builds a new
// one for each fetch. The two components may be absent, so the code that uses them checks for
// null.
void MihomoManager::Awake() {
    apiHandler.emplace(ProfileAddress(), httpClient);
    Instance = this;
    inputHandler = GetComponent<MihomoInputHandler>();
    cacheHandler = GetComponent<MihomoUIDCache>();
}

std::string MihomoManager::ProfileAddress() {
    // The player's own setting wins (empty there means offline), then the deployment's; no host is built in,
    // so with neither the viewer is offline like every other service.
    return engine::Settings::GetString(PROFILE_ADDRESS_KEY, engine::ServiceSettings::Get(engine::ServiceSettings::PROFILE_URL));
}

void MihomoManager::Start() { LoadEquipmentNames(engine::Files::ReadResource(LOC_RESOURCE)); }

void MihomoManager::OnDestroy() {
    // Instance is cleared only if it still points here; a second manager whose Awake ran later has
    // taken it over and must keep it.
    if (Instance == this) Instance = nullptr;
}

// All or nothing: the old table is dropped first and the new one is stored only after every entry
// has been read, so a failure at any point leaves no table rather than half of one or a stale one.
void MihomoManager::LoadEquipmentNames(const std::optional<std::string>& text) {
    equipmentNameDictionary.reset();
    if (!text) {
        engine::Log::Error("Failed to load loc.json from Resources/enkaConfig.");
        return;
    }
    try {
        std::map<std::string, std::string> table;
        const auto json = nlohmann::json::parse(*text);
        // items() also walks an array, with the positions as keys, so without this check ["a",
        // "b"] would pass as a table of "0" and "1".
        if (!json.is_object()) throw std::runtime_error("the table is not a JSON object");
        for (const auto& [hash, name] : json.items()) {
            auto value = engine::JsonRead::As<std::string>(name);
            // One value that is not text rejects the whole table; the exception is caught below
            // and logged with the key at fault.
            if (!value) throw std::runtime_error(engine::JsonRead::Problem(hash, "text", name));
            table[hash] = std::move(*value);
        }
        equipmentNameDictionary = std::move(table);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to read loc.json from Resources/enkaConfig: ") + e.what());
    }
}

// A missing table and an unknown hash give the same empty result, so a caller needs just one
// fallback.
std::optional<std::string> MihomoManager::EquipmentName(const std::string& hash) const {
    if (!equipmentNameDictionary) return std::nullopt;
    const auto it = equipmentNameDictionary->find(hash);
    if (it == equipmentNameDictionary->end()) return std::nullopt;
    return it->second;
}

// The format check sits here, ahead of the fetch: FetchPlayerData passes its UID on as it is, so
// other callers must bring a valid one.
void MihomoManager::EnterUID() {
    const std::string uid = inputHandler ? inputHandler->GetInputUID() : std::string();
    if (!MihomoAPIHandler::IsValidUid(uid)) {
        Popup(INVALID_UID_TEXT);
        return;
    }
    FetchPlayerData(uid);
}

void MihomoManager::FetchPlayerData(const std::string& uid) {
    // A request made while another is running is dropped without a popup. This also protects
    // apiHandler: the emplace below destroys the old handler, which the running coroutine would
    // still be using.
    if (fetching) return;
    const std::string address = ProfileAddress();
    if (address.empty()) {
        Popup(OFFLINE_TEXT);
        return;
    }
    // The address and the client are read at each fetch, so a changed setting takes effect at once.
    apiHandler.emplace(address, httpClient);
    // Set before the task starts. If the routine were to finish inside StartTask, setting the flag
    // afterwards would leave it true and block every later fetch.
    fetching = true;
    engine::StartTask(FetchRoutine(uid), Anchor());
}

// The UID is taken by value because the coroutine outlives the call that started it; a reference
// to the local string in EnterUID would dangle after the first suspension.
engine::Task<void> MihomoManager::FetchRoutine(std::string uid) {
    // Clears the flag when the coroutine ends in whatever way: the early co_return, the normal end
    // or an exception. It is destroyed last, so IsFetching stays true while ShowProfile runs.
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&fetching};
    // False as well while there is no AssetsManager yet. The wait matters because ShowProfile
    // looks characters up in the catalogue, and a lookup made too early finds none and leaves the
    // buttons without art.
    auto loaded = [] { return AssetsManager::Instance && AssetsManager::Instance->allAssetsLoaded; };
    auto waitLoaded = engine::WaitUntil(loaded);
    co_await waitLoaded;

    // Declared outside the block so that the reply outlives the overlay guard.
    std::optional<MihomoAPIHandler::PlayerHsrData> result;
    {
        // Lives just for this block, so its hold on the loading overlay ends before the failure
        // popup or the new profile appears. The wait for assets above is not covered by it.
        const IAPLoadingOverlay::Busy busy;
        auto request = apiHandler->GetPlayerInfo(uid, FETCH_TIMEOUT);
        result = co_await request;
    }
    if (!result) {
        // The profile on screen stays the one its buttons and card show.
        Popup(FETCH_FAILED_TEXT);
        co_return;
    }
    // Replaced only after a successful reply, and before ShowProfile, which reads the profile from
    // this member.
    playerHsrData = std::move(result);
    std::string error;
    // Saving is a side step: if the write fails, the error is logged and the profile is still
    // shown.
    if (!MihomoAPIHandler::writeToFile(SERIALIZE_FILE_NAME, MihomoAPIHandler::Serialize(*playerHsrData), &error))
        engine::Log::Error("Exception: " + engine::Log::Escape(error));
    ShowProfile(uid);
}

// Needs playerHsrData to be set, as it is dereferenced unchecked below. The UID is used just for
// the cache entry.
void MihomoManager::ShowProfile(const std::string& uid) {
    // The old buttons go first, since their listeners hold positions in the previous character
    // list.
    if (characterButtonsHolder)
        for (int i = 0; i < characterButtonsHolder->childCount(); ++i) engine::Destroy(characterButtonsHolder->GetChild(i));

    const auto& data = *playerHsrData;
    // Static, so that the reference taken on the next line stays valid; it stands in when the
    // reply has no player part, and its nickname is then unset.
    static const MihomoAPIHandler::PlayerInfo NO_PLAYER;
    const MihomoAPIHandler::PlayerInfo& player = data.Player ? *data.Player : NO_PLAYER;
    // A missing list and an empty one are treated alike: the notice is shown and the card panel
    // hidden.
    const bool hasCharacters = data.Characters && !data.Characters->empty();
    if (emptyProfileNotice) {
        emptyProfileNotice->text = NO_CHARACTERS_TEXT;
        emptyProfileNotice->gameObject->SetActive(!hasCharacters);
    }
    if (hasCharacters) {
        for (std::size_t i = 0; i < data.Characters->size(); ++i) {
            const auto& info = (*data.Characters)[i];
            const auto character = ProfileCharacters::Find(info.AvatarID);
            if (!character.matched)
                engine::Log::Warning("Can't find character with name: " + engine::Log::Escape(info.Name.value_or("")) + ", could be main character");
            // Comes after the lookup, so unmatched characters are logged even in a scene without
            // buttons.
            if (!characterButtonPrefab || !characterButtonsHolder) continue;
            engine::GameObject* button = characterButtonPrefab(characterButtonsHolder);
            // An unmatched character may still carry the fallback character and get its art. With
            // no character at all the button keeps the image it was made with, and it still gets
            // its listener below.
            if (button->childCount() > 0 && character.character) {
                engine::GameObject* art = button->GetChild(0);
                if (auto* image = art->GetComponent<engine::Image>()) {
                    image->sprite = ContentSprites::Get(character.character->splashArt);
                    if (auto* rect = engine::RectTransform::Of(art)) {
                        // The pivot is worked out from the sprite just assigned, so the sprite has
                        // to be set first. Zeroing the position then puts that pivot on the anchor
                        // point.
                        rect->pivot = ContentSprites::GetSpritePivot(image->sprite);
                        rect->anchoredPosition = {0, 0};
                    }
                }
            }
            if (auto* b = button->GetComponent<engine::Button>()) {
                // Captures the position and not a reference to info, because the next fetch
                // replaces the list and would leave a reference dangling. The bounds check covers
                // a shorter list: position 5 in a list of 4 does nothing.
                b->onClick.AddListener([this, i] {
                    // The profile stored at the time of the tap, which is the one these buttons belong to.
                    if (!playerHsrData || !playerHsrData->Characters || i >= playerHsrData->Characters->size()) return;
                    static const MihomoAPIHandler::PlayerInfo none;
                    SetCharacterCard((*playerHsrData->Characters)[i], playerHsrData->Player ? *playerHsrData->Player : none);
                });
            }
        }
        if (characterCardPanel) characterCardPanel->SetActive(true);
        // The first character is shown without a tap.
        SetCharacterCard(data.Characters->front(), player);
    } else if (characterCardPanel) {
        characterCardPanel->SetActive(false);
    }
    // Otherwise nothing would ever fill the list of earlier UIDs.
    if (cacheHandler) cacheHandler->AddCache(uid, player.Nickname.value_or(""));
    // Has to follow AddCache, so that the dropdown is rebuilt with the UID just added. Both calls
    // also run for a profile without characters.
    if (inputHandler) inputHandler->RefreshDropdown();
}

void MihomoManager::SetCharacterCard(const MihomoAPIHandler::CharacterInfo& characterInfo,
                                     const MihomoAPIHandler::PlayerInfo& playerInfo) {
    if (characterCard) characterCard->SetupCard(characterInfo, playerInfo);
}

// Searches for the weapon word anywhere in the text and returns the first hit in table order, or
// null if no word occurs.
engine::SpritePtr MihomoManager::GetWeaponIcon(const std::string& WeaponType) const {
    const std::pair<const char*, engine::SpritePtr> table[] = {
        {"Sword", swordIcon}, {"Claymore", claymoreIcon}, {"Polearm", polearmIcon}, {"Bow", bowIcon}, {"Catalyst", catalystIcon}};
    for (const auto& [word, icon] : table)
        if (Contains(WeaponType, word)) return icon;
    return nullptr;
}

// Works like GetWeaponIcon, by substring, so text around the slot word does not matter.
engine::SpritePtr MihomoManager::GetArtifactIcon(const std::string& ArtifactType) const {
    const std::pair<const char*, engine::SpritePtr> table[] = {{"EQUIP_BRACER", BracerIcon},
                                                               {"EQUIP_NECKLACE", NecklaceIcon},
                                                               {"EQUIP_SHOES", ShoesIcon},
                                                               {"EQUIP_RING", RingIcon},
                                                               {"EQUIP_DRESS", DressIcon}};
    for (const auto& [word, icon] : table)
        if (Contains(ArtifactType, word)) return icon;
    return nullptr;
}

// The text in where goes to the log only and has no effect on the result. An id outside the table
// gives null.
engine::SpritePtr MihomoManager::SpriteGetFightPropIcon(const std::string& FightPropId, const std::string& where) const {
    engine::Log::Info("FightPropId: " + engine::Log::Escape(FightPropId) + " where: " + where);
    const std::pair<const char*, engine::SpritePtr> table[] = {
        {"FIGHT_PROP_BASE_ATTACK", BaseAtkIcon},
        {"FIGHT_PROP_HP", FlatHpIcon},
        {"FIGHT_PROP_ATTACK", FlatAtkIcon},
        {"FIGHT_PROP_DEFENSE", FlatDefIcon},
        {"FIGHT_PROP_HP_PERCENT", HpPercentIcon},
        {"FIGHT_PROP_ATTACK_PERCENT", AtkPercentIcon},
        {"FIGHT_PROP_DEFENSE_PERCENT", DefPercentIcon},
        {"FIGHT_PROP_CRITICAL", CritRateIcon},
        {"FIGHT_PROP_CRITICAL_HURT", CritDmgIcon},
        {"FIGHT_PROP_CHARGE_EFFICIENCY", EnergyRechargeIcon},
        {"FIGHT_PROP_HEAL_ADD", HealingBonusIcon},
        {"FIGHT_PROP_ELEMENT_MASTERY", ElementalMasteryIcon},
        {"FIGHT_PROP_PHYSICAL_ADD_HURT", PhysicalDmgBonusIcon},
        {"Physical DMG Bonus", PhysicalDmgBonusIcon},
        {"FIGHT_PROP_FIRE_ADD_HURT", PyroDmgBonusIcon},
        {"Pyro DMG Bonus", PyroDmgBonusIcon},
        {"FIGHT_PROP_ELEC_ADD_HURT", ElectroDmgBonusIcon},
        {"Electro DMG Bonus", ElectroDmgBonusIcon},
        {"FIGHT_PROP_WATER_ADD_HURT", HydroDmgBonusIcon},
        {"Hydro DMG Bonus", HydroDmgBonusIcon},
        {"FIGHT_PROP_WIND_ADD_HURT", AnemoDmgBonusIcon},
        {"Anemo DMG Bonus", AnemoDmgBonusIcon},
        {"FIGHT_PROP_ICE_ADD_HURT", CryoDmgBonusIcon},
        {"Cryo DMG Bonus", CryoDmgBonusIcon},
        {"FIGHT_PROP_ROCK_ADD_HURT", GeoDmgBonusIcon},
        {"Geo DMG Bonus", GeoDmgBonusIcon},
        {"FIGHT_PROP_GRASS_ADD_HURT", DendroDmgBonusIcon},
        {"Dendro DMG Bonus", DendroDmgBonusIcon},
    };
    // Compares whole ids, unlike the two lookups above. By substring, "FIGHT_PROP_HP_PERCENT"
    // would stop at the earlier "FIGHT_PROP_HP" and get the flat icon.
    for (const auto& [id, icon] : table)
        if (FightPropId == id) return icon;
    return nullptr;
}

// Slots run from 1 to 6; 0, 7 or any other number is logged and gives null. GetRelicPieceName uses
// the same numbering, so the two must change together.
engine::SpritePtr MihomoManager::GetRelicPieceIcon(int type) const {
    switch (type) {
        case 1: return relicHeadIcon;
        case 2: return relicHandsIcon;
        case 3: return relicBodyIcon;
        case 4: return relicFeetIcon;
        case 5: return relicSphereIcon;
        case 6: return relicRopeIcon;
    }
    engine::Log::Error("Invalid relic type to get icon: " + std::to_string(type));
    return nullptr;
}

// Gives an empty name for a number outside 1 to 6, after logging it.
std::string MihomoManager::GetRelicPieceName(int type) const {
    switch (type) {
        case 1: return "Head";
        case 2: return "Hands";
        case 3: return "Body";
        case 4: return "Feet";
        case 5: return "Planar Sphere";
        case 6: return "Link Rope";
    }
    engine::Log::Error("Invalid relic type to get name: " + std::to_string(type));
    return {};
}

engine::SpritePtr MihomoManager::GetStatIcon(const std::string& statName) const {
    std::string lower = statName;
    // The table is in lower case, so "CRIT Rate" and "crit rate" find the same icon. The lambda
    // takes unsigned char because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::pair<const char*, engine::SpritePtr> table[] = {
        {"hp", hpIcon},
        {"atk", atkIcon},
        {"def", defIcon},
        {"spd", spdIcon},
        {"crit rate", critRateIcon},
        {"crit dmg", critDMGIcon},
        {"break effect", breakEffectIcon},
        {"effect hit rate", effectHitIcon},
        {"effect res", effectRESIcon},
        {"energy regeneration rate", energyRegenIcon},
        {"outgoing healing boost", outGoingHealingIcon},
        {"physical dmg boost", physicalBonusIcon},
        {"fire dmg boost", fireBonusIcon},
        {"ice dmg boost", iceBonusIcon},
        {"lightning dmg boost", lightningBonusIcon},
        {"wind dmg boost", windBonusIcon},
        {"quantum dmg boost", quantumBonusIcon},
        {"imaginary dmg boost", imaginaryBonusIcon},
    };
    // The full name has to match: "effect res" is found, "effect" alone is not and ends in the
    // warning below.
    for (const auto& [name, icon] : table)
        if (lower == name) return icon;
    engine::Log::Warning("Couldn't find an icon for stat: " + engine::Log::Escape(lower));
    return nullptr;
}

// There is no default case, so a number cast to Stat from outside 0 to 14 falls through to null,
// without the warning the text overload gives.
engine::SpritePtr MihomoManager::GetStatIcon(Stat stat) const {
    switch (stat) {
        case Stat::ATK: return atkIcon;
        case Stat::DEF: return defIcon;
        case Stat::SPD: return spdIcon;
        case Stat::CRITRate: return critRateIcon;
        case Stat::CRITDMG: return critDMGIcon;
        case Stat::EffectRES: return effectRESIcon;
        case Stat::BreakEffect: return breakEffectIcon;
        case Stat::EffectHitRate: return effectHitIcon;
        case Stat::LightningDMGBonus: return lightningBonusIcon;
        case Stat::FireDMGBonus: return fireBonusIcon;
        case Stat::PhysicalDMGBonus: return physicalBonusIcon;
        case Stat::QuantumDMGBonus: return quantumBonusIcon;
        case Stat::ImaginaryDMGBonus: return imaginaryBonusIcon;
        case Stat::WindDMGBonus: return windBonusIcon;
        case Stat::IceDMGBonus: return iceBonusIcon;
    }
    return nullptr;
}
