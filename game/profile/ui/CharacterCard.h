#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/MihomoAPIHandler.h"
#include "game/profile/ui/UiPool.h"

struct Character;
class ArtifactUI;
class EidolonButton;
class GachaRewardUI;
class RelicScorer;
class RelicUI;

// One character of a fetched profile: the player's name and level, the character's art, element and
// combat stats, its light cone, relics and relic sets, eidolons and skill levels, and the relics rated
// against what the character wants when the profile carries them.
class CharacterCard : public engine::Component {
public:
    static constexpr float BACKGROUND_ALPHA = 0.4f;
    static constexpr const char* MISSING = "-";
    static constexpr const char* NO_LIGHT_CONE_TEXT = "No light cone";

    engine::Text* userName = nullptr;
    // The sizes the nickname and the set lines are shown at while they fit their line (scene values).
    float userNameFontSize = 22;
    float relicSetFontSize = 15;
    engine::Text* userLevel = nullptr;
    engine::Image* characterSplashArt = nullptr;
    engine::Text* characterName = nullptr;
    engine::Image* characterElement = nullptr;
    // The element's name beside its icon: the icon is a shape, too small for letters.
    engine::Text* characterElementName = nullptr;
    engine::Image* characterPath = nullptr;
    // Position in the list decides the state: as many buttons from the front count as unlocked as
    // the character has talent ids.
    std::vector<EidolonButton*> eidolonButtons;
    engine::Image* weaponIcon = nullptr;
    engine::Text* weaponName = nullptr;
    // The objects of the two stat rows, each switched on when the light cone has a stat for it.
    engine::GameObject* WeaponStat1 = nullptr;
    engine::GameObject* WeaponStat2 = nullptr;
    engine::Image* WeaponStatIcon1 = nullptr;
    engine::Image* WeaponStatIcon2 = nullptr;
    engine::Text* WeaponStatText1 = nullptr;
    engine::Text* WeaponStatText2 = nullptr;
    engine::Text* WeaponRefinementLevel = nullptr;
    engine::Text* WeaponLevel = nullptr;
    std::vector<engine::GameObject*> WeaponStarList;
    // The two set lines, hidden unless a set has at least two pieces.
    engine::GameObject* Artifact1 = nullptr;
    engine::GameObject* Artifact2 = nullptr;
    engine::Text* ArtifactName1 = nullptr;
    engine::Text* ArtifactName2 = nullptr;
    // Makes one relic tile under the holder; a null result is skipped.
    std::function<ArtifactUI*(engine::GameObject* holder)> ArtifactUIPrefab;
    engine::GameObject* ArtifactUIHolder = nullptr;
    engine::Text* HP = nullptr;
    engine::Text* ATK = nullptr;
    engine::Text* DEF = nullptr;
    engine::Text* SPD = nullptr;
    engine::Text* CritRate = nullptr;
    engine::Text* CritDMG = nullptr;
    engine::Text* DMGBonusTitle = nullptr;
    engine::Image* DMGBonusIcon = nullptr;
    engine::Text* DMGBonus = nullptr;
    engine::Text* EnergyRegen = nullptr;
    engine::Text* basicATKLevel = nullptr;
    engine::Text* skillLevel = nullptr;
    engine::Text* ultimateLevel = nullptr;
    engine::Image* background = nullptr;
    // This and showRelicIcon are shown in turn by ToggleRelicSet.
    engine::GameObject* relicSetText = nullptr;
    engine::GameObject* showRelicIcon = nullptr;
    // Source of the element sprite; without it the element shows emptySprite.
    GachaRewardUI* gachaRewardUI = nullptr;
    engine::SpritePtr emptySprite;
    // The rated relic cards: made from the template under their holder, back to the pool at each set-up.
    std::function<RelicUI*(engine::GameObject* holder)> relicUIPrefab;
    engine::GameObject* relicSlotsHolder = nullptr;
    // May be null: the rated relics are then shown without a rank.
    RelicScorer* relicScorer = nullptr;
    // The cards in use now, in the order of the profile's relics; Clear gives them back to
    // relicPool.
    std::vector<RelicUI*> spawnedRelicUIList;
    // Compared with the next match to tell whether the art must change.
    std::shared_ptr<Character> currentCharacter;
    // Raised at the end of SetupCard, but not when the same matched character is set up again.
    engine::Event<const std::shared_ptr<Character>&> OnCharacterCardSetup;

    void SetupCard(const MihomoAPIHandler::CharacterInfo& characterInfo, const MihomoAPIHandler::PlayerInfo& playerInfo);
    void ToggleRelicSet();
    void Clear();

    static engine::Color ElementToColor(int elementalType);

private:
    void ClearWeapon();
    void ShowWeapon(const MihomoAPIHandler::EquipList& entry);
    void ShowRelicSets(const std::vector<std::pair<std::string, int>>& sets);
    void ShowSkills(const MihomoAPIHandler::CharacterInfo& characterInfo);
    void ShowRatedRelics(const MihomoAPIHandler::CharacterInfo& characterInfo, const MihomoAPIHandler::PlayerInfo& playerInfo);

    UiPool<RelicUI> relicPool;
};
