#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ScrollRect;
}

// The profile screen's row of character buttons: as wide as the buttons it holds, scrolled sideways in
// its view, so a profile of any length can be reached; a new set of buttons starts at the first one.
class CharacterButtonRow : public engine::Component {
public:
    // The view the row scrolls in.
    engine::ScrollRect* scroll = nullptr;
    float spacing = 0;

    void LateUpdate() override;

private:
    std::vector<int> fitted;
};
