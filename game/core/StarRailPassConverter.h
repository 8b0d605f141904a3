#pragma once
#include <string>

#include "engine/core/Component.h"

// The warp screen's panel that buys Star Rail Special Passes with Stellar Jade; the slider picks how many.
// The panel's widgets read and write these values.
class StarRailPassConverter : public engine::Component {
public:
    float sliderValue = 0;
    float sliderMaxValue = 0;
    std::string specialPassAmountText;
    std::string stellarJadeAmountText;

    void Update() override;
    // The confirm button: buys the slider's whole number of passes; the panel stays open and nothing is saved.
    void Convert();
};
