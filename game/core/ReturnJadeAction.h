#pragma once
#include "game/catalogue/GiftAction.h"

// A gift effect that hands Stellar Jade back to the player and saves at once.
class ReturnJadeAction : public GiftAction {
public:
    static constexpr const char* ASSET_TYPE = "ReturnJadeAction";

    int returnAmount = 0;

    void Execute() override;
};
