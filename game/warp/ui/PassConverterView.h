#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class StarRailPassConverter;

// Joins the pass converter's values to its panel's slider and texts.
class PassConverterView : public engine::Component {
public:
    StarRailPassConverter* converter = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* specialPassAmountText = nullptr;
    engine::Text* stellarJadeAmountText = nullptr;

    void LateUpdate() override;
};
