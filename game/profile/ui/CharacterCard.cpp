/*
 * Fills the card from one fetched character and its player. SetupCard drives the whole pass: it
 * finds the catalogue character, writes the texts and stats, splits the equipment into light cone
 * and relic tiles, then calls the helpers for sets, skills and rated relics. currentCharacter
 * outlives a call and helps decide whether the art is replaced and OnCharacterCardSetup fires.
 * Rated relic cards are borrowed from relicPool and tracked in spawnedRelicUIList until Clear
 * hands them back. The local SetText and SetActive skip null widgets, so a scene may leave those
 * unassigned.
 */
#include "game/profile/ui/CharacterCard.h"

#include <algorithm>

#include "game/profile/ui/ProfileIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/Utils.h"
#include "game/profile/MihomoManager.h"
#include "game/profile/ProfileCharacters.h"
#include "game/profile/RelicScorer.h"
#include "game/profile/ui/ArtifactUI.h"
#include "game/profile/ui/OneLineText.h"
#include "game/profile/ui/RelicUI.h"
#include "game/profile/ui/StatText.h"
#include "game/catalogue/Character.h"
#include "game/warp/collection/EidolonButton.h"
#include "game/core/ui/ContentSprites.h"
#include "game/warp/ui/GachaRewardUI.h"

namespace {
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

// Takes the element enum's numeric value; a number without a case of its own gets the default
// grey.
engine::Color CharacterCard::ElementToColor(int elementalType) {
    switch (elementalType) {
        case 0: return Utils::HexToColor("#945dc4");
        case 2: return Utils::HexToColor("#EC4923");
        case 3: return Utils::HexToColor("#4682B4");
        case 7: return Utils::HexToColor("#608a00");
        case 8: return Utils::HexToColor("#359697");
        case 9: return Utils::HexToColor("#debd6c");
        case 10: return Utils::HexToColor("#00BFFF");
        default: return Utils::HexToColor("#939393");
    }
}

void CharacterCard::SetupCard(const MihomoAPIHandler::CharacterInfo& characterInfo, const MihomoAPIHandler::PlayerInfo& playerInfo) {
    OneLineText::Show(userName, playerInfo.Nickname.value_or(""), "", userNameFontSize);
    SetText(userLevel, "Lv." + std::to_string(playerInfo.Level));

    auto match = ProfileCharacters::Find(characterInfo.AvatarID);
    // A failed match is only logged. The code below tests match.character by itself, so a
    // character returned without a match is still shown and counts as new on each call.
    if (!match.matched) engine::Log::Warning("Couldn't find a character with matching ID: " + engine::Log::Escape(characterInfo.Name.value_or("")));
    // The same character again: its art and the showcase stay, everything else is read afresh.
    const bool sameCharacter = match.matched && match.character == currentCharacter;
    if (match.character && !sameCharacter) {
        currentCharacter = match.character;
        if (characterSplashArt) characterSplashArt->sprite = ContentSprites::Get(currentCharacter->splashArt);
        if (background) {
            engine::Color color = ElementToColor(static_cast<int>(currentCharacter->elementalType));
            // ElementToColor supplies the hue only; its alpha is replaced so the background stays
            // translucent.
            color.a = BACKGROUND_ALPHA;
            background->color = color;
        }
    }

    if (currentCharacter) {
        const auto& shown = playerInfo.showAvatarInfoList;
        // The level comes from the player's showcase list, not from characterInfo. The first test
        // keeps an entry without an ID from matching a character that has none either; with no
        // match the level reads "-".
        const auto entry = std::find_if(shown.begin(), shown.end(), [&](const auto& a) { return a.avatarId && a.avatarId == characterInfo.AvatarID; });
        const std::string level = entry != shown.end() ? std::to_string(entry->Level) : MISSING;
        SetText(characterName, currentCharacter->itemName + "   <color=yellow>Level " + level);
        // The icon is emptied first, so without gachaRewardUI it does not keep the previous
        // character's element.
        if (characterElement) characterElement->sprite = emptySprite;
        if (characterPath) characterPath->sprite = emptySprite;
        if (characterElement && gachaRewardUI) characterElement->sprite = gachaRewardUI->GetElementalSprite(currentCharacter->elementalType);
        // The catalogue spells one element "Cyro"; the player reads it as the game names it.
        const ElementalType element = currentCharacter->elementalType;
        SetText(characterElementName, element == ElementalType::Cyro ? std::string("Cryo") : std::string(NameOf(element)));
    }

    SetText(HP, characterInfo.FindFightProp(2000));
    SetText(ATK, characterInfo.FindFightProp(5));
    SetText(DEF, characterInfo.FindFightProp(8));
    SetText(SPD, characterInfo.FindFightProp(28));
    SetText(CritRate, characterInfo.FindFightProp(20));
    SetText(CritDMG, characterInfo.FindFightProp(22));
    const auto bonus = characterInfo.FindBonusFightProp();
    // Without a bonus the whole block is hidden through the title's parent, and both texts are
    // blanked. The icon is looked up by the bonus title, with no property ID involved.
    if (DMGBonusTitle && DMGBonusTitle->gameObject->parent()) DMGBonusTitle->gameObject->parent()->SetActive(bonus.has_value());
    SetText(DMGBonusTitle, bonus ? bonus->title : "");
    SetText(DMGBonus, bonus ? bonus->value : "");
    if (bonus && MihomoManager::Instance) ProfileIcon::Show(DMGBonusIcon, MihomoManager::Instance->SpriteGetFightPropIcon(bonus->title, "dmg bonus"));
    SetText(EnergyRegen, characterInfo.FindFightProp(23));

    if (ArtifactUIHolder)
        for (int i = 0; i < ArtifactUIHolder->childCount(); ++i) engine::Destroy(ArtifactUIHolder->GetChild(i));
    std::vector<std::pair<std::string, int>> sets;  // in first-seen order
    // Only this character's light cone may show; one it lacks leaves the block empty, not the last one's.
    ClearWeapon();
    for (const auto& equipment : characterInfo.EquipList) {
        engine::Log::Info("equipment " + engine::Log::Escape(equipment.itemId.value_or("")));
        static const MihomoAPIHandler::Flat NO_FLAT;
        // An entry without flat data is read through the empty NO_FLAT. It has no item type, so it
        // takes the relic branch, and ShowWeapon is reached only by entries whose flat is set.
        const MihomoAPIHandler::Flat& flat = equipment.flat ? *equipment.flat : NO_FLAT;
        if (flat.itemType.value_or("").find("ITEM_WEAPON") == std::string::npos) {
            engine::Log::Info("artifact " + engine::Log::Escape(flat.nameTextHashMap.value_or("")));
            if (ArtifactUIPrefab && ArtifactUIHolder)
                if (ArtifactUI* tile = ArtifactUIPrefab(ArtifactUIHolder)) tile->Init(equipment.reliquary ? equipment.reliquary->level : 0, flat);
            if (flat.setNameTextMapHash) {
                // Counts pieces per set hash: pieces arriving as A, A, B, A, A give {A, 4} and {B,
                // 1}. A piece without a set hash gets a tile but is not counted.
                auto it = std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s.first == *flat.setNameTextMapHash; });
                if (it == sets.end()) sets.emplace_back(*flat.setNameTextMapHash, 1);
                else ++it->second;
            }
        } else {
            engine::Log::Info("weapon " + engine::Log::Escape(flat.nameTextHashMap.value_or("")));
            ShowWeapon(equipment);
        }
    }
    ShowRelicSets(sets);

    for (std::size_t i = 0; i < eidolonButtons.size(); ++i) {
        EidolonButton* button = eidolonButtons[i];
        if (!button) continue;
        // The number of talent IDs decides the state: with two IDs, buttons 0 and 1 get true and
        // the rest false. The buttons only display here, so clicks are turned off.
        button->Setup(i < characterInfo.TalentIdList.size());
        if (button->button) button->button->interactable = false;
    }

    // The previous cards must go back to the pool before ShowRatedRelics takes new ones, otherwise
    // the old character's relics would stay beside the new ones.
    Clear();
    ShowSkills(characterInfo);
    ShowRatedRelics(characterInfo, playerInfo);
    // Fired last, so listeners see a filled card. Setting up the same matched character again does
    // not fire it.
    if (match.character && !sameCharacter) OnCharacterCardSetup.Invoke(currentCharacter);
}

// Needed before each equipment pass because ShowWeapon can return early and only ever switches
// stat rows on. After it, a light cone with a single stat leaves the second row hidden.
void CharacterCard::ClearWeapon() {
    SetText(weaponName, NO_LIGHT_CONE_TEXT);
    ProfileIcon::Show(weaponIcon, nullptr);
    SetText(WeaponRefinementLevel, "");
    SetText(WeaponLevel, "");
    for (engine::GameObject* star : WeaponStarList) SetActive(star, false);
    SetActive(WeaponStat1, false);
    SetActive(WeaponStat2, false);
}

// Requires entry.flat to be set, which the item type test in SetupCard ensures, and ClearWeapon to
// have run.
void CharacterCard::ShowWeapon(const MihomoAPIHandler::EquipList& entry) {
    const MihomoAPIHandler::Flat& flat = *entry.flat;
    // A light cone the reply gives no stats for leaves its block empty; the rest of the card goes on.
    if (!flat.weaponStats || flat.weaponStats->empty()) return;
    const MihomoManager* manager = MihomoManager::Instance;
    const auto name = manager ? manager->EquipmentName(flat.nameTextHashMap.value_or("")) : std::nullopt;
    SetText(weaponName, name ? *name : "Unknown Weapon");
    ProfileIcon::Show(weaponIcon, manager ? manager->GetWeaponIcon(flat.icon.value_or("")) : nullptr);
    static const MihomoAPIHandler::Weapon NO_WEAPON;
    const MihomoAPIHandler::Weapon& weapon = entry.weapon ? *entry.weapon : NO_WEAPON;
    // The refinement is stored counting from zero: a first value of 0 shows R1 and 4 shows R5. An
    // empty map shows R0.
    SetText(WeaponRefinementLevel, "R" + (weapon.affixMap.empty() ? std::string("0") : std::to_string(weapon.affixMap.front().second + 1)));
    SetText(WeaponLevel, "Lv." + std::to_string(weapon.level) + "/90");
    engine::Log::Info("weapon promote level " + std::to_string(weapon.promoteLevel));
    // A promoteLevel of 6 lights five stars, and 0 or 1 lights none. The index is cast to int so
    // that the limit of -1 at level 0 compares as negative instead of wrapping to a huge unsigned
    // number.
    for (std::size_t i = 0; i < WeaponStarList.size(); ++i)
        SetActive(WeaponStarList[i], static_cast<int>(i) < weapon.promoteLevel - 1);
    struct Row {
        engine::Image* icon;
        engine::GameObject* row;
        engine::Text* text;
    };
    const Row rows[] = {{WeaponStatIcon1, WeaponStat1, WeaponStatText1}, {WeaponStatIcon2, WeaponStat2, WeaponStatText2}};
    // The card has two stat rows, so further stats are ignored.
    for (std::size_t i = 0; i < 2 && i < flat.weaponStats->size(); ++i) {
        const auto& stat = (*flat.weaponStats)[i];
        const std::string id = stat.appendPropID.value_or("");
        ProfileIcon::Show(rows[i].icon, manager ? manager->SpriteGetFightPropIcon(id, "") : nullptr);
        SetActive(rows[i].row, true);
        SetText(rows[i].text, StatText::Named(stat.statValue, id));
    }
}

void CharacterCard::ShowRelicSets(const std::vector<std::pair<std::string, int>>& sets) {
    SetActive(Artifact1, false);
    SetActive(Artifact2, false);
    std::vector<std::pair<std::string, int>> ordered = sets;
    // Largest sets come first, and the stable sort keeps ties in first-seen order: {A, 1}, {B, 2},
    // {C, 2} becomes B, C, A.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const std::pair<engine::GameObject*, engine::Text*> lines[] = {{Artifact1, ArtifactName1}, {Artifact2, ArtifactName2}};
    for (std::size_t i = 0; i < 2 && i < ordered.size(); ++i) {
        const auto& [hash, count] = ordered[i];
        // A single piece is not listed as a set. Below, counts of 2 and 3 both read "x 2", and 4
        // or more reads "x 4".
        if (count < 2) continue;
        const auto known = MihomoManager::Instance ? MihomoManager::Instance->EquipmentName(hash) : std::nullopt;
        // A set the tables cannot name is shown by its hash rather than dropped.
        const std::string name = known ? *known : hash;
        OneLineText::Show(lines[i].second, name, count >= 4 ? " x 4" : " x 2", relicSetFontSize);
        SetActive(lines[i].first, true);
    }
}

void CharacterCard::ShowSkills(const MihomoAPIHandler::CharacterInfo& characterInfo) {
    const auto& levels = characterInfo.SkillLevelMap;
    const auto& extra = characterInfo.ProudSkillExtraLevelMaps;
    // Levels are read by position: 0 is the basic attack, 1 the skill and 2 the ultimate. A
    // position past the end gives no value, which is shown as "-".
    auto level = [&levels](std::size_t i) { return i < levels.size() ? std::optional<int>(levels[i].second) : std::nullopt; };
    std::optional<int> skill = level(1);
    std::optional<int> ultimate = level(2);
    // Extra levels are added on top: a skill at 9 with 3 extra shows 12. A missing base level
    // stays missing, whatever the extra is.
    if (skill && !extra.empty() && extra[0].second > 0) *skill += extra[0].second;
    if (ultimate && extra.size() > 1 && extra[1].second > 0) *ultimate += extra[1].second;
    auto text = [](std::optional<int> v) { return v ? std::to_string(*v) : std::string(MISSING); };
    SetText(basicATKLevel, text(level(0)));
    SetText(skillLevel, text(skill));
    SetText(ultimateLevel, text(ultimate));
}

void CharacterCard::ShowRatedRelics(const MihomoAPIHandler::CharacterInfo& characterInfo, const MihomoAPIHandler::PlayerInfo& playerInfo) {
    // Profiles that carry the rated relic records show those; the others show the equipment tiles.
    const bool rated = !characterInfo.Relics.empty() && relicUIPrefab && relicSlotsHolder;
    // One holder replaces the other. SetupCard has already made the equipment tiles in either
    // case, so here they are only hidden or shown.
    SetActive(relicSlotsHolder, rated);
    SetActive(ArtifactUIHolder, !rated);
    if (!rated) return;
    // A recommendation can exist only when relicScorer does, so the loop uses the scorer without
    // another null check. Without one, the cards still appear, but with no rank.
    CharacterStatRecommendation* recommendation = relicScorer ? relicScorer->GetCharacterPreferredStats(characterInfo, playerInfo) : nullptr;
    for (const auto& relic : characterInfo.Relics) {
        RelicUI* card = relicPool.Get(relicSlotsHolder, relicUIPrefab);
        if (!card) continue;
        std::optional<std::string> rank;
        if (recommendation) rank = relicScorer->ScoreRelic(relic, *recommendation);
        card->Setup(relic, recommendation, rank);
        spawnedRelicUIList.push_back(card);
    }
}

// The text's own active flag is the only record of the current view, and the icon is set to its
// opposite on each call.
void CharacterCard::ToggleRelicSet() {
    if (!relicSetText) return;
    const bool show = !relicSetText->activeSelf();
    relicSetText->SetActive(show);
    SetActive(showRelicIcon, !show);
}

// Returns only the rated relic cards; texts, icons and equipment tiles stay. Emptying the list
// keeps a second call from releasing the same cards twice.
void CharacterCard::Clear() {
    for (RelicUI* card : spawnedRelicUIList) relicPool.Release(card);
    spawnedRelicUIList.clear();
}
