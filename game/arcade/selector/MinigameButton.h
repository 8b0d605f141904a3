#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/MinigameData.h"

// An entry widget showing one minigame record: its icon and name.
class MinigameButton : public engine::Component {
public:
    engine::Image* Gameicon = nullptr;
    engine::Image* ReviewIcon = nullptr;
    engine::Text* GameName = nullptr;
    engine::Text* GameDescription = nullptr;
    engine::Button* OpenMinigameButton = nullptr;

    void setup(const std::shared_ptr<MinigameData>& minigameData);
};
