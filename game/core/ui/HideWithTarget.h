#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Hides its own object in the frame its target is hidden: the loading bar's track and percentage
// go when the bar goes, and never sit over the screen the intro opens.
class HideWithTarget : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    void LateUpdate() override;
};
