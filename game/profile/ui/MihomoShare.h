#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

// The profile screen's share button: hides the screen's own buttons, shows the game's icon and shares a
// screenshot with the fixed invitation.
class MihomoShare : public engine::Component {
public:
    static constexpr const char* SHARE_TEXT = "Come at check out this game with me!\n#quillfen #ZippyTwirler";

    engine::Button* shareButton = nullptr;
    engine::Button* exitButton = nullptr;
    engine::GameObject* gameShareIcon = nullptr;

    engine::Routine Share();

    void Start() override;
};
