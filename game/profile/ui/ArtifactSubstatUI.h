#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/MihomoAPIHandler.h"

// One sub-stat row of a relic tile on the character card: the stat's icon and value.
class ArtifactSubstatUI : public engine::Component {
public:
    engine::Image* SubstatIcon = nullptr;
    engine::Text* SubstatValue = nullptr;

    void Init(const MihomoAPIHandler::EquipmentStats& Substat);
};
