#pragma once
#include "engine/core/Component.h"

// The panel in which a friend's referral code is typed.
class RedeemCodePanel : public engine::Component {
public:
    void Open();
    void Close();
    // Marks the player as a creator in the save record; the next save writes it.
    void EnableCreator();
};
