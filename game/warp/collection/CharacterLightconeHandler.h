#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct Character;
struct Lightcone;
class LightconeParticle;

// The light cone worn by the character on the doll: the select mode of the character screen and the
// choice stored per character in the settings store.
class CharacterLightconeHandler : public engine::Component {
public:
    static inline CharacterLightconeHandler* Instance = nullptr;
    static constexpr const char* KEY_SUFFIX = "_Equipped_Lightcone";

    LightconeParticle* lightconeParticleHandler = nullptr;
    engine::Button* confirmSelectButton = nullptr;
    engine::Text* confirmSelectText = nullptr;
    std::string equipText = "Equip";
    std::string unequipText = "Unequip";
    engine::GameObject* lightconeUI = nullptr;
    engine::Image* lightconeImage = nullptr;
    engine::RectTransform* lightconeImageRect = nullptr;
    bool inSelectMode = false;
    std::shared_ptr<Lightcone> currentSelectedLightcone;

    static std::string KeyFor(const Character& character);
    // The doll character's stored light cone; null for none or an id the catalogue lacks.
    std::shared_ptr<Lightcone> StoredLightcone() const;

    void OpenLightconeSelect();
    void EquipOldLightcone();
    void OnLightconeSeleted(const std::shared_ptr<Lightcone>& lightcone);
    void ConfirmSelectLightcone();
    void OnLightconeSelectExit();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsNew(const std::shared_ptr<Lightcone>& selection) const;
    void UpdateConfirmText();
    void Show(const std::shared_ptr<Lightcone>& lightcone);
    void Hide();
};
