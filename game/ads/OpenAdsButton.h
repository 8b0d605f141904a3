#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

// A button anywhere that opens the panel offering ads for free jade.
class OpenAdsButton : public engine::Component {
public:
    engine::Button* button = nullptr;
    void Awake() override;
};
