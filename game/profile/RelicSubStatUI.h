#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/MihomoAPIHandler.h"

// One stat row of a relic card: the stat's icon, its short name and its value, coloured when the
// character wants that stat.
class RelicSubStatUI : public engine::Component {
public:
    // The name's font size at scale 1.
    static constexpr float NAME_FONT_SIZE = 14;

    engine::Image* statIcon = nullptr;
    engine::Text* statName = nullptr;
    engine::Text* statValue = nullptr;
    engine::Color preferredStatColor{1, 0.82f, 0.3f, 1};

    void Setup(const MihomoAPIHandler::SubAffixInfo& subAffixInfo, bool isPreferredStat);
    // The texts are the profile's: they are shown as they are, never read as rich text.
    void Setup(engine::SpritePtr icon, const std::string& name, const std::string& value);
    // The icon and the value take the scale; the name's font grows with its first component.
    void SetScale(engine::Vector3 scale);

    // " Boost" becomes "%", then "Regeneration Rate" becomes "Regen%".
    static std::string DisplayStatName(std::string_view statName);
};
